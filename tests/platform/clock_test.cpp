/*
 * Checks the date text with its override for tests, and the form of the temporary folder and
 * files.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace vtr {
namespace {

TEST(Clock, TodayIsAnIsoDateUnlessFixed) {
  EXPECT_TRUE(std::regex_match(TodayDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
  SetTodayForTesting("2001-02-03");
  EXPECT_EQ(TodayDate(), "2001-02-03");
  // Clears the override, which would otherwise stay in force for later tests in the same process.
  SetTodayForTesting(std::nullopt);
}

TEST(Clock, TempFolderIsNormalisedWithATrailingSlash) {
  const std::string tmp = TempFolder();
  ASSERT_FALSE(tmp.empty());
  EXPECT_EQ(tmp.back(), '/');
  EXPECT_EQ(tmp, std::filesystem::weakly_canonical(std::getenv("TMPDIR")).string() + "/");
  const std::string f = MakeTempFile("vtr", ".vqp");
  ASSERT_FALSE(f.empty());
  // Searching backwards from position 0 makes this a prefix test.
  EXPECT_EQ(f.rfind(tmp, 0), 0u);
  EXPECT_TRUE(std::filesystem::is_regular_file(f));
  std::filesystem::remove(f);
}

}  // namespace
}  // namespace vtr
