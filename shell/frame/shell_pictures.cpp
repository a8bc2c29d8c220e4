/*
 * Builds Qt icons, a cursor and pixmaps from numbered resources. Icons and the cursor are found by
 * path, once EnsureResources has run; the tab and tree images are cut from bitmap strips by
 * StripPicture.
 */
#include "shell/frame/shell_pictures.h"

#include <QFile>

#include "resources/bitmap_resources.h"

namespace vtr {
namespace {

// The arrow's tip in the cursor picture.
constexpr int kDragHotX = 1;
constexpr int kDragHotY = 1;

}  // namespace

QIcon CommandIcon(int nID) {
  EnsureResources();
  const QString strPath = QStringLiteral(":/toolbar/%1.png").arg(nID);
  // QIcon loads its file on demand, so this test settles at once that a missing picture gives a
  // null icon.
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

QPixmap WorkspaceTabImage(int nIndex) { return StripPicture(kWorkspaceTabsBitmapId, nIndex); }

QPixmap TreeImage(int nIndex) { return StripPicture(kTreeBitmapId, nIndex); }

}  // namespace vtr
