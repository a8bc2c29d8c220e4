// The graph view's context menus and their edits: converting tasks, flow types and line
// styles, the alignments, deleting, the Delete key and the Properties command.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "editor/dialogs/font_color_dlg.h"
#include "editor/dialogs/label_dlg.h"
#include "editor/dialogs/split_dlg.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/graph/graph_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

using namespace vtr::cmd;
using vtr::Cp;
using vtr::LPoint;
using vtr::test::Attached;
using vtr::test::GraphWindow;
using vtr::test::Prompts;
using vtr::test::Task;
using Lines = std::vector<std::string>;

// A menu as lines: "id caption", "-" for a separator, "> title" then its items indented;
// " [x]" when checked, " (grey)" when disabled.
void DumpInto(const QMenu* pMenu, const std::string& strIndent, Lines& out) {
  // Submenus are walked by recursion, two more spaces of indent per level. Separators are tested
  // first because they are actions too. A submenu's own line carries only its title, so a checked
  // or greyed submenu title would not show in the dump.
  for (const QAction* pAction : pMenu->actions()) {
    if (pAction->isSeparator()) {
      out.push_back(strIndent + "-");
    } else if (pAction->menu()) {
      out.push_back(strIndent + "> " + pAction->text().toStdString());
      DumpInto(pAction->menu(), strIndent + "  ", out);
    } else {
      // The object name is the command id in decimal, the same key GraphWindow::MenuItem looks up,
      // so a dump pins ids as well as captions and their order.
      out.push_back(strIndent + pAction->objectName().toStdString() + " " + pAction->text().toStdString() +
                    (pAction->isChecked() ? " [x]" : "") + (pAction->isEnabled() ? "" : " (grey)"));
    }
  }
}
Lines Dump(const QMenu* pMenu) {
  Lines out;
  DumpInto(pMenu, "", out);
  return out;
}

// The clipboard is shared by the whole process and decides whether the task paste items are
// enabled, so a test that compares menus has to empty it first.
void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

// A start, a 直流 (10), a 分流 (11), a 并发 (12) and an end task in a row; flows start -> 10
// -> 11; a label below.
std::unique_ptr<VTRProcedure> MenuProcedure() {
  // The tests address these objects by insertion order: Node(0) is the start task, Node(1) task
  // 10, Node(2) task 11, Node(3) task 12 and Node(4) the end task; Conn(0) is start -> 10 and
  // Conn(1) is 10 -> 11. Adding or reordering anything here shifts those indices. Task 12 has no
  // flows, so it has no exits to stand in the way of a conversion.
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStart, 1, {750, -1500});
  Task(*pRec, kNodeStraight, 10, {2250, -1500});
  Task(*pRec, kNodeBranch, 11, {3750, -1500});
  Task(*pRec, kNodeFork, 12, {5250, -1500});
  Task(*pRec, kNodeEnd, kFirstEndTaskID, {6750, -1500});
  // This flow is left without a "Type", which the flow type test relies on to see neither type
  // checked. Logical y grows upwards: -1740 lies 240 units below the tasks' position at -1500.
  // LineType 1 is the style the flow menu shows checked as 左角线.
  vtr::test::AddFlow(*pRec, 1, 10, {{1230, -1740}, {1230, -1740}, {2250, -1740}, {2250, -1740}})->SetInt("LineType", 1);
  VTRFlow* pFlow = vtr::test::AddFlow(*pRec, 10, 11, {{2730, -1740}, {2730, -1740}, {3750, -1740}, {3750, -1740}});
  pFlow->SetInt("LineType", 1);
  pFlow->SetString("Type", Cp("主流"));
  // Text stored in a record goes through Cp, whereas menu text is dumped by toStdString as UTF-8
  // and compared with plain literals.
  vtr::test::AddLabel(*pRec, Cp("说明"), {3000, -4500});
  return pRec;
}

