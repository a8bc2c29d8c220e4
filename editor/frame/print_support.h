#pragma once
// The one printer the program prints on: the print and preview commands of every
// procedure window use it, and print setup changes it. Made on first use. Its dialogs go
// through the prompt seam under the names given, which transcripts show.
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace vtr {

QPrinter& SharedPrinter();
// Page setup for the shared printer through the prompt seam; true when it was accepted.
bool ShowPrintSetup(QWidget* pParent = nullptr);
// The print dialog for the shared printer, offering pages nMinPage to nMaxPage; true when
// it was accepted.
bool ShowPrintDialog(QWidget* pParent, const char* pszName, int nMinPage, int nMaxPage);
// The preview of the shared printer; fnPaint draws the pages onto the preview's printer
// each time it asks for them.
void ShowPrintPreview(QWidget* pParent, const char* pszName, const std::function<void(QPrinter&)>& fnPaint);

// Paints pages nFirst to nLast with fnPage, on a painter already begun on the printer, a
// new sheet before every page but the first, until the printer refuses one. Each page
// starts from the painter's plain state (no transformation, no clip), whatever the page or
// the job before it left: the preview starts every page on a fresh picture, and the PDF
// engine carries a transformation over from one job to the next, so a page may count on
// neither.
void PaintPages(QPainter& painter, QPrinter& printer, int nFirst, int nLast,
                const std::function<void(int nPage)>& fnPage);

// Shown when a print job cannot be started (no printer, or a file that cannot be written).
inline constexpr const char* kMsgPrintFailed = "无法开始打印！";  // UTF-8

}  // namespace vtr
