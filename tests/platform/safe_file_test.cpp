#include "platform/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/support/fifo_guard.h"
#include "tests/support/test_env.h"

namespace vtr::test {

// Every fsync of this test program passes here first: what was synced, and what the disk
// would then hold, are noted by the test that watches; it may also make a sync fail.
struct SyncWatch {
  struct Sync {
    std::string path;
    bool bFolder = false;
    std::string seen;  // what the watcher saw at that moment
  };
  std::function<std::string()> look;
  int nFolderError = 0;
  std::vector<Sync> syncs;
};
SyncWatch* g_pSyncWatch = nullptr;

}  // namespace vtr::test

extern "C" int fsync(int fd) {
  using vtr::test::g_pSyncWatch;
  if (g_pSyncWatch) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    struct stat st {};
    ::fstat(fd, &st);
    vtr::test::SyncWatch::Sync sync{n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string(),
                                    S_ISDIR(st.st_mode), g_pSyncWatch->look ? g_pSyncWatch->look() : std::string()};
    g_pSyncWatch->syncs.push_back(sync);
    if (sync.bFolder && g_pSyncWatch->nFolderError != 0) {
      errno = g_pSyncWatch->nFolderError;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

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

// A name as long as the file system allows is saved too: the temporary file beside it
// keeps within the same 255 bytes.
TEST(SafeFile, ANameOfTheLongestLengthIsSaved) {
  const std::string dir = test::TempDir();
  for (std::size_t n : {247u, 248u, 255u}) {
    const std::string path = dir + "/" + std::string(n - 4, 'n') + ".vqp";
    ASSERT_TRUE(SaveBytesSafely(path, "new")) << n;
    ASSERT_TRUE(SaveBytesSafely(path, "newer")) << n;
    EXPECT_EQ(test::ReadFile(path), "newer") << n;
  }
  EXPECT_EQ(EntriesIn(dir), 3u);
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

// A power cut right after the save must find the new file under its name: the file's
// bytes are on disk before the rename, and the folder's entry is after it.
TEST(SafeFile, TheFolderIsSyncedAfterTheRenameSoTheNewNameSurvivesAPowerCut) {
  const std::string dir = fs::canonical(test::TempDir()).string();
  const std::string path = dir + "/a.vqp";
  test::WriteFile(path, "old");
  test::SyncWatch watch;
  watch.look = [&] { return test::ReadFile(path); };
  test::g_pSyncWatch = &watch;
  const bool bSaved = SaveBytesSafely(path, "new");
  test::g_pSyncWatch = nullptr;
  ASSERT_TRUE(bSaved);
  ASSERT_EQ(watch.syncs.size(), 2u);
  EXPECT_FALSE(watch.syncs[0].bFolder);
  EXPECT_EQ(watch.syncs[0].seen, "old");  // the temporary file, before the rename
  EXPECT_TRUE(watch.syncs[1].bFolder);
  EXPECT_EQ(watch.syncs[1].path, dir);
  EXPECT_EQ(watch.syncs[1].seen, "new");

  // A folder that cannot be synced leaves the save unsure: it is not reported as done.
  // A file system that has no sync for folders is no failure.
  const struct {
    int nError;
    bool bSaved;
  } cases[] = {{EIO, false}, {EINVAL, true}};
  for (const auto& c : cases) {
    test::SyncWatch failing;
    failing.nFolderError = c.nError;
    test::g_pSyncWatch = &failing;
    EXPECT_EQ(SaveBytesSafely(path, "again"), c.bSaved) << c.nError;
    test::g_pSyncWatch = nullptr;
    EXPECT_EQ(failing.syncs.size(), 2u);
    EXPECT_EQ(EntriesIn(dir), 1u);
  }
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

// Only a regular file is read, also through a link; a named pipe without a writer, a
// device or a folder is no file to read, and the read never waits for one.
TEST(SafeFile, ReadWholeFileReadsOnlyRegularFilesAndNeverWaits) {
  const std::string dir = test::TempDir();
  test::WriteFile(dir + "/f", "abc");
  fs::create_symlink(dir + "/f", dir + "/link");
  test::FifoGuard fifo(dir + "/fifo");
  ASSERT_TRUE(fifo.Made());
  fs::create_symlink(fifo.Path(), dir + "/fifo-link");
  fs::create_directory(dir + "/folder");

  EXPECT_EQ(ReadWholeFile(dir + "/f"), "abc");
  EXPECT_EQ(ReadWholeFile(dir + "/link"), "abc");
  for (const std::string& path : {fifo.Path(), dir + "/fifo-link", dir + "/folder", std::string("/dev/null")})
    EXPECT_EQ(ReadWholeFile(path), std::nullopt) << path;
  EXPECT_FALSE(fifo.ReaderWaited());
}

void SetAge(const std::string& path, int nMinutes) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= nMinutes * 60;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save killed halfway leaves its temporary file; the next save of that target that
// succeeds takes away what such saves left over an hour ago, and nothing that might be
// another's or a save still running.
TEST(SafeFile, ASaveRemovesTheTemporaryFilesThatKilledSavesOfItsTargetLeft) {
  const std::string dir = test::TempDir();
  const std::string longName = std::string(251, 'n') + ".vqp";
  const std::string longTemp = "." + longName.substr(0, 247) + ".k1LLed";
  const struct {
    std::string name;
    int nMinutes;
    bool bRemoved;
  } entries[] = {
      {".a.vqp.Xy3kQ9", 61, true},
      {".a.vqp.000000", 60 * 24 * 30, true},
      {longTemp, 120, true},
      {".a.vqp.fR3sh1", 59, false},  // a save that may still be running
      {".b.vqp.Xy3kQ9", 120, false},
      {".a.vqp.Xy3kQ", 120, false},
      {".a.vqp.Xy3kQ9Z", 120, false},
      {".a.vqp.Xy-kQ9", 120, false},
      {"a.vqp.Xy3kQ9", 120, false},
      {".a.vqp.Xy3kQ9.bak", 120, false},
      {"..a.vqp.Xy3kQ9", 120, false},
  };
  test::WriteFile(dir + "/a.vqp", "old");
  test::WriteFile(dir + "/" + longName, "old");
  for (const auto& e : entries) {
    test::WriteFile(dir + "/" + e.name, "left");
    SetAge(dir + "/" + e.name, e.nMinutes);
  }
  // Named as a temporary file but not one: a folder and a link, both left alone.
  fs::create_directory(dir + "/.a.vqp.D1rect");
  SetAge(dir + "/.a.vqp.D1rect", 120);
  fs::create_symlink(dir + "/" + entries[4].name, dir + "/.a.vqp.L1nked");
  SetAge(dir + "/.a.vqp.L1nked", 120);
  const std::vector<std::string> before = NamesIn(dir);

  // A save that fails removes nothing.
  EXPECT_FALSE(SaveFileSafely(dir + "/a.vqp", [](std::FILE*) { return false; }));
  EXPECT_EQ(NamesIn(dir), before);

  ASSERT_TRUE(SaveBytesSafely(dir + "/a.vqp", "new"));
  ASSERT_TRUE(SaveBytesSafely(dir + "/" + longName, "new"));
  std::vector<std::string> kept = {"a.vqp", longName, ".a.vqp.D1rect", ".a.vqp.L1nked"};
  for (const auto& e : entries) {
    EXPECT_EQ(fs::exists(fs::symlink_status(dir + "/" + e.name)), !e.bRemoved) << e.name;
    if (!e.bRemoved) kept.push_back(e.name);
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(NamesIn(dir), kept);
  EXPECT_EQ(test::ReadFile(dir + "/a.vqp"), "new");
}

}  // namespace
}  // namespace vtr