TEST(GraphMenus, EachObjectHasItsMenuWithItsChecksAndGreyedItems) {
  ClearClipboard();
  GraphWindow w(MenuProcedure());
  const Lines conversions = {"> 类型转换", "  1440 直流", "  1444 分流", "  1441 并发", "  1445 汇合",
                             "  1443 辅流", "  1442 子流"};
  auto Menu = [&](Lines checkedIn, std::initializer_list<const char*> rest) {
    Lines out = checkedIn;
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  auto Checked = [&](int nLine) {
    Lines out = conversions;
    out[nLine] += " [x]";
    return out;
  };
  // The points are worked out once, before the first menu opens, so the rows hold only as long as
  // opening a menu moves no object.
  struct Row {
    const char* what;
    LPoint at;
    Lines menu;
  } rows[] = {
      {"a 直流 task", GraphWindow::Grip(w.Node(1)),
       Menu(Checked(1), {"-", "1502 拷贝       (Ctrl+C)", "1503 剪切       (Ctrl+X)", "1504 粘贴       (Ctrl+V) (grey)",
                         "1501 删除", "-", "1520 向此水平对齐", "1521 向此垂直对齐", "-", "1500 任务属性"})},
      {"the start task", GraphWindow::Grip(w.Node(0)),
       {"1501 删除", "-", "1520 向此水平对齐", "1521 向此垂直对齐", "-", "1500 任务属性"}},
      {"the end task", GraphWindow::Grip(w.Node(4)),
       {"1501 删除", "-", "1520 向此水平对齐", "1521 向此垂直对齐", "-", "1500 任务属性 (grey)"}},
      {"a 并发 task", GraphWindow::Grip(w.Node(3)),
       Menu(Checked(3), {"-", "1502 拷贝       (Ctrl+C)", "1503 剪切       (Ctrl+X)", "1504 粘贴       (Ctrl+V) (grey)",
                         "1501 删除", "-", "1520 向此水平对齐", "1521 向此垂直对齐", "-", "1500 任务属性 (grey)"})},
      {"a label", w.Label(0)->GetTextAnchor() + LPoint{0, -60},
       {"1540 编辑         ", "1541 字体         ", "1542 删除    (Del)"}},
      {"an empty spot", {9000, -7000},
       {"1502 拷贝       (Ctrl+C) (grey)", "1503 剪切       (Ctrl+X) (grey)", "1504 粘贴       (Ctrl+V) (grey)",
        "1501 删除 (grey)", "-", "1550 导出主作业程序", "1551 主作业程序属性"}},
  };
  for (const Row& r : rows) {
    // A selection left over from one row would change a later one: with a task selected, the empty
    // spot's copy, cut and delete items are no longer grey.
    w.View()->DeselectAll();
    w.input.RightClick(r.at);
    EXPECT_EQ(Dump(w.View()->m_menuPopup), r.menu) << r.what;
  }
  // The window's menu hook records a position instead of showing the menu, so this counts one menu
  // per right click. The position is a global one, hence the mapping below.
  ASSERT_EQ(w.m_arrMenuAt.size(), std::size(rows));
  EXPECT_EQ(w.m_arrMenuAt.back(), w.View()->viewport()->mapToGlobal(w.input.Device({9000, -7000})));

  // A flow selected anywhere gives the flow menu, wherever the pointer is; its type and
  // line style are checked.
  w.View()->DeselectAll();
  // The record lays flow 1 along y = -1740 from x = 2730 to 3750. The click is 100 units below
  // that line and must still pick the flow.
  w.input.Click({3200, -1840});
  ASSERT_TRUE(w.Conn(1)->m_bSelected);
  w.input.RightClick({9000, -7000});
  // Paste is expected enabled here although the clipboard is empty, unlike the paste item of the
  // task and empty spot menus.
  EXPECT_EQ(Dump(w.View()->m_menuPopup),
            (Lines{"> 流类型转换", "  1560 主流 [x]", "  1561 辅流", "-", "1511 删除       (Del)", "-",
                   "1516 拷贝       (Ctrl+C)", "1517 剪切       (Ctrl+X)", "1518 粘贴       (Ctrl+V)", "-",
                   "1514 横折线", "1515 竖折线", "1512 左角线 [x]", "1513 右角线", "-", "1531 单折线", "-",
                   "1510 流程属性"}));
  // The dump holds no icons, so the line style's icon is checked on its own.
  EXPECT_FALSE(w.MenuItem(kCtxLeftCorner)->icon().isNull());

  // With a task on the clipboard, the paste items are there; with a task selected, the
  // empty spot's copy, cut and delete.
  vtr::test::SetClipboard(CVTRViewGraph::kFmtTask, "x");
  // The bytes "x" are enough because the test only opens the menu and never pastes: what counts
  // here is that the format is present.
  w.View()->DeselectAll();
  w.Node(1)->m_bSelected = true;
  w.input.RightClick({9000, -7000});
  for (int nID : {kCtxTaskCopy, kCtxTaskCut, kCtxTaskPaste, kCtxTaskDelete}) EXPECT_TRUE(w.MenuItem(nID)->isEnabled());
  ClearClipboard();
}

// The task's control mode picks the variant of the new kind: 直流 with CommentMode gives the review
// kind, with CycleMode the countersign kind. The sub-flow row sets CommentMode too and still
// expects the plain sub-flow kind.
TEST(GraphMenus, ConversionsGiveTheKindOfTheTypeAndItsControl) {
  struct Row {
    int nID;
    const char* pszMode;  // a control mode set on the task, or null
    int nKind;
    std::int32_t nForward;
  } rows[] = {
      {kCtxToStraight, nullptr, kNodeStraight, ForwardStraight},
      {kCtxToStraight, "CommentMode", kNodeStraightReview, ForwardStraight},
      {kCtxToStraight, "CycleMode", kNodeStraightCountersign, ForwardStraight},
      {kCtxToBranch, nullptr, kNodeBranch, ForwardBranch},
      {kCtxToBranch, "CommentMode", kNodeBranchReview, ForwardBranch},
      {kCtxToBranch, "CycleMode", kNodeBranchCountersign, ForwardBranch},
      {kCtxToFork, nullptr, kNodeFork, ForwardFork},
      {kCtxToJoin, nullptr, kNodeJoin, ForwardJoin},
      {kCtxToAuxFlow, nullptr, kNodeAuxFlow, ForwardSupplement},
      {kCtxToSubFlow, "CommentMode", kNodeSubFlow, ForwardSubFlow},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nID);
    // A fresh window per row keeps the counts absolute: one undo step and one modified report,
    // whatever the earlier rows did.
    GraphWindow w(MenuProcedure());
    VTRTask* pRecord = w.Record()->GetTask(3);  // the 并发 task, no exits
    // The mode is written straight into the record, so it adds no undo step to the one expected
    // from the conversion.
    if (r.pszMode) pRecord->SetInt(r.pszMode, 1);
    w.input.RightClick(GraphWindow::Grip(w.Node(3)));
    w.MenuItem(r.nID)->trigger();
    EXPECT_EQ(w.Node(3)->m_nKind, r.nKind);
    // The record is read without a SyncToModel call, so the conversion itself must have written
    // both the type and the picture's kind.
    EXPECT_EQ(pRecord->GetInt("ForwardType"), r.nForward);
    EXPECT_EQ(pRecord->GetInt("DIBID"), r.nKind) << "in the snapshot";
    EXPECT_EQ(w.Undos(), 1);
    EXPECT_EQ(w.m_link.m_arrModified, std::vector<bool>{true});
  }

  // A 分流 task with two exits cannot become a 直流 task; one with one exit can.
  GraphWindow w(MenuProcedure());
  w.Connect(w.Node(2), w.Node(3));
  w.Connect(w.Node(2), w.Node(4));
  // Drawing the two connections takes undo steps of its own, so the count to compare with is read
  // after them.
  const int nBefore = w.Undos();
  // The answer has to be queued before the command runs, because the message comes up inside
  // trigger().
  Prompts().AnswerMessage(vtr::Answer::Ok);
  w.input.RightClick(GraphWindow::Grip(w.Node(2)));
  w.MenuItem(kCtxToStraight)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), Lines{"直流只允许一个出口！"});
  EXPECT_EQ(w.Node(2)->m_nKind, kNodeBranch);
  EXPECT_EQ(w.Undos(), nBefore);
  // Task 10 is already a 直流 task and has one exit, to task 11. Choosing its own kind again is
  // still expected to take an undo step.
  w.input.RightClick(GraphWindow::Grip(w.Node(1)));
  w.MenuItem(kCtxToStraight)->trigger();
  EXPECT_EQ(w.Undos(), nBefore + 1);
}

