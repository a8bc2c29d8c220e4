// Roads through undo and redo where names change: a procedure renamed in its graph's
// properties, a procedure, group or role renamed in the tree while the procedures that use
// the name are open, and an end task cut and pasted; each down to the tree, the window
// titles, Tools/Check and the saved file.
#include "tests/shell/roads/calling_project_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;

constexpr const char* kProject = kCallingProject;

using UndoRenameRoads = CallingProjectTest;

TEST_F(UndoRenameRoads, UndoAndRedoOfARenameInTheGraphTakeTheTreeItemAndTheTitleAlong) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  MoveTask(pMain, 1);
  const LPoint ptMoved = Node(pMain, 1)->m_ptPos;

  // The empty canvas double-clicked: the procedure's properties.
  AnswerProcedure("新名");
  Activate(pSub);
  GraphInput(pSub->GetGraphView()).DoubleClick({3000, -4000});
  Flush();
  ASSERT_EQ(Prompts().Pending(), 0u);
  const std::vector<std::string> renamed{"子作业程序 10 3/4", "  新名 9 7/7"};
  const std::vector<std::string> asOpened{"子作业程序 10 3/4", "  Sub 9 7/7"};
  EXPECT_EQ(Lines({kProject, "子作业程序"}), renamed);
  EXPECT_EQ(WindowTitles(), (std::vector<std::string>{"Main", "新名"}));

  // Each step shows the name its record holds wherever the name shows.
  const struct {
    int nCommand;
    const char* pszName;
    std::vector<std::string> tree;
  } steps[] = {
      {kEditUndo, "Sub", asOpened},
      {kEditRedo, "新名", renamed},
      {kEditUndo, "Sub", asOpened},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.pszName);
    Command(pSub, step.nCommand);
    const std::string strName = Cp(step.pszName);
    EXPECT_EQ(Record(pSub)->GetString("Name"), strName);
    EXPECT_EQ(pSub->GetDocument()->GetProcedure()->m_strName, strName);
    EXPECT_EQ(Node(pSub, 0)->m_strText, strName);
    EXPECT_EQ(Lines({kProject, "子作业程序"}), step.tree);
    EXPECT_EQ(WindowTitles(), (std::vector<std::string>{"Main", step.pszName}));
  }

  // The caller's undo takes back its own move and leaves the name alone.
  Command(pMain, kEditUndo);
  EXPECT_NE(Node(pMain, 1)->m_ptPos, ptMoved);
  EXPECT_EQ(Lines({kProject, "子作业程序"}), asOpened);
  EXPECT_EQ(ToolsCheck(), "");

  // What the tree shows is what the file holds.
  std::unique_ptr<VTRProject> pSaved = SavedProject();
  EXPECT_EQ(ProcedureNames(*pSaved), (std::vector<std::string>{"Main", "Sub"}));
  Command(pSub, kEditRedo);
  pSaved = SavedProject();
  EXPECT_EQ(ProcedureNames(*pSaved), (std::vector<std::string>{"Main", Cp("新名")}));
  EXPECT_EQ(Lines({kProject, "子作业程序"}), renamed);
}

// A rename in the tree reaches the procedures' undo histories: neither window's undo or
// redo brings back a name that no longer exists, and each takes back only its own move.
enum class Renamed { Procedure, Group, Role };

