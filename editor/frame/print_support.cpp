#include "editor/frame/print_support.h"

#include <QPageSetupDialog>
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

}  // namespace vtr
