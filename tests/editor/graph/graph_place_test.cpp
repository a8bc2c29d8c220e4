// Placing tasks and labels from the flow bar, connecting tasks under the connection rules,
// the route of a new flow, and the property dialogs the graph view opens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "editor/dialogs/proc_prop_dlg.h"
#include "editor/dialogs/sub_flow_prop_dlg.h"
#include "editor/dialogs/task_basic_page.h"
#include "editor/dialogs/task_property_sheet.h"
#include "editor/table/report_list.h"
#include "editor/table/view_form.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/graph/graph_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::LPoint;
using vtr::LRect;
using vtr::test::AnswerWith;
using vtr::test::Ctl;
using vtr::test::GraphWindow;
using vtr::test::Prompts;
using vtr::test::Task;

// End task ids are counted from this base, so an end task placed while CurTaskID is 10 gets kEnd +
// 10 and can't collide with the ordinary ids, which are the bare counter values.
constexpr std::int32_t kEnd = kFirstEndTaskID;

// Tool indexes come in pairs, 2k and 2k + 1 placing the same object, and 18 and -1 lie just
// outside the range. Each row opens its own window on an empty procedure, so the counts, the id
// counter (10) and the undo count start afresh.
TEST(GraphPlacing, EveryToolPlacesItsObjectWithItsKindCaptionAndId) {
  // Markers that share the nKind column with the real node kinds; the loop branches on them before
  // it compares any kind, because these rows make no task.
  enum { Label = -2, Nothing = -1 };
  struct Row {
    int nTool;
    int nKind;
    std::int32_t nForward;
    // Written as UTF-8 and passed through Cp before each comparison, since the record and the
    // nodes hold their text in the code page.
    const char* pszCaption;
  } rows[] = {
      {0, kNodeStart, ForwardNone, "主程序"},  {1, kNodeStart, ForwardNone, "主程序"},
      {2, kNodeEnd, ForwardNone, "结束"},      {3, kNodeEnd, ForwardNone, "结束"},
      {4, kNodeStraight, ForwardStraight, "任务"}, {5, kNodeStraight, ForwardStraight, "任务"},
      {6, kNodeBranch, ForwardBranch, "任务"}, {7, kNodeBranch, ForwardBranch, "任务"},
      {8, kNodeFork, ForwardFork, "并发"},     {9, kNodeFork, ForwardFork, "并发"},
      {10, kNodeJoin, ForwardJoin, "汇合"},    {11, kNodeJoin, ForwardJoin, "汇合"},
      {12, kNodeSubFlow, ForwardSubFlow, ""},  {13, kNodeSubFlow, ForwardSubFlow, ""},
      {14, kNodeAuxFlow, ForwardSupplement, ""}, {15, kNodeAuxFlow, ForwardSupplement, ""},
      {16, Label, 0, "标签"},                  {17, Label, 0, "标签"},
      {18, Nothing, 0, ""},                    {-1, Nothing, 0, ""},
  };
  // Drop turns this into a window pixel and then a screen point before the view gets it. A point
  // between two pixels would be rounded on the way, and the exact comparisons of positions below
  // would fail.
  const LPoint at{3000, -3000};  // a whole number of pixels at 96 dpi
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nTool);
    // The procedure carries the name that the start rows expect as caption: a start task shows its
    // procedure's name, not a fixed word.
    GraphWindow w(vtr::test::EmptyProcedure(Cp("主程序")));
    w.Drop(r.nTool, at);
    VTRProcedure* pRec = w.Record();
    // An index outside the tools must leave no object and also no undo step.
    if (r.nKind == Nothing) {
      EXPECT_EQ(w.Tasks() + w.m_pDoc->GetLabelList()->GetCount(), 0);
      EXPECT_EQ(w.Undos(), 0);
      continue;
    }
    EXPECT_EQ(w.Undos(), 1);
    // Comparing the whole list checks two things at once: the link was told exactly once, and it
    // was told "modified".
    EXPECT_EQ(w.m_link.m_arrModified, std::vector<bool>{true});
    if (r.nKind == Label) {
      ASSERT_EQ(w.m_pDoc->GetLabelList()->GetCount(), 1);
      ASSERT_EQ(pRec->GetLabelCount(), 1);
      EXPECT_EQ(w.Label(0)->m_ptPos, at);
      EXPECT_EQ(pRec->GetLabel(0)->GetString("Label"), Cp(r.pszCaption));
      EXPECT_EQ(pRec->GetLabel(0)->GetInt("ptAtX"), at.x);
      continue;
    }
    // The view's list and the record must grow together; position 0 in one stands for position 0
    // in the other.
    ASSERT_EQ(w.Tasks(), 1);
    ASSERT_EQ(pRec->GetTaskCount(), 1);
    const VTRTask* pTask = pRec->GetTask(0);
    EXPECT_EQ(w.Node(0)->m_nKind, r.nKind);
    EXPECT_EQ(w.Node(0)->m_ptPos, at);
    EXPECT_EQ(w.Node(0)->m_strText, Cp(r.pszCaption));
    EXPECT_EQ(pTask->GetInt("DIBID"), r.nKind);
    EXPECT_EQ(pTask->GetInt("ForwardType"), r.nForward);
    EXPECT_EQ(pTask->GetString("Name"), Cp(r.pszCaption));
    EXPECT_EQ(pTask->GetString("Desc"), Cp(r.pszCaption));
    EXPECT_EQ(pTask->GetString("ProcName"), Cp("主程序"));
    EXPECT_EQ(pTask->GetInt("ptAtX"), at.x);
    EXPECT_EQ(pTask->GetInt("ptAtY"), at.y);
    // The start task has the fixed id 1, an end task the base plus the counter, and the rest the
    // counter itself. With the counter at 10 that gives 1, kEnd + 10 and 10.
    const std::int32_t nID = r.nKind == kNodeStart ? 1 : r.nKind == kNodeEnd ? kEnd + 10 : 10;
    EXPECT_EQ(pTask->GetInt("TaskID"), nID);
    // The counter advances for a start task too, although its id doesn't come from it.
    EXPECT_EQ(pRec->GetInt("CurTaskID"), 11);
  }
}

