// The main frame: its command table, the bars and their popup menu, the node-tool drag.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "resources/command_ids.h"
#include "tests/shell/shell_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using ShellFrame = ShellTest;

struct CommandState {
  int nID;
  bool bWithoutWindow;  // enabled with no procedure window open
  bool bWithWindow;     // enabled with one open and its graph view active
};

// Commands whose handlers are not in the program yet stay greyed in both states; those
// of the procedure window are greyed while its views do not take them. Save, Save As,
// Close and Check wait for something open (a bare window is not a document of its own).
const CommandState kCommandStates[] = {
    {kMyFileNew, true, true},       {kFileNew, true, true},
    {kMyFileOpen, true, true},      {kFileOpen, true, true},
    {kMyFileSave, false, false},    {kFileSave, false, false},
    {kMyFileSaveAs, false, false},  {kMyFileClose, false, false},
    {kFileTest, true, true},        {kFilePrintSetup, false, true},
    {kFilePrint, false, true},      {kFilePrintPreview, false, true},
    {kAppExit, true, true},         {kViewStatusBar, true, true},
    {kViewToolbar, true, true},     {kViewFlowBar, true, true},
    {kViewOtherBar, true, true},    {kViewWorkspace, true, true},
    {kToolsCheck, false, false},    {kToolsSubmit, false, false},
    {kToolsFetch, true, true},      {kToolsServer, true, true},
    {kHelpFinder, true, true},      {kAppAbout, true, true},
    {kHelp, true, true},            {kToolStart, true, true},
    {kToolEnd, true, true},         {kToolDirect, true, true},
    {kToolBranch, true, true},      {kToolFork, true, true},
    {kToolJoin, true, true},        {kToolSubFlow, true, true},
    {kToolAuxFlow, true, true},     {kToolLabel, true, true},
    {kFileMru1, false, false},      {kWindowCascade, false, true},
    {kWindowTile, false, true},     {kWindowArrange, false, true},
    {kWindowSplit, false, true},    {kEditUndo, false, false},
    {kEditRedo, false, false},      {kEditCut, false, true},
    {kEditCopy, false, true},       {kEditPaste, false, true},
    {kEditClear, false, true},      {kEditSelectAll, false, true},
    {kMoveUp, false, true},         {kMoveRight, false, true},
    {kPrintZoom100, false, true},   {kPrintZoom10, false, true},
    {kViewGraph, false, true},      {kViewTable, false, true},
    {kObjectProperties, false, true}, {kDisplaySettings, false, false},
    {kContextHelp, false, false},   {kNextPane, false, true},
    {kPrevPane, false, true},       {kHelpKey, false, false},
    {kNextWindow, false, true},     {kPrevWindow, false, true},
    {kCloseWindow, false, true},
};

TEST_F(ShellFrame, EveryCommandIsReachableByIdAndGreyedExactlyWithoutAHandler) {
  Start();
  Frame()->UpdateCommandUI();
  for (const CommandState& c : kCommandStates) {
    QAction* pAction = Action(c.nID);
    ASSERT_NE(pAction, nullptr) << c.nID;
    EXPECT_EQ(pAction->isEnabled(), c.bWithoutWindow) << c.nID << " without a window";
  }
  OpenWindow();
  Frame()->UpdateCommandUI();
  for (const CommandState& c : kCommandStates)
    EXPECT_EQ(Action(c.nID)->isEnabled(), c.bWithWindow) << c.nID << " with a window";

  // A greyed command never runs, however it is asked for.
  EXPECT_FALSE(Frame()->OnCommand(kMyFileSave));
  EXPECT_TRUE(Frame()->OnCommand(kToolDirect));  // a node tool's click does nothing, enabled
}

TEST_F(ShellFrame, PrintSetupRunsThroughThePromptSeamOnTheProgramsPrinter) {
  Start();
  OpenWindow();
  Frame()->UpdateCommandUI();
  Prompts().AnswerModal(false);
  Action(kFilePrintSetup)->trigger();
  ASSERT_EQ(Prompts().Transcript().size(), 1u);
  EXPECT_EQ(Prompts().Transcript()[0].dialogName, "PageSetup");
}

