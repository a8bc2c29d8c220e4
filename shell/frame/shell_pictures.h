#pragma once
// The shell's pictures from the program's resources (made by tools/make_shell_pictures.py).
#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "editor/common/strip_picture.h"

namespace vtr {

inline constexpr int kDragCursorId = 132;
inline constexpr int kWorkspaceTabsBitmapId = 107;
inline constexpr int kMainFrameIconId = 128;
inline constexpr int kProcedureIconId = 129;

// The tool-bar picture of a command; a null icon when it has none.
QIcon CommandIcon(int nID);
// The icon of the main frame (128) or of a procedure window (129).
QIcon WindowIcon(int nID);
// The cursor shown while a node tool is dragged.
QCursor NodeDragCursor();
// Image n of the workspace bar's tab strip (16 pixels wide each, green is transparent);
// a null pixmap past the strip.
QPixmap WorkspaceTabImage(int nIndex);
// Picture n of the workspace tree's strip, the same way.
QPixmap TreeImage(int nIndex);

}  // namespace vtr
