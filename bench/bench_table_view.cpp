// The table view on the large procedure (4,000 tasks, 5,200 flows): one edit, then both
// tables refilled from the records and their visible rows painted, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/large_procedure.h"
#include "bench/target_reporter.h"
#include "editor/document/vantrel_doc.h"
#include "editor/table/report_list.h"
#include "editor/table/view_form.h"
#include "platform/codepage.h"

namespace {

// Builds the filled procedure, its document and a shown view once per benchmark run, outside the
// timed loop.
struct Window {
  Window() {
    auto rec = vtr::bench::LargeProcedure(4000, 5200);
    for (int i = 1; i < rec->GetTaskCount(); ++i) {
      VTRTask* t = rec->GetTask(i);
      t->SetInt("ForwardType", 1 + i % 3);
      t->SetString("Desc", vtr::Cp("审核步骤") + std::to_string(i));
      t->SetString("TaskGroup", vtr::Cp("办公室.科员"));
      t->SetInt("CommentMode", i % 2);
    }
    proc.BuildGraph(rec.release());
    proc.m_bClosed = false;
    view = std::make_unique<CVTRViewForm>(&doc, nullptr);
    view->resize(1200, 800);
    view->show();
    doc.AttachProcedure(&proc, false);
    // Delivers the pending show and layout events here, so the first timed pass doesn't pay for
    // them.
    QApplication::processEvents();
  }
  // Members are destroyed in reverse order: the view goes first, while the document and procedure
  // it shows still exist.
  CVTRProcedure proc{false};
  CVantrelDoc doc;
  std::unique_ptr<CVTRViewForm> view;
};

void BM_RefillBothTablesAfterAnEdit(benchmark::State& state) {
  Window w;
  int n = 0;
  for (auto _ : state) {
    // Edits tasks 1 to 3000 in turn; n = 3000 returns to task 1, but with new text, so each pass
    // changes the record.
    w.proc.m_pRecord->GetTask(1 + n % 3000)->SetString("Desc", "edited " + std::to_string(n));
    ++n;
    emit w.doc.ViewsUpdated();
    // repaint() paints before returning, which keeps the painting inside the measured time;
    // update() would only queue it.
    w.view->m_listTasks->viewport()->repaint();
    w.view->m_listFlows->viewport()->repaint();
  }
  state.counters["rows"] = w.proc.m_pRecord->GetTaskCount() + w.proc.m_pRecord->GetFlowCount();
}
BENCHMARK(BM_RefillBothTablesAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, which chooses its platform plugin on construction; a non-empty
  // value from the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The tables follow every edit: within the edit's frame.
  vtr::bench::TargetReporter reporter({{"BM_RefillBothTablesAfterAnEdit", 16, "under 16 ms (one frame)"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
