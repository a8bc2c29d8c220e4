/*
 * Checks that saving either replaces the whole file or leaves the old one as it was, with
 * permissions and links kept and no temporary file left over. Most tests therefore look at the
 * contents and also count the folder's entries. Reading with a limit is checked last.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_env.h"

namespace vtr {
namespace {

namespace fs = std::filesystem;

// Counts direct entries only; a link or a subfolder counts as one each.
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
  // The mask leaves only the permission bits, without the file type. 0640 was set by hand so that
  // a fresh file's default mode could not pass by chance.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(dir), 1u);  // no temporary file left behind
}

TEST(SafeFile, SavingThroughALinkWritesTheFileItPointsTo) {
  const std::string dir = test::TempDir();
  fs::create_directories(dir + "/real");
  const std::string real = dir + "/real/a.vqp";
  test::WriteFile(real, "old");
  ::chmod(real.c_str(), 0604);
  fs::create_symlink("real/a.vqp", dir + "/near.vqp");   // relative to the link's folder
  fs::create_symlink(dir + "/near.vqp", dir + "/far.vqp");  // a link to a link

  // The path leads over two links to the real file. Both must still be links afterwards, so the
  // replacement has to happen at the end of the chain, with the real file's mode.
  ASSERT_TRUE(SaveBytesSafely(dir + "/far.vqp", "new"));
  EXPECT_EQ(test::ReadFile(real), "new");
  EXPECT_TRUE(fs::is_symlink(dir + "/far.vqp"));
  EXPECT_TRUE(fs::is_symlink(dir + "/near.vqp"));
  struct stat st {};
  ::stat(real.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(EntriesIn(dir + "/real"), 1u);

  // A loop of links is refused, and nothing is made.
  fs::create_symlink(dir + "/loop2", dir + "/loop1");
  fs::create_symlink(dir + "/loop1", dir + "/loop2");
  EXPECT_FALSE(SaveBytesSafely(dir + "/loop1", "x"));
  // The folder "real", the links "near" and "far", and the two loop links.
  EXPECT_EQ(EntriesIn(dir), 5u);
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

  // So is a read-only folder, for a new file and for one already there.
  const std::string locked = dir + "/locked";
  ::mkdir(locked.c_str(), 0755);
  test::WriteFile(locked + "/b.vqf", "kept");
  ::chmod(locked.c_str(), 0555);
  EXPECT_FALSE(SaveBytesSafely(locked + "/new.vqf", "x"));
  // The file itself is writable here; the folder's mode alone is enough to refuse.
  EXPECT_FALSE(SaveBytesSafely(locked + "/b.vqf", "x"));
  EXPECT_EQ(test::ReadFile(locked + "/b.vqf"), "kept");
  EXPECT_EQ(EntriesIn(locked), 1u);
  ::chmod(locked.c_str(), 0755);

  EXPECT_FALSE(SaveBytesSafely(dir + "/missing/a.vqf", "x"));
  EXPECT_FALSE(SaveBytesSafely("/dev/full", "x"));
  EXPECT_FALSE(SaveBytesSafely("", "x"));
  EXPECT_EQ(EntriesIn(dir), 2u);  // the file and the folder
}

TEST(SafeFile, ReadWholeFileHonoursItsLimit) {
  const std::string path = test::TempDir() + "/f";
  test::WriteFile(path, std::string(70000, 'z'));
  EXPECT_EQ(ReadWholeFile(path)->size(), 70000u);
  EXPECT_EQ(ReadWholeFile(path, 70000)->size(), 70000u);
  // One byte over the limit gives nothing at all, not the first 69999 bytes.
  EXPECT_EQ(ReadWholeFile(path, 69999), std::nullopt);
  EXPECT_EQ(ReadWholeFile(path + "-missing"), std::nullopt);
}

}  // namespace
}  // namespace vtr
