#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_env.h"

namespace vtr {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const std::string& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(SafeFile, ReplacesTheTargetAndKeepsItsPermissions) {
  const std::string dir = test::TempDir();
  const std::string path = dir + "/a.vqp";
  test::WriteFile(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(SaveBytesSafely(path, "new contents"));
  EXPECT_EQ(test::ReadFile(path), "new contents");
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(dir), 1u);  // no temporary file left behind
}

TEST(SafeFile, AFailedSaveLeavesTheOldFileAndNoLitter) {
  const std::string dir = test::TempDir();
  const std::string path = dir + "/a.vqf";
  test::WriteFile(path, "precious");

  // The writer gives up halfway.
  EXPECT_FALSE(SaveFileSafely(path, [](std::FILE* f) {
    std::fputs("half", f);
    return false;
  }));
  EXPECT_EQ(test::ReadFile(path), "precious");
  EXPECT_EQ(EntriesIn(dir), 1u);

  // A read-only target is refused, even for the super-user.
  ::chmod(path.c_str(), 0444);
  EXPECT_FALSE(SaveBytesSafely(path, "x"));
  EXPECT_EQ(test::ReadFile(path), "precious");

  EXPECT_FALSE(SaveBytesSafely(dir + "/missing/a.vqf", "x"));
  EXPECT_FALSE(SaveBytesSafely("/dev/full", "x"));
  EXPECT_FALSE(SaveBytesSafely("", "x"));
  EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(SafeFile, ReadWholeFileHonoursItsLimit) {
  const std::string path = test::TempDir() + "/f";
  test::WriteFile(path, std::string(70000, 'z'));
  EXPECT_EQ(ReadWholeFile(path)->size(), 70000u);
  EXPECT_EQ(ReadWholeFile(path, 70000)->size(), 70000u);
  EXPECT_EQ(ReadWholeFile(path, 69999), std::nullopt);
  EXPECT_EQ(ReadWholeFile(path + "-missing"), std::nullopt);
}

}  // namespace
}  // namespace vtr