TEST(GraphMenus, FlowTypeAndLineStyleChangeTheFlowAndAreSaved) {
  GraphWindow w(MenuProcedure());
  vtr::CNodeConn* pConn = w.Conn(0);  // its "Type" is empty
  // The selected flow brings up the flow menu even though the right clicks land on an empty spot.
  pConn->m_bSelected = true;
  w.input.RightClick({9000, -7000});
  EXPECT_FALSE(w.MenuItem(kCtxMainFlow)->isChecked() || w.MenuItem(kCtxAuxFlow)->isChecked());
  w.MenuItem(kCtxAuxFlow)->trigger();
  const VTRFlow* pFlow = w.Record()->GetFlow(0);
  EXPECT_EQ(pFlow->GetString("Type"), Cp("辅流"));
  // The pen follows from the type: 辅流 gives a broken line, 主流 a solid one. It has to change in the
  // record and in the drawn connection alike.
  EXPECT_EQ(pFlow->GetInt("Pen"), PenBroken);
  EXPECT_EQ(pConn->m_nPen, PenBroken);
  EXPECT_EQ(w.Undos(), 1);
  // The menu is opened again before the next command so that its checks reflect the type just set.
  w.input.RightClick({9000, -7000});
  EXPECT_TRUE(w.MenuItem(kCtxAuxFlow)->isChecked());
  w.MenuItem(kCtxMainFlow)->trigger();
  EXPECT_EQ(pFlow->GetInt("Pen"), PenSolid);

  w.input.RightClick({9000, -7000});
  w.MenuItem(kCtxSingleFold)->trigger();
  EXPECT_EQ(pConn->m_nRouteType, vtr::RouteCentreBend);
  EXPECT_EQ(pFlow->GetInt("LineType"), vtr::RouteCentreBend);
  // For a centre route, Attached checks only that the ends lie on their tasks; slanting segments
  // are allowed.
  EXPECT_TRUE(Attached(*pConn));
  EXPECT_EQ(w.Undos(), 3);
  // The two type changes report true and the line style reports false, in the order the commands
  // ran.
  EXPECT_EQ(w.m_link.m_arrModified, (std::vector<bool>{true, true, false}));
}

