// Roads through the real main frame's procedure windows: 窗口/层叠 and the window keys
// Ctrl+F6, Ctrl+Shift+F6 and Ctrl+F4, pressed the way a user presses them, and the
// window's restore and maximise buttons and its title bar, clicked the way a user clicks.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolBar>
#include <set>

#include "resources/command_ids.h"
#include "tests/shell/roads/procedure_roads_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

class WindowRoads : public DocumentTest {
 protected:
  // New procedure windows up to nCount; the last one made is active and, as every
  // procedure window opens, maximised.
  void OpenWindows(std::size_t nCount) {
    while (Windows().size() < nCount) ASSERT_NE(OpenWindow(("W" + std::to_string(Windows().size())).c_str()), nullptr);
  }
  QMdiArea* Area() const { return Frame()->MdiArea(); }
  QMdiSubWindow* Active() const { return Area()->activeSubWindow(); }
  // To whatever has the focus, so that the frame's shortcuts see the key as they see a
  // user's.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    QTest::keyClick(pFocus, key, modifiers);
    Flush();
  }
};

TEST_F(WindowRoads, CascadeStepsTheTitleBarsAndMakesEveryWindowAsLargeAsTheAreaAllows) {
  Start();
  Frame()->resize(1000, 760);
  Flush();
  for (int nCount : {3, 40}) {
    SCOPED_TRACE(nCount);
    OpenWindows(static_cast<std::size_t>(nCount));
    QMdiSubWindow* pActive = Active();
    ASSERT_TRUE(pActive && pActive->isMaximized());
    Action(kWindowCascade)->trigger();
    Flush();

    // Back to front, the active window in front and still active.
    const QList<QMdiSubWindow*> arrStack = Area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(arrStack.size(), nCount);
    EXPECT_EQ(arrStack.back(), pActive);
    EXPECT_EQ(Active(), pActive);
    // Each window one step down and right of the one behind it, the step a title bar and
    // its frame, so that every title bar shows.
    const QRect rcArea = Area()->viewport()->rect();
    const int nTitle = arrStack[0]->widget()->geometry().top();
    const int nStep = arrStack[1]->x() - arrStack[0]->x();
    EXPECT_GE(nStep, nTitle);
    EXPECT_LT(nStep, 2 * nTitle);
    EXPECT_EQ(arrStack[0]->pos(), QPoint(0, 0));
    int nRound = 0;  // the windows of one run of steps from the top-left corner
    for (int i = 0; i < nCount; ++i) {
      QMdiSubWindow* pSub = arrStack[i];
      EXPECT_FALSE(pSub->isMaximized()) << i;
      EXPECT_EQ(pSub->size(), arrStack[0]->size()) << i;
      EXPECT_TRUE(rcArea.contains(pSub->geometry())) << i;
      if (i > 0 && pSub->pos() == QPoint(0, 0)) nRound = i;
      EXPECT_EQ(pSub->pos(), QPoint(nStep, nStep) * (i - nRound)) << i;
    }
    // As large as the area leaves: the window furthest down and right of a full run of
    // steps reaches the area's far corner, and none is smaller than half the area.
    const int nPerRound = nRound > 0 ? nRound : nCount;
    EXPECT_EQ(arrStack[nPerRound - 1]->geometry().bottomRight(), rcArea.bottomRight());
    EXPECT_GE(arrStack[0]->width(), rcArea.width() / 2);
    EXPECT_GE(arrStack[0]->height(), rcArea.height() / 2);
    EXPECT_EQ(nRound > 0, nCount > 3);
  }
}

