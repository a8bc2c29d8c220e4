#include "shell/frame/shell_pictures.h"

#include <QFile>
#include <QImage>

#include "resources/bitmap_resources.h"

namespace vtr {
namespace {

constexpr int kStripImageWidth = 16;
constexpr QRgb kMaskColour = 0xFF00FF00;
// The arrow's tip in the cursor picture.
constexpr int kDragHotX = 1;
constexpr int kDragHotY = 1;

}  // namespace

QIcon CommandIcon(int nID) {
  EnsureResources();
  const QString strPath = QStringLiteral(":/toolbar/%1.png").arg(nID);
  return QFile::exists(strPath) ? QIcon(strPath) : QIcon();
}

QIcon WindowIcon(int nID) {
  EnsureResources();
  const QString strPath = QStringLiteral(":/icons/%1.png").arg(nID);
  return QFile::exists(strPath) ? QIcon(strPath) : QIcon();
}

QCursor NodeDragCursor() {
  EnsureResources();
  QPixmap pixmap(QStringLiteral(":/cursors/%1.png").arg(kDragCursorId));
  if (pixmap.isNull()) return QCursor(Qt::DragCopyCursor);
  return QCursor(pixmap, kDragHotX, kDragHotY);
}

namespace {

QPixmap StripImage(int nBitmapId, int nIndex) {
  EnsureResources();
  QImage strip(QStringLiteral(":/bitmaps/%1.bmp").arg(nBitmapId));
  if (strip.isNull() || nIndex < 0 || (nIndex + 1) * kStripImageWidth > strip.width()) return {};
  QImage image = strip.copy(nIndex * kStripImageWidth, 0, kStripImageWidth, strip.height())
                     .convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* pRow = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((pRow[x] | 0xFF000000) == kMaskColour) pRow[x] = 0;
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap WorkspaceTabImage(int nIndex) { return StripImage(kWorkspaceTabsBitmapId, nIndex); }

QPixmap TreeImage(int nIndex) { return StripImage(kTreeBitmapId, nIndex); }

}  // namespace vtr