TEST_F(ShellFrame, AcceleratorsBelongToTheirCommands) {
  Start();
  auto keysOf = [this](int nID) { return Action(nID)->shortcuts(); };
  EXPECT_TRUE(keysOf(kEditSelectAll).contains(QKeySequence(Qt::CTRL | Qt::Key_A)));
  EXPECT_TRUE(keysOf(kMyFileSaveAs).isEmpty());  // its menu item never claims Ctrl+A
  EXPECT_TRUE(keysOf(kFileTest).isEmpty());
  EXPECT_EQ(keysOf(kEditCopy), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C),
                                                     QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
  EXPECT_EQ(keysOf(kEditClear), QList<QKeySequence>{QKeySequence(Qt::Key_Delete)});
  EXPECT_EQ(keysOf(kHelpFinder), QList<QKeySequence>{QKeySequence(Qt::Key_F1)});
}

TEST_F(ShellFrame, EachViewCommandTogglesItsOwnBar) {
  Start();
  CMainFrame* f = Frame();
  const struct {
    int nID;
    QWidget* pBar;
  } toggles[] = {{kViewToolbar, f->m_wndToolBar},     {kViewFlowBar, f->m_wndFlowBar},
                 {kViewOtherBar, f->m_wndOtherBar},   {kViewStatusBar, f->m_wndStatusBar},
                 {kViewWorkspace, f->m_wndWorkspaceBar}};
  QList<QWidget*> arrBars;
  for (const auto& t : toggles) arrBars.push_back(t.pBar);
  for (const auto& t : toggles) {
    Action(t.nID)->trigger();
    Flush();
    for (QWidget* pBar : arrBars)
      EXPECT_EQ(pBar->isVisible(), pBar != t.pBar) << t.nID << " " << pBar->objectName().toStdString();
    EXPECT_FALSE(Action(t.nID)->isChecked()) << t.nID;
    Action(t.nID)->trigger();
    Flush();
    EXPECT_TRUE(t.pBar->isVisible()) << t.nID;
    EXPECT_TRUE(Action(t.nID)->isChecked()) << t.nID;
  }
}

TEST_F(ShellFrame, FrameIsBuiltAsDescribed) {
  Start();
  CMainFrame* f = Frame();
  EXPECT_EQ(f->toolBarArea(f->m_wndToolBar), Qt::TopToolBarArea);
  EXPECT_EQ(f->toolBarArea(f->m_wndOtherBar), Qt::TopToolBarArea);
  EXPECT_FALSE(f->toolBarBreak(f->m_wndOtherBar));  // one row, the other bar on the right
  EXPECT_GT(f->m_wndOtherBar->x(), f->m_wndToolBar->x());
  EXPECT_EQ(f->toolBarArea(f->m_wndFlowBar), Qt::LeftToolBarArea);
  EXPECT_EQ(f->dockWidgetArea(f->m_wndWorkspaceBar), Qt::RightDockWidgetArea);
  ASSERT_EQ(f->WorkspaceTabs()->count(), 1);
  EXPECT_EQ(f->WorkspaceTabs()->tabText(0), QStringLiteral("工作空间"));
  EXPECT_FALSE(f->WorkspaceTabs()->tabIcon(0).isNull());

  // Nine tools with a separator between each two, every tool with its picture.
  const QList<QAction*> arrItems = f->m_wndFlowBar->actions();
  ASSERT_EQ(arrItems.size(), 17);
  for (int i = 0; i < arrItems.size(); ++i) {
    EXPECT_EQ(arrItems[i]->isSeparator(), i % 2 == 1) << i;
    if (i % 2 == 0) {
      EXPECT_FALSE(arrItems[i]->icon().isNull()) << i;
    }
  }
  EXPECT_EQ(arrItems[4]->objectName(), QString::number(kToolDirect));

  // Installing the tree replaces what the tab held.
  QPointer<QWidget> pOld = f->WorkspaceTabs()->widget(0);
  auto* pTree = new QWidget;
  f->SetWorkspaceTabWidget(pTree);
  EXPECT_TRUE(pOld.isNull());
  EXPECT_EQ(f->WorkspaceTabs()->count(), 1);
  EXPECT_EQ(f->WorkspaceTabs()->currentWidget(), pTree);

  EXPECT_FALSE(f->StatusPaneText(1).isEmpty());
  EXPECT_FALSE(f->StatusPaneText(2).isEmpty());
  f->SetStatusText(QStringLiteral("存储成功"));
  EXPECT_EQ(f->StatusPaneText(0), QStringLiteral("存储成功"));
}

