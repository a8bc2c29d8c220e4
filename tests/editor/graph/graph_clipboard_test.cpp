// Undo and redo over the ring through the graph view, and its clipboard: tasks and flows
// copied in one window and pasted in another, overwriting, and payloads that are not what
// a copy gives.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/graph/graph_fixtures.h"

namespace {

using namespace vtr::cmd;
using vtr::Cp;
using vtr::LPoint;
using vtr::test::ArchiveOf;
using vtr::test::AttributeDump;
using vtr::test::ClipboardBytes;
using vtr::test::GraphWindow;
using vtr::test::Prompts;
using vtr::test::SetClipboard;
using vtr::test::Task;
using Lines = std::vector<std::string>;

// Passing a CCmdUI asks about the command instead of running it. A command the view does not know
// counts as disabled too.
bool Enabled(CVTRViewGraph* pView, int nID) {
  CCmdUI ui(nID);
  return pView->OnCmdMsg(nID, &ui) && ui.m_bEnabled;
}

// Each edit is made through the window's own input, and the archive bytes are kept after it.
// Undoing and redoing must then pass through exactly those bytes, in reverse and forward again.
TEST(GraphUndo, TwentyOfTwentyFiveMixedEditsUndoAndRedoToTheSameBytes) {
  GraphWindow w(vtr::test::EmptyProcedure());
  CVTRViewGraph* pView = w.View();
  EXPECT_FALSE(Enabled(pView, kEditUndo));
  EXPECT_FALSE(Enabled(pView, kEditRedo));
  // Opens the context menu at a point and picks an item from it. The point matters, because a
  // click on a task's grip makes that task the menu's subject.
  auto Menu = [&](LPoint at, int nID) {
    w.input.RightClick(at);
    w.MenuItem(nID)->trigger();
  };
  // The order is fixed, since later edits find their objects by index. Nodes 0 to 3 come from the
  // first four drops, Drop(16) adds a label and no node, and nodes 4 and 5 come from Drop(14) and
  // Drop(10).
  const std::vector<std::function<void()>> edits = {
      [&] { w.Drop(0, {1500, -1500}); },
      [&] { w.Drop(4, {4500, -1500}); },
      [&] { w.Drop(6, {4500, -4500}); },
      [&] { w.Drop(2, {7500, -4500}); },
      [&] { w.Drop(16, {1500, -6000}); },
      [&] { w.Connect(w.Node(0), w.Node(1)); },
      [&] { w.Connect(w.Node(1), w.Node(2)); },
      [&] { w.Connect(w.Node(2), w.Node(3)); },
      [&] { w.input.Drag(GraphWindow::Grip(w.Node(1)), GraphWindow::Grip(w.Node(1)) + LPoint{600, -300}); },
      [&] { w.input.Key(Qt::Key_Right); },
      [&] { Menu(GraphWindow::Grip(w.Node(2)), kCtxToJoin); },
      [&] { w.Drop(14, {7500, -1500}); },
      [&] { w.Connect(w.Node(1), w.Node(4)); },
      [&] { w.input.Drag(w.Label(0)->GetTextAnchor() + LPoint{0, -60}, {3000, -6600}); },
      [&] { w.input.Key(Qt::Key_Down); },
      [&] { Menu(GraphWindow::Grip(w.Node(2)), kCtxToBranch); },
      [&] {
        // Only flow 1 may be selected when the menu opens. The point clicked lies right of and
        // below every drop, clear of the tasks, so the menu acts on the selected flow. The next
        // edit, kCtxAuxFlow, selects nothing itself and relies on this selection.
        w.View()->DeselectAll();
        w.Conn(1)->m_bSelected = true;
        Menu({10000, -8000}, kCtxSingleFold);
      },
      [&] { Menu({10000, -8000}, kCtxAuxFlow); },
      [&] { w.input.Drag(GraphWindow::Grip(w.Node(3)), GraphWindow::Grip(w.Node(3)) + LPoint{-900, 1200}); },
      [&] {
        w.Conn(0)->m_bSelected = true;
        Menu({10000, -8000}, kCtxFlowDelete);
      },
      [&] { w.Drop(10, {1500, -4500}); },
      [&] { w.Connect(w.Node(5), w.Node(2)); },
      [&] { w.input.Key(Qt::Key_Up); },
      [&] { Menu(GraphWindow::Grip(w.Node(5)), kCtxTaskDelete); },  // its flow first: two steps
      [&] { w.Drop(8, {6000, -7000}); },
  };
  // Entry 0 is the empty procedure and entry n the state after n edits. An edit that left the
  // bytes unchanged would make the index arithmetic below meaningless, hence the check in the
  // loop.
  std::vector<std::string> states = {ArchiveOf(*w.m_pProc)};
  for (const auto& edit : edits) {
    edit();
    EXPECT_NE(ArchiveOf(*w.m_pProc), states.back()) << "edit " << states.size();
    states.push_back(ArchiveOf(*w.m_pProc));
  }
  // Twenty-six steps were taken (the deletion of task 5 took two: its flow, then the
  // task); the ring keeps the last twenty.
  ASSERT_EQ(w.Undos(), 20);
  // Entry k is the state after k undos, with entry 0 the finished drawing. The redo loop walks
  // this list backwards.
  std::vector<std::string> seen = {ArchiveOf(*w.m_pProc)};
  for (int k = 1; k <= 20; ++k) {
    ASSERT_TRUE(Enabled(pView, kEditUndo));
    pView->OnCmdMsg(kEditUndo, nullptr);
    seen.push_back(ArchiveOf(*w.m_pProc));
    // The state between the two steps of the deletion was never put in the list, so undo 2 is
    // checked by its task count. That extra step shifts the rest by one: undo 1 gives state 24,
    // undo 3 gives 23, and undo 20 gives 6, the state after the sixth edit.
    if (k == 2)
      EXPECT_EQ(w.Tasks(), 6) << "task 5 without its flow";
    else
      EXPECT_EQ(seen.back(), states[static_cast<std::size_t>(k == 1 ? 24 : 26 - k)]) << "undo " << k;
  }
  EXPECT_FALSE(Enabled(pView, kEditUndo));
  EXPECT_EQ(w.m_pDoc->m_nRedoCount, 20);
  for (int k = 19; k >= 0; --k) {
    ASSERT_TRUE(Enabled(pView, kEditRedo));
    pView->OnCmdMsg(kEditRedo, nullptr);
    EXPECT_EQ(ArchiveOf(*w.m_pProc), seen[static_cast<std::size_t>(k)]) << "redo to " << k;
  }
  EXPECT_FALSE(Enabled(pView, kEditRedo));
  EXPECT_EQ(ArchiveOf(*w.m_pProc), states.back());
  // An undo marks the project, as the edit it takes back did, and refreshes nothing more.
  const std::size_t nMarks = w.m_link.m_arrModified.size();
  pView->OnCmdMsg(kEditUndo, nullptr);
  ASSERT_EQ(w.m_link.m_arrModified.size(), nMarks + 1);
  EXPECT_FALSE(w.m_link.m_arrModified.back());
  w.input.Key(Qt::Key_Left);
  EXPECT_FALSE(Enabled(pView, kEditRedo)) << "an edit ends the redo";
}

// Undo, delete, cut and paste could each destroy the task being dragged, so they must be disabled
// or do nothing until the button is released.
TEST(GraphUndo, NothingThatRebuildsOrDeletesRunsDuringAGestureAndRebuildsLeaveNoPointer) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500});
  Task(*pRec, kNodeStraight, 11, {4500, -1500});
  GraphWindow w(std::move(pRec));
  CVTRViewGraph* pView = w.View();
  w.input.Click(GraphWindow::Grip(w.Node(1)));  // one step to undo
  // An empty payload in the task format makes a paste visible: had it run, it would have shown the
  // message about unreadable data. The empty transcript below therefore proves that it never
  // started.
  SetClipboard(CVTRViewGraph::kFmtTask, "");
  // Kept to compare with Node(0) in mid-drag. The same address means that the drawing was not
  // rebuilt under the gesture.
  vtr::CNodeGraph* pTask = w.Node(0);
  w.input.Move(GraphWindow::Grip(pTask));
  w.input.Press(GraphWindow::Grip(pTask));
  w.input.Move(GraphWindow::Grip(pTask) + LPoint{300, -300});
  EXPECT_FALSE(Enabled(pView, kEditUndo));
  for (int nID : {kEditUndo, kEditClear, kEditCut, kEditPaste}) pView->OnCmdMsg(nID, nullptr);
  EXPECT_EQ(w.Tasks(), 2);
  EXPECT_EQ(w.Node(0), pTask);
  EXPECT_TRUE(Prompts().Transcript().empty());
  // The drag finishes as usual in spite of the refused commands and adds its own step to the one
  // from the click.
  w.input.Release(GraphWindow::Grip(pTask) + LPoint{300, -300});
  EXPECT_EQ(w.Undos(), 2);

  // A menu opened on a task, then an undo: the menu's task is gone with the drawing.
  w.input.RightClick(GraphWindow::Grip(w.Node(0)));
  ASSERT_NE(pView->m_pMenuTask, nullptr);
  // Fetched before the undo and triggered after it, as when a menu is still open while the drawing
  // is replaced. The view must have dropped its pointers to the old nodes by then, or the delete
  // would work on a destroyed task.
  QAction* pDelete = w.MenuItem(kCtxTaskDelete);
  pView->OnCmdMsg(kEditUndo, nullptr);
  EXPECT_EQ(pView->m_pMenuTask, nullptr);
  EXPECT_EQ(pView->m_pCurTask, nullptr);
  pDelete->trigger();
  EXPECT_EQ(w.Tasks(), 2) << "nothing is selected after a rebuild";
  // The clipboard is shared by the whole process, so a payload left here would reach the tests
  // that follow.
  QGuiApplication::clipboard()->clear();
}

