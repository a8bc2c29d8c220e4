// Roads that change what calls what, or what a call finds: a 子流 task's callee changed
// from the canvas and from the table, undone and redone, the task deleted, pasted and
// converted; a called procedure deleted, a procedure made under its name in another case
// and renamed. After every step the tree's call marks and call nodes show the calls as
// they resolve, and a reopen of the saved file shows the same tree.
#include <QComboBox>
#include <QTest>

#include "editor/dialogs/sub_flow_prop_dlg.h"
#include "editor/table/report_list.h"
#include "editor/table/view_form.h"
#include "tests/shell/roads/procedure_roads_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;

constexpr const char* kProject = kRoadProject;
constexpr int kCallTask = 2;  // Main's 子流 task

class CallRoads : public ProcedureRoads {
 protected:
  // Main calls Sub; the sub procedure Other is called by nothing.
  void OpenCallsProject() {
    Start();
    std::unique_ptr<VTRProject> pProject = CallingProject();
    VTRProcedure* pOther = fixture::AddProcedure(*pProject, "Other");
    pOther->SetInt("isSub", 1);
    Placed(*pOther, kNodeStart, 1, "Other", 1000);
    Placed(*pOther, kNodeEnd, fixture::kEndID, "结束", 3000);
    fixture::AddFlow(*pOther, 1, fixture::kEndID);
    ASSERT_TRUE(Open(Write("p.vqp", FileProject, *pProject)));
  }

