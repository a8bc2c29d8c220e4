/*
 * Pins down the bytes that VTRArchive writes and what it accepts when reading them back. A storing
 * archive is filled with <<, and its bytes are handed to a second archive, which reads them with
 * >>. The bytes hold no keys, so a reader has to ask for the values in the order they were
 * written. Input that is cut short, counts that cannot fit, the wrong direction and unknown keys
 * must all end in VTRArchiveError.
 */
#include <gtest/gtest.h>

#include "model/archive/vtr_archive.h"
#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"

namespace {

std::string Stored(std::string_view text) {
  VTRArchive ar;
  ar << text;
  return ar.TakeBytes();
}

TEST(Archive, NumbersAreFourBytesLittleEndian) {
  VTRArchive ar;
  ar << 1 << -2 << 0x12345678;
  // The length 12 is given because the literal contains zero bytes, which would otherwise end the
  // string early.
  EXPECT_EQ(ar.Bytes(), std::string("\1\0\0\0\xFE\xFF\xFF\xFF\x78\x56\x34\x12", 12));
  VTRArchive in(ar.TakeBytes());
  std::int32_t a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 0x12345678);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

// One byte holds lengths up to 254, and 0xFF announces a 16-bit length. That form stops at 0xFFFD:
// 0xFFFE would give the bytes FF FE FF, which open a wide-character text, and 0xFFFF announces the
// 32-bit form.
TEST(Archive, TextLengthPrefixAtEachBoundary) {
  const struct {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\0", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\0", 3)},
      {256, std::string("\xFF\0\1", 3)},
      {0xFFFD, "\xFF\xFD\xFF"},
      {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\0\0", 7)},
      {0x10000, std::string("\xFF\xFF\xFF\0\0\1\0", 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    if (c.length) text.front() = '\xB9';  // code-page-936 bytes go as they are
    const std::string bytes = Stored(text);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix);
    VTRArchive in(bytes);
    // The old content shows that loading replaces the target, even with an empty text.
    std::string back = "old";
    in >> back;
    EXPECT_EQ(back, text);
    EXPECT_EQ(in.BytesLeft(), 0u);
  }
}

TEST(Archive, LoadingAcceptsLongerPrefixesThanNeeded) {
  // 0xFF and a 16-bit 3: a short text in the longer form still reads.
  VTRArchive in(std::string("\xFF\x03\0abc", 6));
  std::string s;
  in >> s;
  EXPECT_EQ(s, "abc");
}

TEST(Archive, DamagedInputThrowsTheOneErrorType) {
  // In "\x05" "abc" the literal is split because a, b and c are hex digits and would be read as
  // part of the escape.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"number cut short", std::string("\1\0\0", 3)},
      {"nothing at all", ""},
      {"text longer than the bytes", "\x05" "abc"},
      {"16-bit length cut short", "\xFF\x01"},
      {"16-bit length beyond the end", std::string("\xFF\xFD\xFF", 3) + std::string(100, 'x')},
      {"32-bit length cut short", std::string("\xFF\xFF\xFF\x10\0", 5)},
      {"32-bit length beyond the end", std::string("\xFF\xFF\xFF\xF0\xFF\xFF\xFF", 7) + "abc"},
      {"wide-character text", std::string("\xFF\xFE\xFF\x02", 4) + "a\0b\0"},
  };
  for (const auto& c : cases) {
    VTRArchive in(c.bytes);
    std::string s = "kept";
    std::int32_t n = 7;
    // The case's name chooses which type is read. Neither target may change when the read throws.
    if (std::string_view(c.what).starts_with("number"))
      EXPECT_THROW(in >> n, VTRArchiveError) << c.what;
    else
      EXPECT_THROW(in >> s, VTRArchiveError) << c.what;
    EXPECT_EQ(s, "kept") << c.what;
    EXPECT_EQ(n, 7) << c.what;
  }
}

