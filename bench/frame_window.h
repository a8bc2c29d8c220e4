#pragma once
// The real program for the benchmarks of what a user feels: the application and its main
// frame on the offscreen platform, settings and files in a folder of the run's own, and
// procedure files opened through the frame's own open into a shown window whose graph
// viewport is kViewport, timed until the paint that shows them has been delivered.
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/best_of.h"
#include "bench/snake_procedure.h"
#include "bench/target_reporter.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_procedure.h"
#include "platform/scripted_prompts.h"
#include "resources/command_ids.h"
#include "shell/app/vantrel_app.h"
#include "shell/frame/main_frame.h"

namespace vtr::bench {

inline const QSize kViewport(1600, 1000);
inline constexpr int kSizes[] = {1000, 4000, 16000};

using Clock = std::chrono::steady_clock;
inline double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The run's own folder for settings, Qt's runtime files and the procedure files; made
// before the QApplication, which reads the environment.
class RunFolder {
 public:
  RunFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "vtr-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) Fail("no temporary folder");
    m_strDir = dir;
    std::filesystem::create_directories(m_strDir + "/config");
    std::filesystem::create_directories(m_strDir + "/runtime");
    std::filesystem::permissions(m_strDir + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    ::setenv("XDG_CONFIG_HOME", (m_strDir + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_strDir + "/runtime").c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_strDir, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& Path() const { return m_strDir; }

 private:
  std::string m_strDir;
};

class FrameRun : public QObject {
 public:
  explicit FrameRun(const RunFolder& folder) : m_strDir(folder.Path()) {
    // Nothing on these roads asks the user anything.
    m_prompts.m_onUnexpected = [](const std::string& what) { Fail(what.c_str()); };
    SetPrompts(&m_prompts);
    m_pApp = std::make_unique<CVantrelApp>(std::vector<std::string>{"-Embedding"});
    if (!m_pApp->InitInstance()) Fail("the program did not start");
    qApp->installEventFilter(this);
    Frame()->showNormal();
    Frame()->activateWindow();
    Flush();
  }
  ~FrameRun() override {
    qApp->removeEventFilter(this);
    m_pApp.reset();
    Flush();
    SetPrompts(nullptr);
  }

  CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
  const std::string& Dir() const { return m_strDir; }
  // The answers a road gives to what it is asked.
  ScriptedPrompts& Prompts() { return m_prompts; }

  // The snake procedure of nTasks tasks as a .vqf file of the run's folder.
  std::string WriteProcedure(int nTasks) const {
    const std::string strPath = m_strDir + "/snake" + std::to_string(nTasks) + ".vqf";
    if (!SaveRecordFile(strPath, FileProcedure, *SnakeProcedure(nTasks))) Fail("cannot write the procedure file");
    return strPath;
  }

  // The frame sized so that a procedure window's graph viewport is kViewport.
  void SizeFor(const std::string& strPath) {
    Frame()->resize(kViewport + QSize(400, 300));
    for (int i = 0; i < 3; ++i) {
      OpenAndPaint(strPath);
      const QSize gap = kViewport - Window()->GetGraphView()->viewport()->size();
      CloseAll();
      if (gap.isNull()) {
        std::printf("graph viewport %d x %d in a main frame of %d x %d\n", kViewport.width(), kViewport.height(),
                    Frame()->width(), Frame()->height());
        return;
      }
      Frame()->resize(Frame()->size() + gap);
      Flush();
    }
    Fail("the graph viewport does not take its size");
  }

  // Opens the file as File/Open does, and runs the event loop until the window's first
  // paint of its graph has been delivered. Milliseconds.
  double OpenAndPaint(const std::string& strPath) {
    m_nPaints = 0;
    const Clock::time_point t0 = Clock::now();
    if (!Frame()->OpenFile(strPath)) Fail("the file did not open");
    WaitForPaint();
    return MsSince(t0);
  }

  // Until a paint of the graph viewport has been delivered since the last call.
  void WaitForPaint() {
    while (m_nPaints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    m_nPaints = 0;
  }

  CChildFrame* Window() const { return qobject_cast<CChildFrame*>(Frame()->MdiArea()->currentSubWindow()); }

  // A key as the user presses it: to the focused widget, through the frame's accelerators.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus) Fail("nothing has the focus");
    QTest::keyClick(pFocus, key, modifiers);
  }

  // File/Close, with the windows deleted.
  void CloseAll() {
    for (CVTRProcedure* pProcedure : Frame()->m_arrProcedures) pProcedure->m_bModified = false;
    Frame()->OnCommand(vtr::cmd::kMyFileClose);
    Flush();
    if (!Frame()->MdiArea()->subWindowList().isEmpty()) Fail("a window stayed open");
  }

  static void Flush() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint && pWatched->isWidgetType() &&
        qobject_cast<CVTRViewGraph*>(static_cast<QWidget*>(pWatched)->parentWidget()))
      ++m_nPaints;
    return false;
  }

 private:
  std::string m_strDir;
  ScriptedPrompts m_prompts;
  std::unique_ptr<CVantrelApp> m_pApp;
  int m_nPaints = 0;
};

// The files of every size and the frame sized for them, for the benchmarks to reach.
struct FrameBench {
  FrameRun* pRun = nullptr;
  std::map<int, std::string> mapPaths;
};

// Writes the procedure of every size, sizes the frame for it, and runs each benchmark at
// every size against the targets.
inline int RunFrameBenchmarks(int argc, char** argv, FrameBench& bench,
                              const std::vector<std::pair<const char*, void (*)(benchmark::State&)>>& arrBenchmarks,
                              std::vector<Target> arrTargets) {
  RunFolder folder;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    FrameRun run(folder);
    bench.pRun = &run;
    for (int nTasks : kSizes) bench.mapPaths[nTasks] = run.WriteProcedure(nTasks);
    run.SizeFor(bench.mapPaths.at(kSizes[0]));
    for (const auto& [pszName, pfn] : arrBenchmarks) {
      benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(pszName, pfn);
      for (int nTasks : kSizes) pBenchmark->Arg(nTasks);
      pBenchmark->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    TargetReporter reporter(std::move(arrTargets));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench.pRun = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace vtr::bench