// The first start drop moves the counter from 10 to 11. The next two are refused and change
// neither the counter nor the undo count, so the end tasks get kEnd + 11 and kEnd + 12, the
// counter ends at 13, and three steps stand for three tasks.
TEST(GraphPlacing, OneStartTaskAndEndTasksOfConsecutiveIds) {
  GraphWindow w(vtr::test::EmptyProcedure());
  w.Drop(0, {1500, -1500});
  w.Drop(1, {3000, -1500});  // the start tool's other index
  w.Drop(0, {4500, -1500});
  w.Drop(2, {1500, -4500});
  w.Drop(3, {3000, -4500});
  ASSERT_EQ(w.Tasks(), 3);
  EXPECT_EQ(w.Record()->GetTask(0)->GetInt("TaskID"), 1);
  EXPECT_EQ(w.Record()->GetTask(1)->GetInt("TaskID"), kEnd + 11);
  EXPECT_EQ(w.Record()->GetTask(2)->GetInt("TaskID"), kEnd + 12);
  EXPECT_EQ(w.Record()->GetInt("CurTaskID"), 13);
  EXPECT_EQ(w.Undos(), 3);
}

// ---- the route of a new flow ------------------------------------------------------------

TEST(GraphConnecting, DirectionCodes) {
  // The code is a base of 0 to 3 for the layout, with 12 added when the target lies left and
  // below: stacked is 3 and becomes 15, mostly horizontal is 1 and becomes 13. In these rows both
  // signs flip together, so they don't tell apart the share of each direction.
  struct Row {
    LPoint to;
    int nCode;
  } rows[] = {
      {{240, 5000}, 3},     // half the width across counts as stacked
      {{-240, -5000}, 15},  // stacked, below and left
      {{241, 240}, 0},      // side by side
      {{-241, -240}, 12},
      {{5000, 241}, 1},     // mostly horizontal
      {{241, 5000}, 2},     // mostly vertical
      {{-241, -241}, 13},   // a tie is horizontal
  };
  // Half of the 480 size gives the limit of 240. An offset of 240 across still counts as stacked;
  // at 241 across, 240 down is side by side, and past both limits the larger offset decides.
  for (const Row& r : rows)
    EXPECT_EQ(CVTRViewGraph::FlowDirectionCode({0, 0}, r.to, 480, 480), r.nCode) << r.to;
}

