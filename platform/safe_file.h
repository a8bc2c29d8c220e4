#pragma once
// The one save path of the program: the content goes to a temporary file in the target's
// folder, every write, flush and close is checked, and only a complete file is renamed
// over the target. A failure leaves the old file as it was and reports false.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace vtr {

// `write` returns false to abandon the save. A read-only target or a missing folder fails.
bool SaveFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write);
bool SaveBytesSafely(const std::string& path, const std::string& bytes);

// The whole file, or nothing when it cannot be read or is larger than `limit` bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = SIZE_MAX);

}  // namespace vtr
