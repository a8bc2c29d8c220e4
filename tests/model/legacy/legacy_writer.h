#pragma once
// Writes the older designer's component streams and project containers, for fixtures.
// Nothing in the program writes these formats; tests build them field by field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::test {

class LegacyWriter {
 public:
  LegacyWriter& Byte(std::uint8_t b);
  LegacyWriter& Word(std::uint16_t w);
  LegacyWriter& Dword(std::int32_t d);
  LegacyWriter& Raw(std::string_view bytes);
  LegacyWriter& Signature() { return Raw("TPF0"); }
  LegacyWriter& ShortString(std::string_view s);  // at most 255 bytes
  LegacyWriter& LongString(std::string_view s);
  // Type 6 and a short string, or type 12 and a long one when it does not fit.
  LegacyWriter& TypedString(std::string_view s);

  // A component stream: signature, class and object names, properties, end marker.
  LegacyWriter& BeginObject(std::string_view cls, std::string_view name = "");
  // A number in the smallest of the byte, word and double-word types that holds it.
  LegacyWriter& Int(std::string_view name, std::int32_t n);
  LegacyWriter& Text(std::string_view name, std::string_view s);      // type 6
  LegacyWriter& LongText(std::string_view name, std::string_view s);  // type 12
  LegacyWriter& Bool(std::string_view name, bool b);                  // types 8 and 9
  // Any name, type byte and value bytes.
  LegacyWriter& Property(std::string_view name, std::uint8_t type, std::string_view value);
  LegacyWriter& EndObject();

  const std::string& Data() const { return m_bytes; }

 private:
  std::string m_bytes;
};

// One entry of a container's directory with the block it names. The offset and size are
// those of the block unless given.
struct LegacyBlock {
  std::string name;
  std::string bytes;
  std::string status = "Available";
  std::optional<std::int32_t> offset = std::nullopt;
  std::optional<std::int32_t> size = std::nullopt;
};

// Header, filler, 100 directory entries (the blocks', then unused ones) and the blocks.
std::string MakeLegacyContainer(const std::vector<LegacyBlock>& blocks,
                                std::string_view name = "Project");

}  // namespace vtr::test