// A route has four points even when it is one straight line; its two ends are then doubled. A
// straight line runs through the middle of the stretch both pictures share: heights -3000 to -3480
// and -3100 to -3580 share -3100 to -3480, hence y = -3290. A bent route leaves the middle of one
// side and enters the middle of another: vertical first for type 3, horizontal first for type 4.
TEST(GraphConnecting, ANewFlowRunsBetweenTheFacingSides) {
  const LRect O{3000, -3000, 3480, -3480};
  // Takes the upper-left corner. The y axis points up, so the bottom is y - 480.
  auto At = [](std::int32_t x, std::int32_t y) { return LRect{x, y, x + 480, y - 480}; };
  struct Row {
    const char* what;
    LRect target;
    int nType;
    std::vector<LPoint> points;
  } rows[] = {
      {"side by side, right", At(5000, -3100), 1, {{3480, -3290}, {3480, -3290}, {5000, -3290}, {5000, -3290}}},
      {"side by side, left", At(1000, -3000), 1, {{3000, -3240}, {3000, -3240}, {1480, -3240}, {1480, -3240}}},
      {"stacked, below", At(3100, -6000), 2, {{3290, -3480}, {3290, -3480}, {3290, -6000}, {3290, -6000}}},
      {"stacked, above", At(3000, -1000), 2, {{3240, -3000}, {3240, -3000}, {3240, -1480}, {3240, -1480}}},
      {"across and up", At(6000, -2000), 3, {{3240, -3000}, {3240, -3000}, {3240, -2240}, {6000, -2240}}},
      {"across and down, left", At(500, -4000), 3, {{3240, -3480}, {3240, -3480}, {3240, -4240}, {980, -4240}}},
      {"down and across, left", At(2000, -7000), 4, {{3000, -3240}, {3000, -3240}, {2240, -3240}, {2240, -7000}}},
      {"up and across", At(4000, -500), 4, {{3480, -3240}, {3480, -3240}, {4240, -3240}, {4240, -980}}},
  };
  for (const Row& r : rows) {
    std::vector<LPoint> points;
    EXPECT_EQ(CVTRViewGraph::NewFlowRoute(O, r.target, points), r.nType) << r.what;
    EXPECT_EQ(points, r.points) << r.what;
  }
}

// ---- the connection rules, by the mouse -------------------------------------------------

// Tasks of every kind the rules name, by id: S start, E end, A B 直流, C 分流, X Y 辅流,
// U 子流, J 汇合, F 并发, Q 并流, on a grid that fits the window.
enum : std::int32_t { S = 1, A = 10, B, C, X, Y, U, J, F, Q, E = kEnd };
// The order of the task table is part of the contract: tests fetch nodes by position, with 0 S, 1
// E, 2 A, 3 B and 7 U. Add new kinds at the end. Each flow is a pair of task ids, from and to.
std::unique_ptr<VTRProcedure> RuleProcedure(const std::vector<std::pair<std::int32_t, std::int32_t>>& flows) {
  auto pRec = vtr::test::EmptyProcedure("R");
  // Above the highest ordinary id in the table, Q = 18, so a task added later can't repeat one.
  pRec->SetInt("CurTaskID", 20);
  pRec->SetInt("CurFlowID", 7);
  const std::pair<int, std::int32_t> tasks[] = {{kNodeStart, S},  {kNodeEnd, E},     {kNodeStraight, A},
                                                {kNodeStraight, B}, {kNodeBranch, C}, {kNodeAuxFlow, X},
                                                {kNodeAuxFlow, Y},  {kNodeSubFlow, U}, {kNodeJoin, J},
                                                {kNodeFork, F},     {kNodeParallel, Q}};
  int n = 0;
  for (auto [nKind, nID] : tasks) {
    // Four columns, 2400 apart: A is n = 2 and sits at (5550, -750), U is n = 7 at (7950, -3150).
    // The last row starts at y = -5550, which leaves points such as (11000, -8500) empty for the
    // tests that need a spot without a task.
    Task(*pRec, nKind, nID, {750 + (n % 4) * 2400, -750 - (n / 4) * 2400});
    ++n;
  }
  for (auto [nFrom, nTo] : flows) vtr::test::AddFlow(*pRec, nFrom, nTo);
  return pRec;
}

