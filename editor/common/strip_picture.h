#pragma once
// Pictures cut from the program's strip bitmaps: 16 pixels wide each, green transparent.
#include <QPixmap>

namespace vtr {

// The strip of the workspace tree's nine pictures, also used by the group picker.
inline constexpr int kTreeBitmapId = 109;

// Picture n of bitmap nBitmapId; a null pixmap past the strip or without the bitmap.
QPixmap StripPicture(int nBitmapId, int nIndex);

}  // namespace vtr
