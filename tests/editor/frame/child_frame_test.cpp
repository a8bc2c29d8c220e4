// The procedure window: maximised with the graph filling it, the two view modes, command
// routing to the focused view, and what closing the window does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QTest>

#include "editor/table/view_form.h"
#include "resources/command_ids.h"
#include "tests/editor/support/procedure_window.h"
#include "tests/model/objects/object_fixtures.h"

namespace {

using vtr::test::FakeMainFrameLink;
using vtr::test::FlushDeletes;
using vtr::test::ProcedureWindow;
using vtr::test::ThreeTaskProcedure;

int Available(QSplitter* pSplitter) { return pSplitter->contentsRect().height() - pSplitter->handleWidth(); }

TEST(ChildFrame, ANewWindowIsMaximisedWithTheGraphFillingIt) {
  ProcedureWindow w(ThreeTaskProcedure());
  ASSERT_TRUE(w.m_pFrame->isMaximized());
  QSplitter* pSplitter = w.m_pFrame->GetSplitter();
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{Available(pSplitter), 0}));
  EXPECT_EQ(w.View()->height(), Available(pSplitter));
  EXPECT_EQ(w.m_pFrame->GetFormView()->height(), 0);
  // The graph keeps the whole window when the window grows.
  w.m_area.resize(900, 800);
  QApplication::processEvents();
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{Available(pSplitter), 0}));
  // A new view starts on the default canvas.
  EXPECT_EQ(w.View()->m_totalLog, (vtr::LSize{30000, 40000}));
  EXPECT_EQ(w.View()->m_nPrintZoom, 100);
  // The flow menu's line-style marks are ready.
  for (std::size_t i = 0; i < CVTRViewGraph::kLineStyleBitmaps.size(); ++i)
    EXPECT_EQ(w.View()->LineStyleBitmap(static_cast<int>(i)).size(), QSize(16, 16)) << i;
}

TEST(ChildFrame, ViewModesSplitTheWindowAndMoveTheFocus) {
  struct Row {
    int nAreaHeight;
  } rows[] = {{700}, {1300}};
  for (const Row& r : rows) {
    ProcedureWindow w(ThreeTaskProcedure(), false, QSize(800, r.nAreaHeight));
    QSplitter* pSplitter = w.m_pFrame->GetSplitter();
    const int nAvail = Available(pSplitter);

    ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kViewTable, nullptr));
    QApplication::processEvents();
    EXPECT_EQ(pSplitter->sizes(), (QList<int>{0, nAvail}));
    EXPECT_TRUE(w.m_pFrame->GetFormView()->hasFocus());

    ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kViewGraph, nullptr));
    QApplication::processEvents();
    const int nGraph = std::min(nAvail, CChildFrame::kModeRowHeight);
    EXPECT_EQ(pSplitter->sizes(), (QList<int>{nGraph, nAvail - nGraph})) << r.nAreaHeight;
    EXPECT_TRUE(w.View()->hasFocus());
  }
}

// The keys a user presses, delivered to whatever has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* pFocus = QApplication::focusWidget();
  ASSERT_NE(pFocus, nullptr);
  QTest::keyClick(pFocus, key, modifiers);
  QApplication::processEvents();
}

bool Enabled(CChildFrame* pFrame, int nID) {
  CCmdUI ui(nID);
  return pFrame->OnCmdMsg(nID, &ui) && ui.m_bEnabled;
}

TEST(ChildFrame, TheSplitBarMovesByKeyboardUntilEnterKeepsOrEscapeRestoresIt) {
  ProcedureWindow w(ThreeTaskProcedure(), false, QSize(800, 600));
  QSplitter* pSplitter = w.m_pFrame->GetSplitter();
  const int nAvail = Available(pSplitter);
  w.View()->setFocus();
  ASSERT_TRUE(Enabled(w.m_pFrame, vtr::cmd::kWindowSplit));

  // Up moves the bar 16 pixels, Down back, Ctrl a pixel at a time; the window follows.
  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kWindowSplit, nullptr));
  EXPECT_FALSE(Enabled(w.m_pFrame, vtr::cmd::kWindowSplit));  // once at a time
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Up);
  Press(Qt::Key_Down);
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{nAvail - 49, 49}));
  Press(Qt::Key_Return);
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{nAvail - 49, 49}));
  EXPECT_TRUE(w.View()->hasFocus());  // back where it was
  EXPECT_TRUE(Enabled(w.m_pFrame, vtr::cmd::kWindowSplit));
  // Kept: a larger window gives the graph the room, as a dragged bar does.
  w.m_area.resize(800, 700);
  QApplication::processEvents();
  EXPECT_EQ(pSplitter->sizes()[0], nAvail - 49);

  // Escape puts the bar back; the bar stops at the window's edges.
  const QList<int> before = pSplitter->sizes();
  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kWindowSplit, nullptr));
  for (int i = 0; i < 100; ++i) Press(Qt::Key_Up);
  EXPECT_EQ(pSplitter->sizes()[0], 0);
  Press(Qt::Key_Escape);
  EXPECT_EQ(pSplitter->sizes(), before);
  // Leaving the bar for another window ends the move as Escape does.
  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kWindowSplit, nullptr));
  Press(Qt::Key_Down);
  w.View()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(pSplitter->sizes(), before);
  EXPECT_TRUE(Enabled(w.m_pFrame, vtr::cmd::kWindowSplit));
}

