#pragma once
// The one save path of the program: the content goes to a temporary file in the target's
// folder, every write, flush and close is checked, and only a complete file is renamed
// over the target; the folder is then synced, so that a save reported done is on disk
// under its name. A failure before the rename leaves the old file as it was and reports
// false; a folder that cannot be synced reports false too. A path
// through symbolic links saves into the file they lead to; the links stay, and a replaced
// file keeps its permission bits. A save that succeeds removes the temporary files that
// earlier saves of its target, killed halfway, left beside it over an hour ago.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace vtr {

// The longest name of a file, in bytes, that the file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The same save in two steps, for a caller that must know the file can be made before it
// prepares the content: Open makes the temporary file (false when the target cannot be
// written), Commit writes it and puts it in place. Without a Commit nothing is left.
class SafeFileSave {
 public:
  SafeFileSave() = default;
  ~SafeFileSave();
  SafeFileSave(const SafeFileSave&) = delete;
  SafeFileSave& operator=(const SafeFileSave&) = delete;

  bool Open(const std::string& path);
  bool Commit(const std::function<bool(std::FILE*)>& write);
  bool Commit(const std::string& bytes);

 private:
  void Discard();
  int m_nFd = -1;
  std::string m_strTemp;
  std::string m_strTarget;
};

// `write` returns false to abandon the save. A read-only target or a missing folder fails.
bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write);
bool SaveBytesSafely(const std::string& path, const std::string& bytes);

// The one way a named file is opened for reading: only a regular file (also through
// links), and never by waiting, as the open of a named pipe or a device would. Null for
// anything else; the caller closes the stream.
std::FILE* OpenFileForReading(const std::string& path);

// The whole file, or nothing when it cannot be read, is no regular file, or is larger
// than `limit` bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = SIZE_MAX);

}  // namespace vtr
