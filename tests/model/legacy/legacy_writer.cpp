/*
 * Builds legacy bytes by appending to one string. The appending methods return the writer, so a
 * chained expression lists the fields in the order they have in the data; nothing checks that
 * order, and callers put the property entries between BeginObject and EndObject themselves.
 * MakeLegacyContainer uses the same writer for a header and a fixed directory, then patches
 * offsets and sizes into the finished bytes while it appends the blocks.
 */
#include "tests/model/legacy/legacy_writer.h"

#include <cstddef>
#include <stdexcept>

namespace vtr::test {

LegacyWriter& LegacyWriter::Byte(std::uint8_t b) {
  m_bytes.push_back(static_cast<char>(b));
  return *this;
}

LegacyWriter& LegacyWriter::Word(std::uint16_t w) { return Byte(w & 0xFF).Byte(w >> 8); }

LegacyWriter& LegacyWriter::Dword(std::int32_t d) {
  // Shifting the unsigned value keeps the bit pattern of negative numbers: -2 is written as FE FF
  // FF FF.
  auto u = static_cast<std::uint32_t>(d);
  for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  return *this;
}

LegacyWriter& LegacyWriter::Raw(std::string_view bytes) {
  m_bytes.append(bytes);
  return *this;
}

LegacyWriter& LegacyWriter::ShortString(std::string_view s) {
  // The length has a single byte; 256 would wrap to 0 and the text would be read as the next
  // fields.
  if (s.size() > 255) throw std::length_error("short string over 255 bytes");
  return Byte(static_cast<std::uint8_t>(s.size())).Raw(s);
}

LegacyWriter& LegacyWriter::LongString(std::string_view s) {
  return Dword(static_cast<std::int32_t>(s.size())).Raw(s);
}

LegacyWriter& LegacyWriter::TypedString(std::string_view s) {
  return s.size() <= 255 ? Byte(6).ShortString(s) : Byte(12).LongString(s);
}

LegacyWriter& LegacyWriter::BeginObject(std::string_view cls, std::string_view name) {
  return Signature().ShortString(cls).ShortString(name);
}

// 255 is written as type 2, 256 as type 3 and 65536 as type 4. Negative numbers need type 4 too,
// because the readers take bytes and words as unsigned.
LegacyWriter& LegacyWriter::Int(std::string_view name, std::int32_t n) {
  ShortString(name);
  if (n >= 0 && n <= 0xFF) return Byte(2).Byte(static_cast<std::uint8_t>(n));
  if (n >= 0 && n <= 0xFFFF) return Byte(3).Word(static_cast<std::uint16_t>(n));
  return Byte(4).Dword(n);
}

LegacyWriter& LegacyWriter::Text(std::string_view name, std::string_view s) {
  return ShortString(name).Byte(6).ShortString(s);
}

LegacyWriter& LegacyWriter::LongText(std::string_view name, std::string_view s) {
  return ShortString(name).Byte(12).LongString(s);
}

LegacyWriter& LegacyWriter::Bool(std::string_view name, bool b) {
  // The type byte is the value, so nothing follows it.
  return ShortString(name).Byte(b ? 9 : 8);
}

LegacyWriter& LegacyWriter::Property(std::string_view name, std::uint8_t type, std::string_view value) {
  return ShortString(name).Byte(type).Raw(value);
}

// An empty name, then the one byte the reader consumes after it.
LegacyWriter& LegacyWriter::EndObject() { return Byte(0).Byte(0); }

std::string MakeLegacyContainer(const std::vector<LegacyBlock>& blocks, std::string_view name) {
  constexpr std::size_t kEntries = 100;
  if (blocks.size() > kEntries) throw std::length_error("more blocks than directory entries");

  LegacyWriter w;
  w.Signature().TypedString(name).Signature().Word(1).Signature().Byte(0);
  // Offsets are known only once the directory is written: remember where they go.
  std::vector<std::size_t> fieldAt;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const bool used = i < blocks.size();
    w.Signature().TypedString(used ? blocks[i].name : "").Signature().Word(0).Signature().Word(0);
    w.Signature().TypedString(used ? blocks[i].status : "Empty").Signature();
    // Points just behind the signature, at the offset's placeholder.
    fieldAt.push_back(w.Data().size());
    w.Dword(0).Signature().Dword(0).Signature();
  }
  std::string bytes = w.Data();
  auto patch = [&bytes](std::size_t at, std::int32_t n) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(n) >> (8 * i));
  };
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const LegacyBlock& b = blocks[i];
    // The current length is where this block is about to be appended, so the patch must come
    // before the append. A given offset changes the directory field alone; the block still goes to
    // the end.
    patch(fieldAt[i], b.offset.value_or(static_cast<std::int32_t>(bytes.size())));
    // The size field lies 8 bytes on: four for the offset and four for the signature between them.
    patch(fieldAt[i] + 8, b.size.value_or(static_cast<std::int32_t>(b.bytes.size())));
    bytes += b.bytes;
  }
  return bytes;
}

}  // namespace vtr::test
