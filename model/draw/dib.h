#pragma once
// A device-independent bitmap in memory: the 40-byte header, the colour table after it and
// the pixel rows, bottom row first, as bitmap resources and files hold them after their
// file header. The object can adopt such a block without copying it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QImage>

#include "model/draw/draw_surface.h"

namespace vtr {

// The header fields, read little-endian from the block.
struct BitmapInfoHeader {
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

class CDib {
 public:
  CDib() = default;
  ~CDib() { Clear(); }
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Frees what the object owns and empties it.
  void Clear();
  // Adopts a packed bitmap of nLength bytes without copying it. With bOwned the block was
  // allocated as new std::uint8_t[] and the object frees it, also after a failed attach.
  // Refuses, with the message "AttachMemory error", a block too short for its header,
  // colour table or rows, a header size other than 40, a negative width or height, and
  // rows it cannot read (compressed, or a bit count other than 1, 4, 8, 16, 24 or 32).
  bool AttachMemory(const void* pPacked, std::size_t nLength, bool bOwned);

  // Attaches to the block another picture is attached to, sharing its decoded rows, so that
  // a picture shown by many nodes is decoded once. The other one must not own its block.
  void ShareFrom(const CDib& other);

  bool IsEmpty() const { return m_pColorTable == nullptr; }
  // (biWidth, biHeight); (0, 0) when empty.
  LSize GetSize() const;
  // The palette needs no selecting on our surfaces: the number of its entries, 0 without one.
  int SelectPalette(CDrawSurface* pDC, bool bBackground) const;
  // Stretches the whole picture to (x, y, width, height), logical units; a negative height
  // runs downward in the y-up mapping. False when empty.
  bool Draw(CDrawSurface* pDC, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const;

  const BitmapInfoHeader& GetHeader() const { return m_header; }
  int GetColorCount() const { return m_nColorCount; }
  int GetImageSize() const { return m_nImageSize; }
  const std::vector<ColorRef>& GetPalette() const { return m_palette; }
  // The rows decoded, top row first.
  const QImage& GetImage() const { return m_image; }

 private:
  bool Attach(const std::uint8_t* pBlock, std::size_t nLength);

  const std::uint8_t* m_pBlock = nullptr;
  bool m_bOwned = false;
  BitmapInfoHeader m_header;
  const std::uint8_t* m_pColorTable = nullptr;
  const std::uint8_t* m_pBits = nullptr;
  int m_nImageSize = 0;
  int m_nColorCount = 0;
  std::vector<ColorRef> m_palette;  // empty when there is no colour table
  QImage m_image;
};

}  // namespace vtr