// Every row draws one line with the mouse over the flows it starts with. A refusal must be silent,
// so the prompt transcript stays empty whether the line is allowed or not.
TEST(GraphConnecting, TheRulesAllowOrRefuseEachConnectionSilently) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::int32_t, std::int32_t>> existing;
    std::int32_t nFrom, nTo;
    bool bAllowed;
  } rows[] = {
      {"a first exit", {}, A, B, true},
      {"from the end task", {}, E, A, false},
      {"into the start task", {}, A, S, false},
      {"onto itself", {}, A, A, false},
      {"twice the same way", {{A, B}}, A, B, false},
      {"the other way back", {{A, B}}, B, A, true},
      {"the start task's second exit", {{S, A}}, S, B, false},
      {"a 子流 task's second exit", {{U, A}}, U, B, false},
      {"a 辅流 task's second exit", {{X, A}}, X, B, false},
      {"a 汇合 task's second exit", {{J, A}}, J, B, false},
      {"a 直流 task's second exit", {{A, B}}, A, C, false},
      {"a 直流 task's second exit to a 辅流 task", {{A, B}}, A, X, true},
      {"a 直流 task's exit besides one to a 辅流 task", {{A, X}}, A, B, true},
      {"a 分流 task's second exit", {{C, A}}, C, B, true},
      {"a 并发 task's second exit", {{F, A}}, F, B, true},
      {"a 并流 task's second exit", {{Q, A}}, Q, B, true},
      {"a 辅流 task's second entry", {{A, X}}, B, X, false},
      {"an ordinary task's second entry", {{A, B}}, C, B, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GraphWindow w(RuleProcedure(r.existing));
    // Looks the id up in the record and returns the node at the same position, relying on both
    // lists having the same order.
    auto NodeOf = [&](std::int32_t nID) {
      for (int i = 0; i < w.Record()->GetTaskCount(); ++i)
        if (w.Record()->GetTask(i)->GetInt("TaskID") == nID) return w.Node(i);
      // The cast gives both return statements the same type, which the lambda's deduced return
      // type requires.
      return static_cast<vtr::CNodeGraph*>(nullptr);
    };
    const int nFlowsBefore = w.Flows();
    w.Connect(NodeOf(r.nFrom), NodeOf(r.nTo));
    EXPECT_TRUE(Prompts().Transcript().empty());
    EXPECT_FALSE(w.View()->m_bDrawingConnection);
    if (!r.bAllowed) {
      EXPECT_EQ(w.Flows(), nFlowsBefore);
      EXPECT_EQ(w.Undos(), 0) << "a line that makes nothing takes no snapshot";
      EXPECT_TRUE(w.m_link.m_arrModified.empty());
      continue;
    }
    ASSERT_EQ(w.Flows(), nFlowsBefore + 1);
    ASSERT_EQ(w.Record()->GetFlowCount(), nFlowsBefore + 1);
    EXPECT_EQ(w.Undos(), 1) << "one step per flow";
    // A new flow is appended, so the old count is its index in the view's list and in the record
    // alike.
    const vtr::CNodeConn* pConn = w.Conn(nFlowsBefore);
    EXPECT_EQ(pConn->m_pFrom, NodeOf(r.nFrom));
    EXPECT_EQ(pConn->m_pTo, NodeOf(r.nTo));
    EXPECT_TRUE(vtr::test::Attached(*pConn));
    const VTRFlow* pFlow = w.Record()->GetFlow(nFlowsBefore);
    EXPECT_EQ(pFlow->GetInt("PrevTaskID"), r.nFrom);
    EXPECT_EQ(pFlow->GetInt("NextTaskID"), r.nTo);
    EXPECT_EQ(pFlow->GetInt("FlowID"), 7);
    EXPECT_EQ(w.Record()->GetInt("CurFlowID"), 8);
    EXPECT_EQ(pFlow->GetString("ProcName"), "R");
    // A flow is auxiliary as soon as either end is the 辅流 task; this sets both its type and its
    // pen. X is the only such task the rows connect.
    const bool bAux = r.nFrom == X || r.nTo == X;
    EXPECT_EQ(pFlow->GetString("Type"), Cp(bAux ? "辅流" : "主流"));
    EXPECT_EQ(pFlow->GetInt("Pen"), bAux ? 1 : 0);
    EXPECT_EQ(pFlow->GetPointCount(), 4);
  }
}

