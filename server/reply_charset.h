#pragma once
// The charset of a server's reply and its bytes read in it: a byte order mark decides,
// and is dropped; else the charset declared, whichever iconv knows, when the text is
// valid in it; else UTF-8 when the text is well-formed UTF-8, else code page 936.
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace vtr {

// The charset parameter of the reply's Content-Type, lower-cased, without quotes; empty
// when there is none.
std::string ReplyCharset(std::string_view header);

// A reply's bytes as UTF-8 by the rule above; `charset` is the one declared, empty for none.
std::string ReplyBytesToUtf8(std::string_view bytes, std::string_view charset, TextEnd end);

// A server's plain text as UTF-8, in the charset its reply's header declares.
std::string ReplyTextToUtf8(std::string_view header, std::string_view body, TextEnd end);

}  // namespace vtr
