#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace vtr {
namespace {

TEST(CodePage, RoundTripsChineseText) {
  const std::string cp = Cp("作业程序");
  EXPECT_EQ(cp, "\xD7\xF7\xD2\xB5\xB3\xCC\xD0\xF2");
  EXPECT_EQ(Cp936ToUtf8(cp), "作业程序");
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  bool lossy = false;
  EXPECT_EQ(Utf8ToCp936("a\xF0\x9F\x98\x80z", &lossy), "a?z");  // an emoji
  EXPECT_TRUE(lossy);
  EXPECT_EQ(Utf8ToCp936("ab", &lossy), "ab");
  EXPECT_FALSE(lossy);
  EXPECT_EQ(Cp936ToUtf8("x\xFFy", &lossy), "x?y");
  EXPECT_TRUE(lossy);
}

// A server's text is taken for UTF-8 only when it is well-formed; one cut at its limit
// in the middle of a character still is, a whole one that ends so is not.
TEST(CodePage, TellsWellFormedUtf8) {
  struct Row {
    std::string text;
    bool bWhole, bCut;  // valid as a whole text, as one cut at a limit
  };
  const Row rows[] = {
      {"", true, true},
      {"ascii", true, true},
      {"作业㐀😀", true, true},
      {"作业\xE7", false, true},
      {"作业\xF0\x9F\x98", false, true},
      {Cp("refused by 啖"), false, true},  // its last character begins like a UTF-8 one
      {Cp("作业"), false, false},
      {"\xC0\xAF", false, false},          // an overlong "/"
      {"\xE0\x80\xAF", false, false},      // the same in three bytes
      {"\xED\xA0\x80", false, false},      // a surrogate
      {"\xF4\x90\x80\x80", false, false},  // beyond U+10FFFF
      {"\xE7x\xBB", false, false},
      {"\x80", false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsUtf8(row.text, TextEnd::Whole), row.bWhole) << row.text;
    EXPECT_EQ(IsUtf8(row.text, TextEnd::CutAtLimit), row.bCut) << row.text;
  }
  EXPECT_EQ(Gb18030ToUtf8("\xB9\xA4\xB3\xCC\x81\x39\xEE\x39"), "工程㐀");
}

TEST(CodePage, CompareIgnoresAsciiCaseOnlyOutsideDoubleByteCharacters) {
  struct Row {
    std::string a, b;
    int expected;
  } rows[] = {
      {"Name", "nAME", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"\x81\x41", "\x81\x61", -1},  // 丄 and 乤 differ only in a letter-like trail byte
      {"\x81\x61", "\x81\x41", 1},
      {"x\xD6\xD0", "X\xD6\xD0", 0},
      {"\xD6\xD0", "a", 1},  // bytes compare unsigned
  };
  for (const Row& r : rows) {
    EXPECT_EQ(StrCompareNoCase(r.a, r.b), r.expected) << r.a << " vs " << r.b;
    EXPECT_EQ(StrEqualNoCase(r.a, r.b), r.expected == 0);
  }
}

TEST(CodePage, FindNeverTakesATrailByteForACharacter) {
  const std::string s = "\x81\x40" "a@b\x81\x5B[";  // 丂 a @ b 乕 [
  EXPECT_EQ(StrFind(s, '@'), 3u);
  EXPECT_EQ(StrFind(s, '['), 7u);
  EXPECT_EQ(StrFind(s, "@b"), 3u);
  EXPECT_EQ(StrFind(s, '@', 4), std::string::npos);
  EXPECT_EQ(StrFindLast("a.b\x81.c", '.'), 1u);  // 0x81 0x2E is one character here
  EXPECT_EQ(StrFind("\x81\x40", '@'), std::string::npos);
  EXPECT_EQ(StrRemoveChar("\x81\x40@x@", '@'), "\x81\x40x");
}

TEST(CodePage, TrimTakesExactlyTheSixBlanks) {
  EXPECT_EQ(StrTrim(" \t\n\v\f\rab c\r\n "), "ab c");
  EXPECT_EQ(StrTrim("\x81\xA0"), "\x81\xA0");  // 0xA0 is a trail byte, not a blank
  EXPECT_EQ(StrTrim("\xA0x\xA0"), "\xA0x\xA0");
  EXPECT_EQ(StrTrim("   "), "");
}

TEST(CodePage, CutsFallBetweenWholeCharacters) {
  const std::string s = "a\xD6\xD0" "b\x81";  // a 中 b, then a lead byte with no trail
  EXPECT_EQ(StrCharStarts(s), (std::vector<std::size_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(StrCharStarts(""), (std::vector<std::size_t>{0}));
  struct Row {
    std::size_t max, expected;
  } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {99, 5}};
  for (const Row& r : rows) EXPECT_EQ(StrCharPrefix(s, r.max), r.expected) << r.max;
}

}  // namespace
}  // namespace vtr
