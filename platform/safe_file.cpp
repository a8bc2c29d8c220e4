#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// A read-only file stays read-only for the super-user too, as it would on a system with
// a read-only attribute; otherwise the permissions decide.
bool IsWritable(const std::string& path, const struct stat& st) {
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  if (path.empty()) return false;
  struct stat target {};
  bool exists = ::stat(path.c_str(), &target) == 0;
  if (exists && (!S_ISREG(target.st_mode) || !IsWritable(path, target))) return false;

  std::string tmpl = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  std::string tmp(name.data());

  // mkstemp makes the file 0600; a new file gets the usual mode, a replaced one keeps its own.
  mode_t mode = 0;
  if (exists) {
    mode = target.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0;

  std::FILE* f = ok ? ::fdopen(fd, "wb") : nullptr;
  if (!f) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ok = write(f);
  ok = ok && std::fflush(f) == 0 && !std::ferror(f);
  ok = ok && ::fsync(::fileno(f)) == 0;
  ok = (std::fclose(f) == 0) && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool SaveBytesSafely(const std::string& path, const std::string& bytes) {
  return SaveFileSafely(path, [&](std::FILE* f) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  });
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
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
