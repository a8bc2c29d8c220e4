#pragma once
// The large procedures of the procedure-window benchmarks: n tasks in a 40-column snake
// grid (rows left to right, then right to left), the first a start task and the last an
// end task, joined by a chain of flows, plus more flows to the task below or two along:
// 1.3 flows per task in all, each routed as a new flow between the two would be.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/draw/draw_types.h"
#include "model/records/vtr_procedure.h"
#include "platform/codepage.h"

namespace vtr::bench {

inline constexpr int kColumns = 40, kSpacing = 2000, kSide = 480;

inline int FlowsFor(int nTasks) { return nTasks * 13 / 10; }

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

class SnakeBuilder {
 public:
  explicit SnakeBuilder(int nTasks) : m_nTasks(nTasks) {}

  std::unique_ptr<VTRProcedure> Build() const {
    auto proc = std::make_unique<VTRProcedure>();
    proc->SetString("Name", vtr::Cp("大作业程序"));
    proc->SetInt("CurTaskID", 9 + m_nTasks);
    const std::string strTask = vtr::Cp("任务");
    for (int i = 0; i < m_nTasks; ++i) {
      auto* t = new VTRTask;
      const int nKind = i == 0             ? kNodeStart
                        : i == m_nTasks - 1 ? kNodeEnd
                                            : (i % 10 == 0 ? kNodeBranch : kNodeStraight);
      t->SetInt("DIBID", nKind);
      t->SetInt("TaskID", IdOf(i));
      t->SetInt("ptAtX", PosOf(i).x);
      t->SetInt("ptAtY", PosOf(i).y);
      t->SetString("Name", strTask + std::to_string(i));
      proc->AddTask(t);
    }
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i + 1 < m_nTasks; ++i) {
      AddFlow(*proc, i, i + 1);
      seen.insert({i, i + 1});
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pick(1, m_nTasks - 2);
    while (proc->GetFlowCount() < FlowsFor(m_nTasks)) {
      const int from = pick(random);
      int to = from + 2;
      if (random() % 2 == 0) {
        const Cell c = CellOf(from);
        to = IndexOf({c.row + 1, c.col});
      }
      if (to >= m_nTasks || !seen.insert({from, to}).second) continue;
      AddFlow(*proc, from, to);
    }
    return proc;
  }

 private:
  std::int32_t IdOf(int i) const { return i == 0 ? kStartTaskID : i == m_nTasks - 1 ? kFirstEndTaskID : 9 + i; }

  // Straight between neighbours in a row or a column, else across then down, as a new
  // flow between the two would be routed.
  void AddFlow(VTRProcedure& proc, int from, int to) const {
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

  int m_nTasks;
};

inline std::unique_ptr<VTRProcedure> SnakeProcedure(int nTasks) { return SnakeBuilder(nTasks).Build(); }

}  // namespace vtr::bench
