/*
 * Checks a registry kept in files, one file per key below the configuration folder. Key paths are
 * mapped to file names, and values are escaped so that arbitrary bytes survive. Reads take a size
 * limit and give nothing when a value is missing, too long or damaged.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/test_env.h"

namespace vtr {
namespace {

constexpr const char* kSettings = "Software\\Halvorne\\Vantrel\\Settings";

TEST(Registry, KeysLiveUnderTheConfigurationFolder) {
  const std::string root = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Halvorne/Vantrel";
  EXPECT_EQ(RegRootFolder(), root);
  // The leading components that the root folder already stands for are dropped, and the rest
  // becomes the path.
  EXPECT_EQ(RegKeyFile(kSettings), root + "/Settings.key");
  EXPECT_EQ(RegKeyFile("Software\\Halvorne\\Vantrel"), root + "/Vantrel.key");
  EXPECT_EQ(RegKeyFile("Software\\Local AppWizard-Generated Applications\\Vantrel\\Recent File List"),
            root + "/Local AppWizard-Generated Applications/Vantrel/Recent File List.key");
  // A component can never climb out of the folder.
  EXPECT_EQ(RegKeyFile("Software\\..\\a/b"), root + "/%2E./a%2Fb.key");
}

TEST(Registry, ValuesKeepTheirBytesAcrossARestart) {
  // The length is given because the text contains a zero byte, at which the constructor would
  // otherwise stop: 7 bytes, the zero, then "end" make 11.
  const std::string bytes("h\xD6\xD0%=\n\r\0end", 11);
  ASSERT_TRUE(RegSetValue(kSettings, "appserver", bytes));
  ASSERT_TRUE(RegSetValue(kSettings, "other", "x"));
  ASSERT_TRUE(RegSetValue(kSettings, "appserver", bytes + "!"));  // replaces, not appends
  // Every read goes to the file: what a new run of the program would see.
  EXPECT_EQ(RegQueryValue(kSettings, "appserver", 127), bytes + "!");
  // Value names are found without regard to case.
  EXPECT_EQ(RegQueryValue(kSettings, "APPSERVER", 127), bytes + "!");
  EXPECT_EQ(RegQueryValue(kSettings, "other", 127), "x");
  EXPECT_EQ(RegQueryValue(kSettings, "missing", 127), std::nullopt);
  EXPECT_EQ(RegQueryValue("Software\\Halvorne\\Vantrel\\Nothing", "x", 127), std::nullopt);
  // A name the key file could take for a comment.
  ASSERT_TRUE(RegSetValue(kSettings, "# Vantrel Designer settings", "#1"));
  EXPECT_EQ(RegQueryValue(kSettings, "# Vantrel Designer settings", 127), "#1");
  EXPECT_TRUE(RegDeleteValue(kSettings, "other"));
  EXPECT_EQ(RegQueryValue(kSettings, "other", 127), std::nullopt);
}

TEST(Registry, AValueLongerThanTheLimitIsNotRead) {
  ASSERT_TRUE(RegSetValue(kSettings, "long", std::string(200, 'a')));
  EXPECT_EQ(RegQueryValue(kSettings, "long", 127), std::nullopt);
  // The limit is inclusive: 200 bytes fit into 200. A longer value is refused whole, not cut.
  EXPECT_EQ(RegQueryValue(kSettings, "long", 200), std::string(200, 'a'));
}

TEST(Registry, KeysCreatedInAnyOrderAllPersist) {
  // A parent key made first (once volatile elsewhere) must not stop a child key.
  ASSERT_TRUE(RegCreateKey("Software\\Halvorne\\Vantrel"));
  ASSERT_TRUE(RegSetValue("Software\\Halvorne\\Vantrel", "Form View Display Config", "0.5"));
  ASSERT_TRUE(RegSetValue(kSettings, "appserver", "host"));
  EXPECT_TRUE(RegKeyExists("Software\\Halvorne\\Vantrel"));
  EXPECT_EQ(RegQueryValue(kSettings, "appserver", 127), "host");
  EXPECT_EQ(RegQueryValue("Software\\Halvorne\\Vantrel", "Form View Display Config", 255), "0.5");
}

TEST(Registry, ADamagedKeyFileYieldsNothingAndIsRepairedByAWrite) {
  const std::string key = "Software\\Halvorne\\Vantrel\\Damaged";
  ASSERT_TRUE(RegCreateKey(key));
  // "%G1" is not hexadecimal and "%4" ends too early, so both values are dropped. "%41b" is "A"
  // followed by a plain "b", and the bad lines around it do no harm.
  test::WriteFile(RegKeyFile(key), "junk without equals\nv=%G1\nw=%4\nok=%41b\n");
  EXPECT_EQ(RegQueryValue(key, "v", 10), std::nullopt);
  EXPECT_EQ(RegQueryValue(key, "w", 10), std::nullopt);
  EXPECT_EQ(RegQueryValue(key, "ok", 10), "Ab");
  ASSERT_TRUE(RegSetValue(key, "v", "1"));
  EXPECT_EQ(RegQueryValue(key, "v", 10), "1");
}

}  // namespace
}  // namespace vtr
