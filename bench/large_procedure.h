#pragma once
// The large procedure the benchmarks share: tasks on a grid of 40 columns, the first a
// start task, a flow from each task to the next and the rest across.
#include <memory>
#include <string>
#include <utility>

#include "model/records/vtr_procedure.h"

namespace vtr::bench {

inline std::unique_ptr<VTRProcedure> LargeProcedure(int nTasks, int nFlows) {
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", "Large");
  for (int i = 0; i < nTasks; ++i) {
    auto* t = new VTRTask;
    t->SetInt("DIBID", i == 0 ? kNodeStart : kNodeStraight);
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

}  // namespace vtr::bench