// ---- copy and paste ---------------------------------------------------------------------

// A task with every attribute set, valid as a copy gives it.
std::unique_ptr<VTRProcedure> SourceProcedure() {
  auto pRec = vtr::test::EmptyProcedure(Cp("甲程序"));
  Task(*pRec, kNodeStart, 1, {750, -750});
  VTRTask* pTask = Task(*pRec, kNodeStraight, 10, {3000, -3000});
  // Fills everything first. The lines below then put back the values that must make sense for a
  // paste, so they have to come after it.
  vtr::test::FillAttributes(*pTask, 7);
  pTask->SetInt("TaskID", 10);
  pTask->SetInt("DIBID", kNodeBranch);
  pTask->SetInt("ForwardType", ForwardBranch);
  pTask->SetString("ProcName", Cp("甲程序"));
  pTask->SetInt("LeadDayMode", LeadWorkHours);  // the table shows it
  Task(*pRec, kNodeEnd, kFirstEndTaskID, {6000, -3000});
  return pRec;
}

// The copy has to be self-contained: it is pasted only after its source window is gone. The pasted
// task keeps all its attributes except the id, which the target's counter gives, and the place.
TEST(GraphClipboard, ATaskCopiedInOneWindowPastesIntoAnotherBesideWhereItWas) {
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  GraphWindow source(SourceProcedure(), false, nullptr, &area);
  auto pTarget = vtr::test::EmptyProcedure(Cp("乙程序"));
  pTarget->SetInt("CurTaskID", 30);
  GraphWindow target(std::move(pTarget), false, nullptr, &area);

  source.Node(1)->m_bSelected = true;
  // Only the drawn node moves here. The record still holds the old place, so the copy must bring
  // the record up to date before it writes the archive; the check for ptAtX 3300 below depends on
  // that.
  source.Node(1)->m_ptPos = {3300, -3450};  // moved since the last snapshot
  source.View()->OnCmdMsg(kEditCopy, nullptr);
  VTRArchive expected;
  SerializeAttributes(expected, *source.Record()->GetTask(1));
  EXPECT_EQ(ClipboardBytes(CVTRViewGraph::kFmtTask), expected.Bytes()) << "the archive form, byte for byte";
  EXPECT_EQ(source.Record()->GetTask(1)->GetInt("ptAtX"), 3300);
  EXPECT_EQ(source.Undos(), 0) << "a copy is no edit";
  // The source window closes; the copy stays.
  source.m_pFrame->close();
  vtr::test::FlushDeletes();

  target.View()->OnCmdMsg(kEditPaste, nullptr);
  target.View()->OnCmdMsg(kEditPaste, nullptr);
  ASSERT_EQ(target.Tasks(), 2);
  for (int i : {0, 1}) {
    // The shift of 200 right and 200 down is added to the place in the payload, (3300, -3450), and
    // does not build up from paste to paste. That is why the second copy lies exactly on the
    // first.
    EXPECT_EQ(target.Node(i)->m_ptPos, (LPoint{3500, -3650})) << "both copies on one spot";
    EXPECT_EQ(target.Node(i)->m_nKind, kNodeBranch);
    EXPECT_EQ(target.Node(i)->m_strText, target.Record()->GetTask(i)->GetString("Name"));
    // Ids come from the target's counter, which started at 30: the copies get 30 and 31, and 32 is
    // left for the next.
    EXPECT_EQ(target.Record()->GetTask(i)->GetInt("TaskID"), 30 + i);
  }
  EXPECT_EQ(target.Record()->GetInt("CurTaskID"), 32);
  EXPECT_EQ(target.Record()->GetTask(0)->GetString("ProcName"), Cp("甲程序"));
  // Every attribute but the id and the place is the copy's.
  VTRTask copied;
  // An archive built from bytes is read from, so the same SerializeAttributes that wrote the copy
  // now fills an empty task.
  VTRArchive ar(ClipboardBytes(CVTRViewGraph::kFmtTask));
  SerializeAttributes(ar, copied);
  Lines a = AttributeDump(copied), b = AttributeDump(*target.Record()->GetTask(0));
  for (Lines* p : {&a, &b})
    std::erase_if(*p, [](const std::string& s) { return s.starts_with("TaskID=") || s.starts_with("ptAt"); });
  EXPECT_EQ(a, b);
  EXPECT_EQ(target.Undos(), 2);
  EXPECT_EQ(target.m_link.m_arrModified, (std::vector<bool>{true, true}));

  // An end task pastes with an end task's id, as a placed one takes it.
  target.Record()->GetTask(0)->SetInt("DIBID", kNodeEnd);
  // The kind is held in the record and in the node, and both have to change for the task to count
  // as an end task.
  target.Node(0)->SetKind(kNodeEnd);
  target.View()->DeselectAll();
  target.Node(0)->m_bSelected = true;
  target.View()->OnCmdMsg(kEditCopy, nullptr);
  // With a task still selected the paste would be an overwrite and would ask first. Clearing the
  // selection makes it add a new task.
  target.View()->DeselectAll();
  target.View()->OnCmdMsg(kEditPaste, nullptr);
  // An end task's id is the counter plus kFirstEndTaskID, and the counter still moves on by one,
  // from 32 to 33.
  EXPECT_EQ(target.Record()->GetTask(2)->GetInt("TaskID"), 32 + kFirstEndTaskID);
  EXPECT_EQ(target.Record()->GetInt("CurTaskID"), 33);
  QGuiApplication::clipboard()->clear();
}