TEST(ChildFrame, NextAndPreviousPaneMoveTheFocusBetweenGraphAndTable) {
  ProcedureWindow w(ThreeTaskProcedure(), false, QSize(800, 600));
  CVTRViewForm* pForm = w.m_pFrame->GetFormView();
  auto inForm = [pForm] { return pForm->isAncestorOf(QApplication::focusWidget()); };
  w.View()->setFocus();
  EXPECT_TRUE(Enabled(w.m_pFrame, vtr::cmd::kNextPane));
  EXPECT_TRUE(Enabled(w.m_pFrame, vtr::cmd::kPrevPane));
  // The table is collapsed in a new window: there is no pane to go to.
  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kNextPane, nullptr));
  EXPECT_TRUE(w.View()->hasFocus());

  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kWindowSplit, nullptr));
  for (int i = 0; i < 10; ++i) Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  const struct {
    int nID;
    bool bTable;
  } steps[] = {{vtr::cmd::kNextPane, true},
               {vtr::cmd::kNextPane, false},
               {vtr::cmd::kPrevPane, true},
               {vtr::cmd::kPrevPane, false}};
  for (const auto& step : steps) {
    ASSERT_TRUE(w.m_pFrame->OnCmdMsg(step.nID, nullptr));
    QApplication::processEvents();
    EXPECT_EQ(inForm(), step.bTable) << step.nID;
    EXPECT_EQ(w.View()->hasFocus(), !step.bTable) << step.nID;
    // The window's commands go to the pane that has the focus.
    EXPECT_EQ(w.m_pFrame->GetActiveView() == pForm, step.bTable);
  }
  // Table mode collapses the graph: the next pane from the table is none.
  w.m_pFrame->OnViewTable();
  ASSERT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kPrevPane, nullptr));
  EXPECT_TRUE(inForm());
}

TEST(ChildFrame, CommandsGoToTheFocusedViewFirst) {
  ProcedureWindow w(ThreeTaskProcedure());
  const int nZoom50 = vtr::cmd::kPrintZoom100 + 5;
  CCmdUI ui(nZoom50);
  EXPECT_TRUE(w.m_pFrame->OnCmdMsg(nZoom50, &ui));
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_TRUE(w.m_pFrame->OnCmdMsg(nZoom50, nullptr));
  EXPECT_EQ(w.View()->m_nPrintZoom, 50);
  CCmdUI mode(vtr::cmd::kViewTable);
  EXPECT_TRUE(w.m_pFrame->OnCmdMsg(vtr::cmd::kViewTable, &mode));
  EXPECT_TRUE(mode.m_bEnabled);

  // In table mode the table view is asked; it knows no print zoom, so neither does the window.
  w.m_pFrame->OnViewTable();
  CCmdUI zoom(vtr::cmd::kPrintZoom100);
  EXPECT_FALSE(w.m_pFrame->OnCmdMsg(vtr::cmd::kPrintZoom100, &zoom));
  EXPECT_FALSE(w.m_pFrame->OnCmdMsg(12345, nullptr));
}

TEST(ChildFrame, ClosingAProjectProcedureLeavesItClosedInTheModel) {
  ProcedureWindow w(ThreeTaskProcedure());
  CVTRProcedure* pProc = w.m_pProc.get();
  EXPECT_TRUE(w.m_pFrame->close());
  EXPECT_TRUE(pProc->m_bClosed);
  EXPECT_EQ(pProc->m_graphList.GetCount(), 3);
  EXPECT_EQ(w.m_pDoc->GetProcedure(), nullptr);
  EXPECT_TRUE(w.m_link.m_arrClosed.empty());
  FlushDeletes();
  EXPECT_TRUE(w.m_pFrame.isNull());
}

TEST(ChildFrame, AStandAloneProcedureGoesBackToTheMainFrameWhichMayKeepItOpen) {
  ProcedureWindow w(ThreeTaskProcedure(), true);
  w.m_link.m_bKeepClosing = false;  // its save was cancelled
  EXPECT_FALSE(w.m_pFrame->close());
  ASSERT_EQ(w.m_link.m_arrClosed.size(), 1u);
  EXPECT_EQ(w.m_link.m_arrClosed[0], w.m_pDoc);
  EXPECT_EQ(w.m_pDoc->GetProcedure(), w.m_pProc.get());
  EXPECT_FALSE(w.m_pProc->m_bClosed);
  EXPECT_TRUE(w.m_pFrame->isVisible());

  w.m_link.m_bKeepClosing = true;
  EXPECT_TRUE(w.m_pFrame->close());
  EXPECT_EQ(w.m_link.m_arrClosed.size(), 2u);
  // The main frame has deleted the procedure: the document lets go without touching it.
  EXPECT_EQ(w.m_pDoc->GetProcedure(), nullptr);
  EXPECT_EQ(w.m_pDoc->m_pProcClosed, nullptr);
  EXPECT_FALSE(w.m_pProc->m_bClosed);
}

}  // namespace
