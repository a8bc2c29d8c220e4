// Renames through the properties of groups and procedures, and what they carry along: a
// group's new dotted name goes into its sub-groups and into the group patterns of every
// task of the project; a procedure's new name into every task that calls it, every call
// node of the tree and every open graph; a role's new name into the tasks that name it.
// What reaches a procedure whose window is open reaches that window's undo history too.
#include "editor/document/vantrel_doc.h"
#include "model/objects/cvtr_project.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/dialogs/tree_proc_prop_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_support.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::tree;

namespace {

// The procedure records of the project item's two procedure folders, in tree order.
std::vector<CVTRProcedure*> FolderProcedures(QTreeWidgetItem* pProjectItem) {
  std::vector<CVTRProcedure*> arrProcedures;
  for (int nKind : {KindMainFolder, KindSubFolder}) {
    QTreeWidgetItem* pFolder = CTreeViewProc::FindChildOfKind(pProjectItem, nKind);
    for (int i = 0; pFolder && i < pFolder->childCount(); ++i)
      if (CVTRProcedure* pProcedure = CTreeViewProc::ProcedureOf(pFolder->child(i)))
        arrProcedures.push_back(pProcedure);
  }
  return arrProcedures;
}

// The rename into the procedure's record and, while its window is open, into every
// snapshot of that window's undo history, so that no undo or redo there brings back the
// old name.
void RenameInProcedure(CVTRProcedure& procedure, const std::function<void(VTRProcedure&)>& fnRename) {
  if (!procedure.m_pRecord) return;
  fnRename(*procedure.m_pRecord);
  if (!procedure.m_bClosed && procedure.m_pDocument) procedure.m_pDocument->RenameInUndoHistory(fnRename);
}

}  // namespace

// ---------------------------------------------------------------- groups

void CTreeViewProc::OnGroupProperties() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (ItemKind(pItem) != KindGroup) return;
  auto* pGroup = static_cast<CVTRGroup*>(ItemObject(pItem));
  if (!pGroup->m_pRecord) return;
  const std::string strOld = pGroup->m_pRecord->GetString("Name");
  CGroupDlg dlg(0, this);
  dlg.SetOwner(this);
  dlg.m_strName = LastGroupSegment(strOld);
  dlg.m_strDesc = pGroup->m_pRecord->GetString("Desc");
  if (!dlg.DoModal()) return;

  const std::string strNew = ReplaceLastGroupSegment(strOld, dlg.m_strName);
  SetGroupName(pGroup, pItem, strNew);
  SetItemText(pItem, GroupItemText(pItem->parent(), strNew));
  pGroup->m_pRecord->SetString("Desc", dlg.m_strDesc);
  RenameGroupReferences(strOld, strNew);
  RenameChildGroups(pItem, strOld, strNew);
  MarkModified();
}

void CTreeViewProc::RenameInProcedures(const std::function<void(VTRProcedure&)>& fnRename) {
  QTreeWidgetItem* pProjectItem = ProjectItemOf(SelectedItem());
  if (!pProjectItem) return;
  for (CVTRProcedure* pProcedure : FolderProcedures(pProjectItem)) RenameInProcedure(*pProcedure, fnRename);
  RefreshProcedureWindows(pProjectItem);
}

void CTreeViewProc::RenameGroupReferences(const std::string& strOld, const std::string& strNew) {
  RenameInProcedures([&](VTRProcedure& record) { record.RenameGroupInTasks(strOld, strNew); });
}

void CTreeViewProc::RenameChildGroups(QTreeWidgetItem* pItem, const std::string& strOld, const std::string& strNew) {
  // The list, not the items below this one: an older file may list A.B before A, and
  // A.B's item then stands in the folder by its whole name.
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pItem));
  if (!pProject || strOld == strNew) return;
  for (CVTRGroup* pGroup : pProject->m_groups.m_arrItems) {
    const std::string strName = pGroup->m_strName;
    if (!IsGroupBelow(strName, strOld)) continue;
    const std::string strRenamed = strNew + strName.substr(strOld.size());
    QTreeWidgetItem* pGroupItem = FindGroupItem(pItem, strName, pGroup);
    SetGroupName(pGroup, pGroupItem, strRenamed);
    if (pGroupItem) SetItemText(pGroupItem, GroupItemText(pGroupItem->parent(), strRenamed));
  }
}