TEST(Archive, CountsAreCheckedAgainstTheBytesLeft) {
  VTRArchive out;
  out << 3 << -1 << 0x7FFFFFFF;
  out << std::string_view("abcdef");
  VTRArchive in(out.TakeBytes());
  EXPECT_EQ(in.ReadCount(2), 3);  // 3 items of 2 bytes: 15 bytes are left
  // The bad counts -1 and 0x7FFFFFFF are consumed although they throw. Of the 19 bytes, 12 are
  // then used up, which leaves 7: the prefix and "abcdef".
  EXPECT_THROW(in.ReadCount(1), VTRArchiveError);
  EXPECT_THROW(in.ReadCount(1), VTRArchiveError);
  EXPECT_NO_THROW(in.RequireLeft(7));
  EXPECT_THROW(in.RequireLeft(8), VTRArchiveError);
}

TEST(Archive, EachDirectionRefusesTheOther) {
  VTRArchive out;
  std::int32_t n = 0;
  std::string s;
  EXPECT_TRUE(out.IsStoring());
  EXPECT_THROW(out >> n, VTRArchiveError);
  EXPECT_THROW(out >> s, VTRArchiveError);
  VTRArchive in(std::string(4, '\0'));
  EXPECT_TRUE(in.IsLoading());
  EXPECT_THROW(in << 1, VTRArchiveError);
  EXPECT_THROW(in << std::string_view("a"), VTRArchiveError);
}

// One Serialize for both directions, as the forms are written.
void TaskForm(VTRArchive& ar, VTRTask& task) { SerializeAttributes(ar, task); }

TEST(Archive, AttributeFormsGoBothWays) {
  VTRTask task;
  task.SetString("Name", vtr::Cp("审批"));
  task.SetString("CommentHiddenValue", std::string(300, 'h'));
  task.SetInt("TaskID", 0x40000001);
  task.SetInt("ptAtY", -500);
  VTRArchive out;
  TaskForm(out, task);
  // 14 numbers and 22 texts: 20 empty ones, the name and the long one.
  EXPECT_EQ(out.Bytes().size(), 14u * 4 + 20 + (1 + 4) + (3 + 300));

  VTRTask back;
  VTRArchive in(out.TakeBytes());
  TaskForm(in, back);
  EXPECT_EQ(in.BytesLeft(), 0u);
  for (std::int32_t i = 0; i < task.m_nAttrCount; ++i) {
    EXPECT_EQ(back.m_pValues[i].nValue, task.m_pValues[i].nValue) << task.m_pSchema[i].key;
    EXPECT_EQ(back.m_pValues[i].strValue, task.m_pValues[i].strValue) << task.m_pSchema[i].key;
  }

  // A form of some keys carries only those, in the order given.
  VTRProject proj;
  proj.SetString("Name", "J");
  proj.SetString("URL", "u");
  VTRArchive out2;
  // An empty Desc is the single byte 0, and Name is its length 1 and "J". URL has a value but is
  // not listed, so it is not written.
  SerializeAttributes(out2, proj, {"Desc", "Name"});
  EXPECT_EQ(out2.Bytes(), std::string("\0\1J", 3));
  VTRProject fresh;
  VTRArchive in2(out2.TakeBytes());
  SerializeAttributes(in2, fresh, {"Desc", "Name"});
  EXPECT_EQ(fresh.GetString("Name"), "J");
  EXPECT_EQ(fresh.GetString("URL"), "");
  EXPECT_EQ(fresh.GetInt("Version"), 1);
  VTRArchive out3;
  // Keys are matched by exact case, so "name" is unknown and throws.
  EXPECT_THROW(SerializeAttributes(out3, proj, {"name"}), VTRArchiveError);
}

TEST(Archive, MinimumFormSizes) {
  // The minimum is four bytes per number and one per text, the prefix of an empty one: 56 + 22 =
  // 78 for a task.
  EXPECT_EQ(MinAttributeBytes(TaskSchema()), 14u * 4 + 22);
  EXPECT_EQ(MinAttributeBytes(GroupSchema()), 2u);
  EXPECT_EQ(MinAttributeBytes(ProcedureSchema()), 7u * 4 + 8);
}

}  // namespace
