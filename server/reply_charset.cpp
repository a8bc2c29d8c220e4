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

// The name iconv is given for a declared charset; empty when it is none. Only the
// characters of charset names pass, so that no iconv option ("//IGNORE") rides on one.
std::string IconvName(std::string_view charset) {
  constexpr std::size_t kMaxName = 40;
  if (charset.size() > kMaxName) return {};
  for (char c : charset) {
    const bool bNameChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                           c == ':' || c == '+';
    if (!bNameChar) return {};
  }
  const std::string name = LowerAscii(charset);
  // Servers that say GB2312 or GBK send code page 936; some of its names iconv lacks.
  static constexpr std::string_view kCodePage936[] = {"gbk",   "gb2312",      "cp936",
                                                      "x-gbk", "windows-936", "ms936"};
  if (std::find(std::begin(kCodePage936), std::end(kCodePage936), name) != std::end(kCodePage936))
    return "CP936";
  // Without a byte order mark these are big-endian, whatever the machine's order.
  if (name == "utf-16") return "UTF-16BE";
  if (name == "utf-32") return "UTF-32BE";
  return name;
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

std::string ReplyBytesToUtf8(std::string_view bytes, std::string_view charset, TextEnd end) {
  struct ByteOrderMark {
    std::string_view mark;
    const char* pszCharset;
  };
  // UTF-32's little-endian mark begins with UTF-16's: it is looked for first.
  using namespace std::string_view_literals;
  static constexpr ByteOrderMark kMarks[] = {{"\xEF\xBB\xBF"sv, "UTF-8"},
                                             {"\xFF\xFE\0\0"sv, "UTF-32LE"},
                                             {"\0\0\xFE\xFF"sv, "UTF-32BE"},
                                             {"\xFF\xFE"sv, "UTF-16LE"},
                                             {"\xFE\xFF"sv, "UTF-16BE"}};
  std::string name = IconvName(charset);
  for (const ByteOrderMark& bom : kMarks) {
    if (!bytes.starts_with(bom.mark)) continue;
    bytes.remove_prefix(bom.mark.size());
    name = bom.pszCharset;
    break;
  }
  if (!name.empty()) {
    if (std::optional<std::string> utf8 = CharsetToUtf8Exact(bytes, name, end)) return *utf8;
  }
  if (std::optional<std::string> utf8 = CharsetToUtf8Exact(bytes, "UTF-8", end)) return *utf8;
  if (std::optional<std::string> utf8 = CharsetToUtf8Exact(bytes, "CP936", end)) return *utf8;
  return Cp936ToUtf8(bytes);
}

std::string ReplyTextToUtf8(std::string_view header, std::string_view body, TextEnd end) {
  return ReplyBytesToUtf8(body, ReplyCharset(header), end);
}

}  // namespace vtr
