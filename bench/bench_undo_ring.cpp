// The undo ring and the building of drawing objects, on large procedures:
// SaveUndoSnapshot and Undo on 1,000 tasks and 1,300 flows, BuildGraph on 4,000 tasks.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/large_procedure.h"
#include "bench/target_reporter.h"
#include "editor/document/vantrel_doc.h"

namespace {

using vtr::bench::LargeProcedure;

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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Each is part of one edit, one undo or one open as the user sees them: within a frame.
  vtr::bench::TargetReporter reporter({
      {"BM_SaveUndoSnapshot", 16, "under 16 ms (one frame)"},
      {"BM_Undo", 16, "under 16 ms (one frame)"},
      {"BM_BuildGraph4000", 16, "under 16 ms (one frame)"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