  // The 子流 task's dialog, opened from its node or from its row of the table, given the
  // callee.
  void SetCallee(CChildFrame* pWindow, bool bFromTable, const char* pszCallee) {
    AnswerWith<CSubFlowPropDlg>([pszCallee](CSubFlowPropDlg& d) {
      Ctl<QComboBox>(&d, CSubFlowPropDlg::kNameId)->setEditText(QString::fromUtf8(pszCallee));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
    Activate(pWindow);
    if (bFromTable) {
      CReportList* pList = pWindow->GetFormView()->m_listTasks;
      QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {},
                         pList->visualRect(pList->model()->index(kCallTask, 0)).center());
    } else {
      GraphInput(pWindow->GetGraphView()).DoubleClick(GraphWindow::Grip(Node(pWindow, kCallTask)));
    }
    Flush();
    ASSERT_EQ(Prompts().Pending(), 0u);
  }

  // The entry of the task's context menu, as a right click on it opens it.
  void TaskMenu(CChildFrame* pWindow, int nIndex, int nEntry) {
    Activate(pWindow);
    CVTRViewGraph* pView = pWindow->GetGraphView();
    GraphInput(pView).RightClick(GraphWindow::Grip(Node(pWindow, nIndex)));
    Flush();
    QAction* pAction = pView->m_menuPopup->findChild<QAction*>(QString::number(nEntry));
    if (!pAction) pAction = pView->m_menuSub->findChild<QAction*>(QString::number(nEntry));
    ASSERT_NE(pAction, nullptr) << nEntry;
    pAction->trigger();
    pView->m_menuPopup->hide();
    Flush();
  }

  // The lines of the project's two procedure folders.
  std::vector<std::string> Calls() const {
    std::vector<std::string> arrLines = Lines({kProject, "主作业程序"});
    for (const std::string& strLine : Lines({kProject, "子作业程序"})) arrLines.push_back(strLine);
    return arrLines;
  }

  // The saved file, opened again, shows the tree as it stands.
  void ExpectReopenShowsTheSame() {
    const std::vector<std::string> arrShown = TreeLines();
    ASSERT_TRUE(Frame()->SaveDocuments(false));
    ASSERT_TRUE(Open(PathOf("p.vqp")));
    EXPECT_EQ(TreeLines(), arrShown);
    ExpectRules();
  }
};

// The procedures as the file lists them, in name order.
const std::vector<std::string> kCallsSub{"主作业程序 6 3/4", "  Main 3 2/2", "    Sub 11 2/2",
                                         "子作业程序 10 3/4", "  Other 9 8/8", "  Sub 9 7/7"};
const std::vector<std::string> kCallsOther{"主作业程序 6 3/4", "  Main 3 2/2", "    Other 11 2/2",
                                           "子作业程序 10 3/4", "  Other 9 7/7", "  Sub 9 8/8"};
const std::vector<std::string> kCallsNothing{"主作业程序 6 3/4", "  Main 3 2/2", "子作业程序 10 3/4",
                                             "  Other 9 8/8", "  Sub 9 8/8"};

TEST_F(CallRoads, EveryEditOfACallAndItsUndoAndRedoShowInTheTree) {
  OpenCallsProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  Action(kViewTable)->trigger();
  Flush();
  ExpectRules();
  EXPECT_EQ(Calls(), kCallsSub);

  for (bool bFromTable : {false, true}) {
    SCOPED_TRACE(bFromTable ? "table" : "canvas");
    SetCallee(pMain, bFromTable, "Other");
    EXPECT_EQ(Calls(), kCallsOther);
    ExpectRules();
    const struct {
      int nCommand;
      const std::vector<std::string>& calls;
    } steps[] = {{kEditUndo, kCallsSub}, {kEditRedo, kCallsOther}, {kEditUndo, kCallsSub}};
    for (const auto& step : steps) {
      Command(pMain, step.nCommand);
      EXPECT_EQ(Calls(), step.calls) << step.nCommand;
      ExpectRules();
    }
  }

  // The task deleted, and back.
  TaskMenu(pMain, kCallTask, kCtxTaskDelete);
  EXPECT_EQ(Calls(), kCallsNothing);
  ExpectRules();
  Command(pMain, kEditUndo);  // its flows
  Command(pMain, kEditUndo);
  Command(pMain, kEditUndo);
  EXPECT_EQ(Calls(), kCallsSub);
  ExpectRules();

  // Copied and pasted: Main calls Sub twice.
  TaskMenu(pMain, kCallTask, kCtxTaskCopy);
  Activate(pMain);
  GraphInput(pMain->GetGraphView()).Click({3000, -4000});
  Command(pMain, kEditPaste);
  EXPECT_EQ(Lines({kProject, "主作业程序", "Main"}), (std::vector<std::string>{"Main 3 2/2", "  Sub 11 2/2", "  Sub 11 2/2"}));
  ExpectRules();

  Command(pMain, kEditUndo);
  EXPECT_EQ(Calls(), kCallsSub);
  ExpectRules();

  // Converted to 直流, and back.
  TaskMenu(pMain, kCallTask, kCtxToStraight);
  EXPECT_EQ(Calls(), kCallsNothing);
  ExpectRules();
  Command(pMain, kEditUndo);
  EXPECT_EQ(Calls(), kCallsSub);
  ExpectRules();
  Command(pMain, kEditRedo);
  ExpectReopenShowsTheSame();
}

TEST_F(CallRoads, ACalleeDeletedMadeAgainInAnotherCaseAndRenamedShowsUnderItsCallerByItsName) {
  OpenCallsProject();
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeDeleteSubProcedure));
  m_bCallsResolve = false;  // Main calls what is gone
  EXPECT_EQ(Calls(), (std::vector<std::string>{"主作业程序 6 3/4", "  Main 3 2/2", "子作业程序 10 3/4", "  Other 9 8/8"}));
  ExpectRules();

  // Main's call finds SUB, as calls find their procedure ignoring case.
  AnswerProcedure("SUB");
  ASSERT_TRUE(Choose({kProject, "子作业程序"}, kTreeNewSubProcedure));
  m_bCallsResolve = true;
  EXPECT_EQ(Calls(), (std::vector<std::string>{"主作业程序 6 3/4", "  Main 3 2/2", "    SUB 11 2/2", "子作业程序 10 3/4",
                                               "  Other 9 8/8", "  SUB 9 7/7"}));
  ExpectRules();

  AnswerProcedure("X");
  ASSERT_TRUE(Choose({kProject, "子作业程序", "SUB"}, kTreeSubProcedureProperties));
  EXPECT_EQ(Lines({kProject, "主作业程序", "Main"}), (std::vector<std::string>{"Main 3 2/2", "  X 11 2/2"}));
  EXPECT_EQ(OpenProject()->m_pRecord->FindProcedure("Main")->GetTask(kCallTask)->GetString("Name"), "X");
  ExpectRules();

  // Renamed from its own canvas, and the rename undone there.
  CChildFrame* pX = Show({kProject, "子作业程序", "X"});
  AnswerProcedure("Y");
  CanvasProperties(pX);
  EXPECT_EQ(Lines({kProject, "主作业程序", "Main"}), (std::vector<std::string>{"Main 3 2/2", "  Y 11 2/2"}));
  ExpectRules();
  Command(pX, kEditUndo);
  EXPECT_EQ(Lines({kProject, "主作业程序", "Main"}), (std::vector<std::string>{"Main 3 2/2", "  X 11 2/2"}));
  ExpectRules();

  // A copy of Main pasted beside it calls X too: with Main deleted X is still called, and
  // with the copy gone too nothing calls it.
  ASSERT_TRUE(Choose({kProject, "主作业程序", "Main"}, kTreeCopyProcedure));
  ASSERT_TRUE(Choose({kProject, "主作业程序"}, kTreePasteProcedure));
  ExpectRules();
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({kProject, "主作业程序", "Main"}, kTreeDeleteProcedure));
  ExpectRules();
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({kProject, "主作业程序", "Main Copy"}, kTreeDeleteProcedure));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"主作业程序 6 3/4", "子作业程序 10 3/4", "  Other 9 8/8", "  X 9 8/8"}));
  ExpectRules();
  ExpectReopenShowsTheSame();
}

// A project deleted from a workspace takes its call nodes with it: the other projects'
// calls are not shown short of the tree's limit by nodes nobody sees.
TEST_F(CallRoads, AProjectDeletedFromItsWorkspaceTakesItsCallNodesWithIt) {
  Start();
  std::unique_ptr<VTRProject> pOther = CallingProject();
  pOther->SetString("Name", "Other");
  ASSERT_NO_FATAL_FAILURE(OpenWorkspaceOf({CallingProject().release(), pOther.release()}));
  ExpectRules();

  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", kProject}, kTreeDeleteProject));
  ExpectRules();
  ASSERT_TRUE(Choose({"W", "Other"}, kTreeCopyProject));
  ASSERT_TRUE(Choose({"W"}, kTreePasteProject));
  ExpectRules();
}

}  // namespace
}  // namespace vtr::test
