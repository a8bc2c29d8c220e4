// Roads where a paste overwrites what stands there, and where an export cannot write its
// file: a task pasted over a task of the other kind (end or not), a group pasted over a
// parent or over a group whose parent is missing, and a procedure exported from its canvas
// and from the tree; each checked after every step down to Tools/Check and the file.
#include <QMenu>
#include <functional>
#include <set>

#include "model/records/vtr_group.h"
#include "tests/shell/roads/procedure_roads_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;

constexpr const char* kProject = kRoadProject;
constexpr const char* kSaveFailed = "存储失败, 请检查空间是否足夠与文件是否为只读";
constexpr const char* kNoEndTask = "作业程序应该至少有一个结束任务";

// A task is an end task exactly when its id is an end id, no two tasks share an id, and
// every flow names two tasks of the procedure.
void ExpectIdsInStep(const VTRProcedure& proc) {
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < proc.GetTaskCount(); ++i) {
    const VTRTask* pTask = proc.GetTask(i);
    const std::int32_t nID = pTask->GetInt("TaskID");
    EXPECT_EQ(pTask->GetInt("DIBID") == kNodeEnd, IsEndTaskID(nID)) << "task " << i << " id " << nID;
    EXPECT_TRUE(ids.insert(nID).second) << "id " << nID << " twice";
  }
  for (std::int32_t i = 0; i < proc.GetFlowCount(); ++i) {
    const VTRFlow* pFlow = proc.GetFlow(i);
    EXPECT_NE(proc.FindTaskByID(pFlow->GetInt("PrevTaskID")), nullptr) << "flow " << i;
    EXPECT_NE(proc.FindTaskByID(pFlow->GetInt("NextTaskID")), nullptr) << "flow " << i;
  }
}

class PasteExportRoads : public ProcedureRoads {
 protected:
  // The records' rule, and the drawing in step with the records: each node of its task's
  // kind, each connection between the nodes of the tasks its flow names; and the rules of
  // the whole project.
  void ExpectWindowInStep(CChildFrame* pWindow) {
    ExpectRules();
    const VTRProcedure& proc = *Record(pWindow);
    ExpectIdsInStep(proc);
    CVantrelDoc* pDoc = pWindow->GetDocument();
    ASSERT_EQ(pDoc->GetGraphList()->GetCount(), proc.GetTaskCount());
    ASSERT_EQ(pDoc->GetConnList()->GetCount(), proc.GetFlowCount());
    auto nodeOf = [&](std::int32_t nID) -> CNodeGraph* {
      for (std::int32_t i = 0; i < proc.GetTaskCount(); ++i)
        if (proc.GetTask(i)->GetInt("TaskID") == nID) return pDoc->GetGraphList()->GetAt(i);
      return nullptr;
    };
    for (std::int32_t i = 0; i < proc.GetTaskCount(); ++i)
      EXPECT_EQ(pDoc->GetGraphList()->GetAt(i)->m_nKind, proc.GetTask(i)->GetInt("DIBID")) << "node " << i;
    for (std::int32_t i = 0; i < proc.GetFlowCount(); ++i) {
      EXPECT_EQ(pDoc->GetConnList()->GetAt(i)->m_pFrom, nodeOf(proc.GetFlow(i)->GetInt("PrevTaskID"))) << "flow " << i;
      EXPECT_EQ(pDoc->GetConnList()->GetAt(i)->m_pTo, nodeOf(proc.GetFlow(i)->GetInt("NextTaskID"))) << "flow " << i;
    }
  }

  // The task clicked in its window, then the command, as a user selects and presses keys.
  void OnTask(CChildFrame* pWindow, int nIndex, int nCommand) {
    Activate(pWindow);
    GraphInput(pWindow->GetGraphView()).Click(GraphWindow::Grip(Node(pWindow, nIndex)));
    Flush();
    Command(pWindow, nCommand);
  }
  // The copied task pasted over the window's task, answering Yes.
  void PasteOver(CChildFrame* pWindow, int nIndex) {
    Prompts().AnswerMessage(Answer::Yes);
    OnTask(pWindow, nIndex, kEditPaste);
    EXPECT_EQ(Prompts().MessageTexts().back(), "是否确定覆盖当前任务？");
  }
  // The flows' ends in list order, "prev>next".
  static std::vector<std::string> FlowEnds(const VTRProcedure& proc) {
    std::vector<std::string> arrEnds;
    for (std::int32_t i = 0; i < proc.GetFlowCount(); ++i)
      arrEnds.push_back(std::to_string(proc.GetFlow(i)->GetInt("PrevTaskID")) + ">" +
                        std::to_string(proc.GetFlow(i)->GetInt("NextTaskID")));
    return arrEnds;
  }
  static std::string Ends(std::int32_t a, std::int32_t b) { return std::to_string(a) + ">" + std::to_string(b); }
};

