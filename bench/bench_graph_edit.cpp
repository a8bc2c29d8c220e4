// Editing a large procedure as a user does, offscreen, in the window the main frame opened
// from its .vqf file (graph viewport 1600 x 1000), at 1,000, 4,000 and 16,000 tasks with
// 1.3 flows per task. Each gesture is timed from its input events, through the frame, until
// the paint that shows it has been delivered:
//   SelectAll: Ctrl+A.
//   Nudge: with everything selected, one arrow key (the flows' bends, the tasks in view,
//       the undo snapshot of the whole procedure, the marks of the modified file).
//   DragStep: one mouse move while the task in view with the most flows is dragged.
// Target: a nudge under 16 ms, one frame; select-all and a drag step are held to the same
// frame.
#include <benchmark/benchmark.h>

#include <QTest>
#include <string>

#include "bench/frame_window.h"
#include "editor/document/vantrel_doc.h"
#include "tests/editor/support/procedure_window.h"

namespace {

using vtr::bench::Clock;
using vtr::bench::FrameRun;
using vtr::bench::MsSince;

vtr::bench::FrameBench g_bench;

// The procedure of that size open in its window, its graph focused.
CVTRViewGraph* OpenSize(benchmark::State& state) {
  g_bench.pRun->OpenAndPaint(g_bench.mapPaths.at(static_cast<int>(state.range(0))));
  CVTRViewGraph* pView = g_bench.pRun->Window()->GetGraphView();
  pView->setFocus();
  FrameRun::Flush();
  return pView;
}

void BM_SelectAll(benchmark::State& state) {
  CVTRViewGraph* pView = OpenSize(state);
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    FrameRun::Key(Qt::Key_A, Qt::ControlModifier);
    g_bench.pRun->WaitForPaint();
    state.SetIterationTime(MsSince(t0) / 1000.0);
  }
  if (!pView->FirstSelectedTask()) vtr::bench::Fail("Ctrl+A selected nothing");
  g_bench.pRun->CloseAll();
}

void BM_Nudge(benchmark::State& state) {
  CVTRViewGraph* pView = OpenSize(state);
  FrameRun::Key(Qt::Key_A, Qt::ControlModifier);
  g_bench.pRun->WaitForPaint();
  CVantrelDoc* pDoc = pView->GetDocument();
  const vtr::LPoint ptBefore = pDoc->GetGraphList()->GetAt(0)->m_ptPos;
  Qt::Key key = Qt::Key_Right;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    FrameRun::Key(key);
    g_bench.pRun->WaitForPaint();
    state.SetIterationTime(MsSince(t0) / 1000.0);
    // Back and forth, so that every nudge moves the same tasks.
    key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
  }
  if (key == Qt::Key_Left && pDoc->GetGraphList()->GetAt(0)->m_ptPos == ptBefore)
    vtr::bench::Fail("the nudge moved nothing");
  state.counters["undo"] = pDoc->m_nUndoCount;
  g_bench.pRun->CloseAll();
}

void BM_DragStep(benchmark::State& state) {
  CVTRViewGraph* pView = OpenSize(state);
  CVantrelDoc* pDoc = pView->GetDocument();
  QWidget* pViewport = pView->viewport();
  // The task in view with the most flows.
  vtr::CNodeGraph* pTask = nullptr;
  int nFlows = 0;
  for (vtr::CNodeGraph* pNode : *pDoc->GetGraphList()) {
    const QPoint pt = vtr::test::ViewPoint(pView, pNode->m_ptPos);
    if (pt.x() > pViewport->width() - 100 || pt.y() > pViewport->height() - 100) continue;
    int n = 0;
    for (const vtr::CNodeConn* pConn : *pDoc->GetConnList()) n += pConn->m_pFrom == pNode || pConn->m_pTo == pNode;
    if (n > nFlows) {
      nFlows = n;
      pTask = pNode;
    }
  }
  if (!pTask) vtr::bench::Fail("no task in view");
  const QPoint ptGrip = vtr::test::ViewPoint(pView, pTask->m_ptPos + vtr::LPoint{100, -100});
  QTest::mouseMove(pViewport, ptGrip);
  QTest::mousePress(pViewport, Qt::LeftButton, {}, ptGrip);
  g_bench.pRun->WaitForPaint();
  int nStep = 0;
  for (auto _ : state) {
    nStep = (nStep + 1) % 8;
    const Clock::time_point t0 = Clock::now();
    QTest::mouseMove(pViewport, ptGrip + QPoint(nStep * 7, nStep * 5));
    g_bench.pRun->WaitForPaint();
    state.SetIterationTime(MsSince(t0) / 1000.0);
  }
  QTest::mouseRelease(pViewport, Qt::LeftButton, {}, ptGrip);
  state.counters["flows"] = nFlows;
  g_bench.pRun->CloseAll();
}

}  // namespace

int main(int argc, char** argv) {
  return vtr::bench::RunFrameBenchmarks(argc, argv, g_bench,
                                        {{"BM_SelectAll", &BM_SelectAll}, {"BM_Nudge", &BM_Nudge}, {"BM_DragStep", &BM_DragStep}},
                                        {
                                            {"BM_Nudge", 16, "under 16 ms (one frame)"},
                                            {"BM_SelectAll", 16, "under 16 ms (one frame, as the nudge)"},
                                            {"BM_DragStep", 16, "under 16 ms (one frame, as the nudge)"},
                                        });
}
