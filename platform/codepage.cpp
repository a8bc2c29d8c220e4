#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace vtr {
namespace {

// One conversion; an input sequence that cannot be converted becomes "?" and the
// conversion goes on after it.
std::string Convert(const char* to, const char* from, std::string_view in, bool* lossy,
                    std::size_t badStep) {
  if (lossy) *lossy = false;
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  // Without a converter the input comes back unchanged and is reported as lossy.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (lossy) *lossy = true;
    return std::string(in);
  }
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r != static_cast<std::size_t>(-1)) continue;
    // Only the 1024-byte buffer is full; its bytes are already in out and src has moved on, so the
    // loop resumes.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (cut at the end): skip one character's worth of input.
    if (lossy) *lossy = true;
    out.push_back('?');
    std::size_t step = badStep;
    if (badStep == 0) {  // UTF-8 input: skip the whole sequence
      // 0xE4 skips 3 bytes and a stray 0x80 skips 1, so one bad character gives one "?".
      unsigned char c = static_cast<unsigned char>(*src);
      step = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    } else if (IsLeadByte(static_cast<unsigned char>(*src)) && srcLeft >= 2) {
      step = 2;
    }
    // A sequence cut short, such as 0xE4 with one byte after it, would otherwise make the unsigned
    // srcLeft wrap around.
    if (step > srcLeft) step = srcLeft;
    src += step;
    srcLeft -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

unsigned char Fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Length in bytes of the character that starts at s[i].
std::size_t CharLen(std::string_view s, std::size_t i) {
  // A lead byte at the very end counts as 1, which keeps i + CharLen within the string.
  return (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view cp936, bool* lossy) {
  return Convert("UTF-8", "CP936", cp936, lossy, 1);
}

std::string Utf8ToCp936(std::string_view utf8, bool* lossy) {
  return Convert("CP936", "UTF-8", utf8, lossy, 0);
}

std::string Gb18030ToUtf8(std::string_view gb18030, bool* lossy) {
  return Convert("UTF-8", "GB18030", gb18030, lossy, 1);
}

namespace {

// The length of the well-formed UTF-8 that s begins with; `cutByEnd` tells whether what
// follows it is a character that the end of s cut short.
std::size_t Utf8Prefix(std::string_view s, bool& cutByEnd) {
  cutByEnd = false;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    // The range of the second byte: it rules out overlong forms, surrogates and
    // code points beyond U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return i;
    }
    for (std::size_t k = 1; k < n; ++k) {
      if (i + k == s.size()) {
        cutByEnd = true;
        return i;
      }
      const auto t = static_cast<unsigned char>(s[i + k]);
      if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return i;
    }
    i += n;
  }
  return i;
}

}  // namespace

bool IsUtf8(std::string_view s, TextEnd end) {
  bool cutByEnd = false;
  const std::size_t n = Utf8Prefix(s, cutByEnd);
  return n == s.size() || (cutByEnd && end == TextEnd::CutAtLimit);
}

std::optional<std::string> CharsetToUtf8Exact(std::string_view bytes, const std::string& charset,
                                              TextEnd end) {
  // UTF-8 is told valid as IsUtf8 tells it.
  if (StrEqualNoCase(charset, "UTF-8") || StrEqualNoCase(charset, "UTF8")) {
    bool cutByEnd = false;
    const std::size_t n = Utf8Prefix(bytes, cutByEnd);
    if (n != bytes.size() && !(cutByEnd && end == TextEnd::CutAtLimit)) return std::nullopt;
    return std::string(bytes.substr(0, n));
  }
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 2);
  char* src = const_cast<char*>(bytes.data());
  std::size_t srcLeft = bytes.size();
  bool ok = true;
  char buf[4096];
  // The last round, with no input, ends a charset that shifts states.
  for (bool last = false; ok;) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    std::size_t r = last ? iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                         : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EINVAL: the input ends inside a character.
      if (last || errno != EINVAL || end != TextEnd::CutAtLimit) ok = false;
      else last = true;
      continue;
    }
    if (last) break;
    last = true;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

int StrCompareNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t la = CharLen(a, i), lb = CharLen(b, j);
    if (la == 2 || lb == 2) {
      // Double-byte characters compare whole, unfolded, as unsigned bytes.
      int d = std::memcmp(a.data() + i, b.data() + j, la < lb ? la : lb);
      if (d != 0) return d < 0 ? -1 : 1;
      // One string ends in a lead byte without its trail byte; it sorts first.
      if (la != lb) return la < lb ? -1 : 1;
    } else {
      unsigned char ca = Fold(a[i]), cb = Fold(b[j]);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    i += la;
    j += lb;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string StrNoCaseKey(std::string_view s) {
  std::string key(s);
  for (std::size_t i = 0; i < key.size(); i += CharLen(key, i))
    if (CharLen(key, i) == 1) key[i] = static_cast<char>(Fold(static_cast<unsigned char>(key[i])));
  return key;
}

// When from lies inside a double-byte character, the search begins at the next character.
std::size_t StrFind(std::string_view s, char c, std::size_t from) {
  for (std::size_t i = 0; i < s.size(); i += CharLen(s, i))
    if (i >= from && s[i] == c && CharLen(s, i) == 1) return i;
  return std::string::npos;
}

std::size_t StrFind(std::string_view s, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= s.size() ? from : std::string::npos;
  for (std::size_t i = 0; i < s.size(); i += CharLen(s, i))
    if (i >= from && s.substr(i, needle.size()) == needle) return i;
  return std::string::npos;
}

std::size_t StrFindLast(std::string_view s, char c) {
  std::size_t found = std::string::npos;
  for (std::size_t i = 0; i < s.size(); i += CharLen(s, i))
    if (s[i] == c && CharLen(s, i) == 1) found = i;
  return found;
}

// Removing 0x5C leaves a double-byte character whose trail byte is 0x5C whole, since both bytes
// are copied together.
std::string StrRemoveChar(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLen(s, i);
    if (!(n == 1 && s[i] == c)) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string StrTrim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsTrimSpace(static_cast<unsigned char>(s[b]))) ++b;
  // A trail byte is never one of the six (they are all below 0x40), so trimming from the
  // end cannot split a character.
  while (e > b && IsTrimSpace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// "A" followed by a double-byte character gives 0, 1, 3; an empty string gives just 0.
std::vector<std::size_t> StrCharStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  starts.reserve(s.size() + 1);
  for (std::size_t i = 0; i < s.size(); i += CharLen(s, i)) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

// For "A" and a double-byte character, maxBytes 2 gives 1, since the second character would end at
// 3.
std::size_t StrCharPrefix(std::string_view s, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < s.size() && i + CharLen(s, i) <= maxBytes) i += CharLen(s, i);
  return i;
}

}  // namespace vtr
