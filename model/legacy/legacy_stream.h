#pragma once
// Readers of the older designer's component streams. They read from the whole file held
// in memory; every count taken from the file is checked against the bytes that remain,
// so a cut or hostile file fails a read instead of steering an allocation.
// Byte order is little-endian; texts are code-page-936 bytes.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LegacyStream {
 public:
  explicit LegacyStream(std::string_view bytes) : m_data(bytes) {}
  // The stream only points at the bytes, which must outlive it.
  template <class T>
    requires std::same_as<T, std::string>
  explicit LegacyStream(T&&) = delete;

  std::size_t GetPosition() const { return m_nPos; }
  std::size_t GetRemaining() const { return m_data.size() - m_nPos; }
  bool AtEnd() const { return m_nPos == m_data.size(); }

  // An offset from the start; one outside the file (negative or past its end) fails.
  bool Seek(std::int64_t nOffset);
  // The next n bytes. When fewer remain, the read takes what there is and fails, as a
  // short read of a file leaves its position at the end.
  bool Take(std::size_t n, std::string_view& out);
  // `nSize` bytes at `nOffset`; fails for a negative offset or size, or one the file
  // cannot supply.
  bool TakeBlock(std::int32_t nOffset, std::int32_t nSize, std::string_view& out);

 private:
  std::string_view m_data;
  std::size_t m_nPos = 0;
};

bool ReadByte(LegacyStream& in, std::uint8_t& out);
bool ReadWord(LegacyStream& in, std::uint16_t& out);
bool ReadDword(LegacyStream& in, std::int32_t& out);

// A length byte and that many bytes; a 4-byte length and that many bytes; a type byte
// (6 short, 12 long) and that string. The text is the bytes up to the first zero byte,
// trimmed of white space.
bool ReadShortString(LegacyStream& in, std::string& out);
bool ReadLongString(LegacyStream& in, std::string& out);
bool ReadStringValue(LegacyStream& in, std::string& out);

// The four bytes "TPF0" that begin every component stream and every container field.
bool ReadTpfSignature(LegacyStream& in);

// The non-empty, trimmed lines of the text block at `nOffset`, in order.
bool ReadNameList(LegacyStream& in, std::int32_t nOffset, std::int32_t nSize,
                  std::vector<std::string>& list);