TEST(GraphClipboard, PastingOverOneSelectedTaskAsksAndKeepsItsPlaceAndFlows) {
  GraphWindow w(SourceProcedure());
  w.Record()->SetInt("CurTaskID", 20);
  w.Node(1)->m_bSelected = true;
  w.View()->OnCmdMsg(kEditCopy, nullptr);
  w.View()->DeselectAll();
  w.Connect(w.Node(0), w.Node(2));
  ASSERT_EQ(w.Flows(), 1);
  // Taken after the Connect, which is an edit itself, so that the bytes and the step count show
  // the pastes alone.
  const std::string strBefore = ArchiveOf(*w.m_pProc);
  const int nBefore = w.Undos();
  vtr::CNodeGraph* pEnd = w.Node(2);

  // Two tasks selected: nothing, and nothing asked. The start task is never overwritten.
  w.Node(1)->m_bSelected = pEnd->m_bSelected = true;
  w.View()->OnCmdMsg(kEditPaste, nullptr);
  w.View()->DeselectAll();
  w.Node(0)->m_bSelected = true;
  w.View()->OnCmdMsg(kEditPaste, nullptr);
  EXPECT_TRUE(Prompts().Transcript().empty());
  w.View()->DeselectAll();
  // The end task is the one flow's target, so overwriting it also tests whether the flow follows
  // the change of id.
  pEnd->m_bSelected = true;
  // Answers are queued before the command, because the question is put and answered while OnCmdMsg
  // runs.
  Prompts().AnswerMessage(vtr::Answer::No);
  w.View()->OnCmdMsg(kEditPaste, nullptr);
  EXPECT_EQ(ArchiveOf(*w.m_pProc), strBefore);
  EXPECT_EQ(w.Undos(), nBefore);

  const LPoint pos = pEnd->m_ptPos;
  Prompts().AnswerMessage(vtr::Answer::Yes);
  w.View()->OnCmdMsg(kEditPaste, nullptr);
  ASSERT_EQ(Prompts().Transcript().size(), 2u);
  EXPECT_EQ(Prompts().Transcript()[1].Text(), "是否确定覆盖当前任务？");
  EXPECT_EQ(Prompts().Transcript()[1].message.buttons, vtr::MsgButtons::YesNo);
  // A 分流 task over the end task is no end task: it takes an ordinary id, and the flow
  // into the target now names it.
  const VTRTask* pRecord = w.Record()->GetTask(2);
  // The end task's id no longer suits the new kind, so 20 is taken from the counter, which goes to
  // 21. NextTaskID must change with it, or the flow would point at an id that no task has.
  EXPECT_EQ(pRecord->GetInt("TaskID"), 20);
  EXPECT_EQ(w.Record()->GetInt("CurTaskID"), 21);
  EXPECT_EQ(w.Record()->GetFlow(0)->GetInt("NextTaskID"), 20);
  EXPECT_EQ(pRecord->GetString("Name"), w.Record()->GetTask(1)->GetString("Name"));
  EXPECT_EQ(pEnd->m_nKind, kNodeBranch);
  EXPECT_EQ(pEnd->m_ptPos, pos);
  EXPECT_EQ(pRecord->GetInt("ptAtX"), pos.x);
  ASSERT_EQ(w.Flows(), 1);
  // The flow still ends at the same node object: an overwrite changes the node in place and does
  // not replace it, so flows attached to it stay valid.
  EXPECT_EQ(w.Conn(0)->m_pTo, pEnd);
  EXPECT_EQ(w.Undos(), nBefore + 1);

  // Over a task that is no end task either, the target's id stays.
  Prompts().AnswerMessage(vtr::Answer::Yes);
  // The target is now an ordinary task with id 20, so no id is drawn and the counter stays at 21.
  // The record pointer from before is still good, since the paste writes into the same record.
  w.View()->OnCmdMsg(kEditPaste, nullptr);
  EXPECT_EQ(pRecord->GetInt("TaskID"), 20);
  EXPECT_EQ(w.Record()->GetInt("CurTaskID"), 21);
  QGuiApplication::clipboard()->clear();
}

