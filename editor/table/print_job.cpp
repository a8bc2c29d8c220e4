#include "editor/table/print_job.h"

#include "editor/frame/print_support.h"

#include <QPrinter>

#include "platform/prompts.h"
#include "resources/command_ids.h"

namespace vtr {
namespace {

constexpr int kNoLastPage = 0xFFFF;

void Print(const PrintJob& job, QPrinter& printer) {
  if (job.fnBegin) job.fnBegin();
  const bool bOk = job.fnPrint && job.fnPrint(printer);
  if (job.fnEnd) job.fnEnd();
  if (!bOk) vtr::MessageOk(kMsgPrintFailed);
}

}  // namespace

bool IsPrintCommand(int nID) {
  return nID == cmd::kFilePrint || nID == cmd::kFilePrintDirect || nID == cmd::kFilePrintPreview;
}

bool RunPrintCommand(int nID, const PrintJob& job, QWidget* pParent) {
  if (!IsPrintCommand(nID)) return false;
  QPrinter& printer = SharedPrinter();
  if (nID == cmd::kFilePrintDirect) {
    Print(job, printer);
    return true;
  }
  if (nID == cmd::kFilePrint) {
    // The page count depends on the paper chosen in the dialog, so no last page is set:
    // a range beyond the job's end prints what there is.
    if (ShowPrintDialog(pParent, "QPrintDialog", 1, kNoLastPage)) Print(job, printer);
    return true;
  }
  if (job.fnBegin) job.fnBegin();
  ShowPrintPreview(pParent, "QPrintPreviewDialog", [&job](QPrinter& preview) {
    if (job.fnPrint) job.fnPrint(preview);
  });
  if (job.fnEnd) job.fnEnd();
  return true;
}

}  // namespace vtr
