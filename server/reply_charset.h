#pragma once
// The charset of a server's reply, as its header declares it, and its bytes read in it.
#include <optional>
#include <string>
#include <string_view>

namespace vtr {

// The charset parameter of the reply's Content-Type, lower-cased, without quotes; empty
// when there is none.
std::string ReplyCharset(std::string_view header);

// Bytes in a charset the application servers use, as UTF-8: "utf-8", the Chinese code
// pages (GB18030, and GBK, GB2312 and the names of code page 936, read as code page 936),
// in any case; none for any other charset.
std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset);

// A server's plain text as UTF-8: in the charset its reply declares, else as UTF-8 when it
// is well-formed UTF-8, else in code page 936.
std::string ReplyTextToUtf8(std::string_view header, std::string_view body);

}  // namespace vtr