// The first flow is copied over the second. What the flow says and its pen come from the copy,
// while its id, its two end tasks, its line type and its route remain the target's.
TEST(GraphClipboard, AFlowPastesOverExactlyOneSelectedFlowWithItsCaption) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500});
  Task(*pRec, kNodeBranch, 11, {4500, -1500});
  Task(*pRec, kNodeBranch, 12, {4500, -4500});
  VTRFlow* pSource = vtr::test::AddFlow(*pRec, 10, 11, {{1980, -1740}, {1980, -1740}, {4500, -1740}, {4500, -1740}});
  pSource->SetInt("LineType", 1);
  pSource->SetInt("FlowID", 3);
  pSource->SetString("ApplMsg", Cp("送审"));
  pSource->SetInt("Pen", PenBroken);
  vtr::test::AddFlow(*pRec, 11, 12, {{4740, -1980}, {4740, -1980}, {4740, -4500}, {4740, -4500}})->SetInt("LineType", 2);
  GraphWindow w(std::move(pRec));
  CVTRViewGraph* pView = w.View();
  // The caption is the code, a colon and the description. The code loses its @ and the bracketed
  // part, so A@1[x] becomes A1. The description loses the prefix up to the colon, whether that is
  // the narrow or the wide one. With an empty code the description stands alone and keeps its
  // prefix.
  struct Row {
    const char* pszCode;
    const char* pszDesc;
    const char* pszCaption;
  } rows[] = {
      {"A@1[x]", "提交:送审", "A1:送审"},
      {"A@1[x]", "送审", "A1:送审"},
      {"B", "提交：核准", "B:核准"},
      {"", "提交:送审", "提交:送审"},
  };
  // Read before the first paste, so that every row is compared with the untouched route.
  const std::vector<LPoint> route = vtr::test::RoutePoints(*w.Conn(1));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pszCaption);
    w.Record()->GetFlow(0)->SetString("SelectionCode", Cp(r.pszCode));
    w.Record()->GetFlow(0)->SetString("Desc", Cp(r.pszDesc));
    pView->DeselectAll();
    w.Conn(0)->m_bSelected = true;
    pView->OnCmdMsg(kEditCopy, nullptr);
    // Exactly one flow may be selected for the paste, so the source is deselected before the
    // target is selected.
    w.Conn(0)->m_bSelected = false;
    w.Conn(1)->m_bSelected = true;
    Prompts().AnswerMessage(vtr::Answer::Yes);
    pView->OnCmdMsg(kEditPaste, nullptr);
    const VTRFlow* pFlow = w.Record()->GetFlow(1);
    EXPECT_EQ(w.Conn(1)->m_strText, Cp(r.pszCaption));
    EXPECT_EQ(pFlow->GetString("ApplMsg"), Cp("送审"));
    EXPECT_EQ(pFlow->GetInt("FlowID"), 0) << "its own id";
    EXPECT_EQ(pFlow->GetInt("PrevTaskID"), 11);
    EXPECT_EQ(pFlow->GetInt("NextTaskID"), 12);
    EXPECT_EQ(pFlow->GetInt("LineType"), 2) << "its own shape";
    EXPECT_EQ(vtr::test::RoutePoints(*w.Conn(1)), route);
    EXPECT_EQ(w.Conn(1)->m_nPen, PenBroken) << "the line shows the pasted pen";
  }
  // One step for each of the four rows. The copies and the direct changes to the source record add
  // none.
  EXPECT_EQ(w.Undos(), 4);
  EXPECT_EQ(Prompts().MessageTexts(), Lines(4, "是否确定覆盖当前流？"));

  // No flow or two flows selected: the paste asks for one.
  Prompts().Clear();
  pView->DeselectAll();
  Prompts().AnswerMessage(vtr::Answer::Ok);
  // Nothing is selected here, and two flows are selected for the next paste. Both give the same
  // message and leave the step count at 4.
  pView->OnCmdMsg(kEditPaste, nullptr);
  w.Conn(0)->m_bSelected = w.Conn(1)->m_bSelected = true;
  Prompts().AnswerMessage(vtr::Answer::Ok);
  pView->OnCmdMsg(kEditPaste, nullptr);
  EXPECT_EQ(Prompts().MessageTexts(), (Lines{"必须选中一个流！", "必须选中一个流！"}));
  EXPECT_EQ(w.Undos(), 4);
  QGuiApplication::clipboard()->clear();
}

