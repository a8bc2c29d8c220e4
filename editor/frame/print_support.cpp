/*
 * Keeps one printer for the whole program and runs the page setup, print and preview dialogs on
 * it, so settings accepted in one are there for the next. Drawing is left to callbacks, which
 * PaintPages calls page by page.
 */
#include "editor/frame/print_support.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/prompts_qt.h"

namespace vtr {

QPrinter& SharedPrinter() {
  // Lives as long as the program, like the framework's printer settings.
  static QPrinter* s_pPrinter = new QPrinter(QPrinter::HighResolution);
  return *s_pPrinter;
}

bool ShowPrintSetup(QWidget* pParent) {
  QPageSetupDialog dlg(&SharedPrinter(), pParent);
  dlg.setObjectName(QStringLiteral("PageSetup"));
  return ExecDialog(dlg);
}

bool ShowPrintDialog(QWidget* pParent, const char* pszName, int nMinPage, int nMaxPage) {
  QPrintDialog dlg(&SharedPrinter(), pParent);
  dlg.setObjectName(QString::fromLatin1(pszName));
  dlg.setMinMax(nMinPage, nMaxPage);
  return ExecDialog(dlg);
}

void ShowPrintPreview(QWidget* pParent, const char* pszName, const std::function<void(QPrinter&)>& fnPaint) {
  QPrintPreviewDialog dlg(&SharedPrinter(), pParent);
  dlg.setObjectName(QString::fromLatin1(pszName));
  // Capturing fnPaint by reference is enough, because the dialog that calls it does not outlive
  // this function.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&fnPaint](QPrinter* pPrinter) { fnPaint(*pPrinter); });
  ExecDialog(dlg);
}

void PaintPages(QPainter& painter, QPrinter& printer, int nFirst, int nLast,
                const std::function<void(int nPage)>& fnPage) {
  for (int nPage = nFirst; nPage <= nLast; ++nPage) {
    // Pages 1 to 1 ask for no new sheet. A refused sheet ends the loop, and the caller is not
    // told.
    if (nPage > nFirst && !printer.newPage()) return;
    // Set even where it is plain already, so that the engine hears of it.
    painter.setTransform(QTransform());
    painter.setClipping(false);
    fnPage(nPage);
  }
}

}  // namespace vtr
