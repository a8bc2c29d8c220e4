/*
 * Turns numbers, texts and record attributes into bytes and back. Writes append to m_bytes, while
 * reads go through Take, which checks the bytes left before it moves m_nPos. Neither types nor
 * names are stored, so loading must ask for the same values in the order they were stored.
 */
#include "model/archive/vtr_archive.h"

namespace {

constexpr std::uint32_t kShortLimit = 0xFF;    // a one-byte length is below this
constexpr std::uint32_t kWordLimit = 0xFFFE;   // a 16-bit length is below this
constexpr std::uint32_t kWideMarker = 0xFFFE;  // a wide-character text, which we never write
constexpr std::uint32_t kLongMarker = 0xFFFF;  // a 32-bit length follows

}  // namespace

void VTRArchive::RequireStoring() const {
  if (!m_bStoring) throw VTRArchiveError("archive: storing into a loading archive");
}

void VTRArchive::RequireLoading() const {
  if (m_bStoring) throw VTRArchiveError("archive: loading from a storing archive");
}

void VTRArchive::RequireLeft(std::uint64_t nBytes) const {
  // Comes first because BytesLeft is 0 while storing, which would give the wrong message.
  RequireLoading();
  if (nBytes > BytesLeft()) throw VTRArchiveError("archive: the data ends early");
}

// The pointer leads into m_bytes and holds only while that string is unchanged. A failed check
// leaves the position where it was.
const char* VTRArchive::Take(std::size_t n) {
  RequireLeft(n);
  const char* p = m_bytes.data() + m_nPos;
  m_nPos += n;
  return p;
}

std::uint32_t VTRArchive::TakeLE(std::size_t nBytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(Take(nBytes));
  std::uint32_t v = 0;
  // Goes from the last byte to the first, as the highest comes last: 2C 01 gives 0x012C, or 300.
  // At most 4 bytes fit the result.
  for (std::size_t i = nBytes; i-- > 0;) v = v << 8 | p[i];
  return v;
}

void VTRArchive::PutLE(std::uint32_t v, std::size_t nBytes) {
  // Room for 4 bytes, so nBytes must not be larger.
  char buf[4];
  for (std::size_t i = 0; i < nBytes; ++i, v >>= 8) buf[i] = static_cast<char>(v & 0xFF);
  m_bytes.append(buf, nBytes);
}

VTRArchive& VTRArchive::operator<<(std::int32_t n) {
  RequireStoring();
  PutLE(static_cast<std::uint32_t>(n), 4);
  return *this;
}

VTRArchive& VTRArchive::operator<<(std::string_view s) {
  RequireStoring();
  // A text of 254 bytes has the length byte FE, one of 255 has FF FF 00. At 65534 the 16-bit form
  // would read as the wide-text marker, so the 32-bit form takes over.
  if (s.size() < kShortLimit) {
    PutLE(static_cast<std::uint32_t>(s.size()), 1);
  } else if (s.size() < kWordLimit) {
    PutLE(0xFF, 1);
    PutLE(static_cast<std::uint32_t>(s.size()), 2);
  } else if (s.size() <= 0xFFFFFFFEu) {  // all ones would announce a longer length
    PutLE(0xFF, 1);
    PutLE(kLongMarker, 2);
    PutLE(static_cast<std::uint32_t>(s.size()), 4);
  } else {
    throw VTRArchiveError("archive: text too long");
  }
  m_bytes.append(s);
  return *this;
}

VTRArchive& VTRArchive::operator>>(std::int32_t& n) {
  n = static_cast<std::int32_t>(TakeLE(4));
  return *this;
}

VTRArchive& VTRArchive::operator>>(std::string& s) {
  std::uint32_t len = TakeLE(1);
  if (len == kShortLimit) {
    len = TakeLE(2);
    if (len == kWideMarker) throw VTRArchiveError("archive: wide-character text");
    if (len == kLongMarker) len = TakeLE(4);
  }
  // Checks the length before the text is copied, so a false one throws before any memory is taken
  // for it.
  const char* p = Take(len);
  s.assign(p, len);
  return *this;
}

void VTRArchive::Serialize(std::int32_t& n) {
  if (m_bStoring)
    *this << n;
  else
    *this >> n;
}

void VTRArchive::Serialize(std::string& s) {
  if (m_bStoring)
    *this << std::string_view(s);
  else
    *this >> s;
}

std::int32_t VTRArchive::ReadCount(std::size_t nMinItemBytes) {
  std::int32_t n = 0;
  *this >> n;
  if (n < 0) throw VTRArchiveError("archive: negative count");
  // Multiplied in 64 bits, so a large count does not wrap round in 32. A count of 1000 items of at
  // least 8 bytes needs 8000 bytes left.
  RequireLeft(static_cast<std::uint64_t>(n) * nMinItemBytes);
  return n;
}

namespace {

void SerializeSlot(VTRArchive& ar, VTRDBase& record, std::int32_t slot) {
  VTRAttrValue& v = record.m_pValues[slot];
  switch (record.m_pSchema[slot].type) {
    case AttrInt: ar.Serialize(v.nValue); break;
    case AttrString: ar.Serialize(v.strValue); break;
  }
}

}  // namespace

void SerializeAttributes(VTRArchive& ar, VTRDBase& record) {
  for (std::int32_t i = 0; i < record.m_nAttrCount; ++i) SerializeSlot(ar, record, i);
}

void SerializeAttributes(VTRArchive& ar, VTRDBase& record, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    // An unknown key throws when storing too, after the keys before it have been written.
    std::int32_t slot = record.FindAttr(key);
    if (slot < 0) throw VTRArchiveError("archive: no attribute " + std::string(key));
    SerializeSlot(ar, record, slot);
  }
}

// A number takes 4 bytes and an empty text just its length byte, so two numbers and three texts
// need at least 11.
std::size_t MinAttributeBytes(const VTRSchema& schema) {
  std::size_t n = 0;
  for (std::int32_t i = 0; i < schema.count; ++i)
    n += schema.rows[i].type == AttrInt ? 4 : schema.rows[i].type == AttrString ? 1 : 0;
  return n;
}