TEST_F(WindowRoads, TheWindowKeysGoRoundAndCloseTheWindowsMaximisedOrNot) {
  Start();
  // A procedure of its own file, then two new ones.
  VTRProcedure proc;
  proc.SetString("Name", "Own");
  MakeLine(proc);
  ASSERT_TRUE(Open(Write("own.vqf", FileProcedure, proc)));
  OpenWindows(3);
  CChildFrame* pOwn = Windows().at(0);
  for (bool bMaximised : {true, false}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "cascaded");
    if (!bMaximised) {
      Action(kWindowCascade)->trigger();
      Flush();
    }
    ASSERT_EQ(Active()->isMaximized(), bMaximised);
    // Ctrl+F6 visits every window once and comes back; Ctrl+Shift+F6 goes the other way.
    std::vector<QMdiSubWindow*> arrNext{Active()};
    for (int i = 0; i < 3; ++i) {
      Press(Qt::Key_F6, Qt::ControlModifier);
      arrNext.push_back(Active());
      // The window it reaches has the keyboard, and keeps the state the windows had.
      EXPECT_TRUE(Active()->isAncestorOf(QApplication::focusWidget())) << i;
      EXPECT_EQ(Active()->isMaximized(), bMaximised) << i;
    }
    EXPECT_EQ(arrNext.front(), arrNext.back());
    EXPECT_EQ(std::set<QMdiSubWindow*>(arrNext.begin(), arrNext.end()).size(), 3u);
    for (int i = 3; i > 0; --i) {
      Press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(Active(), arrNext[static_cast<std::size_t>(i - 1)]) << i;
      EXPECT_TRUE(Active()->isAncestorOf(QApplication::focusWidget())) << i;
    }
  }

  // Ctrl+F4 asks what the close box asks: the changed procedure, without a file now, is
  // saved first, and a cancelled Save As keeps its window.
  for (int i = 0; i < 3 && Active() != pOwn; ++i) Press(Qt::Key_F6, Qt::ControlModifier);
  ASSERT_EQ(Active(), pOwn);
  ASSERT_EQ(Frame()->m_arrProcedures.size(), 1u);
  CVTRProcedure* pProc = Frame()->m_arrProcedures[0];
  pProc->m_strPath.clear();
  Frame()->MarkProcedureModified(pOwn->GetDocument(), false);
  Prompts().AnswerFile(std::nullopt);
  Press(Qt::Key_F4, Qt::ControlModifier);
  ASSERT_EQ(Prompts().Transcript().size(), 1u);
  EXPECT_EQ(Prompts().Transcript()[0].file.initialName, "Own.vqf");
  EXPECT_EQ(Windows().size(), 3u);
  EXPECT_EQ(Active(), pOwn);

  // Saved, it closes; so do the others, maximised or not, a key each.
  Prompts().AnswerFile(PathOf("saved.vqf"));
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf("saved.vqf"))));
  Active()->showMaximized();
  Flush();
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Windows().size(), 1u);
  Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Prompts().Transcript().size(), 2u);
}

// ---------------------------------------------------------------- maximised and restored

class WindowModeRoads : public ProcedureRoads {
 protected:
  QMdiArea* Area() const { return Frame()->MdiArea(); }

