#include "server/reply_charset.h"

#include <algorithm>

#include "platform/codepage.h"

namespace vtr {
namespace {

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string ReplyCharset(std::string_view header) {
  const std::string lower = LowerAscii(header);
  std::string_view text = lower;
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    if (!line.starts_with("content-type:")) continue;
    // The parameters follow the type, each after a ";".
    std::string_view params = line.substr(std::min(line.find(';'), line.size()));
    while (!params.empty()) {
      params.remove_prefix(1);
      const std::size_t next = params.find(';');
      std::string_view param = params.substr(0, next);
      params.remove_prefix(next == std::string_view::npos ? params.size() : next);
      param.remove_prefix(std::min(param.find_first_not_of(" \t"), param.size()));
      if (!param.starts_with("charset=")) continue;
      std::string_view value = param.substr(8);
      value = value.substr(0, value.find_first_of(" \t"));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    return {};
  }
  return {};
}

std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset) {
  const std::string name = LowerAscii(charset);
  if (name == "utf-8" || name == "utf8") return std::string(bytes);
  if (name == "gb18030") return Gb18030ToUtf8(bytes);
  static constexpr std::string_view kCodePage936[] = {"gbk",   "gb2312",      "cp936",
                                                      "x-gbk", "windows-936", "ms936"};
  if (std::find(std::begin(kCodePage936), std::end(kCodePage936), name) != std::end(kCodePage936))
    return Cp936ToUtf8(bytes);
  return std::nullopt;
}

std::string ReplyTextToUtf8(std::string_view header, std::string_view body) {
  if (std::optional<std::string> utf8 = CharsetToUtf8(body, ReplyCharset(header))) return *utf8;
  return IsUtf8(body) ? std::string(body) : Cp936ToUtf8(body);
}

}  // namespace vtr