TEST(GraphClipboard, APayloadThatIsNoCopyChangesNothing) {
  GraphWindow w(SourceProcedure());
  VTRArchive ar;
  SerializeAttributes(ar, *w.Record()->GetTask(1));
  const std::string good = ar.TakeBytes();
  // A well-formed archive of a task with just its kind set, so that a refusal can only come from
  // the kind and not from damaged bytes.
  auto WithKind = [](std::int32_t nKind) {
    VTRTask task;
    task.SetInt("DIBID", nKind);
    VTRArchive out;
    SerializeAttributes(out, task);
    return out.TakeBytes();
  };
  struct Row {
    const char* what;
    const char* pszFormat;
    std::string payload;
    bool bFlowSelected;
  } rows[] = {
      {"empty", CVTRViewGraph::kFmtTask, "", false},
      {"cut short", CVTRViewGraph::kFmtTask, good.substr(0, good.size() - 3), false},
      {"a length past the end", CVTRViewGraph::kFmtTask, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7), false},
      {"a start task", CVTRViewGraph::kFmtTask, WithKind(kNodeStart), false},
      {"a kind without a picture", CVTRViewGraph::kFmtTask, WithKind(999), false},
      {"a start task over a task", CVTRViewGraph::kFmtTask, WithKind(kNodeStart), true},
      {"a flow cut short", CVTRViewGraph::kFmtFlow, good.substr(0, 40), true},
  };
  w.Connect(w.Node(1), w.Node(2));
  const std::string strBefore = ArchiveOf(*w.m_pProc);
  const int nBefore = w.Undos();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Prompts().Clear();
    w.View()->DeselectAll();
    // A flow payload needs a selected flow to get as far as being read. For a task payload the
    // task is selected as well, which leads the paste into the overwriting branch. The formats are
    // compared by address, which works because the rows hold the constants themselves.
    if (r.bFlowSelected) {
      w.Conn(0)->m_bSelected = true;
      if (r.pszFormat == CVTRViewGraph::kFmtTask) w.Node(1)->m_bSelected = true;
    }
    SetClipboard(r.pszFormat, r.payload);
    Prompts().AnswerMessage(vtr::Answer::Ok);
    w.View()->OnCmdMsg(kEditPaste, nullptr);
    // The list must hold this one message and nothing else. In the rows with a selection this also
    // shows that the payload is checked before the user is asked about overwriting.
    EXPECT_EQ(Prompts().MessageTexts(), Lines{"剪贴板中的数据不能识别，没有粘贴。"});
    EXPECT_EQ(ArchiveOf(*w.m_pProc), strBefore);
    EXPECT_EQ(w.Undos(), nBefore);
  }
  QGuiApplication::clipboard()->clear();
}

