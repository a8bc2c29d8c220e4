/*
 * Turns a packed bitmap in memory (header, colour table, then pixel rows) into a 32-bit QImage and
 * draws that image stretched to a rectangle. AttachMemory drops the old state, takes over the
 * block if asked to, and lets Attach compare the sizes in the header with the block's length
 * before any pixel is read. Drawing uses only the converted image, but the colour table and pixel
 * pointers still point into the block, so a block that is not owned must outlive the object.
 */
#include "model/draw/dib.h"

#include <limits>

#include "platform/prompts.h"

namespace vtr {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
  // Put together byte by byte, lowest first, so neither the alignment of the block nor the byte
  // order of the machine matters.
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

BitmapInfoHeader ReadHeader(const std::uint8_t* p) {
  BitmapInfoHeader h;
  h.biSize = U32(p);
  h.biWidth = static_cast<std::int32_t>(U32(p + 4));
  h.biHeight = static_cast<std::int32_t>(U32(p + 8));
  h.biPlanes = U16(p + 12);
  h.biBitCount = U16(p + 14);
  h.biCompression = U32(p + 16);
  h.biSizeImage = U32(p + 20);
  h.biXPelsPerMeter = static_cast<std::int32_t>(U32(p + 24));
  h.biYPelsPerMeter = static_cast<std::int32_t>(U32(p + 28));
  h.biClrUsed = U32(p + 32);
  h.biClrImportant = U32(p + 36);
  return h;
}

std::uint32_t ColorCountOf(const BitmapInfoHeader& h) {
  // A count given in the header wins over the bit depth, so an 8-bit image may have fewer than 256
  // colours.
  if (h.biClrUsed != 0) return h.biClrUsed;
  switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

QRgb Rgb(ColorRef cr) { return qRgb(RedOf(cr), GreenOf(cr), BlueOf(cr)); }

}  // namespace

void CDib::Clear() {
  // An owned block must come from new[] of bytes, as this is how it is released.
  if (m_bOwned) delete[] m_pBlock;
  m_pBlock = nullptr;
  m_bOwned = false;
  m_header = {};
  m_pColorTable = nullptr;
  m_pBits = nullptr;
  m_nImageSize = 0;
  m_nColorCount = 0;
  m_palette.clear();
  m_image = QImage();
}

void CDib::ShareFrom(const CDib& other) {
  Clear();
  // An owned block is not shared, since the copy's pointers would dangle once the owner deletes
  // it; this object then stays empty.
  if (other.m_bOwned) return;
  m_pBlock = other.m_pBlock;
  m_header = other.m_header;
  m_pColorTable = other.m_pColorTable;
  m_pBits = other.m_pBits;
  m_nImageSize = other.m_nImageSize;
  m_nColorCount = other.m_nColorCount;
  m_palette = other.m_palette;
  m_image = other.m_image;  // implicitly shared
}

bool CDib::AttachMemory(const void* pPacked, std::size_t nLength, bool bOwned) {
  Clear();
  const auto* pBlock = static_cast<const std::uint8_t*>(pPacked);
  if (bOwned) {
    // Ownership is taken before the block is checked, so a refused block also belongs to this
    // object and the caller must not delete it.
    m_pBlock = pBlock;
    m_bOwned = true;
  }
  if (!Attach(pBlock, nLength)) {
    ShowMessage("AttachMemory error");
    return false;
  }
  return true;
}

bool CDib::Attach(const std::uint8_t* pBlock, std::size_t nLength) {
  if (!pBlock || nLength < kBitmapInfoHeaderSize ||
      nLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  const BitmapInfoHeader h = ReadHeader(pBlock);
  if (h.biSize != kBitmapInfoHeaderSize || h.biWidth < 0 || h.biHeight < 0) return false;
  const int bits = h.biBitCount;
  if (h.biCompression != 0 || !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
    return false;

  const std::uint64_t colors = ColorCountOf(h);
  const std::uint64_t tableEnd = kBitmapInfoHeaderSize + 4 * colors;
  if (tableEnd > nLength) return false;
  const std::uint64_t available = nLength - tableEnd;
  // Rows are padded to whole 32-bit words.
  const std::uint64_t rowBytes = (std::uint64_t(bits) * std::uint64_t(h.biWidth) + 31) / 32 * 4;
  const std::uint64_t height = static_cast<std::uint64_t>(h.biHeight);
  // Divides instead of multiplying, so huge dimensions cannot overflow. A 24-bit row 3 pixels wide
  // takes (72 + 31) / 32 * 4 = 12 bytes.
  if (height != 0 && rowBytes > available / height) return false;
  const std::uint64_t needed = rowBytes * height;
  if (h.biSizeImage > available) return false;

  m_pBlock = pBlock;
  m_header = h;
  m_pColorTable = pBlock + kBitmapInfoHeaderSize;
  m_nColorCount = static_cast<int>(colors);
  m_pBits = m_pColorTable + 4 * colors;
  // A size of zero in the header is replaced by the computed one.
  m_nImageSize = static_cast<int>(h.biSizeImage != 0 ? h.biSizeImage : needed);
  for (std::uint64_t i = 0; i < colors; ++i) {
    const std::uint8_t* q = m_pColorTable + 4 * i;  // blue, green, red, reserved
    m_palette.push_back(MakeRgb(q[2], q[1], q[0]));
  }

  // A bitmap without area is accepted, but gets no image.
  if (h.biWidth == 0 || h.biHeight == 0) return true;
  QImage image(h.biWidth, h.biHeight, QImage::Format_RGB32);
  if (image.isNull()) return false;
  auto indexed = [&](std::uint32_t index) {
    // An index beyond a short colour table is drawn black.
    return index < m_palette.size() ? Rgb(m_palette[index]) : qRgb(0, 0, 0);
  };
  for (int y = 0; y < h.biHeight; ++y) {
    // The first row in memory is the bottom one.
    const std::uint8_t* row = m_pBits + rowBytes * static_cast<std::uint64_t>(h.biHeight - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < h.biWidth; ++x) {
      switch (bits) {
        // The leftmost pixel is the highest bit: x = 9 reads bit 6 of the second byte.
        case 1: out[x] = indexed((row[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: out[x] = indexed((row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F); break;
        case 8: out[x] = indexed(row[x]); break;
        case 16: {
          // 5 bits each of red, green and blue.
          std::uint16_t v = U16(row + 2 * x);
          // Scales 0 to 31 onto 0 to 255: 31 gives 255, 16 gives 131.
          out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
          break;
        }
        case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
      }
    }
  }
  m_image = std::move(image);
  return true;
}

LSize CDib::GetSize() const {
  if (IsEmpty()) return {0, 0};
  return {m_header.biWidth, m_header.biHeight};
}

int CDib::SelectPalette(CDrawSurface*, bool) const { return static_cast<int>(m_palette.size()); }

bool CDib::Draw(CDrawSurface* pDC, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height) const {
  if (IsEmpty() || !pDC) return false;
  SelectPalette(pDC, true);
  // The far edges are added in 64 bits, so the sum itself cannot overflow before Wrap.
  pDC->StretchImage(LRect{x, y, Wrap(std::int64_t{x} + width), Wrap(std::int64_t{y} + height)}, m_image);
  return true;
}

}  // namespace vtr
