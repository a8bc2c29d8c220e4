// The undo ring and the building of drawing objects, on large procedures:
// SaveUndoSnapshot and Undo on 1,000 tasks and 1,300 flows, BuildGraph on 4,000 tasks.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/document/vantrel_doc.h"

namespace {

// Tasks on a grid of 40 columns, a flow from each task to the next and some across.
std::unique_ptr<VTRProcedure> LargeProcedure(int nTasks, int nFlows) {
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", "Large");
  for (int i = 0; i < nTasks; ++i) {
    auto* t = new VTRTask;
    t->SetInt("DIBID", i == 0 ? 133 : 136);
    t->SetInt("TaskID", i + 1);
    t->SetInt("ptAtX", 1000 + (i % 40) * 2000);
    t->SetInt("ptAtY", -1000 - (i / 40) * 2000);
    t->SetString("Name", "task " + std::to_string(i));
    proc->AddTask(t);
  }
  for (int k = 0; k < nFlows; ++k) {
    const int from = k < nTasks - 1 ? k : (k - (nTasks - 1)) * 3 % (nTasks - 2);
    const int to = k < nTasks - 1 ? k + 1 : from + 2;
    auto* f = new VTRFlow;
    f->SetInt("PrevTaskID", from + 1);
    f->SetInt("NextTaskID", to + 1);
    f->SetString("Desc", "flow");
    const int x0 = 1000 + (from % 40) * 2000 + 480, y0 = -1000 - (from / 40) * 2000 - 240;
    const int x1 = 1000 + (to % 40) * 2000, y1 = -1000 - (to / 40) * 2000 - 240;
    f->SetInt("LineType", 4);
    for (auto [x, y] : {std::pair{x0, y0}, {x0, y0}, {x1 + 240, y0}, {x1 + 240, y1 + 240}})
      f->AddPoint(new VTRPoint(x, y));
    proc->AddFlow(f);
  }
  return proc;
}

void BM_SaveUndoSnapshot(benchmark::State& state) {
  CVTRProcedure proc(false);
  proc.BuildGraph(LargeProcedure(1000, 1300).release());
  CVantrelDoc doc;
  doc.AttachProcedure(&proc, false);
  for (auto _ : state) doc.SaveUndoSnapshot();
  state.counters["bytes"] = static_cast<double>(doc.m_arrUndoFiles[doc.m_nUndoIndex].size());
}
BENCHMARK(BM_SaveUndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state) {
  CVTRProcedure proc(false);
  proc.BuildGraph(LargeProcedure(1000, 1300).release());
  CVantrelDoc doc;
  doc.AttachProcedure(&proc, false);
  doc.SaveUndoSnapshot();
  for (auto _ : state) {
    doc.Undo();  // load and build
    state.PauseTiming();
    doc.Redo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

void BM_BuildGraph4000(benchmark::State& state) {
  CVTRProcedure proc(false);
  proc.BuildGraph(LargeProcedure(4000, 5200).release());
  for (auto _ : state) proc.BuildGraph(proc.m_pRecord);
}
BENCHMARK(BM_BuildGraph4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
