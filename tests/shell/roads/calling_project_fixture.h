#pragma once
// Roads through the procedure windows of a project whose Main calls Sub: the windows
// opened from the tree, commands given to a window as its tool bar gives them, a task
// moved by the mouse, and Tools/Check as the user runs it.
#include <QPlainTextEdit>

#include "tests/editor/graph/graph_fixtures.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {

inline constexpr const char* kCallingProject = "工程";

// A task of the kind, set out on one row of the canvas.
inline VTRTask* Placed(VTRProcedure& proc, std::int32_t nKind, std::int32_t nID, const std::string& strName, int nX) {
  const bool bPlain = nKind == kNodeStart || nKind == kNodeEnd || nKind == kNodeSubFlow;
  VTRTask* pTask = bPlain ? fixture::AddTask(proc, nKind, nID, strName) : fixture::AddHandledTask(proc, nKind, nID, strName);
  pTask->SetInt("ForwardType", ForwardOfKind(nKind));
  pTask->SetInt("ptAtX", nX);
  pTask->SetInt("ptAtY", -1000);
  return pTask;
}

// Main (开始 Main, 审批, a call of Sub, 结束) calls the sub procedure Sub (开始 Sub, 经办,
// 结束), each in a line; the 直流 task of each has group G and role R.
inline std::unique_ptr<VTRProject> CallingProject() {
  auto pProject = fixture::NewProject(kCallingProject);
  VTRProcedure* pMain = fixture::AddProcedure(*pProject, "Main");
  Placed(*pMain, kNodeStart, 1, "Main", 1000);
  Placed(*pMain, kNodeStraight, 10, "审批", 3000);
  Placed(*pMain, kNodeSubFlow, 11, "Sub", 5000)->SetString("ProcName", "Sub");
  Placed(*pMain, kNodeEnd, fixture::kEndID, "结束", 7000);
  fixture::AddFlow(*pMain, 1, 10);
  fixture::AddFlow(*pMain, 10, 11);
  fixture::AddFlow(*pMain, 11, fixture::kEndID);
  VTRProcedure* pSub = fixture::AddProcedure(*pProject, "Sub");
  pSub->SetInt("isSub", 1);
  Placed(*pSub, kNodeStart, 1, "Sub", 1000);
  Placed(*pSub, kNodeStraight, 10, "经办", 3000);
  Placed(*pSub, kNodeEnd, fixture::kEndID, "结束", 5000);
  fixture::AddFlow(*pSub, 1, 10);
  fixture::AddFlow(*pSub, 10, fixture::kEndID);
  return pProject;
}

class CallingProjectTest : public TreeEditTest {
 protected:
  void OpenCallingProject() {
    Start();
    ASSERT_TRUE(Open(Write("p.vqp", FileProject, *CallingProject())));
  }

  // The procedure's window, opened from its tree item as a double-click opens it.
  CChildFrame* Show(const std::vector<std::string>& arrPath) {
    Tree()->setCurrentItem(Item(arrPath));
    Tree()->OpenItem(false);
    Flush();
    const CVTRProcedure* pProcedure = Object<CVTRProcedure>(arrPath);
    for (CChildFrame* pWindow : Windows())
      if (pWindow->GetDocument()->GetProcedure() == pProcedure) return pWindow;
    ADD_FAILURE() << "no window for " << arrPath.back();
    return nullptr;
  }
  void Activate(CChildFrame* pWindow) {
    Frame()->MdiArea()->setActiveSubWindow(pWindow);
    pWindow->GetGraphView()->setFocus();
    Flush();
  }
  // The command given to the window, as its tool bar button gives it.
  void Command(CChildFrame* pWindow, int nID) {
    Activate(pWindow);
    EXPECT_TRUE(Frame()->OnCommand(nID)) << nID;
    Flush();
  }
  static CNodeGraph* Node(CChildFrame* pWindow, int nIndex) {
    return pWindow->GetDocument()->GetGraphList()->GetAt(nIndex);
  }
  static VTRProcedure* Record(CChildFrame* pWindow) { return pWindow->GetDocument()->GetModelProcedure(); }
  // The window's own edit: its task dragged 600 to the right, one undo step.
  void MoveTask(CChildFrame* pWindow, int nIndex) {
    Activate(pWindow);
    const LPoint ptFrom = GraphWindow::Grip(Node(pWindow, nIndex));
    GraphInput(pWindow->GetGraphView()).Drag(ptFrom, ptFrom + LPoint{600, 0});
    Flush();
  }

  // Tools/Check as the user gives it: "" when it passes, else the report it shows.
  std::string ToolsCheck() {
    std::string strProbe;  // which of the two prompts is coming
    QString strReport;
    if (OpenProject()->m_pRecord->Check(strProbe)) {
      Prompts().AnswerMessage(Answer::Ok);
    } else {
      Prompts().AnswerModal([&strReport](ModalDialog& modal) {
        strReport = static_cast<QDialog*>(modal.Object())->findChild<QPlainTextEdit*>(QStringLiteral("IDC_REPORT"))->toPlainText();
        return true;
      });
    }
    EXPECT_TRUE(Frame()->OnCommand(cmd::kToolsCheck));
    Flush();
    if (strReport.isEmpty()) {
      EXPECT_EQ(Prompts().MessageTexts().back(), "检查结束，作业程序定义合法");
    }
    return strReport.toStdString();
  }
};

}  // namespace vtr::test