TEST_F(PasteExportRoads, AnEndTaskPastedOverAnOrdinaryOneTakesAnEndIdAndKeepsItsFlows) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  VTRProcedure* pRecord = Record(pMain);
  const std::int32_t nNext = pRecord->GetInt("CurTaskID");
  const std::int32_t nEnd = fixture::kEndID;
  const std::vector<std::string> asOpened{Ends(1, 10), Ends(10, 11), Ends(11, nEnd)};
  ExpectWindowInStep(pMain);

  OnTask(pMain, 3, kEditCopy);
  ExpectWindowInStep(pMain);
  PasteOver(pMain, 1);
  const std::int32_t nPasted = nNext + kFirstEndTaskID;
  const std::vector<std::string> pasted{Ends(1, nPasted), Ends(nPasted, 11), Ends(11, nEnd)};
  EXPECT_EQ(Node(pMain, 1)->m_nKind, kNodeEnd);
  EXPECT_EQ(pRecord->GetTask(1)->GetInt("TaskID"), nPasted);
  EXPECT_EQ(pRecord->GetInt("CurTaskID"), nNext + 1);
  EXPECT_EQ(FlowEnds(*pRecord), pasted);
  ExpectWindowInStep(pMain);
  // The procedure has its end tasks; what is wrong now is an end task with an exit, and
  // two tasks of one name.
  const std::string strPasted = ToolsCheck();
  EXPECT_EQ(strPasted.find(kNoEndTask), std::string::npos) << strPasted;
  EXPECT_EQ(strPasted, "工程：工程\n作业程序：Main\n任务：结束\n该任务应该拥有至少一个入流\n同一作业程序中相同任务名称 - Main:结束");

  // Each step shows what its snapshot holds, and the rule holds in every one.
  const struct {
    int nCommand;
    std::int32_t nID;
    std::vector<std::string> flows;
  } steps[] = {{kEditUndo, 10, asOpened}, {kEditRedo, nPasted, pasted}, {kEditUndo, 10, asOpened}, {kEditRedo, nPasted, pasted}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.nCommand == kEditUndo ? "undo" : "redo");
    Command(pMain, step.nCommand);
    EXPECT_EQ(Record(pMain)->GetTask(1)->GetInt("TaskID"), step.nID);
    EXPECT_EQ(FlowEnds(*Record(pMain)), step.flows);
    ExpectWindowInStep(pMain);
    EXPECT_EQ(ToolsCheck(), step.nID == 10 ? "" : strPasted);
  }

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  const VTRProcedure* pSavedMain = pSaved->FindProcedure("Main");
  ASSERT_NE(pSavedMain, nullptr);
  ExpectIdsInStep(*pSavedMain);
  EXPECT_EQ(FlowEnds(*pSavedMain), pasted);
}

TEST_F(PasteExportRoads, AnOrdinaryTaskPastedOverTheEndTaskTakesAnOrdinaryIdUntilAnEndTaskIsPastedBack) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  VTRProcedure* pRecord = Record(pMain);
  const std::int32_t nNext = pRecord->GetInt("CurTaskID");
  const std::int32_t nEnd = fixture::kEndID;

  // 审批 over 结束: no end task is left, and the check says so.
  OnTask(pMain, 1, kEditCopy);
  PasteOver(pMain, 3);
  EXPECT_EQ(Node(pMain, 3)->m_nKind, kNodeStraight);
  EXPECT_EQ(pRecord->GetTask(3)->GetInt("TaskID"), nNext);
  EXPECT_EQ(FlowEnds(*pRecord), (std::vector<std::string>{Ends(1, 10), Ends(10, 11), Ends(11, nNext)}));
  ExpectWindowInStep(pMain);
  const std::string strNoEnd = ToolsCheck();
  EXPECT_NE(strNoEnd.find(kNoEndTask), std::string::npos) << strNoEnd;
  EXPECT_EQ(strNoEnd,
            "工程：工程\n作业程序：Main\n同一作业程序中相同任务名称 - Main:审批\n任务：审批\n"
            "该任务应该包含至少一个入流，一个出流\n" + std::string(kNoEndTask));

  // Sub's 结束 over it, from the other window: an end task again, with a new end id, and
  // the procedure passes.
  OnTask(pSub, 2, kEditCopy);
  ExpectWindowInStep(pSub);
  PasteOver(pMain, 3);
  const std::int32_t nPasted = nNext + 1 + kFirstEndTaskID;
  EXPECT_EQ(Node(pMain, 3)->m_nKind, kNodeEnd);
  EXPECT_EQ(pRecord->GetTask(3)->GetInt("TaskID"), nPasted);
  const std::vector<std::string> passing{Ends(1, 10), Ends(10, 11), Ends(11, nPasted)};
  EXPECT_EQ(FlowEnds(*pRecord), passing);
  ExpectWindowInStep(pMain);
  EXPECT_EQ(ToolsCheck(), "");

  // Back and forth over both pastes; the clicks that selected the targets are steps of
  // their own, which change nothing.
  const struct {
    int nCommand;
    std::int32_t nID;
    const std::string* pReport;
  } steps[] = {{kEditUndo, nNext, &strNoEnd}, {kEditUndo, nNext, &strNoEnd}, {kEditUndo, nEnd, nullptr},
               {kEditRedo, nNext, &strNoEnd}, {kEditRedo, nNext, &strNoEnd}, {kEditRedo, nPasted, nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.nID);
    Command(pMain, step.nCommand);
    EXPECT_EQ(Record(pMain)->GetTask(3)->GetInt("TaskID"), step.nID);
    EXPECT_EQ(Record(pMain)->GetFlow(2)->GetInt("NextTaskID"), step.nID);
    ExpectWindowInStep(pMain);
    EXPECT_EQ(ToolsCheck(), step.pReport ? *step.pReport : std::string());
  }

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  const VTRProcedure* pSavedMain = pSaved->FindProcedure("Main");
  ASSERT_NE(pSavedMain, nullptr);
  ExpectIdsInStep(*pSavedMain);
  EXPECT_EQ(FlowEnds(*pSavedMain), passing);
  EXPECT_EQ(Prompts().Pending(), 0u);
}