// ---------------------------------------------------------------- procedures

void CTreeViewProc::OnProcedureProperties() {
  QTreeWidgetItem* pItem = SelectedItem();
  CVTRProcedure* pProcedure = ProcedureOf(pItem);
  VTRProcedure* pRecord = pProcedure ? pProcedure->m_pRecord : nullptr;
  if (!pRecord) return;
  // A name another procedure has is refused while the dialog is open.
  CTreeProcPropDlg dlg(this, this);
  dlg.LoadFrom(*pRecord);
  if (!dlg.DoModal()) return;

  const std::string strOld = pRecord->GetString("Name");
  pProcedure->m_strName = dlg.m_strName;
  dlg.SaveTo(*pRecord);
  SetItemText(pItem, dlg.m_strName);
  pRecord->SetStartTaskName(dlg.m_strName);
  pRecord->RenameOwnProcName(strOld, dlg.m_strName);
  pProcedure->SetStartEndNames(dlg.m_strName);
  RenameSubProcedureReferences(strOld, dlg.m_strName);
  if (!pProcedure->m_bClosed && pProcedure->m_pDocument) {
    emit pProcedure->m_pDocument->ViewsUpdated();
    // Its window is titled with its name.
    emit pProcedure->m_pDocument->NameChanged();
  }
  if (m_pMainFrame) m_pMainFrame->SetModified(true);
}

void CTreeViewProc::RenameSubProcedureReferences(const std::string& strOld, const std::string& strNew) {
  QTreeWidgetItem* pProjectItem = ProjectItemOf(SelectedItem());
  if (!pProjectItem) return;
  for (int i = 0; i < pProjectItem->childCount(); ++i) {
    QTreeWidgetItem* pFolder = pProjectItem->child(i);
    const int nKind = ItemKind(pFolder);
    if (nKind == KindMainFolder || nKind == KindSubFolder) RenameSubProcedureInFolder(strOld, strNew, pFolder);
  }
}

void CTreeViewProc::RenameSubProcedureInFolder(const std::string& strOld, const std::string& strNew,
                                               QTreeWidgetItem* pFolder) {
  const int nFolderKind = ItemKind(pFolder);
  if (nFolderKind != KindMainFolder && nFolderKind != KindSubFolder) return;
  // The procedure renamed, whose record has its new name already; its snapshots take it
  // here, as they take the new name of what they call.
  const CVTRProcedure* pRenamed = ProcedureOf(SelectedItem());
  for (int i = 0; i < pFolder->childCount(); ++i) {
    QTreeWidgetItem* pItem = pFolder->child(i);
    CVTRProcedure* pProcedure = ProcedureOf(pItem);
    if (!pProcedure) continue;
    const bool bRenamed = pProcedure == pRenamed;
    RenameInProcedure(*pProcedure, [&](VTRProcedure& record) {
      if (bRenamed && record.GetString("Name") == strOld) {
        record.SetString("Name", strNew);
        record.SetStartTaskName(strNew);
        record.RenameOwnProcName(strOld, strNew);
      }
      record.RenameSubProcedure(strOld, strNew);
    });
    RenameCallNodes(strOld, strNew, pItem);
    pProcedure->RenameSubFlowNodes(strOld, strNew);
    if (!pProcedure->m_bClosed && pProcedure->m_pDocument) emit pProcedure->m_pDocument->ViewsUpdated();
  }
}

void CTreeViewProc::RenameCallNodes(const std::string& strOld, const std::string& strNew, QTreeWidgetItem* pItem) {
  if (!pItem) return;
  for (int i = 0; i < pItem->childCount(); ++i) {
    QTreeWidgetItem* pChild = pItem->child(i);
    if (ItemText(pChild) == strOld) SetItemText(pChild, strNew);
    RenameCallNodes(strOld, strNew, pChild);
  }
}

// ---------------------------------------------------------------- roles

void CTreeViewProc::RenameRoleReferences(const std::string& strOld, const std::string& strNew) {
  RenameInProcedures([&](VTRProcedure& record) { record.RenameRoleInTasks(strOld, strNew); });
}