TEST(GraphMenus, ALabelsTextAndFontAreEditsOfTheFile) {
  using vtr::test::AnswerWith;
  using vtr::test::Ctl;
  GraphWindow w(MenuProcedure());
  vtr::CNodeLabel* pLabel = w.Label(0);
  // The point lies 60 units below the text's anchor, where a click has to hit the label.
  const LPoint text = pLabel->GetTextAnchor() + LPoint{0, -60};
  const auto BiggerFont = [](CFontColorDlg& d) {
    Ctl<QSpinBox>(&d, CFontColorDlg::kSizeId)->setValue(14);
    Ctl<QPushButton>(&d, "IDOK")->click();
  };
  // A new text, with OK.
  AnswerWith<CLabelDlg>([](CLabelDlg& d) {
    vtr::test::Type(Ctl<QLineEdit>(&d, CLabelDlg::kTextId), QStringLiteral("注意"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  w.input.DoubleClick(text);
  EXPECT_EQ(pLabel->m_strText, Cp("注意"));
  EXPECT_EQ(w.Undos(), 2);  // the click's drag, then the text
  // The font changed from the dialog, which is then cancelled: the font stays changed.
  AnswerWith<CLabelDlg>([](CLabelDlg& d) {
    Ctl<QPushButton>(&d, CLabelDlg::kFontId)->click();
    Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
  });
  AnswerWith<CFontColorDlg>(BiggerFont);
  const std::int32_t nHeight = pLabel->m_lf.lfHeight;
  w.input.RightClick(text);
  w.MenuItem(kCtxLabelEdit)->trigger();
  EXPECT_NE(pLabel->m_lf.lfHeight, nHeight);
  EXPECT_EQ(w.Undos(), 3);
  // The menu's font item; a cancelled font dialog changes nothing.
  AnswerWith<CFontColorDlg>([](CFontColorDlg& d) { d.reject(); });
  w.input.RightClick(text);
  w.MenuItem(kCtxLabelFont)->trigger();
  EXPECT_EQ(w.Undos(), 3);
  AnswerWith<CFontColorDlg>([](CFontColorDlg& d) {
    Ctl<QComboBox>(&d, CFontColorDlg::kColorId)->setCurrentIndex(3);
    Ctl<QPushButton>(&d, "IDOK")->click();
  });
  w.input.RightClick(text);
  w.MenuItem(kCtxLabelFont)->trigger();
  EXPECT_EQ(w.Undos(), 4);
  // Nothing left in the queue shows that the expected dialogs really opened; an answer that was
  // never used would still be counted here.
  EXPECT_EQ(Prompts().Pending(), 0u);
  EXPECT_EQ(w.m_link.m_arrModified.back(), false);
  // The edited text and colour are compared with the record only after this call brings the record
  // up to date with the drawn label.
  w.m_pProc->SyncToModel();
  EXPECT_EQ(w.Record()->GetLabel(0)->GetString("Label"), Cp("注意"));
  EXPECT_EQ(w.Record()->GetLabel(0)->GetInt("TextColor"), static_cast<std::int32_t>(pLabel->m_crText));
}

// ---- alignment --------------------------------------------------------------------------

TEST(GraphMenus, AlignmentMovesEachOtherSelectedTaskInViewAsAStepOfItsOwn) {
  for (bool bHorizontal : {true, false}) {
    SCOPED_TRACE(bHorizontal ? "horizontally" : "vertically");
    auto pRec = vtr::test::EmptyProcedure();
    Task(*pRec, kNodeBranch, 10, {3000, -1500});  // the reference
    Task(*pRec, kNodeBranch, 11, {6000, -4500});
    Task(*pRec, kNodeBranch, 12, {1500, -6750});
    // Outside the window: aligned, it would still be there, so it stays.
    Task(*pRec, kNodeBranch, 13, bHorizontal ? LPoint{14000, -3000} : LPoint{7500, -10500});
    // Not selected, in line with task 11: their straight flow bends as 11 moves away.
    Task(*pRec, kNodeBranch, 14, bHorizontal ? LPoint{9000, -4500} : LPoint{6000, -7500});
    GraphWindow w(std::move(pRec));
    // Tasks 10, 11 and 12 form a ring of three flows between selected tasks. The fourth flow leads
    // from task 11 to the unselected task 14.
    w.Connect(w.Node(0), w.Node(1));
    w.Connect(w.Node(1), w.Node(2));
    w.Connect(w.Node(2), w.Node(0));
    w.Connect(w.Node(1), w.Node(4));
    // Tasks 11 and 14 share y = -4500 in the horizontal case and x = 6000 in the vertical one, so
    // their flow starts out straight. Without that, the later check would not cover a straight
    // route that has to bend.
    ASSERT_EQ(w.Conn(3)->m_nRouteType, bHorizontal ? vtr::RouteHorizontal : vtr::RouteVertical);
    const LPoint far = w.Node(3)->m_ptPos;
    w.View()->OnEditSelectAll();
    w.Node(4)->m_bSelected = false;
    const int nBefore = w.Undos();
    // The task under the pointer becomes the reference. It is already selected, so the right press
    // leaves the others selected too.
    w.input.RightClick(GraphWindow::Grip(w.Node(0)));
    w.MenuItem(bHorizontal ? kCtxAlignHorizontally : kCtxAlignVertically)->trigger();
    // One step per task, moved or not, and per flow laid between two selected tasks.
    EXPECT_EQ(w.Undos(), nBefore + (bHorizontal ? 3 : 6));
    for (int i : {1, 2}) {
      if (bHorizontal)
        EXPECT_EQ(w.Node(i)->m_ptPos.y, w.Node(0)->m_ptPos.y) << i;
      else
        EXPECT_EQ(w.Node(i)->m_ptPos.x, w.Node(0)->m_ptPos.x) << i;
    }
    EXPECT_EQ(w.Node(3)->m_ptPos, far);
    // Flow 3 is the telling one: task 11 moves while task 14 stays, so its route must be laid anew
    // to keep both ends attached.
    for (int i = 0; i < w.Flows(); ++i) EXPECT_TRUE(Attached(*w.Conn(i))) << "flow " << i;
  }
}

// ---- deleting ---------------------------------------------------------------------------

TEST(GraphDelete, ATaskGoesWithItsFlowsEachAStepAndOneUndoBringsItBack) {
  GraphWindow w(MenuProcedure());
  // This third flow also touches task 10, so deleting the task must take three flows with it:
  // three steps plus one for the task, the 4 expected below.
  w.Connect(w.Node(2), w.Node(1));
  ASSERT_EQ(w.Flows(), 3);
  const int nBefore = w.Undos();
  w.input.RightClick(GraphWindow::Grip(w.Node(1)));
  w.MenuItem(kCtxTaskDelete)->trigger();
  EXPECT_EQ(w.Tasks(), 4);
  EXPECT_EQ(w.Flows(), 0);
  EXPECT_EQ(w.Record()->GetTaskCount(), 4);
  EXPECT_EQ(w.Record()->GetFlowCount(), 0);
  EXPECT_EQ(w.Undos(), nBefore + 4);
  // The menu's task no longer exists, so the pointer kept for menu commands must be cleared with
  // it.
  EXPECT_EQ(w.View()->m_pMenuTask, nullptr);

  // Undo runs backwards through the steps. The flows were removed before the task, so the first
  // undo restores the task alone, at its old index 1, and the next one restores a single flow.
  w.View()->OnCmdMsg(kEditUndo, nullptr);
  ASSERT_EQ(w.Tasks(), 5);
  EXPECT_EQ(w.Flows(), 0);
  EXPECT_EQ(w.Record()->GetTask(1)->GetInt("TaskID"), 10);
  w.View()->OnCmdMsg(kEditUndo, nullptr);
  EXPECT_EQ(w.Flows(), 1);
}

TEST(GraphDelete, AMenuCommandActsOnTheTaskOrLabelItWasOpenedOn) {
  GraphWindow w(MenuProcedure());
  // Setting the flags directly selects both tasks without mouse events, so no drag or undo step
  // comes into play.
  w.Node(1)->m_bSelected = true;
  w.Node(2)->m_bSelected = true;
  // A right press on a selected task keeps the selection: the 直流 task stays first.
  w.input.RightClick(GraphWindow::Grip(w.Node(2)));
  ASSERT_TRUE(w.Node(1)->m_bSelected);
  w.MenuItem(kCtxToJoin)->trigger();
  EXPECT_EQ(w.Node(2)->m_nKind, kNodeJoin);
  EXPECT_EQ(w.Node(1)->m_nKind, kNodeStraight);
  w.input.RightClick(GraphWindow::Grip(w.Node(2)));
  w.MenuItem(kCtxTaskDelete)->trigger();
  EXPECT_EQ(w.Tasks(), 4);
  EXPECT_EQ(w.Record()->GetTask(1)->GetInt("TaskID"), 10) << "the first selected task stays";
  // The label is added by hand to the record and to the view's list, at index 1 in both, so that
  // the deletion can be checked on the two sides.
  vtr::test::AddLabel(*w.Record(), "b", {6000, -4500});
  w.m_pDoc->GetLabelList()->AddTail(new vtr::CNodeLabel);
  w.Label(1)->m_strText = "b";
  w.Label(1)->m_ptPos = {6000, -4500};
  w.Label(0)->m_bSelected = true;
  // With Control held, label 1 joins the selection and label 0 stays in it. Label 0 comes first,
  // so a command that took the first selected label would delete the wrong one.
  w.input.RightClick(w.Label(1)->GetTextAnchor() + LPoint{0, -60}, Qt::ControlModifier);
  ASSERT_TRUE(w.Label(0)->m_bSelected && w.Label(1)->m_bSelected);
  w.MenuItem(kCtxLabelDelete)->trigger();
  ASSERT_EQ(w.m_pDoc->GetLabelList()->GetCount(), 1);
  EXPECT_EQ(w.Label(0)->m_strText, Cp("说明"));
  EXPECT_EQ(w.Record()->GetLabelCount(), 1);
}

TEST(GraphDelete, TheDeleteKeyTakesOneObjectOrGoesToTheTree) {
  GraphWindow w(MenuProcedure());
  CVTRViewGraph* pView = w.View();
  // A task and one of its flows are selected together, to show which the key takes first. Both
  // flows of the fixture touch task 10, so they go with it and leave no selected flow for the next
  // press.
  w.Node(1)->m_bSelected = true;
  w.Conn(0)->m_bSelected = true;
  // Over a connect zone Delete does nothing.
  w.input.Move(GraphWindow::Zone(w.Node(2)));
  pView->OnCmdMsg(kEditClear, nullptr);
  EXPECT_EQ(w.Tasks(), 5);
  w.input.Move({9000, -7000});
  pView->OnCmdMsg(kEditClear, nullptr);
  EXPECT_EQ(w.Tasks(), 4) << "the task first, with its flows";
  w.Label(0)->m_bSelected = true;
  pView->OnCmdMsg(kEditClear, nullptr);
  EXPECT_EQ(w.m_pDoc->GetLabelList()->GetCount(), 0);
  EXPECT_EQ(w.m_link.m_nTreeDeletes, 0);
  // The task and the label are gone by now, so this press finds no selection and is handed on to
  // the tree.
  pView->OnCmdMsg(kEditClear, nullptr);
  EXPECT_EQ(w.m_link.m_nTreeDeletes, 1) << "nothing selected: the tree's Delete";
  w.m_link.m_bBarVisible = false;
  pView->OnCmdMsg(kEditClear, nullptr);
  EXPECT_EQ(w.m_link.m_nTreeDeletes, 1) << "not while the workspace bar is hidden";
}

// ---- the Properties command -------------------------------------------------------------

TEST(GraphProperties, OneObjectOpensItsDialogAndSeveralAreRefused) {
  GraphWindow w(MenuProcedure());
  CVTRViewGraph* pView = w.View();
  w.Node(1)->m_bSelected = w.Node(2)->m_bSelected = true;
  // One answer is queued for each refusal. The flows need their own, as two selected flows are
  // refused just as two tasks are.
  Prompts().AnswerMessage(vtr::Answer::Ok);
  pView->OnCmdMsg(kObjectProperties, nullptr);
  pView->DeselectAll();
  w.Conn(0)->m_bSelected = w.Conn(1)->m_bSelected = true;
  Prompts().AnswerMessage(vtr::Answer::Ok);
  pView->OnCmdMsg(kObjectProperties, nullptr);
  EXPECT_EQ(Prompts().MessageTexts(), (Lines{"有不止一个对象被选中！", "有不止一个对象被选中！"}));
  // The end and 并发 tasks open nothing here; a double click opens the 并发 task's dialog.
  for (int i : {3, 4}) {
    pView->DeselectAll();
    w.Node(i)->m_bSelected = true;
    pView->OnCmdMsg(kObjectProperties, nullptr);
  }
  // The transcript still holds just the two refusals, so neither task brought up a prompt.
  EXPECT_EQ(Prompts().Transcript().size(), 2u);
  vtr::test::AnswerWith<CSplitDlg>([](CSplitDlg& d) { d.OnCancel(); });
  w.input.DoubleClick(GraphWindow::Grip(w.Node(3)));
  // The queued answer was used, which proves that the double click opened the dialog even though
  // the Properties command did not.
  EXPECT_EQ(Prompts().Pending(), 0u);
}

}  // namespace
