#pragma once
// The real application and main frame on the offscreen platform, settings in the test's
// own folder, started the way main starts them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "platform/registry.h"
#include "shell/app/vantrel_app.h"
#include "shell/frame/main_frame.h"
#include "shell/splash/splash_wnd.h"
#include "tests/support/test_env.h"

namespace vtr::test {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    std::filesystem::remove_all(vtr::RegRootFolder(), ec);
  }

  void TearDown() override {
    m_pApp.reset();
    Flush();
  }

  // "-Embedding" keeps the splash away, which would swallow the first press.
  void Start(std::vector<std::string> arrArgs = {"-Embedding"}) {
    m_pApp = std::make_unique<CVantrelApp>(std::move(arrArgs));
    ASSERT_TRUE(m_pApp->InitInstance());
    Frame()->activateWindow();
    Flush();
  }

  CVantrelApp* App() const { return m_pApp.get(); }
  CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }

  // The action of a command, found the way a test finds any command: by its id.
  QAction* Action(int nID) const {
    return Frame()->findChild<QAction*>(QString::number(nID), Qt::FindDirectChildrenOnly);
  }

  // A new procedure window, the active one.
  CChildFrame* OpenWindow(const char* pszTitle = "P") {
    CVantrelDoc* pDoc = m_pApp->NewProcedureDocument(pszTitle);
    EXPECT_NE(pDoc, nullptr);
    Flush();
    return qobject_cast<CChildFrame*>(Frame()->MdiArea()->currentSubWindow());
  }

  // Lets posted work (the frame's command refresh, deferred deletes) run.
  static void Flush() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

  std::unique_ptr<CVantrelApp> m_pApp;
};

}  // namespace vtr::test
