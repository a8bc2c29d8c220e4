#pragma once
// The large procedure of the procedure-window benchmarks: 4,000 tasks in a 40-column snake
// grid (rows left to right, then right to left), the first a start task and the last an
// end task, joined by a chain of flows, plus 1,201 more flows to the task below or two
// along: 5,200 flows in all, each routed as a new flow between the two would be.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/draw/draw_types.h"
#include "model/records/vtr_procedure.h"
#include "platform/codepage.h"

namespace vtr::bench {

inline constexpr int kTasks = 4000, kColumns = 40, kFlows = 5200, kSpacing = 2000, kSide = 480;

struct Cell {
  int row, col;
};
// Rows run left to right, then right to left.
inline Cell CellOf(int i) {
  const int row = i / kColumns, k = i % kColumns;
  return {row, row % 2 == 0 ? k : kColumns - 1 - k};
}
inline int IndexOf(Cell c) { return c.row * kColumns + (c.row % 2 == 0 ? c.col : kColumns - 1 - c.col); }
inline vtr::LPoint PosOf(int i) {
  const Cell c = CellOf(i);
  return {1000 + c.col * kSpacing, -1000 - c.row * kSpacing};
}
inline std::int32_t IdOf(int i) { return i == 0 ? kStartTaskID : i == kTasks - 1 ? kFirstEndTaskID : 9 + i; }

// Straight between neighbours in a row or a column, else across then down, as a new flow
// between the two would be routed.
inline void AddFlow(VTRProcedure& proc, int from, int to) {
  const vtr::LPoint o = PosOf(from), t = PosOf(to);
  const int ocx = o.x + kSide / 2, ocy = o.y - kSide / 2, tcx = t.x + kSide / 2;
  std::vector<vtr::LPoint> pts;
  int nType;
  if (o.y == t.y) {
    const int x0 = t.x > o.x ? o.x + kSide : o.x, x1 = t.x > o.x ? t.x : t.x + kSide;
    pts = {{x0, ocy}, {x0, ocy}, {x1, ocy}, {x1, ocy}};
    nType = 1;
  } else if (o.x == t.x) {
    pts = {{ocx, o.y - kSide}, {ocx, o.y - kSide}, {ocx, t.y}, {ocx, t.y}};
    nType = 2;
  } else {
    const int x0 = t.x > o.x ? o.x + kSide : o.x;
    pts = {{x0, ocy}, {tcx, ocy}, {tcx, ocy}, {tcx, t.y}};
    nType = 4;
  }
  auto* f = new VTRFlow;
  f->SetInt("PrevTaskID", IdOf(from));
  f->SetInt("NextTaskID", IdOf(to));
  f->SetInt("LineType", nType);
  static const std::string s_desc = vtr::Cp("同意");
  f->SetString("Desc", s_desc);
  for (const vtr::LPoint& p : pts) f->AddPoint(new VTRPoint(p.x, p.y));
  proc.AddFlow(f);
}

inline std::unique_ptr<VTRProcedure> SnakeProcedure() {
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", vtr::Cp("大作业程序"));
  const std::string strTask = vtr::Cp("任务");
  for (int i = 0; i < kTasks; ++i) {
    auto* t = new VTRTask;
    const int nKind = i == 0 ? kNodeStart : i == kTasks - 1 ? kNodeEnd : (i % 10 == 0 ? kNodeBranch : kNodeStraight);
    t->SetInt("DIBID", nKind);
    t->SetInt("TaskID", IdOf(i));
    t->SetInt("ptAtX", PosOf(i).x);
    t->SetInt("ptAtY", PosOf(i).y);
    t->SetString("Name", strTask + std::to_string(i));
    proc->AddTask(t);
  }
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i + 1 < kTasks; ++i) {
    AddFlow(*proc, i, i + 1);
    seen.insert({i, i + 1});
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pick(1, kTasks - 2);
  while (proc->GetFlowCount() < kFlows) {
    const int from = pick(random);
    int to = from + 2;
    if (random() % 2 == 0) {
      const Cell c = CellOf(from);
      to = IndexOf({c.row + 1, c.col});
    }
    if (to >= kTasks || !seen.insert({from, to}).second) continue;
    AddFlow(*proc, from, to);
  }
  return proc;
}

}  // namespace vtr::bench
