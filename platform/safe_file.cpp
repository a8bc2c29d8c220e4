#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace vtr {
namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary file is named "." + the target's name + "." + the six letters and digits
// that mkstemp puts for "XXXXXX"; the target's name is cut so that it keeps within the
// longest name.
constexpr std::size_t kTempLetters = 6;
constexpr std::time_t kStaleTempSeconds = 60 * 60;

std::string TempStem(const std::string& path) {
  constexpr std::size_t kAdded = 2 + kTempLetters;
  return "." + NameOf(path).substr(0, kMaxFileNameBytes - kAdded) + ".";
}

bool IsTempOf(std::string_view name, const std::string& stem) {
  if (name.size() != stem.size() + kTempLetters || !name.starts_with(stem)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// A save killed halfway leaves its temporary file for good; one last written over an hour
// ago belongs to no save still running. Only regular files: mkstemp makes nothing else.
void RemoveStaleTemps(const std::string& path) {
  DIR* dir = ::opendir(FolderOf(path).c_str());
  if (!dir) return;
  const std::string stem = TempStem(path);
  const std::time_t cutoff = std::time(nullptr) - kStaleTempSeconds;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempOf(entry->d_name, stem)) continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_mtime < cutoff)
      ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// A read-only file or folder stays read-only for the super-user too, as it would on a
// system with a read-only attribute; otherwise the permissions decide.
bool IsWritable(const std::string& path, const struct stat& st) {
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The file a path names once its symbolic links are followed, so that a save through a
// link replaces the file it points to and keeps the link. Empty for a loop of links.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    std::string link(buf.data(), static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  return {};
}

// The folder's entries on disk, so that a rename just made survives a power cut. A file
// system without a sync for folders keeps its entries its own way.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

SafeFileSave::~SafeFileSave() { Discard(); }

void SafeFileSave::Discard() {
  if (m_nFd >= 0) ::close(m_nFd);
  if (!m_strTemp.empty()) ::unlink(m_strTemp.c_str());
  m_nFd = -1;
  m_strTemp.clear();
}

bool SafeFileSave::Open(const std::string& linkPath) {
  Discard();
  if (linkPath.empty()) return false;
  const std::string path = FollowLinks(linkPath);
  if (path.empty()) return false;
  struct stat target {};
  bool exists = ::stat(path.c_str(), &target) == 0;
  if (exists && (!S_ISREG(target.st_mode) || !IsWritable(path, target))) return false;
  const std::string folder = FolderOf(path);
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0 || !IsWritable(folder, dir)) return false;

  std::string tmpl = folder + "/" + TempStem(path) + std::string(kTempLetters, 'X');
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  m_nFd = fd;
  m_strTemp = name.data();
  m_strTarget = path;

  // mkstemp makes the file 0600; a new file gets the usual mode, a replaced one keeps its own.
  mode_t mode = 0;
  if (exists) {
    mode = target.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) {
    Discard();
    return false;
  }
  return true;
}

bool SafeFileSave::Commit(const std::function<bool(std::FILE*)>& write) {
  if (m_nFd < 0) return false;
  std::FILE* f = ::fdopen(m_nFd, "wb");
  if (!f) {
    Discard();
    return false;
  }
  m_nFd = -1;  // the stream owns it now
  bool ok = write(f);
  ok = ok && std::fflush(f) == 0 && !std::ferror(f);
  ok = ok && ::fsync(::fileno(f)) == 0;
  ok = (std::fclose(f) == 0) && ok;
  ok = ok && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0;
  if (ok) {
    m_strTemp.clear();
    RemoveStaleTemps(m_strTarget);
  }
  Discard();
  return ok && SyncFolder(FolderOf(m_strTarget));
}

bool SafeFileSave::Commit(const std::string& bytes) {
  return Commit([&](std::FILE* f) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  });
}

bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  SafeFileSave save;
  return save.Open(path) && save.Commit(write);
}

bool SaveBytesSafely(const std::string& path, const std::string& bytes) {
  SafeFileSave save;
  return save.Open(path) && save.Commit(bytes);
}

std::FILE* OpenFileForReading(const std::string& path) {
  // Without O_NONBLOCK the open of a named pipe waits for a writer, that of some devices
  // for the device. The type is checked on what was opened: a name swapped in between
  // cannot slip past.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* f = nullptr;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
    f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  std::FILE* f = OpenFileForReading(path);
  if (!f) return std::nullopt;
  std::string out;
  char buf[65536];
  bool ok = true;
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, f);
    if (n > limit - out.size()) {
      ok = false;
      break;
    }
    out.append(buf, n);
    if (n < sizeof buf) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace vtr