// ---------------------------------------------------------------- the bars' popup menu

QStringList MenuTexts(QMenu* pMenu) {
  QStringList texts;
  for (QAction* pAction : pMenu->actions()) texts << pAction->text();
  return texts;
}

TEST_F(ShellFrame, BarsPopupOpensOverTheBarsAndTheMdiBackgroundOnly) {
  Start();
  CMainFrame* f = Frame();
  auto rightClick = [f](QWidget* pWidget, QPoint pt) {
    f->m_menuBars->hide();
    QTest::mouseRelease(pWidget, Qt::RightButton, {}, pt);
    Flush();
    return f->m_menuBars->isVisible();
  };
  auto flowButton = f->m_wndFlowBar->widgetForAction(f->m_wndFlowBar->actions()[0]);
  EXPECT_TRUE(rightClick(f->m_wndStatusBar, QPoint(4, 4)));
  EXPECT_TRUE(rightClick(f->m_wndToolBar, QPoint(2, 2)));
  EXPECT_TRUE(rightClick(flowButton, QPoint(3, 3)));
  EXPECT_TRUE(rightClick(f->MdiArea()->viewport(), QPoint(10, 10)));
  EXPECT_TRUE(rightClick(f->m_wndWorkspaceBar, QPoint(3, 3)));
  EXPECT_FALSE(rightClick(f->WorkspaceTabs()->widget(0), QPoint(5, 5)));  // the tree's own

  EXPECT_EQ(MenuTexts(f->m_menuBars),
            (QStringList{QStringLiteral("状态栏"), QStringLiteral("工具栏"), QStringLiteral("编辑栏"),
                         QStringLiteral("任务栏"), QStringLiteral("工作空间")}));
  for (QAction* pAction : f->m_menuBars->actions()) EXPECT_TRUE(pAction->isChecked());

  // A release over a procedure window is the graph view's, even when it travels up to
  // the MDI area because the view let it go.
  CChildFrame* pChild = OpenWindow();
  QWidget* pViewport = pChild->GetGraphView()->viewport();
  EXPECT_FALSE(rightClick(pViewport, QPoint(20, 20)));
  const QPoint ptInView = pViewport->mapTo(f->MdiArea()->viewport(), QPoint(20, 20));
  EXPECT_FALSE(rightClick(f->MdiArea()->viewport(), ptInView));

  // Choosing 任务栏 toggles the flow bar.
  ASSERT_TRUE(rightClick(f->m_wndStatusBar, QPoint(4, 4)));
  f->m_menuBars->actions()[3]->trigger();
  Flush();
  EXPECT_FALSE(f->m_wndFlowBar->isVisible());
  EXPECT_TRUE(f->m_wndToolBar->isVisible());
}

// ---------------------------------------------------------------- node-tool drag

class NodeDrag : public ShellTest {
 protected:
  QWidget* FlowItem(int nIndex) {
    return Frame()->m_wndFlowBar->widgetForAction(Frame()->m_wndFlowBar->actions()[nIndex]);
  }
  // Press on a flow-bar item; release at ptScreen, delivered (as Qt does) to the
  // item that took the press.
  void Drag(int nIndex, QPoint ptScreen) {
    QWidget* pItem = FlowItem(nIndex);
    QTest::mousePress(pItem, Qt::LeftButton, {}, QPoint(4, 4));
    m_nDragDuring = Frame()->m_nDragButton;
    m_bCursorDuring = QApplication::overrideCursor() != nullptr;
    QTest::mouseRelease(pItem, Qt::LeftButton, {}, pItem->mapFromGlobal(ptScreen));
    Flush();
  }
  static QPoint CentreOf(QWidget* pWidget) { return pWidget->mapToGlobal(pWidget->rect().center()); }

  int m_nDragDuring = -1;
  bool m_bCursorDuring = false;
};