TEST(GraphClipboard, CutDeletesWhatItCopiedAndTheTreeTakesTheCommandsWhenFocused) {
  GraphWindow w(SourceProcedure());
  w.Connect(w.Node(0), w.Node(1));
  QGuiApplication::clipboard()->clear();
  // The start task first among the selected: nothing is copied, so nothing is cut.
  w.Node(0)->m_bSelected = w.Node(1)->m_bSelected = true;
  w.View()->OnCmdMsg(kEditCut, nullptr);
  EXPECT_EQ(w.Tasks(), 3);
  EXPECT_EQ(ClipboardBytes(CVTRViewGraph::kFmtTask), "<none>");
  w.View()->DeselectAll();
  w.Node(1)->m_bSelected = true;
  const std::string strTask = [&] {
    VTRArchive ar;
    // Copying brings the record up to date with the drawing before writing it, so the expected
    // bytes need the same sync.
    w.m_pProc->SyncToModel();
    SerializeAttributes(ar, *w.Record()->GetTask(1));
    return ar.TakeBytes();
  }();
  w.View()->OnCmdMsg(kEditCut, nullptr);
  EXPECT_EQ(ClipboardBytes(CVTRViewGraph::kFmtTask), strTask);
  EXPECT_EQ(w.Tasks(), 2);
  // The flow from the start task ended at the task that was cut, so it goes with it.
  EXPECT_EQ(w.Flows(), 0);

  // From here the project tree has the focus, and the view passes these commands on instead of
  // acting on its own selection.
  w.m_link.m_bTreeFocused = true;
  w.Node(0)->m_bSelected = true;
  for (int nID : {kEditCopy, kEditCut, kEditPaste}) {
    EXPECT_TRUE(Enabled(w.View(), nID));
    w.View()->OnCmdMsg(nID, nullptr);
  }
  // Three commands, each passed on twice: once for the Enabled query and once to run. The view's
  // tasks and the clipboard stay as the earlier cut left them.
  EXPECT_EQ(w.m_link.m_arrTreeCommands.size(), 6u);
  EXPECT_EQ(w.Tasks(), 2);
  EXPECT_EQ(ClipboardBytes(CVTRViewGraph::kFmtTask), strTask);
  QGuiApplication::clipboard()->clear();
}

}  // namespace
