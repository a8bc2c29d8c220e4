// Opening a large procedure into a procedure window and repainting it, offscreen: 4,000
// tasks in a 40-column snake grid joined by a chain of flows, plus 1,201 more flows to the
// task below or two along (5,200 flows in all), read from a .vqf file.
//   Open: read the file, build the drawing objects, make the window and its document,
//         attach the procedure (first undo snapshot) and paint a 1920 x 1080 view into an
//         image.
//   Repaint: one full paint of that view.
// Each is also given as how many times faster than 2,900 ms one run is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/snake_procedure.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/files/vtr_record_file.h"
#include "platform/codepage.h"
#include "tests/editor/support/fake_main_frame_link.h"

namespace {

const QSize kViewSize(1920, 1080);

std::string g_strPath;

struct Window {
  vtr::test::FakeMainFrameLink link;
  CVTRProcedure proc{false};
  std::unique_ptr<CChildFrame> pFrame;
  QImage image{kViewSize, QImage::Format_RGB32};

  // Read, build, make the window, attach and paint once.
  void Open() {
    RecordFileLoad load = LoadRecordFile(g_strPath);
    std::unique_ptr<VTRProcedure> pRecord = load.Take<VTRProcedure>();
    if (!pRecord) std::abort();
    proc.BuildGraph(pRecord.release());
    auto pDoc = std::make_unique<CVantrelDoc>();
    pDoc->OnNewDocument();
    CVantrelDoc* pRawDoc = pDoc.get();
    pFrame = std::make_unique<CChildFrame>(std::move(pDoc), &link);
    pFrame->GetGraphView()->resize(kViewSize);
    proc.m_bClosed = false;
    proc.m_pDocument = pRawDoc;
    pRawDoc->AttachProcedure(&proc, false);
    Paint();
  }
  void Paint() {
    QPainter painter(&image);
    pFrame->GetGraphView()->PaintInto(painter, QRegion(image.rect()));
  }
};

void BM_OpenProcedureWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto pWindow = std::make_unique<Window>();
    pWindow->Open();
    state.PauseTiming();
    pWindow.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProcedureWindow)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  Window window;
  window.Open();
  for (auto _ : state) window.Paint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string dir = (std::filesystem::temp_directory_path() / "vtr-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 1;
  g_strPath = dir + "/snake.vqf";
  {
    auto proc = vtr::bench::SnakeProcedure();
    if (!SaveRecordFile(g_strPath, FileProcedure, *proc)) return 1;
  }
  benchmark::Initialize(&argc, argv);
  vtr::bench::RatioReporter reporter(2900.0, "2,900 ms", 1);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
