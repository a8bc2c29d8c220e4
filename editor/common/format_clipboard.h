// The program's own clipboard formats: the format name is the MIME type and the payload
// is an object's archive form, byte for byte. The graph view and the tree share it.
#pragma once

#include <optional>
#include <string>

namespace vtr {

void PutOnClipboard(const char* pszFormat, const std::string& bytes);
bool IsOnClipboard(const char* pszFormat);
// The payload of that format; nothing when the clipboard does not hold it.
std::optional<std::string> ClipboardPayload(const char* pszFormat);

}  // namespace vtr
