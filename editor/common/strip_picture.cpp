/*
 * Cuts single pictures out of a wide bitmap: Strip() keeps the decoded strip, StripPicture()
 * copies one cell of it and clears the mask colour.
 */
#include "editor/common/strip_picture.h"

#include <QImage>
#include <map>

#include "resources/bitmap_resources.h"

namespace vtr {
namespace {

constexpr int kPictureWidth = 16;
constexpr QRgb kMaskColour = 0xFF00FF00;

// Each strip is decoded once: a large tree asks for a picture per item.
const QImage& Strip(int nBitmapId) {
  static std::map<int, QImage> s_strips;
  auto it = s_strips.find(nBitmapId);
  if (it == s_strips.end()) {
    EnsureResources();
    // A bitmap that fails to load is kept as a null image, so it is not tried again.
    it = s_strips.emplace(nBitmapId, QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(nBitmapId))).first;
  }
  return it->second;
}

}  // namespace

QPixmap StripPicture(int nBitmapId, int nIndex) {
  const QImage& strip = Strip(nBitmapId);
  // A strip 144 wide accepts index 8, which ends at 144, and refuses index 9, which would end at
  // 160.
  if (strip.isNull() || nIndex < 0 || (nIndex + 1) * kPictureWidth > strip.width()) return {};
  QImage image = strip.copy(nIndex * kPictureWidth, 0, kPictureWidth, strip.height())
                     .convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* pRow = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((pRow[x] | 0xFF000000) == kMaskColour) pRow[x] = 0;
  }
  return QPixmap::fromImage(image);
}

}  // namespace vtr