  // Where a part of the window's title bar is drawn, in the window.
  static QRect TitleBarPart(QMdiSubWindow* pSub, QStyle::SubControl part) {
    QStyleOptionTitleBar opt;
    opt.initFrom(pSub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = pSub->windowFlags();
    opt.titleBarState = pSub->windowState();
    opt.rect = QRect(0, 0, pSub->width(), pSub->widget()->y());
    return pSub->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, pSub);
  }
  // The restore button of a maximised window, which sits at the menu bar's right end.
  void ClickRestoreButton() {
    QWidget* pControls = Frame()->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(pControls, nullptr);
    QStyleOptionComplex opt;
    opt.initFrom(pControls);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect rc =
        pControls->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiNormalButton, pControls);
    QTest::mouseClick(pControls, Qt::LeftButton, {}, rc.center());
    Flush();
  }
  // The pointer comes there first: the window knows which part it is over from that.
  static void Hover(QMdiSubWindow* pSub, QPoint pt) {
    QMouseEvent move(QEvent::MouseMove, pt, pSub->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(pSub, &move);
  }
  void ClickMaximiseButton(QMdiSubWindow* pSub) {
    const QPoint pt = TitleBarPart(pSub, QStyle::SC_TitleBarMaxButton).center();
    Hover(pSub, pt);
    QTest::mouseClick(pSub, Qt::LeftButton, {}, pt);
    Flush();
  }
  void DoubleClickTitleBar(QMdiSubWindow* pSub) {
    const QPoint pt = TitleBarPart(pSub, QStyle::SC_TitleBarLabel).center();
    Hover(pSub, pt);
    QTest::mouseDClick(pSub, Qt::LeftButton, {}, pt);
    Flush();
  }
  void Choose(int nID) {
    ASSERT_TRUE(Frame()->OnCommand(nID)) << nID;
    Flush();
  }

  // What the window's tools do whatever its mode: 打印设置 is enabled, and 直流 dragged
  // from the flow bar onto its graph places a task there.
  void ExpectToolsWork(CChildFrame* pWindow) {
    ASSERT_EQ(Area()->activeSubWindow(), pWindow);
    EXPECT_EQ(Frame()->ActiveGraphView(), pWindow->GetGraphView());
    EXPECT_TRUE(Action(kFilePrintSetup)->isEnabled());
    CVTRViewGraph* pView = pWindow->GetGraphView();
    const int nTasks = Record(pWindow)->GetTaskCount();
    QWidget* pTool = Frame()->m_wndFlowBar->widgetForAction(Frame()->m_wndFlowBar->actions()[4]);
    const QPoint ptScreen = pView->viewport()->mapToGlobal(ViewPoint(pView, {1500, -2500}));
    QTest::mousePress(pTool, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(Frame()->m_nDragButton, 4);
    QTest::mouseRelease(pTool, Qt::LeftButton, {}, pTool->mapFromGlobal(ptScreen));
    Flush();
    ASSERT_EQ(Record(pWindow)->GetTaskCount(), nTasks + 1);
    EXPECT_EQ(Record(pWindow)->GetTask(nTasks)->GetInt("DIBID"), kNodeStraight);
  }
};

TEST_F(WindowModeRoads, TheToolsKeepWorkingThroughEveryChangeOfMode) {
  OpenCallingProject();
  Show({kRoadProject, "子作业程序", "Sub"});
  CChildFrame* pMain = Show({kRoadProject, "主作业程序", "Main"});
  ASSERT_NE(pMain, nullptr);
  ASSERT_TRUE(pMain->isMaximized());
  ExpectToolsWork(pMain);

  // Each change of mode hides the window for a moment; it stays the active one.
  ClickRestoreButton();
  ASSERT_FALSE(pMain->isMaximized());
  ExpectToolsWork(pMain);
  ClickMaximiseButton(pMain);
  ASSERT_TRUE(pMain->isMaximized());
  ExpectToolsWork(pMain);
  ClickRestoreButton();
  DoubleClickTitleBar(pMain);
  ASSERT_TRUE(pMain->isMaximized());
  ExpectToolsWork(pMain);
  // 层叠 and 平铺 while it is maximised.
  Choose(kWindowCascade);
  ASSERT_FALSE(pMain->isMaximized());
  ExpectToolsWork(pMain);
  DoubleClickTitleBar(pMain);
  ASSERT_TRUE(pMain->isMaximized());
  Choose(kWindowTile);
  ASSERT_FALSE(pMain->isMaximized());
  ExpectToolsWork(pMain);
}

TEST_F(WindowModeRoads, AWindowThatOpenedMaximisedIsRestoredWhereTheCascadePutsIt) {
  OpenCallingProject();
  Frame()->resize(1000, 760);
  Flush();
  Show({kRoadProject, "子作业程序", "Sub"});
  CChildFrame* pMain = Show({kRoadProject, "主作业程序", "Main"});
  ASSERT_TRUE(pMain && pMain->isMaximized());

  ClickRestoreButton();
  ASSERT_FALSE(pMain->isMaximized());
  const QRect rcArea = Area()->viewport()->rect();
  const QRect rcRestored = pMain->geometry();
  EXPECT_TRUE(rcArea.contains(rcRestored)) << rcRestored.x() << "," << rcRestored.y();
  EXPECT_GE(rcRestored.width(), rcArea.width() / 2);
  EXPECT_GE(rcRestored.height(), rcArea.height() / 2);
  Choose(kWindowCascade);
  EXPECT_EQ(pMain->geometry(), rcRestored);

  // Placed once: the place the user gives it afterwards is its own.
  const QRect rcOwn(30, 20, 400, 300);
  pMain->setGeometry(rcOwn);
  DoubleClickTitleBar(pMain);
  ASSERT_TRUE(pMain->isMaximized());
  ClickRestoreButton();
  EXPECT_EQ(pMain->geometry(), rcOwn);
}

}  // namespace
}  // namespace vtr::test