// ---------------------------------------------------------------- groups

// A file whose counter has reached the end ids: every pasted task still takes a free id of
// its kind, an end task never a negative one and no other task an end id.
TEST_F(PasteExportRoads, TasksPastedWhereTheCounterReachedTheEndIdsTakeFreeIdsOfTheirKind) {
  Start();
  std::unique_ptr<VTRProject> pProject = CallingProject();
  pProject->FindProcedure("Main")->SetInt("CurTaskID", kFirstEndTaskID);
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *pProject)));
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  VTRProcedure* pRecord = Record(pMain);
  ExpectWindowInStep(pMain);
  auto pasteAlone = [&] {
    Activate(pMain);
    GraphInput(pMain->GetGraphView()).Click({3000, -4000});
    Flush();
    Command(pMain, kEditPaste);
    ExpectWindowInStep(pMain);
    return pRecord->GetTask(pRecord->GetTaskCount() - 1)->GetInt("TaskID");
  };

  OnTask(pMain, 3, kEditCopy);
  EXPECT_EQ(pasteAlone(), kFirstEndTaskID + 1);  // the file's end task has the first
  EXPECT_EQ(pasteAlone(), kFirstEndTaskID + 2);
  OnTask(pMain, 1, kEditCopy);
  EXPECT_EQ(pasteAlone(), 2);
  EXPECT_EQ(pasteAlone(), 3);
  EXPECT_EQ(pRecord->GetInt("CurTaskID"), 4);
  // 结束 over 审批: an end id from the counter as it goes on now.
  OnTask(pMain, 3, kEditCopy);
  PasteOver(pMain, 1);
  EXPECT_EQ(pRecord->GetTask(1)->GetInt("TaskID"), kFirstEndTaskID + 4);
  ExpectWindowInStep(pMain);
  for (int nCommand : {kEditUndo, kEditUndo, kEditRedo, kEditRedo}) {
    Command(pMain, nCommand);
    ExpectWindowInStep(pMain);
  }

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  const VTRProcedure* pSavedMain = pSaved->FindProcedure("Main");
  ASSERT_NE(pSavedMain, nullptr);
  ExpectIdsInStep(*pSavedMain);
  EXPECT_EQ(pSavedMain->GetTaskCount(), 8);
}