TEST_F(NodeDrag, DropOnTheActiveGraphViewHandsItTheItemIndexAndScreenPoint) {
  Start();
  CChildFrame* pChild = OpenWindow();
  QSignalSpy drops(Frame(), &CMainFrame::NodeToolDropped);
  const QPoint ptDrop = CentreOf(pChild->GetGraphView());

  Drag(4, ptDrop);  // the third tool, 直流, counted with the separators before it
  EXPECT_EQ(m_nDragDuring, 4);
  EXPECT_TRUE(m_bCursorDuring);
  ASSERT_EQ(drops.count(), 1);
  EXPECT_EQ(drops[0][0].value<CVTRViewGraph*>(), pChild->GetGraphView());
  EXPECT_EQ(drops[0][1].toInt(), 4);
  EXPECT_EQ(drops[0][2].toPoint(), ptDrop);
  EXPECT_EQ(Frame()->m_nDragButton, -1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Released over the workspace bar: nothing is made, the arrow is back.
  Drag(0, CentreOf(Frame()->m_wndWorkspaceBar));
  EXPECT_EQ(m_nDragDuring, 0);
  EXPECT_EQ(drops.count(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NodeDrag, ReachesOnlyTheActiveViewWhereNothingLiesOverIt) {
  Start();
  CChildFrame* pFirst = OpenWindow("A");
  CChildFrame* pSecond = OpenWindow("B");
  Frame()->OnCommand(vtr::cmd::kWindowCascade);
  Flush();
  QSignalSpy drops(Frame(), &CMainFrame::NodeToolDropped);
  // The first window active, the second raised over it without being activated.
  Frame()->MdiArea()->setActiveSubWindow(pFirst);
  pSecond->raise();
  Flush();
  ASSERT_EQ(Frame()->ActiveGraphView(), pFirst->GetGraphView());
  CVTRViewGraph* pView = pFirst->GetGraphView();
  const QPoint ptCovered = CentreOf(pSecond->GetGraphView());
  ASSERT_TRUE(QRect(pView->mapToGlobal(QPoint(0, 0)), pView->size()).contains(ptCovered));
  Drag(2, ptCovered);
  EXPECT_EQ(drops.count(), 0);

  const QPoint ptOpen = pView->mapToGlobal(QPoint(4, 4));  // left of and above the second
  Drag(2, ptOpen);
  ASSERT_EQ(drops.count(), 1);
  EXPECT_EQ(drops[0][0].value<CVTRViewGraph*>(), pView);
}

TEST_F(NodeDrag, TheActiveViewIsTheActiveWindowsTillItCloses) {
  Start();
  CChildFrame* pFirst = OpenWindow("A");
  CChildFrame* pSecond = OpenWindow("B");
  CChildFrame* pThird = OpenWindow("C");
  EXPECT_EQ(Frame()->ActiveGraphView(), pThird->GetGraphView());
  // The focus in the window's table leaves its graph the active view.
  pThird->OnViewTable();
  Flush();
  EXPECT_EQ(Frame()->ActiveGraphView(), pThird->GetGraphView());

  // Closing another window leaves it; closing it hands over to the window the area
  // activates then; with the last one closed there is none.
  pFirst->close();
  Flush();
  EXPECT_EQ(Frame()->ActiveGraphView(), pThird->GetGraphView());
  pThird->close();
  Flush();
  EXPECT_EQ(Frame()->MdiArea()->currentSubWindow(), pSecond);
  EXPECT_EQ(Frame()->ActiveGraphView(), pSecond->GetGraphView());
  pSecond->close();
  Flush();
  EXPECT_EQ(Frame()->ActiveGraphView(), nullptr);
}

TEST_F(NodeDrag, NoDragStartsWithoutAnActiveViewOrFlowBarOrWhilePrinting) {
  Start();
  QSignalSpy drops(Frame(), &CMainFrame::NodeToolDropped);

  Drag(4, CentreOf(Frame()->MdiArea()));  // no procedure window
  EXPECT_EQ(m_nDragDuring, -1);

  CChildFrame* pChild = OpenWindow();
  const QPoint ptDrop = CentreOf(pChild->GetGraphView());
  pChild->GetGraphView()->m_bPrinting = true;
  Drag(4, ptDrop);
  EXPECT_EQ(m_nDragDuring, -1);
  pChild->GetGraphView()->m_bPrinting = false;

  // The closed window's view is no longer the active one.
  pChild->close();
  Flush();
  EXPECT_EQ(Frame()->ActiveGraphView(), nullptr);
  Drag(4, CentreOf(Frame()->MdiArea()));
  EXPECT_EQ(m_nDragDuring, -1);

  pChild = OpenWindow();
  Frame()->m_wndFlowBar->hide();
  QTest::mousePress(Frame()->MdiArea()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(Frame()->m_nDragButton, -1);
  QTest::mouseRelease(Frame()->MdiArea()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(drops.count(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vtr::test
