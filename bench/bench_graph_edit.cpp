// Editing the large procedure (4,000 tasks, 5,200 flows) in a 1920 x 1080 graph view,
// offscreen, each gesture with the repaint that shows it:
//   SelectAllAndArrowMove: Select All, then one arrow-key move of the whole selection (the
//       flows' bends, the tasks in view, the undo snapshot of the whole procedure), then a
//       full paint. Also given as how many times faster than 40 s it is.
//   DragStep: one mouse move while the task in view with the most flows is dragged (the
//       task, its flows re-routed), then a full paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/ratio_reporter.h"
#include "bench/snake_procedure.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "tests/editor/support/procedure_window.h"

namespace {

const QSize kViewSize(1920, 1080);

struct Window {
  Window() {
    proc.BuildGraph(vtr::bench::SnakeProcedure().release());
    auto pDoc = std::make_unique<CVantrelDoc>();
    pDoc->OnNewDocument();
    CVantrelDoc* pRawDoc = pDoc.get();
    pFrame = std::make_unique<CChildFrame>(std::move(pDoc), &link);
    View()->resize(kViewSize);
    pFrame->show();
    proc.m_bClosed = false;
    proc.m_pDocument = pRawDoc;
    pRawDoc->AttachProcedure(&proc, false);
    QApplication::processEvents();
    Paint();
  }
  CVTRViewGraph* View() const { return pFrame->GetGraphView(); }
  void Paint() {
    QPainter painter(&image);
    View()->PaintInto(painter, QRegion(image.rect()));
  }
  // Where a logical point shows in the view.
  QPoint Device(vtr::LPoint pt) const { return vtr::test::ViewPoint(View(), pt); }

  vtr::test::FakeMainFrameLink link;
  CVTRProcedure proc{false};
  std::unique_ptr<CChildFrame> pFrame;
  QImage image{kViewSize, QImage::Format_RGB32};
};

void BM_SelectAllAndArrowMove(benchmark::State& state) {
  Window w;
  int nDirection = CVTRViewGraph::MoveRight;
  for (auto _ : state) {
    w.View()->OnEditSelectAll();
    w.View()->MoveSelection(nDirection);
    w.Paint();
    // Back and forth, so that every run moves the same tasks.
    nDirection = nDirection == CVTRViewGraph::MoveRight ? CVTRViewGraph::MoveLeft : CVTRViewGraph::MoveRight;
  }
  state.counters["undo"] = w.pFrame->GetDocument()->m_nUndoCount;
}
BENCHMARK(BM_SelectAllAndArrowMove)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  Window w;
  // The task in view with the most flows.
  vtr::CNodeGraph* pTask = nullptr;
  int nFlows = 0;
  for (vtr::CNodeGraph* pNode : w.proc.m_graphList) {
    const QPoint pt = w.Device(pNode->m_ptPos);
    if (pt.x() > kViewSize.width() - 100 || pt.y() > kViewSize.height() - 100) continue;
    int n = 0;
    for (const vtr::CNodeConn* pConn : w.proc.m_connList) n += pConn->m_pFrom == pNode || pConn->m_pTo == pNode;
    if (n > nFlows) {
      nFlows = n;
      pTask = pNode;
    }
  }
  const vtr::LPoint grip = pTask->m_ptPos + vtr::LPoint{100, -100};
  const QPoint ptGrip = w.Device(grip);
  w.View()->OnMouseMove(0, ptGrip);
  w.View()->OnLButtonDown(CVTRViewGraph::MK_LBUTTON, ptGrip);
  int nStep = 0;
  for (auto _ : state) {
    nStep = (nStep + 1) % 8;
    w.View()->OnMouseMove(CVTRViewGraph::MK_LBUTTON, ptGrip + QPoint(nStep * 7, nStep * 5));
    w.Paint();
  }
  w.View()->OnLButtonUp(0, ptGrip);
  state.counters["flows"] = nFlows;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  vtr::bench::RatioReporter reporter(40000.0, "40 s", 0, "ArrowMove");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
