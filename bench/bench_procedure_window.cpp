// Opening a large procedure file as a user does, offscreen: the main frame's own open of
// a .vqf file (header check, close-all, a fresh tree, reading, building the drawing
// objects, the window and its first undo snapshot) into a shown window whose graph
// viewport is 1600 x 1000, until the first paint of that graph has been delivered. At
// 1,000, 4,000 and 16,000 tasks in a 40-column snake grid, 1.3 flows per task.
// Target: under 100 ms at 4,000 tasks.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_window.h"

namespace {


vtr::bench::FrameBench g_bench;

void BM_OpenAndFirstPaint(benchmark::State& state) {
  const int nTasks = static_cast<int>(state.range(0));
  const std::string& strPath = g_bench.mapPaths.at(nTasks);
  for (auto _ : state) {
    state.SetIterationTime(g_bench.pRun->OpenAndPaint(strPath) / 1000.0);
    g_bench.pRun->CloseAll();
  }
  state.counters["tasks"] = nTasks;
  state.counters["flows"] = vtr::bench::FlowsFor(nTasks);
}

}  // namespace

int main(int argc, char** argv) {
  return vtr::bench::RunFrameBenchmarks(argc, argv, g_bench, {{"BM_OpenAndFirstPaint", &BM_OpenAndFirstPaint}},
                                        {
                                            {"/4000/", 100, "under 100 ms at 4,000 tasks"},
                                            {"/1000/", 0, "the series; its target is at 4,000 tasks"},
                                            {"/16000/", 0, "the series; its target is at 4,000 tasks"},
                                        });
}
