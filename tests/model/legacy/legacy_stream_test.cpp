/*
 * Feeds hand-built bytes to the legacy readers and checks the values, the success flag and, in
 * places, the position left behind. The tests climb from single numbers through strings,
 * properties, whole objects and name lists to a container's header and directory. Short inputs are
 * literals, longer ones come from LegacyWriter or MakeLegacyContainer. Consecutive reads share the
 * position of one LegacyStream, so the order of calls inside a test is part of what it proves.
 */
#include <gtest/gtest.h>

#include "model/legacy/legacy_container.h"
#include "model/legacy/legacy_object.h"
#include "platform/codepage.h"
#include "tests/model/legacy/legacy_writer.h"

using vtr::test::LegacyBlock;
using vtr::test::LegacyWriter;
using vtr::test::MakeLegacyContainer;

namespace {

using namespace std::string_literals;

// The length byte counts raw bytes, while the text returned may be shorter. For 05 "ab" 00 "cd"
// the text is "ab", yet the position ends after "cd"; stopping at the zero would misplace the next
// field.
TEST(LegacyStream, ShortStringTextIsCutAtZeroAndTrimmed) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\x05  ab "s, "ab"},
      {"\x05" "ab\0cd"s, "ab"},
      {"\x00"s, ""},
      {"\x06\t\r\n\v\f "s, ""},
      {"\x03" " x"s + "\0"s, "x"},
      {"\x04"s + vtr::Cp("中文"), vtr::Cp("中文")},
  };
  for (const Case& c : cases) {
    LegacyStream in(c.bytes);
    // A value that no case expects, so a reader that left the string alone for an empty or blank
    // text would fail.
    std::string text = "unset";
    EXPECT_TRUE(ReadShortString(in, text)) << c.text;
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(LegacyStream, ShortReadsFail) {
  std::uint8_t b = 0;
  std::uint16_t w = 0;
  std::int32_t d = 0;
  std::string s;
  LegacyStream empty("");
  EXPECT_FALSE(ReadByte(empty, b));
  LegacyStream one("\x01");
  EXPECT_FALSE(ReadWord(one, w));
  // Three bytes where a double word needs four: the read fails but still uses them up.
  LegacyStream three("\x01\x02\x03");
  EXPECT_FALSE(ReadDword(three, d));
  EXPECT_TRUE(three.AtEnd());  // a short read stops at the end, as a file read does
  // The literal is split because a hex escape swallows the hex digits after it: \x05abc would be
  // one escape instead of a length and three letters. The length asks for five bytes and three
  // follow.
  LegacyStream cutText("\x05" "abc");
  EXPECT_FALSE(ReadShortString(cutText, s));
  LegacyStream badSignature("TPF1");
  EXPECT_FALSE(ReadTpfSignature(badSignature));
}

TEST(LegacyStream, NumbersAreLittleEndian) {
  // Two single bytes, a word and two double words, packed without padding.
  const std::string bytes = "\xFF\xFE\x34\x12\xFE\xFF\xFF\xFF\x78\x56\x34\x12"s;
  LegacyStream in(bytes);
  std::uint8_t b = 0;
  std::uint16_t w1 = 0, w2 = 0;
  std::int32_t d1 = 0, d2 = 0;
  // && runs left to right, so b ends up holding the second byte, 0xFE.
  ASSERT_TRUE(ReadByte(in, b) && ReadByte(in, b));
  EXPECT_EQ(b, 0xFE);
  ASSERT_TRUE(ReadWord(in, w1));
  EXPECT_EQ(w1, 0x1234);
  ASSERT_TRUE(ReadDword(in, d1) && ReadDword(in, d2));
  // FE FF FF FF is 0xFFFFFFFE, which is -2 as a signed 32-bit number.
  EXPECT_EQ(d1, -2);
  EXPECT_EQ(d2, 0x12345678);
  LegacyStream word("\xFF\xFF");
  ASSERT_TRUE(ReadWord(word, w2));
  EXPECT_EQ(w2, 65535);
}

// A long string has a four-byte length. ReadStringValue first reads a type byte and accepts 6
// (short) and 12 (long) here; type 7 is refused, although LegacyProperty takes it as text.
TEST(LegacyStream, LongAndTypedStrings) {
  struct Case {
    std::string bytes;
    // Both readers have this signature, so one table can drive them.
    bool (*read)(LegacyStream&, std::string&);
    bool ok;
    std::string text;
  } cases[] = {
      {LegacyWriter().LongString(" abc ").Data(), ReadLongString, true, "abc"},
      {LegacyWriter().Dword(0).Data(), ReadLongString, true, ""},
      {LegacyWriter().Byte(6).ShortString("G").Data(), ReadStringValue, true, "G"},
      {LegacyWriter().Byte(12).LongString("Available").Data(), ReadStringValue, true, "Available"},
      {LegacyWriter().Byte(0).ShortString("G").Data(), ReadStringValue, false, ""},
      {LegacyWriter().Byte(2).ShortString("G").Data(), ReadStringValue, false, ""},
      {LegacyWriter().Byte(7).ShortString("G").Data(), ReadStringValue, false, ""},
      {LegacyWriter().Byte(13).ShortString("G").Data(), ReadStringValue, false, ""},
  };
  for (const Case& c : cases) {
    LegacyStream in(c.bytes);
    std::string s;
    EXPECT_EQ(c.read(in, s), c.ok) << c.text;
    // After a failed read the content of the string is left open and not compared.
    if (c.ok) {
      EXPECT_EQ(s, c.text);
    }
  }
}

TEST(LegacyStream, LongLengthTheFileCannotSupplyFailsAtOnce) {
  std::string s;
  // Four bytes follow the length, so 5 misses by one. The two largest values would ask for almost
  // 2 GiB if memory were taken before checking, and the negative ones would become huge sizes once
  // converted to unsigned.
  for (std::int32_t length : {0x7FFFFFFF, 0x7FFFFFF0, 5, -1, INT32_MIN}) {
    const std::string bytes = LegacyWriter().Dword(length).Raw("abcd").Data();
    LegacyStream in(bytes);
    EXPECT_FALSE(ReadLongString(in, s)) << length;
  }
}

// One property entry of every value type, followed by a number property the reader must
// still find where it belongs.
TEST(LegacyObject, PropertyValueTypes) {
  struct Case {
    std::uint8_t type;
    std::string value;
    // False for a type the reader does not know. It then consumes the type byte and nothing more,
    // which is why these rows have no value bytes.
    bool hasValue;
    bool text;
    // Types 8 and 9 carry their value in the type byte itself: 0 and 1.
    std::int32_t number;
    std::string str;
  } cases[] = {
      {2, "\xFF", true, false, 255, ""},
      {3, "\xFF\xFF", true, false, 65535, ""},
      {4, "\xFE\xFF\xFF\xFF", true, false, -2, ""},
      {6, "\x02xy", true, true, 0, "xy"},
      {7, "\x02yz", true, true, 0, "yz"},
      {8, "", true, false, 0, ""},
      {9, "", true, false, 1, ""},
      {12, "\x03\0\0\0abc"s, true, true, 0, "abc"},
      {5, "", false, false, 0, ""},
      {10, "", false, false, 0, ""},
      {0, "", false, false, 0, ""},
  };
  for (const Case& c : cases) {
    // The cast prints the type as a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(int(c.type));
    LegacyWriter w;
    w.Property("P", c.type, c.value).Int("After", 7);
    LegacyStream in(w.Data());
    LegacyProperty p;
    ASSERT_TRUE(p.Read(in));
    EXPECT_EQ(p.m_strName, "P");
    EXPECT_EQ(p.m_bHasValue, c.hasValue);
    if (c.hasValue) {
      EXPECT_EQ(p.m_bText, c.text);
      // A text row compares 0 with 0 here, so its number member stays unchecked; the next check
      // does the same for the string of a number row.
      EXPECT_EQ(c.text ? 0 : p.m_nValue, c.number);
      EXPECT_EQ(c.text ? p.m_strValue : "", c.str);
    }
    LegacyProperty next;
    // Succeeds just when the first read consumed its value exactly: one byte too few or too many
    // would garble this name.
    ASSERT_TRUE(next.Read(in));
    EXPECT_EQ(next.m_strName, "After");
    EXPECT_EQ(next.m_nValue, 7);
  }
}

TEST(LegacyObject, EndMarkerAndCutEntriesEndTheProperties) {
  LegacyProperty end;
  const std::string bytes = "\x00\x00"s;
  LegacyStream marker(bytes);
  EXPECT_FALSE(end.Read(marker));
  EXPECT_TRUE(marker.AtEnd());  // the byte after the empty name is consumed

  // Cut in three places: before the type byte, after two of a number's four bytes, and after two
  // of a text's five.
  for (std::string cut : {"\x03" "Top"s, "\x03" "Top\x04\x01\x02"s, "\x01" "N\x06\x05" "ab"s}) {
    LegacyStream in(cut);
    LegacyProperty p;
    EXPECT_FALSE(p.Read(in));
  }
}

TEST(LegacyObject, ReadsOneStream) {
  LegacyWriter w;
  w.BeginObject("TVQSerialNode", "Node5")
      .Int("NodeID", 5)
      .Bool("Visible", true)
      .Text("TaskName", vtr::Cp("审批"))
      .Property("Odd", 5, "")
      .Text("odd", "later")
      .EndObject()
      .BeginObject("TVQFlowNode");
  LegacyStream in(w.Data());
  LegacyObject obj;
  ASSERT_TRUE(obj.Read(in));
  EXPECT_EQ(obj.m_strClassName, "TVQSerialNode");
  EXPECT_EQ(obj.m_strObjectName, "Node5");
  // NodeID, Visible, TaskName, Odd and odd: the entry without a value is kept in the list, and so
  // is the second spelling of the same name.
  ASSERT_EQ(obj.m_properties.size(), 5u);
  EXPECT_EQ(obj.GetInt("nodeid"), 5);
  EXPECT_EQ(obj.GetInt("NODEID"), 5);
  // Asking for the wrong kind gives the empty default, "" or 0; a number is not turned into text.
  EXPECT_EQ(obj.GetString("NodeID"), "");
  EXPECT_EQ(obj.GetInt("Visible"), 1);
  EXPECT_EQ(obj.GetString("Visible"), "");
  EXPECT_EQ(obj.GetString("taskname"), vtr::Cp("审批"));
  EXPECT_EQ(obj.GetInt("TaskName"), 0);
  // A property of an unknown type holds no value: the lookup goes on to the next one.
  EXPECT_EQ(obj.GetString("Odd"), "later");
  EXPECT_EQ(obj.GetInt("Odd"), 0);
  EXPECT_EQ(obj.GetInt("Missing"), 0);

  // Continues where the first object's end marker stopped. These bytes end right after the names,
  // with no end marker, and that still counts as an object without properties.
  LegacyObject next;
  EXPECT_TRUE(next.Read(in));
  EXPECT_EQ(next.m_strClassName, "TVQFlowNode");
  EXPECT_TRUE(next.m_properties.empty());
}

TEST(LegacyObject, StreamCutInItsPropertiesKeepsThoseBefore) {
  LegacyWriter w;
  w.BeginObject("TVQStartNode").Int("NodeID", 3).Int("Left", 20).Text("IconFile", "Start.bmp");
  // Drops "bmp", so the last text promises nine bytes and has six.
  const std::string cut = w.Data().substr(0, w.Data().size() - 3);
  LegacyStream in(cut);
  LegacyObject obj;
  ASSERT_TRUE(obj.Read(in));
  EXPECT_EQ(obj.m_properties.size(), 2u);
  EXPECT_EQ(obj.GetInt("Left"), 20);
  EXPECT_EQ(obj.GetString("IconFile"), "");
}

// A cut before the class name is complete is a failure, unlike a cut among the properties, which
// keeps what was read.
TEST(LegacyObject, NotAStreamFailsAtOnce) {
  for (std::string bytes : {"TPF1\x04" "Test\x00\x00\x00"s, "TPF"s, ""s, "TPF0"s, "TPF0\x04Tes"s}) {
    LegacyStream in(bytes);
    LegacyObject obj;
    EXPECT_FALSE(obj.Read(in));
  }
}

TEST(LegacyNameList, LinesAreTrimmedAndEmptyOnesDropped) {
  const std::string text = vtr::Cp("财务\r\n  人事 \r\n\r\n后勤\r\n");
  LegacyWriter w;
  w.Raw("head").Raw(text).Raw("tail");
  LegacyStream in(w.Data());
  // The old entry must disappear: the list is replaced, not appended to.
  std::vector<std::string> names = {"stale"};
  // The offset counts from the start of the stream, here past the four bytes of "head", and the
  // size is in code page bytes, not characters.
  ASSERT_TRUE(ReadNameList(in, 4, static_cast<std::int32_t>(text.size()), names));
  EXPECT_EQ(names, (std::vector<std::string>{vtr::Cp("财务"), vtr::Cp("人事"), vtr::Cp("后勤")}));

  const std::string withZero = "a\nb\0c\nd"s;
  LegacyStream zero(withZero);
  // A zero byte ends the whole list and not just its line: "d" stands on a line of its own after
  // it and is dropped too.
  ASSERT_TRUE(ReadNameList(zero, 0, 7, names));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  LegacyStream last("a\n b");
  ASSERT_TRUE(ReadNameList(last, 0, 4, names));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  LegacyStream none("x");
  ASSERT_TRUE(ReadNameList(none, 1, 0, names));
  EXPECT_TRUE(names.empty());
}

TEST(LegacyNameList, BlockOutsideTheFileFails) {
  const std::string bytes = "abcdefgh";
  struct Case {
    std::int32_t offset, size;
  } cases[] = {{-1, 2}, {0, -1}, {9, 1}, {4, 5}, {0, 0x7FFFFFF0}, {INT32_MAX, 1}};
  // The data has 8 bytes: {4, 5} runs one byte over, {9, 1} starts beyond the end, and INT32_MAX +
  // 1 would overflow if the end were computed in 32 bits. The list is emptied on failure as well.
  for (const Case& c : cases) {
    LegacyStream in(bytes);
    std::vector<std::string> names = {"stale"};
    EXPECT_FALSE(ReadNameList(in, c.offset, c.size, names)) << c.offset << " " << c.size;
    EXPECT_TRUE(names.empty());
  }
  // An empty block is an empty list wherever it points.
  for (std::int32_t offset : {0, 8, 9, INT32_MAX, -1, INT32_MIN}) {
    LegacyStream in(bytes);
    std::vector<std::string> names = {"stale"};
    EXPECT_TRUE(ReadNameList(in, offset, 0, names)) << offset;
    EXPECT_TRUE(names.empty());
  }
}

TEST(LegacyContainer, HeaderAndDirectoryEntries) {
  const std::string bytes = MakeLegacyContainer(
      {{.name = "G", .bytes = "a\nb"}, {.name = "Leave", .bytes = "x", .status = "Deleted"}}, "Demo");
  LegacyStream in(bytes);
  LegacyContainerHeader header;
  ASSERT_TRUE(header.Read(in));
  EXPECT_EQ(header.m_strName, "Demo");
  EXPECT_EQ(header.m_nNumber, 1);
  std::uint8_t filler = 0;
  // The header read stops after the signature in front of this byte, so it has to be skipped
  // before the directory.
  ASSERT_TRUE(ReadByte(in, filler));

  LegacyDirEntry first, second, third;
  // Two blocks were given, so the third entry is the first unused one.
  ASSERT_TRUE(first.Read(in) && second.Read(in) && third.Read(in));
  EXPECT_EQ(first.m_strName, "G");
  EXPECT_EQ(first.m_strStatus, "Available");
  EXPECT_EQ(first.m_nSize, 3);
  // Offsets count from the start of the container, and the blocks lie back to back behind the
  // directory.
  EXPECT_EQ(bytes.substr(first.m_nOffset, 3), "a\nb");
  EXPECT_EQ(second.m_strName, "Leave");
  EXPECT_EQ(second.m_strStatus, "Deleted");
  EXPECT_EQ(second.m_nOffset, first.m_nOffset + 3);
  EXPECT_EQ(third.m_strStatus, "Empty");

  // Every field is preceded by a signature.
  std::string broken = bytes;
  // Searching from position 4 passes over the first signature and breaks the second, the one
  // before the header's number.
  broken[broken.find("TPF0", 4)] = 'X';
  LegacyStream bad(broken);
  LegacyContainerHeader badHeader;
  EXPECT_FALSE(badHeader.Read(bad));
}

}  // namespace
