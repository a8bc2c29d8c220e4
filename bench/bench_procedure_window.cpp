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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/files/vtr_record_file.h"
#include "platform/codepage.h"
#include "tests/editor/support/fake_main_frame_link.h"

namespace {

constexpr int kTasks = 4000, kColumns = 40, kFlows = 5200, kSpacing = 2000, kSide = 480;
constexpr std::int32_t kEndID = 0x40000000;
const QSize kViewSize(1920, 1080);

struct Cell {
  int row, col;
};
// Rows run left to right, then right to left.
Cell CellOf(int i) {
  const int row = i / kColumns, k = i % kColumns;
  return {row, row % 2 == 0 ? k : kColumns - 1 - k};
}
int IndexOf(Cell c) { return c.row * kColumns + (c.row % 2 == 0 ? c.col : kColumns - 1 - c.col); }
vtr::LPoint PosOf(int i) {
  const Cell c = CellOf(i);
  return {1000 + c.col * kSpacing, -1000 - c.row * kSpacing};
}
std::int32_t IdOf(int i) { return i == 0 ? 1 : i == kTasks - 1 ? kEndID : 9 + i; }

// Straight between neighbours in a row or a column, else across then down, as a new flow
// between the two would be routed.
void AddFlow(VTRProcedure& proc, int from, int to) {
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

std::unique_ptr<VTRProcedure> SnakeProcedure() {
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", vtr::Cp("大作业程序"));
  const std::string strTask = vtr::Cp("任务");
  for (int i = 0; i < kTasks; ++i) {
    auto* t = new VTRTask;
    const int nKind = i == 0 ? 133 : i == kTasks - 1 ? 134 : (i % 10 == 0 ? 137 : 136);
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

// The console report, and after each benchmark how many times faster than 2,900 ms it is.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.time_unit != benchmark::kMillisecond) continue;
      const double ms = run.GetAdjustedRealTime();
      if (ms > 0)
        std::printf("%-30s %.1f times faster than 2,900 ms\n", run.benchmark_name().c_str(), 2900.0 / ms);
    }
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
    auto proc = SnakeProcedure();
    if (!SaveRecordFile(g_strPath, FileProcedure, *proc)) return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