TEST_F(PasteExportRoads, AGroupPastedOverAGroupLeavesAParentAloneAndShowsAStrandedOneWhole) {
  Start();
  // An older file lists A.B before A, so that A.B stands apart from A; Q.B and K.E have no
  // parent at all.
  auto pProject = fixture::NewProject("P");
  for (const char* pszName : {"A.B", "A", "Q.B", "C", "K.E"}) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", pszName);
    pGroup->SetString("Desc", std::string("d") + pszName);
    pProject->m_groupList.Add(pGroup);
  }
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *pProject)));
  const std::vector<std::string> folder{"P", "组别"};
  auto in = [&folder](const char* pszGroup) {
    std::vector<std::string> arrPath = folder;
    arrPath.push_back(pszGroup);
    return arrPath;
  };
  ASSERT_EQ(Lines(folder), (std::vector<std::string>{"组别 7 3/4", "  A 4 6/6", "  A.B 4 6/6", "  C 4 6/6",
                                                     "  G 4 6/6", "  K.E 4 6/6", "  Q.B 4 6/6"}));

  // A has a sub-group, though not under its item: left alone, and nothing asked.
  ASSERT_TRUE(Choose(in("Q.B"), kTreeCopyGroup));
  const std::vector<std::string> arrBefore = TreeLines();
  Key(in("A"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(Prompts().Transcript().empty());
  EXPECT_EQ(TreeLines(), arrBefore);
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList),
            (std::vector<std::string>{"G", "A.B", "A", "Q.B", "C", "K.E"}));
  EXPECT_FALSE(OpenProject()->m_bModified);

  // Over a group that stands in the folder by its whole path, the group keeps its parent
  // path and its item shows the new path whole, as a rename there shows it; the group C at
  // the top shows another text, and is no clash.
  const struct {
    const char* pszCopied;
    const char* pszTarget;
    const char* pszRenamed;
  } overs[] = {{"K.E", "Q.B", "Q.E"}, {"C", "A.B", "A.C"}};
  for (const auto& over : overs) {
    SCOPED_TRACE(over.pszTarget);
    ASSERT_TRUE(Choose(in(over.pszCopied), kTreeCopyGroup));
    auto* pGroup = Object<CVTRGroup>(in(over.pszTarget));
    Prompts().AnswerMessage(Answer::Yes);
    Key(in(over.pszTarget), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prompts().MessageTexts().back(), "是否确定覆盖当前组别？");
    // The folder finds it by its new path, and no longer by its old one.
    QTreeWidgetItem* pItem = Tree()->FindGroupItem(Item(folder), over.pszRenamed);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(CTreeViewProc::ItemObject(pItem), pGroup);
    EXPECT_EQ(CTreeViewProc::ItemText(pItem), over.pszRenamed);
    EXPECT_EQ(pItem->parent(), Item(folder));
    EXPECT_EQ(Tree()->FindGroupItem(Item(folder), over.pszTarget), nullptr);
    EXPECT_EQ(pGroup->m_strName, over.pszRenamed);
    EXPECT_EQ(pGroup->m_pRecord->GetString("Desc"), std::string("d") + over.pszCopied);
    ExpectInStep(*OpenProject());
  }
  EXPECT_EQ(Prompts().Pending(), 0u);
  EXPECT_EQ(Names(SavedProject()->m_groupList), (std::vector<std::string>{"G", "A.C", "A", "Q.E", "C", "K.E"}));
}

// ---------------------------------------------------------------- exports

TEST_F(PasteExportRoads, AnExportThatCannotWriteItsFileSaysSoFromTheCanvasAsFromTheTree) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  // 导出主作业程序 chosen from the menu of the empty canvas, as a right click opens it.
  auto fromCanvas = [&] {
    Activate(pMain);
    CVTRViewGraph* pView = pMain->GetGraphView();
    GraphInput(pView).RightClick({3000, -4000});
    Flush();
    QAction* pEntry = pView->m_menuPopup->findChild<QAction*>(QString::number(kCtxExportProcedure));
    ASSERT_NE(pEntry, nullptr);
    ASSERT_TRUE(pView->m_menuPopup->isVisible());
    pEntry->trigger();
    pView->m_menuPopup->hide();
    Flush();
  };
  auto fromTree = [&] { ASSERT_TRUE(ChooseTreeEntry({kProject, "主作业程序", "Main"}, kTreeExportProcedure)); };
  const struct {
    const char* pszRoad;
    std::function<void()> fnExport;
  } roads[] = {{"canvas", fromCanvas}, {"tree", fromTree}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.pszRoad);
    const std::string strPath = PathOf(std::string(road.pszRoad) + ".vqf");
    Prompts().Clear();
    Prompts().AnswerFile(PathOf("no/such/folder/Main.vqf")).AnswerMessage(Answer::Ok);
    road.fnExport();
    Prompts().AnswerFile(std::nullopt);
    road.fnExport();
    Prompts().AnswerFile(strPath);
    road.fnExport();
    // The failure says so, a cancelled dialog says nothing, and a place that can be
    // written gets the procedure.
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSaveFailed});
    EXPECT_EQ(Prompts().Pending(), 0u);
    ASSERT_EQ(Prompts().Transcript().size(), 4u);
    EXPECT_TRUE(Prompts().Transcript()[0].file.save);
    EXPECT_EQ(Prompts().Transcript()[0].file.initialName, "Main.vqf");
    EXPECT_EQ(Reread<VTRProcedure>(strPath)->GetString("Name"), "Main");
  }
}

}  // namespace
}  // namespace vtr::test
