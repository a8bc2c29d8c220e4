/*
 * Turns little-endian bytes held in memory into integers, trimmed texts and name lists. Each
 * reader gets its bytes through Take, directly or by way of TakeBlock, so the bounds check sits in
 * one place and a failure travels up as false. All of them move the one position in the stream, so
 * fields must be read in the order they are laid out, and reading a block by offset leaves the
 * position at the block's end.
 */
#include "model/legacy/legacy_stream.h"

#include "platform/codepage.h"

namespace {

// Texts were written from fixed buffers: whatever follows a zero byte is not text.
std::string_view UpToZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// The full length is consumed even when a zero byte cuts the text: five bytes "ab", zero, "cd"
// give "ab" and move the position by 5.
bool ReadText(LegacyStream& in, std::size_t nLength, std::string& out) {
  std::string_view bytes;
  if (!in.Take(nLength, bytes)) return false;
  out = vtr::StrTrim(UpToZero(bytes));
  return true;
}

}  // namespace

bool LegacyStream::Seek(std::int64_t nOffset) {
  // An offset equal to the size is accepted and leaves the stream at its end, where only a Take of
  // 0 bytes succeeds.
  if (nOffset < 0 || static_cast<std::uint64_t>(nOffset) > m_data.size()) return false;
  m_nPos = static_cast<std::size_t>(nOffset);
  return true;
}

bool LegacyStream::Take(std::size_t n, std::string_view& out) {
  // Comparing with what remains, not adding n to the position, keeps a huge n from wrapping round
  // and passing the check.
  if (n > GetRemaining()) {
    m_nPos = m_data.size();
    return false;
  }
  out = m_data.substr(m_nPos, n);
  m_nPos += n;
  return true;
}

bool LegacyStream::TakeBlock(std::int32_t nOffset, std::int32_t nSize, std::string_view& out) {
  // The sign is tested first because the cast would turn -1 into a huge size; a negative size thus
  // fails before the position moves.
  return nSize >= 0 && Seek(nOffset) && Take(static_cast<std::size_t>(nSize), out);
}

bool ReadByte(LegacyStream& in, std::uint8_t& out) {
  std::string_view b;
  if (!in.Take(1, b)) return false;
  out = static_cast<std::uint8_t>(b[0]);
  return true;
}

bool ReadWord(LegacyStream& in, std::uint16_t& out) {
  std::string_view b;
  if (!in.Take(2, b)) return false;
  // Each byte goes through an unsigned type, or one of 0x80 and up could be sign-extended over the
  // other. Bytes 34 12 give 0x1234.
  out = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8);
  return true;
}

bool ReadDword(LegacyStream& in, std::int32_t& out) {
  std::string_view b;
  if (!in.Take(4, b)) return false;
  std::uint32_t u = 0;
  // Starts at the highest byte: 01 02 00 00 gives 0x0201, which is 513. The shifts are done
  // unsigned, and FF FF FF FF becomes -1 in the cast below.
  for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<std::uint8_t>(b[i]);
  out = static_cast<std::int32_t>(u);
  return true;
}

bool ReadShortString(LegacyStream& in, std::string& out) {
  std::uint8_t nLength = 0;
  return ReadByte(in, nLength) && ReadText(in, nLength, out);
}

bool ReadLongString(LegacyStream& in, std::string& out) {
  std::int32_t nLength = 0;
  if (!ReadDword(in, nLength) || nLength < 0) return false;
  return ReadText(in, static_cast<std::size_t>(nLength), out);
}

bool ReadStringValue(LegacyStream& in, std::string& out) {
  std::uint8_t nType = 0;
  if (!ReadByte(in, nType)) return false;
  if (nType == 6) return ReadShortString(in, out);
  if (nType == 12) return ReadLongString(in, out);
  return false;
}

bool ReadTpfSignature(LegacyStream& in) {
  std::string_view b;
  return in.Take(4, b) && b == "TPF0";
}

bool ReadNameList(LegacyStream& in, std::int32_t nOffset, std::int32_t nSize,
                  std::vector<std::string>& list) {
  list.clear();
  // An empty block reads nothing, so where it points does not matter.
  if (nSize == 0) return true;
  std::string_view block;
  if (!in.TakeBlock(nOffset, nSize, block)) return false;
  std::string_view rest = UpToZero(block);
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    std::string name = vtr::StrTrim(rest.substr(0, lf));
    // The last line may lack its line feed; the empty rest then ends the loop.
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!name.empty()) list.push_back(std::move(name));
  }
  return true;
}