TEST_F(UndoRenameRoads, ARenameInTheTreeIsCarriedIntoTheUndoHistoryOfEveryOpenWindow) {
  const struct {
    Renamed kind;
    const char* pszWhat;
    const char* pszOld;
    const char* pszNew;
  } cases[] = {
      {Renamed::Procedure, "sub procedure", "Sub", "T"},
      {Renamed::Group, "group", "G", "H"},
      {Renamed::Role, "role", "R", "经理"},
  };
  // The name in use where the rename must reach: Main's call or Sub's own name, or the
  // 直流 task's group or role.
  auto uses = [](Renamed kind, const VTRProcedure& proc, bool bCaller) {
    switch (kind) {
      case Renamed::Procedure: return bCaller ? proc.GetTask(2)->GetString("Name") : proc.GetString("Name");
      case Renamed::Group: return proc.GetTask(1)->GetString("TaskGroup");
      case Renamed::Role: return proc.GetTask(1)->GetString("TaskRole");
    }
    return std::string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_pApp.reset();
    Flush();
    OpenCallingProject();
    CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
    CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
    const LPoint ptMain = Node(pMain, 1)->m_ptPos;
    const LPoint ptSub = Node(pSub, 1)->m_ptPos;
    MoveTask(pMain, 1);
    MoveTask(pSub, 1);
    const LPoint ptMainMoved = Node(pMain, 1)->m_ptPos;
    const LPoint ptSubMoved = Node(pSub, 1)->m_ptPos;

    switch (c.kind) {
      case Renamed::Procedure:
        AnswerProcedure(c.pszNew);
        ASSERT_TRUE(Choose({kProject, "子作业程序", c.pszOld}, kTreeSubProcedureProperties));
        break;
      case Renamed::Group:
        AnswerEntry<CGroupDlg>({c.pszNew});
        ASSERT_TRUE(Choose({kProject, "组别", c.pszOld}, kTreeGroupProperties));
        break;
      case Renamed::Role:
        AnswerEntry<CRoleDlg>({c.pszNew});
        ASSERT_TRUE(Choose({kProject, "角色", c.pszOld}, kTreeRoleProperties));
        break;
    }
    const std::string strNew = Cp(c.pszNew);
    EXPECT_EQ(uses(c.kind, *Record(pMain), true), strNew);
    EXPECT_EQ(uses(c.kind, *Record(pSub), false), strNew);

    const struct {
      CChildFrame* pWindow;
      bool bCaller;
      LPoint ptAsOpened, ptMoved;
    } windows[] = {{pMain, true, ptMain, ptMainMoved}, {pSub, false, ptSub, ptSubMoved}};
    for (const auto& w : windows) {
      SCOPED_TRACE(w.bCaller ? "Main" : "Sub");
      for (int nCommand : {kEditUndo, kEditRedo, kEditUndo}) {
        Command(w.pWindow, nCommand);
        EXPECT_EQ(Node(w.pWindow, 1)->m_ptPos, nCommand == kEditUndo ? w.ptAsOpened : w.ptMoved);
        EXPECT_EQ(uses(c.kind, *Record(w.pWindow), w.bCaller), strNew);
      }
      EXPECT_EQ(w.pWindow->GetDocument()->m_nUndoCount, 0);
    }
    if (c.kind == Renamed::Procedure) {
      EXPECT_EQ(Node(pMain, 2)->m_strText, strNew);
      EXPECT_EQ(Node(pSub, 0)->m_strText, strNew);
      EXPECT_EQ(Lines({kProject, "子作业程序"}), (std::vector<std::string>{"子作业程序 10 3/4", "  T 9 7/7"}));
      EXPECT_EQ(WindowTitles(), (std::vector<std::string>{"Main", "T"}));
    }
    EXPECT_EQ(ToolsCheck(), "");
    std::unique_ptr<VTRProject> pSaved = SavedProject();
    EXPECT_EQ(uses(c.kind, *pSaved->GetProcedure(0), true), strNew);
    EXPECT_EQ(uses(c.kind, *pSaved->GetProcedure(1), false), strNew);
    EXPECT_EQ(Prompts().Pending(), 0u);
  }
}

TEST_F(UndoRenameRoads, APastedEndTaskTakesAnEndIdSoTheProcedurePassesTheCheckOnceItsFlowIsBack) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  VTRProcedure* pRecord = Record(pMain);
  const std::int32_t nNext = pRecord->GetInt("CurTaskID");
  Activate(pMain);
  GraphInput input(pMain->GetGraphView());
  input.Click(GraphWindow::Grip(Node(pMain, 3)));
  Command(pMain, kEditCut);
  ASSERT_EQ(pRecord->GetTaskCount(), 3);
  Command(pMain, kEditPaste);
  ASSERT_EQ(pRecord->GetTaskCount(), 4);
  const VTRTask* pPasted = pRecord->GetTask(3);
  EXPECT_EQ(pPasted->GetInt("DIBID"), kNodeEnd);
  EXPECT_EQ(pPasted->GetInt("TaskID"), nNext + kFirstEndTaskID);
  EXPECT_EQ(pRecord->GetInt("CurTaskID"), nNext + 1);

  // The flow into it drawn again, and given its texts.
  Activate(pMain);
  input.Move(GraphWindow::Zone(Node(pMain, 2)));
  input.Press(GraphWindow::Zone(Node(pMain, 2)));
  input.Move(GraphWindow::Centre(Node(pMain, 3)));
  input.Release(GraphWindow::Centre(Node(pMain, 3)));
  Flush();
  ASSERT_EQ(pRecord->GetFlowCount(), 3);
  VTRFlow* pFlow = pRecord->GetFlow(2);
  EXPECT_EQ(pFlow->GetInt("NextTaskID"), nNext + kFirstEndTaskID);
  pFlow->SetString("Desc", Cp("结束"));
  pFlow->SetString("ApplMsg", Cp("提示"));
  EXPECT_EQ(ToolsCheck(), "");

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  const VTRTask* pSavedEnd = pSaved->GetProcedure(0)->FindTaskByID(nNext + kFirstEndTaskID);
  ASSERT_NE(pSavedEnd, nullptr);
  EXPECT_EQ(pSavedEnd->GetInt("DIBID"), kNodeEnd);
}

}  // namespace
}  // namespace vtr::test