// The line survives letting go of Ctrl, as the plain move shows, but a move with Shift drops it.
// The later release over B must then make nothing, although B would be a valid target.
TEST(GraphConnecting, TheLineFollowsThePointerAndAnotherKeyOrButtonAbandonsIt) {
  GraphWindow w(RuleProcedure({}));
  vtr::CNodeGraph* pA = w.Node(2);
  vtr::CNodeGraph* pB = w.Node(3);
  CVTRViewGraph* pView = w.View();
  // A press in the connect zone starts a line even with Ctrl held.
  w.input.Move(GraphWindow::Zone(pA));
  EXPECT_TRUE(pView->m_bConnectZone);
  EXPECT_EQ(pView->viewport()->cursor().shape(), Qt::BitmapCursor);
  w.input.Press(GraphWindow::Zone(pA), Qt::ControlModifier);
  EXPECT_TRUE(pView->m_bDrawingConnection);
  // A press in the connect zone begins a line and does not select the task.
  EXPECT_FALSE(pA->m_bSelected);
  w.input.Move(GraphWindow::Centre(pB));
  EXPECT_EQ(pView->m_ptRubberEnd, GraphWindow::Centre(pB));
  w.input.Move(GraphWindow::Centre(pB), Qt::ShiftModifier);
  EXPECT_FALSE(pView->m_bDrawingConnection);
  w.input.Release(GraphWindow::Centre(pB));
  EXPECT_EQ(w.Flows(), 0);
  EXPECT_EQ(w.Undos(), 0);
  EXPECT_EQ(pView->viewport()->cursor().shape(), Qt::ArrowCursor);
  // Ended over no task: nothing either.
  w.input.Move(GraphWindow::Zone(pA));
  w.input.Press(GraphWindow::Zone(pA));
  w.input.Release({11000, -8000});
  EXPECT_EQ(w.Flows(), 0);
  EXPECT_EQ(w.Undos(), 0);
}

// ---- the property dialogs ---------------------------------------------------------------

QPushButton* SheetButton(QWidget* pSheet, const char* pszName) { return Ctl<QPushButton>(pSheet, pszName); }

