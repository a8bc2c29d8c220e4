#pragma once
// The three print commands of a view, run the way the framework runs them: 57607 asks
// with the print dialog, 57608 prints at once on the default printer, 57609 shows the
// print preview, all on the program's one printer. Both dialogs go through the prompt seam.
#include <functional>

class QPrinter;
class QWidget;

namespace vtr {

struct PrintJob {
  // Prints the pages of the printer's range; false when the printer did not start.
  std::function<bool(QPrinter&)> fnPrint;
  // Around the printing (and around the whole preview).
  std::function<void()> fnBegin;
  std::function<void()> fnEnd;
};

// True when nID is one of the three print commands (and it has been run).
bool RunPrintCommand(int nID, const PrintJob& job, QWidget* pParent);
bool IsPrintCommand(int nID);

}  // namespace vtr
