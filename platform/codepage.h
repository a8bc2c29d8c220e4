#pragma once
// Code page 936 text and the byte-string helpers the whole model uses.
// Model texts are std::string holding code-page-936 bytes exactly as files store them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtr {

// A byte that starts a double-byte character; the next byte is its trail byte.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Conversions through iconv. An unmappable or malformed character becomes "?";
// `lossy` (when given) tells whether that happened.
std::string Cp936ToUtf8(std::string_view cp936, bool* lossy = nullptr);
std::string Utf8ToCp936(std::string_view utf8, bool* lossy = nullptr);

// GB18030 text, which reaches every character, as UTF-8.
std::string Gb18030ToUtf8(std::string_view gb18030, bool* lossy = nullptr);

// How a text ends: whole, or cut at a byte limit, where the last character may be cut
// short through no fault of the text.
enum class TextEnd { Whole, CutAtLimit };

// True when s is well-formed UTF-8. A character cut by the end of s counts against a
// whole text, not against one cut at a limit.
bool IsUtf8(std::string_view s, TextEnd end);

// Text in a charset iconv knows (by the name iconv takes), as UTF-8; none when iconv knows
// no such charset or the text is not valid in it. A character cut by the end counts as
// IsUtf8 counts it; in a text cut at a limit it is left out.
std::optional<std::string> CharsetToUtf8Exact(std::string_view bytes, const std::string& charset,
                                              TextEnd end);

// A code-page-936 text from a UTF-8 source literal: for system texts defined once.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp936(utf8); }

// Exact, byte for byte.
inline bool StrEqual(std::string_view a, std::string_view b) { return a == b; }

// Ignores the case of ASCII letters; a double-byte character is compared whole and
// never folded, so its trail byte is never taken for a letter.
int StrCompareNoCase(std::string_view a, std::string_view b);
inline bool StrEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StrCompareNoCase(a, b) == 0;
}
// The text with its ASCII letters folded and its double-byte characters kept whole: two
// texts have the same key exactly when StrEqualNoCase holds for them.
std::string StrNoCaseKey(std::string_view s);

// Character-aware searches: positions are byte offsets of whole characters, so a
// trail byte such as 0x40 "@" or 0x5B "[" is never found as that character.
// std::string::npos when there is no match.
std::size_t StrFind(std::string_view s, char c, std::size_t from = 0);
std::size_t StrFind(std::string_view s, std::string_view needle, std::size_t from = 0);
std::size_t StrFindLast(std::string_view s, char c);

// Removes every occurrence of the single-byte character c (character-aware).
std::string StrRemoveChar(std::string_view s, char c);

// Trims exactly space, tab, LF, VT, FF and CR from both ends; never locale
// whitespace, since 0xA0 is a valid trail byte.
std::string StrTrim(std::string_view s);
constexpr bool IsTrimSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The byte offsets at which the characters of s begin, then s.size(): the places where
// the text may be cut without splitting a double-byte character.
std::vector<std::size_t> StrCharStarts(std::string_view s);
// The length of the longest whole-character prefix of s that has at most maxBytes bytes.
std::size_t StrCharPrefix(std::string_view s, std::size_t maxBytes);

}  // namespace vtr