// The undo count tells the cases apart: OK gives a step even for unchanged data, Cancel none, and
// Cancel after Apply keeps the step that Apply made.
TEST(GraphDialogs, ATaskSheetMarksAndSnapshotsWhenItChangedData) {
  struct Row {
    const char* what;
    std::function<void(CTaskPropertySheet&)> script;
    int nSteps;
  } rows[] = {
      {"OK, even without a change", [](CTaskPropertySheet& s) { SheetButton(&s, CPropertySheet::kOkName)->click(); }, 1},
      {"Cancel", [](CTaskPropertySheet& s) { SheetButton(&s, CPropertySheet::kCancelName)->click(); }, 0},
      {"Apply, then Cancel",
       [](CTaskPropertySheet& s) {
         vtr::test::Type(Ctl<QLineEdit>(s.m_pBasicPage, CTaskBasicPage::kNameId), QStringLiteral("改名"));
         SheetButton(&s, CPropertySheet::kApplyName)->click();
         SheetButton(&s, CPropertySheet::kCancelName)->click();
       },
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GraphWindow w(RuleProcedure({}));
    vtr::CNodeGraph* pA = w.Node(2);
    // The answer is queued before the double-click that opens the sheet. Pending() being 0
    // afterwards proves the sheet really appeared and used it.
    AnswerWith<CTaskPropertySheet>(r.script);
    // Grip keeps clear of the connect zone, where the press would start a line instead.
    w.input.DoubleClick(GraphWindow::Grip(pA));
    EXPECT_EQ(Prompts().Pending(), 0u);
    // The first click of the pair ends a drag, which is a step of its own.
    EXPECT_EQ(w.Undos(), 1 + r.nSteps);
    EXPECT_EQ(w.m_link.m_arrModified.size(), std::size_t(1 + r.nSteps));
    EXPECT_TRUE(pA->m_bSelected);
  }
}

TEST(GraphDialogs, ADoubleClickOpensWhatLiesUnderThePointer) {
  auto pRec = RuleProcedure({});
  auto pProject = std::make_unique<VTRProject>();
  // The record holds a plain pointer to the project, which is declared before the window and
  // therefore outlives it.
  pRec->m_pParent = pProject.get();
  pRec->CollectSubProcedureNames();  // as a file read gives it
  GraphWindow w(std::move(pRec));
  // The end task opens nothing; an empty spot the procedure's properties.
  w.input.DoubleClick(GraphWindow::Grip(w.Node(1)));
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    vtr::test::Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QStringLiteral("新名"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  // Read after the double-click on the end task, so that any step from its clicks isn't counted
  // for the rename.
  const int nBefore = w.Undos();
  w.input.DoubleClick({11000, -8500});
  EXPECT_EQ(Prompts().Pending(), 0u);
  EXPECT_EQ(w.Record()->GetString("Name"), Cp("新名"));
  EXPECT_EQ(w.m_link.m_arrRenamed, std::vector<std::string>{Cp("新名")});
  // The rename reaches the pictures as well as the record: the start and the end node both take
  // the new name.
  EXPECT_EQ(w.Node(0)->m_strText, Cp("新名"));
  EXPECT_EQ(w.Node(1)->m_strText, Cp("新名"));
  EXPECT_EQ(w.Undos(), nBefore + 1) << "a renamed procedure is saved with the file";
  EXPECT_TRUE(w.m_link.m_arrSubMarks.empty()) << "no call changed";

  // A 子流 task names the procedure it calls; the tree's marks follow.
  AnswerWith<CSubFlowPropDlg>([](CSubFlowPropDlg& d) {
    Ctl<QComboBox>(&d, CSubFlowPropDlg::kNameId)->setEditText(QStringLiteral("子程序"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  // Node 7 is U. The name typed into the dialog ends up as both its Name and its ProcName.
  w.input.DoubleClick(GraphWindow::Grip(w.Node(7)));
  const VTRTask* pSub = w.Record()->GetTask(7);
  EXPECT_EQ(pSub->GetString("Name"), Cp("子程序"));
  EXPECT_EQ(pSub->GetString("ProcName"), Cp("子程序"));
  EXPECT_EQ(w.Node(7)->m_strText, Cp("子程序"));
  EXPECT_EQ(w.m_link.m_arrSubMarks, std::vector<VTRProject*>{w.Record()->m_pParent});
  EXPECT_EQ(w.Record()->m_subProcNames.GetSize(), 3);  // X, Y and U call procedures
  w.Record()->m_pParent = nullptr;
}

// The window title follows the name in both modes, but only a project's procedure reports renames
// to the link, and it does so for undo and redo too.
TEST(GraphDialogs, ARenameInThePropertiesAndItsUndoAndRedoRetitleTheWindowAndAProjectsTreeItem) {
  for (bool bStandAlone : {false, true}) {
    SCOPED_TRACE(bStandAlone ? "stand-alone" : "of a project");
    GraphWindow w(RuleProcedure({}), bStandAlone);
    w.m_pFrame->setWindowTitle(QStringLiteral("R"));
    AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
      vtr::test::Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QStringLiteral("新名"));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
    w.input.DoubleClick({11000, -8500});
    EXPECT_EQ(w.m_pFrame->windowTitle(), QStringLiteral("新名"));
    const struct {
      int nCommand;
      const char* pszName;
    } steps[] = {{vtr::cmd::kEditUndo, "R"}, {vtr::cmd::kEditRedo, "新名"}};
    for (const auto& step : steps) {
      w.View()->OnCmdMsg(step.nCommand, nullptr);
      // The title is Unicode and the node text is in the code page, so the same UTF-8 literal is
      // converted in two ways.
      EXPECT_EQ(w.m_pFrame->windowTitle(), QString::fromUtf8(step.pszName));
      EXPECT_EQ(w.Node(0)->m_strText, Cp(step.pszName));
    }
    const std::vector<std::string> renamed{Cp("新名"), "R", Cp("新名")};
    EXPECT_EQ(w.m_link.m_arrRenamed, bStandAlone ? std::vector<std::string>{} : renamed);
  }
}

TEST(GraphDialogs, TheTableViewsRowsOpenTheGraphViewsDialogs) {
  GraphWindow w(RuleProcedure({{A, B}}));
  CVTRViewForm* pForm = w.m_pFrame->GetFormView();
  pForm->m_listTasks->selectRow(2);
  AnswerWith<CTaskPropertySheet>([](CTaskPropertySheet& s) { SheetButton(&s, CPropertySheet::kOkName)->click(); });
  pForm->OpenSelectedTaskProperties();
  EXPECT_EQ(Prompts().Pending(), 0u);
  // One step here, against two for OK after a double-click in the graph: opening from the table
  // involves no click that ends a drag.
  EXPECT_EQ(w.Undos(), 1);
}

}  // namespace
