// Renames through the properties of groups and procedures, and what they carry along: a
// group's new dotted name goes into its sub-groups and into the group patterns of every
// task of the project; a procedure's new name into every task that calls it, every call
// node of the tree and every open graph, whichever road renamed it; a role's new name into
// the tasks that name it. What reaches a procedure whose window is open reaches that
// window's undo history too.
#include "editor/document/vantrel_doc.h"
#include "model/objects/cvtr_project.h"
#include "editor/dialogs/proc_prop_dlg.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_support.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::tree;

namespace {

// The procedure items of the project item's two procedure folders, in tree order.
std::vector<QTreeWidgetItem*> FolderItems(QTreeWidgetItem* pProjectItem) {
  std::vector<QTreeWidgetItem*> arrItems;
  for (int nKind : {KindMainFolder, KindSubFolder}) {
    QTreeWidgetItem* pFolder = CTreeViewProc::FindChildOfKind(pProjectItem, nKind);
    for (int i = 0; pFolder && i < pFolder->childCount(); ++i)
      if (CTreeViewProc::ProcedureOf(pFolder->child(i))) arrItems.push_back(pFolder->child(i));
  }
  return arrItems;
}

// The open window of the procedure, or null.
CVantrelDoc* OpenDocument(const CVTRProcedure& procedure) {
  return procedure.m_bClosed ? nullptr : procedure.m_pDocument;
}

// What the procedure's properties stored besides its name (which its rename carries), for
// the snapshots of its window: each value changed goes into every snapshot that still
// holds the value it replaced, so that an Undo there takes back only the window's edits.
std::function<void(VTRProcedure&)> ValuesChange(const std::vector<VTRAttrValue>& arrBefore, const VTRProcedure& after) {
  struct Change {
    std::int32_t nSlot;
    VTRAttrValue before, after;
  };
  auto same = [](const VTRAttrValue& a, const VTRAttrValue& b) { return a.nValue == b.nValue && a.strValue == b.strValue; };
  std::vector<Change> arrChanges;
  for (std::int32_t i = 0; i < after.m_nAttrCount; ++i)
    if (after.m_pSchema[i].key != "Name" && !same(arrBefore[static_cast<std::size_t>(i)], after.m_pValues[i]))
      arrChanges.push_back({i, arrBefore[static_cast<std::size_t>(i)], after.m_pValues[i]});
  return [arrChanges, same](VTRProcedure& record) {
    for (const Change& change : arrChanges)
      if (change.nSlot < record.m_nAttrCount && same(record.m_pValues[change.nSlot], change.before))
        record.m_pValues[change.nSlot] = change.after;
  };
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

void CTreeViewProc::ChangeProcedures(QTreeWidgetItem* pProjectItem, const std::function<bool(VTRProcedure&)>& fnChange,
                                     const CVTRProcedure* pExcept) {
  for (QTreeWidgetItem* pItem : FolderItems(pProjectItem)) {
    CVTRProcedure* pProcedure = ProcedureOf(pItem);
    if (!pProcedure->m_pRecord) continue;
    const bool bChanged = fnChange(*pProcedure->m_pRecord);
    CVantrelDoc* pDoc = OpenDocument(*pProcedure);
    if (!pDoc) continue;
    if (pProcedure != pExcept) pDoc->CarryIntoUndoHistory([fnChange](VTRProcedure& record) { fnChange(record); });
    if (bChanged) emit pDoc->ViewsUpdated();
  }
}

void CTreeViewProc::RenameGroupReferences(const std::string& strOld, const std::string& strNew) {
  QTreeWidgetItem* pProjectItem = ProjectItemOf(SelectedItem());
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject) return;
  // Where a file holds another group of the name in another case, only what names this
  // one exactly is its.
  const bool bMatchCase = pProject->FindGroupNamed(strOld, static_cast<CVTRGroup*>(ItemObject(SelectedItem()))) != nullptr;
  ChangeProcedures(pProjectItem, [strOld, strNew, bMatchCase](VTRProcedure& record) {
    return record.RenameGroupInTasks(strOld, strNew, bMatchCase);
  });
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
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pItem));
  VTRProcedure* pRecord = pProcedure ? pProcedure->m_pRecord : nullptr;
  if (!pRecord || !pProject) return;
  CProcPropDlg dlg(this);
  dlg.LoadFrom(*pRecord);
  dlg.m_fnIsNameTaken = [this, pProject, pProcedure](const std::string& strName) {
    return IsProcedureNameTaken(*pProject, strName, pProcedure);
  };
  if (!dlg.DoModal()) return;

  const std::string strOld = pProcedure->m_strName;
  const std::vector<VTRAttrValue> arrBefore(pRecord->m_pValues.get(), pRecord->m_pValues.get() + pRecord->m_nAttrCount);
  // Renamed from the name its record has, before the dialog's values overwrite it.
  pProcedure->TakeName(dlg.m_strName);
  dlg.SaveTo(*pRecord);
  SetItemText(pItem, dlg.m_strName);
  if (dlg.m_strName != strOld) CarryProcedureRename(*pProcedure, strOld, true);
  if (CVantrelDoc* pDoc = OpenDocument(*pProcedure)) {
    pDoc->CarryIntoUndoHistory(ValuesChange(arrBefore, *pRecord));
    emit pDoc->ViewsUpdated();
    // Its window is titled with its name.
    emit pDoc->NameChanged();
  }
  if (m_pMainFrame) m_pMainFrame->SetModified(true);
}

void CTreeViewProc::CarryProcedureRename(CVTRProcedure& renamed, const std::string& strOld, bool bOwnHistory) {
  QTreeWidgetItem* pProjectItem = ProjectItemOfProcedure(&renamed);
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject) return;
  const std::string strNew = renamed.m_strName;
  // Where a file holds another procedure of the old name in another case, only the calls
  // that name the renamed one exactly are its.
  const bool bMatchCase = pProject->FindProcedureNamed(strOld, &renamed) != nullptr;
  ChangeProcedures(
      pProjectItem,
      [strOld, strNew, bMatchCase](VTRProcedure& record) { return record.RenameSubProcedure(strOld, strNew, bMatchCase); },
      bOwnHistory ? nullptr : &renamed);
  if (bOwnHistory)
    if (CVantrelDoc* pDoc = OpenDocument(renamed))
      pDoc->CarryIntoUndoHistory([strOld, strNew](VTRProcedure& record) {
        if (record.GetString("Name") == strOld) record.TakeName(strNew);
      });
  for (QTreeWidgetItem* pItem : FolderItems(pProjectItem)) ProcedureOf(pItem)->RenameSubFlowNodes(strOld, strNew, bMatchCase);
  SyncCalls(pProjectItem);
}

// ---------------------------------------------------------------- roles

void CTreeViewProc::RenameRoleReferences(const std::string& strOld, const std::string& strNew) {
  ChangeProcedures(ProjectItemOf(SelectedItem()),
                   [strOld, strNew](VTRProcedure& record) { return record.RenameRoleInTasks(strOld, strNew); });
}
