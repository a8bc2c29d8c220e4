#pragma once
// Roads through open procedure windows of a project: a project in which Main calls the sub
// procedure Sub, its windows opened from the tree, commands given to a window as its tool bar
// gives them, Tools/Check as the user runs it, and the rules that every step of a road keeps.
#include <QPlainTextEdit>
#include <algorithm>
#include <set>

#include "platform/codepage.h"
#include "tests/editor/graph/graph_fixtures.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {

inline constexpr const char* kRoadProject = "工程";

// A task of the kind, set out on one row of the canvas.
inline VTRTask* Placed(VTRProcedure& proc, std::int32_t nKind, std::int32_t nID, const std::string& strName, int nX) {
  const bool bPlain = nKind == kNodeStart || nKind == kNodeEnd || nKind == kNodeSubFlow;
  VTRTask* pTask =
      bPlain ? fixture::AddTask(proc, nKind, nID, strName) : fixture::AddHandledTask(proc, nKind, nID, strName);
  pTask->SetInt("ForwardType", ForwardOfKind(nKind));
  pTask->SetInt("ptAtX", nX);
  pTask->SetInt("ptAtY", -1000);
  return pTask;
}

// Main calls the sub procedure Sub; the 直流 task of each has group G and role R.
inline std::unique_ptr<VTRProject> CallingProject() {
  auto pProject = fixture::NewProject(kRoadProject);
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

class ProcedureRoads : public TreeEditTest {
 protected:
  void OpenCallingProject() {
    Start();
    ASSERT_TRUE(Open(Write("p.vqp", FileProject, *CallingProject())));
  }
  // The workspace "W" that holds the projects, saved and opened.
  void OpenWorkspaceOf(const std::vector<VTRProject*>& arrProjects) {
    VTRWorkspace ws;
    ws.SetString("Name", "W");
    for (VTRProject* pProject : arrProjects) ws.AddProject(pProject);
    ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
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
  // The procedure's properties opened from its own canvas: the empty area double-clicked.
  void CanvasProperties(CChildFrame* pWindow) {
    Activate(pWindow);
    GraphInput(pWindow->GetGraphView()).DoubleClick({3000, -4000});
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
        strReport = static_cast<QDialog*>(modal.Object())
                        ->findChild<QPlainTextEdit*>(QStringLiteral("IDC_REPORT"))
                        ->toPlainText();
        return true;
      });
    }
    EXPECT_TRUE(Frame()->OnCommand(vtr::cmd::kToolsCheck));
    Flush();
    if (strReport.isEmpty()) {
      EXPECT_EQ(Prompts().MessageTexts().back(), "检查结束，作业程序定义合法");
    }
    return strReport.toStdString();
  }

  // The project items of the tree: the project opened alone, or each of the workspace's.
  std::vector<QTreeWidgetItem*> ProjectItems() const {
    std::vector<QTreeWidgetItem*> arrItems;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
      QTreeWidgetItem* pTop = Tree()->topLevelItem(i);
      if (CTreeViewProc::ItemKind(pTop) == KindProject) arrItems.push_back(pTop);
      for (int j = 0; j < pTop->childCount(); ++j)
        if (CTreeViewProc::ItemKind(pTop->child(j)) == KindProject) arrItems.push_back(pTop->child(j));
    }
    return arrItems;
  }

  // What every step of a road keeps, in every project of the tree and every window:
  // - no two procedures of a project share a name ignoring case;
  // - every tree item, object and record agree, and every window is titled with its name;
  // - a task is an end task exactly when its id is an end id;
  // - every call names a procedure of the project (the roads' projects start so, until a
  //   road deletes a called procedure and clears m_bCallsResolve);
  // - the tree shows the calls as they resolve: each sub procedure is marked called exactly
  //   when a call resolves to it, and below each procedure item and call node stand, in
  //   task order, the procedures its calls resolve to, down to one already on the way;
  // - the tree holds an object for each call node it shows, and no other.
  void ExpectRules() {
    std::size_t nCallNodes = 0;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) nCallNodes += CountCallNodes(Tree()->topLevelItem(i));
    EXPECT_EQ(Tree()->m_arrCallNodes.size(), nCallNodes);
    for (QTreeWidgetItem* pProjectItem : ProjectItems()) {
      const CVTRProject& project = *CTreeViewProc::ProjectOf(pProjectItem);
      SCOPED_TRACE(project.m_strName);
      ExpectInStep(project);
      const VTRProject& rec = *project.m_pRecord;
      for (std::size_t i = 0; i < project.m_arrProcedures.size(); ++i)
        for (std::size_t j = i + 1; j < project.m_arrProcedures.size(); ++j)
          EXPECT_FALSE(StrEqualNoCase(project.m_arrProcedures[i]->m_strName, project.m_arrProcedures[j]->m_strName))
              << "two procedures called " << project.m_arrProcedures[i]->m_strName;
      std::size_t nItems = 0;
      for (int nFolder : {KindMainFolder, KindSubFolder}) {
        QTreeWidgetItem* pFolder = CTreeViewProc::FindChildOfKind(pProjectItem, nFolder);
        for (int i = 0; pFolder && i < pFolder->childCount(); ++i, ++nItems) {
          const CVTRProcedure* pProcedure = CTreeViewProc::ProcedureOf(pFolder->child(i));
          ASSERT_NE(pProcedure, nullptr);
          EXPECT_EQ(CTreeViewProc::ItemText(pFolder->child(i)), pProcedure->m_strName);
          std::vector<const VTRProcedure*> arrPath{pProcedure->m_pRecord};
          ExpectCallNodes(rec, pFolder->child(i), arrPath);
          if (nFolder != KindSubFolder) continue;
          bool bCalled = false;
          for (const VTRProcedure* pCaller : rec.m_procedures)
            for (const VTRProcedure* pCallee : Callees(rec, *pCaller)) bCalled |= pCallee == pProcedure->m_pRecord;
          const int nImage = bCalled ? CTreeViewProc::kImageCalled : CTreeViewProc::kImageNotCalled;
          EXPECT_EQ(pFolder->child(i)->data(0, CTreeViewProc::kImageData).toInt(), nImage) << pProcedure->m_strName;
          EXPECT_EQ(pFolder->child(i)->data(0, CTreeViewProc::kSelectedImageData).toInt(), nImage);
        }
      }
      EXPECT_EQ(nItems, project.m_arrProcedures.size());
      for (const VTRProcedure* pProc : rec.m_procedures) {
        SCOPED_TRACE(pProc->GetString("Name"));
        for (const VTRTask* pTask : pProc->m_tasks) {
          const bool bEnd = pTask->GetInt("DIBID") == kNodeEnd;
          EXPECT_EQ(bEnd, pTask->GetInt("TaskID") >= fixture::kEndID) << pTask->GetString("Name");
          if (m_bCallsResolve && (pTask->GetInt("DIBID") == kNodeSubFlow || pTask->GetInt("DIBID") == kNodeAuxFlow)) {
            EXPECT_TRUE(NamesProcedure(rec, pTask->GetString("Name"))) << "a call of " << pTask->GetString("Name");
          }
        }
      }
      QTreeWidgetItem* pGroups = CTreeViewProc::FindChildOfKind(pProjectItem, KindGroupsFolder);
      for (const CVTRGroup* pGroup : project.m_groups.m_arrItems) {
        const QTreeWidgetItem* pItem = Tree()->FindGroupItem(pGroups, pGroup->m_strName, pGroup);
        ASSERT_NE(pItem, nullptr) << pGroup->m_strName;
        const bool bStranded = CTreeViewProc::ItemKind(pItem->parent()) == KindGroupsFolder &&
                               StrFind(pGroup->m_strName, '.') != std::string::npos;
        EXPECT_EQ(CTreeViewProc::ItemText(pItem), bStranded ? pGroup->m_strName : LastGroupSegment(pGroup->m_strName));
      }
      QTreeWidgetItem* pRoles = CTreeViewProc::FindChildOfKind(pProjectItem, KindRolesFolder);
      ASSERT_EQ(pRoles->childCount(), static_cast<int>(project.m_roles.m_arrItems.size()));
      for (int i = 0; i < pRoles->childCount(); ++i) {
        const auto* pRole = static_cast<const CVTRRole*>(CTreeViewProc::ItemObject(pRoles->child(i)));
        EXPECT_EQ(CTreeViewProc::ItemText(pRoles->child(i)), pRole->m_strName);
      }
    }
    for (CChildFrame* pWindow : Windows()) {
      const CVTRProcedure* pProcedure = pWindow->GetDocument()->GetProcedure();
      EXPECT_EQ(pWindow->windowTitle(), toUi(pProcedure->m_strName));
      EXPECT_EQ(pProcedure->m_pRecord->GetString("Name"), pProcedure->m_strName);
    }
  }

 private:
  static std::size_t CountCallNodes(const QTreeWidgetItem* pItem) {
    std::size_t n = CTreeViewProc::ItemKind(pItem) == KindCallNode;
    for (int i = 0; i < pItem->childCount(); ++i) n += CountCallNodes(pItem->child(i));
    return n;
  }
  static bool NamesProcedure(const VTRProject& rec, const std::string& strName) {
    for (const VTRProcedure* pProc : rec.m_procedures)
      if (StrEqualNoCase(pProc->GetString("Name"), strName)) return true;
    return false;
  }
  // The procedures that the procedure's 子流 and 辅流 tasks call, in task order: the first
  // of the project whose name is the callee's ignoring case; a callee of no procedure is
  // left out.
  static std::vector<const VTRProcedure*> Callees(const VTRProject& rec, const VTRProcedure& proc) {
    std::vector<const VTRProcedure*> arrCallees;
    for (const VTRTask* pTask : proc.m_tasks) {
      if (pTask->GetInt("DIBID") != kNodeSubFlow && pTask->GetInt("DIBID") != kNodeAuxFlow) continue;
      for (const VTRProcedure* p : rec.m_procedures)
        if (StrEqualNoCase(p->GetString("Name"), pTask->GetString("Name"))) {
          arrCallees.push_back(p);
          break;
        }
    }
    return arrCallees;
  }
  void ExpectCallNodes(const VTRProject& rec, const QTreeWidgetItem* pItem, std::vector<const VTRProcedure*>& arrPath) {
    const std::vector<const VTRProcedure*> arrCallees = Callees(rec, *arrPath.back());
    ASSERT_EQ(pItem->childCount(), static_cast<int>(arrCallees.size())) << "calls below " << CTreeViewProc::ItemText(pItem);
    for (int i = 0; i < pItem->childCount(); ++i) {
      const QTreeWidgetItem* pNode = pItem->child(i);
      const VTRProcedure* pCallee = arrCallees[static_cast<std::size_t>(i)];
      EXPECT_EQ(CTreeViewProc::ItemKind(pNode), KindCallNode);
      EXPECT_EQ(CTreeViewProc::ItemText(pNode), pCallee->GetString("Name")) << "below " << CTreeViewProc::ItemText(pItem);
      if (std::find(arrPath.begin(), arrPath.end(), pCallee) != arrPath.end()) {
        EXPECT_EQ(pNode->childCount(), 0) << "a call back into " << pCallee->GetString("Name");
        continue;
      }
      arrPath.push_back(pCallee);
      ExpectCallNodes(rec, pNode, arrPath);
      arrPath.pop_back();
    }
  }

 protected:
  bool m_bCallsResolve = true;
};

}  // namespace vtr::test
