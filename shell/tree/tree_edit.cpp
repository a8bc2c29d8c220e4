// The workspace tree's edits of the open workspace or project: new projects, procedures,
// groups and roles, deleting them, the workspace, project and role properties, and the
// list-editing dialog. Every edit keeps the items, the document objects and the records in
// step: an object array and its record list hold the same children in the same order.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "editor/dialogs/proc_prop_dlg.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "shell/app/vantrel_app.h"
#include "shell/dialogs/edit_dlg.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/dialogs/project_dlg.h"
#include "shell/dialogs/ws_prop_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_support.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::tree;

namespace {

// Edits start from the selected item: a handler checks the item's kind, runs a modal dialog or a
// yes/no question, and then changes the object, its record and the tree item together before
// calling MarkModified. Adding a group or role takes two steps: OnNewGroup and OnNewRole store
// their target in m_hProjectItem and m_hParentGroupItem, and AddGroup and AddRole read it while
// the dialog runs. Deletions of procedures and projects first close the editor windows, which may
// refuse, and only then touch the lists. Name checks meet in SaidTaken, which shows the message
// itself, so callers only need to stop.
constexpr const char* kMsgSelectProject = "请选中一个工程";
constexpr const char* kMsgCannotDeletePredefined = "不能删除该预定义的组别！";
constexpr const char* kAskDeleteProcedure = "是否确定删除当前作业程序？";
constexpr const char* kAskDeleteRole = "是否确定删除当前角色？";
constexpr const char* kAskDeleteGroup = "是否确定删除当前组别？";
constexpr const char* kAskDeleteProject = "是否确定删除当前工程？";
constexpr const char* kMsgDeleteSubFailed = "删除子作业程序出错！";
constexpr const char* kMsgDeleteMainFailed = "删除主作业程序出错！";
constexpr const char* kMsgDeleteRoleFailed = "删除角色出错！";
constexpr const char* kMsgDeleteGroupFailed = "删除组别出错！";
// A new procedure's counters start past the ids the first tasks take.
constexpr std::int32_t kFirstCounter = 9;

// Compares addresses, not names, so two entries of the same name are still told apart. Gives -1
// when the pointer is not in the array.
template <class T>
std::ptrdiff_t IndexOf(const std::vector<T*>& arr, const void* p) {
  const auto it = std::find(arr.begin(), arr.end(), p);
  return it == arr.end() ? -1 : it - arr.begin();
}

// A group or role leaves its collection and its record the project's list (when there is
// one), and both are deleted. False when the collection does not hold it.
template <class Item, class List>
bool RemoveEntry(std::vector<Item*>& arrItems, List* pList, Item* pItem) {
  // The search comes before any change, so a false result leaves the collection, the record list
  // and the item as they were.
  const std::ptrdiff_t i = IndexOf(arrItems, pItem);
  if (i < 0) return false;
  arrItems.erase(arrItems.begin() + i);
  if (pList) {
    // The record is looked up by its own pointer instead of reusing i, so a record that is not in
    // the list is skipped and no other one is removed in its place.
    const std::int32_t nRecord = pList->m_items.IndexOf(pItem->m_pRecord);
    if (nRecord >= 0) pList->RemoveAt(nRecord);
  }
  // The record is reached through the item, so it has to be deleted first.
  delete pItem->m_pRecord;
  delete pItem;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- shared steps

CVTRProject* CTreeViewProc::ProjectOf(const QTreeWidgetItem* pProjectItem) {
  // The static_cast checks nothing at run time; the kind test is what makes it valid. An item of
  // another kind gives null, which callers take as "no project here".
  return ItemKind(pProjectItem) == KindProject ? static_cast<CVTRProject*>(ItemObject(pProjectItem)) : nullptr;
}

// Main and sub-procedure items both carry a CVTRProcedure, so one cast serves the two kinds;
// folders, projects and the rest give null.
CVTRProcedure* CTreeViewProc::ProcedureOf(const QTreeWidgetItem* pItem) {
  const int nKind = ItemKind(pItem);
  if (nKind != KindMainProcedure && nKind != KindSubProcedure) return nullptr;
  return static_cast<CVTRProcedure*>(ItemObject(pItem));
}

// True means that the caller may go on to delete the procedure, also when it was closed already or
// there is no window area to search. False means that its window refused to close, and the caller
// must stop.
bool CTreeViewProc::CloseProcedureWindow(CVTRProcedure* pProcedure) {
  if (!pProcedure || pProcedure->m_bClosed || !m_pMainFrame || !m_pMainFrame->MdiArea()) return true;
  for (QMdiSubWindow* pSub : m_pMainFrame->MdiArea()->subWindowList()) {
    // The window is found by its document; subwindows of another class cast to null and are passed
    // over. The QPointer turns null should close() destroy the window itself, and the delete below
    // then does nothing.
    QPointer<CChildFrame> pChild = qobject_cast<CChildFrame*>(pSub);
    if (!pChild || pChild->GetDocument() != pProcedure->m_pDocument) continue;
    // This return comes before m_bClosed and m_pDocument change, so a procedure whose window stays
    // open keeps its document.
    if (!pChild->close()) return false;
    // Gone now, not at the next turn of the event loop: what it shows is deleted next.
    delete pChild.data();
    break;
  }
  // Also reached when no window matched: the procedure then counts as closed and no longer points
  // to a document.
  pProcedure->m_bClosed = true;
  pProcedure->m_pDocument = nullptr;
  return true;
}

// Only open procedures have a document whose views can be told to update; closed ones are skipped.
void CTreeViewProc::RefreshProcedureWindows(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject) return;
  for (CVTRProcedure* pProcedure : pProject->m_arrProcedures)
    if (!pProcedure->m_bClosed && pProcedure->m_pDocument) emit pProcedure->m_pDocument->ViewsUpdated();
}

// ---------------------------------------------------------------- adding

void CTreeViewProc::OnNewProject() {
  // A project needs an open workspace, whose item is the first at the top level of the tree.
  if (topLevelItemCount() == 0 || ItemKind(topLevelItem(0)) != KindWorkspace || !m_pWorkspace) return;
  CProjectDlg dlg(this);
  // There is no project yet, so null is passed as the one being named and no current name is
  // exempt. OnProjectProperties passes the project itself.
  dlg.m_fnIsNameTaken = [this](const std::string& strName) { return IsProjectNameTaken(strName, nullptr); };
  if (!dlg.DoModal()) return;
  auto* pProject = new CVTRProject(dlg.m_strName);
  pProject->m_pRecord = new VTRProject;
  VTRProject* pRecord = pProject->m_pRecord;
  dlg.SaveTo(*pRecord);
  m_pWorkspace->m_arrProjects.push_back(pProject);
  m_pWorkspace->m_pRecord->AddProject(pRecord);
  InsertProjectItem(pProject);
  AddPredefinedGroups(pProject);
  MarkModified();
}

// The project item and its main folder lead to a main procedure, the sub folder to a
// sub-procedure. A folder's parent is the project item, which is what NewProcedure expects.
void CTreeViewProc::OnNewProcedure() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem) {
    vtr::MessageOk(kMsgSelectProject);
    return;
  }
  switch (ItemKind(pItem)) {
    case KindMainFolder: NewProcedure(pItem->parent(), false); break;
    case KindProject: NewProcedure(pItem, false); break;
    case KindSubFolder: NewProcedure(pItem->parent(), true); break;
    default: vtr::MessageOk(kMsgSelectProject); break;
  }
  MarkModified();
}

// Steps that can fail or be cancelled (the dialog, finding the folder and the application, making
// the document) come before the procedure is created. An early return therefore leaves no
// half-added procedure in the tree or the project.
void CTreeViewProc::NewProcedure(QTreeWidgetItem* pProjectItem, bool bSub) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  CProcPropDlg dlg(this);
  dlg.m_bIsSub = bSub;
  dlg.m_fnIsNameTaken = [this, pProject](const std::string& strName) {
    return IsProcedureNameTaken(*pProject, strName, nullptr);
  };
  if (!dlg.DoModal()) return;
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, bSub ? KindSubFolder : KindMainFolder);
  CVantrelApp* pApp = m_pMainFrame ? m_pMainFrame->App() : nullptr;
  if (!pFolder || !pApp) return;
  CVantrelDoc* pDoc = pApp->NewProcedureDocument(dlg.m_strName);
  if (!pDoc) return;

  // The constructor supplies the record, which is used at once. Projects, groups and roles made in
  // the other handlers have theirs assigned by hand.
  auto* pProcedure = new CVTRProcedure(dlg.m_strName, bSub);
  VTRProcedure* pRecord = pProcedure->m_pRecord;
  const int nImage = bSub ? kImageNotCalled : kImageProcedure;
  NewItem(pFolder, pProcedure, dlg.m_strName, nImage, nImage);
  pProject->m_pRecord->AddProcedure(pRecord);
  pProject->m_arrProcedures.push_back(pProcedure);
  // The document and the open flag are set as a pair: CloseProcedureWindow ignores a procedure
  // marked closed and finds the window of an open one through this document.
  pProcedure->m_pDocument = pDoc;
  pProcedure->m_bClosed = false;

  dlg.SaveTo(*pRecord);
  // Written after SaveTo, so these values stand whatever the dialog stored under the same keys.
  pRecord->SetInt("isSub", bSub ? 1 : 0);
  pRecord->SetInt("CurTaskID", kFirstCounter);
  pRecord->SetInt("CurFlowID", kFirstCounter);
  pRecord->SetInt("CurLabelID", kFirstCounter);
  pFolder->setExpanded(true);

  m_pMainFrame->AddTerminalNode(pProcedure, kNodeStart);
  m_pMainFrame->AddTerminalNode(pProcedure, kNodeEnd);
  // Calls that found nothing may find it.
  SyncCalls(pProjectItem);
  // Attached once the start and end are in: its first snapshot holds them, so the first
  // Undo cannot take them away.
  pDoc->AttachProcedure(pProcedure, false);
}

void CTreeViewProc::OnNewGroup() {
  QTreeWidgetItem* pItem = SelectedItem();
  // Only the case of a selected group sets the parent again. With the parent null, AddGroup puts
  // the new group directly under the groups folder.
  m_hProjectItem = m_hParentGroupItem = nullptr;
  switch (ItemKind(pItem)) {
    case KindProject: m_hProjectItem = pItem; break;
    case KindGroupsFolder: m_hProjectItem = pItem->parent(); break;
    case KindGroup:
      m_hProjectItem = ProjectItemOf(pItem);
      m_hParentGroupItem = pItem;
      break;
    default: break;
  }
  if (m_hProjectItem) {
    CGroupDlg dlg(1, this);
    dlg.SetOwner(this);
    dlg.DoModal();
  }
  // The dialog's targets do not outlive it: items come and go.
  m_hProjectItem = m_hParentGroupItem = nullptr;
  MarkModified();
}

// A name with a dot or one already in use gives false, and the user has seen the message by then.
// Nothing is created before these checks pass.
bool CTreeViewProc::AddGroup(CGroupDlg& dlg) {
  CVTRProject* pProject = ProjectOf(m_hProjectItem);
  if (!pProject) return false;
  QTreeWidgetItem* pFolder = FindChildOfKind(m_hProjectItem, KindGroupsFolder);
  if (!pFolder || !pProject->m_pRecord) return true;
  // The point separates the levels of a group's path.
  if (HasDot(dlg.m_strName)) {
    vtr::MessageOk(kMsgDotInGroupName);
    return false;
  }
  auto* pParentGroup = static_cast<CVTRGroup*>(ItemObject(m_hParentGroupItem));
  // The record and the object hold the whole path, the tree item only the last part. Adding "C"
  // below "A.B" stores "A.B.C" and shows "C". The check below uses the path, so "A.X" does not
  // stand in the way of "B.X".
  const std::string strFull =
      pParentGroup && pParentGroup->m_pRecord ? pParentGroup->m_pRecord->GetString("Name") + "." + dlg.m_strName
                                              : dlg.m_strName;
  if (IsGroupNameTaken(*pProject, strFull, nullptr)) return false;
  QTreeWidgetItem* pParent = pParentGroup ? m_hParentGroupItem : pFolder;
  auto* pGroup = new CVTRGroup(strFull);
  pGroup->m_pRecord = new VTRGroup;
  pGroup->m_pRecord->SetString("Name", strFull);
  pGroup->m_pRecord->SetString("Desc", dlg.m_strDesc);
  // Nested groups are kept flat in the collection and the record list; their levels exist only in
  // the dotted names and in the nesting of the items.
  pProject->m_groups.m_arrItems.push_back(pGroup);
  pProject->m_pRecord->m_groupList.Add(pGroup->m_pRecord);
  NewItem(pParent, pGroup, dlg.m_strName, kImageGroup, kImageGroup);
  pParent->setExpanded(true);
  return true;
}

// Roles have no levels, so only the project and its roles folder are valid targets, and no parent
// item is needed.
void CTreeViewProc::OnNewRole() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem) return;
  m_hProjectItem = nullptr;
  if (ItemKind(pItem) == KindProject)
    m_hProjectItem = pItem;
  else if (ItemKind(pItem) == KindRolesFolder)
    m_hProjectItem = pItem->parent();
  if (m_hProjectItem) {
    CRoleDlg dlg(1, this);
    dlg.SetOwner(this);
    dlg.DoModal();
  }
  m_hProjectItem = nullptr;
  MarkModified();
}

bool CTreeViewProc::AddRole(CRoleDlg& dlg) {
  CVTRProject* pProject = ProjectOf(m_hProjectItem);
  if (!pProject) return false;
  QTreeWidgetItem* pFolder = FindChildOfKind(m_hProjectItem, KindRolesFolder);
  if (!pFolder || !pProject->m_pRecord) return true;
  if (IsRoleNameTaken(*pProject, dlg.m_strName, nullptr)) return false;
  auto* pRole = new CVTRRole(dlg.m_strName);
  pRole->m_pRecord = new VTRRole;
  // The name is held by both the object and the record, and the two must agree: name checks and
  // rebuilt items use the object's, while the properties dialog reads the record's.
  pRole->m_pRecord->SetString("Name", dlg.m_strName);
  pRole->m_pRecord->SetString("Desc", dlg.m_strDesc);
  pProject->m_roles.m_arrItems.push_back(pRole);
  pProject->m_pRecord->m_roleList.Add(pRole->m_pRecord);
  NewItem(pFolder, pRole, dlg.m_strName, kImageRole, kImageRole);
  pFolder->setExpanded(true);
  return true;
}

// The dialogs of the selected item ask these; the item is the one edited.
bool CTreeViewProc::IsGroupNameTaken(const std::string& strName) {
  // A dot would add a level to the path, so such a name is refused as if it were taken, after a
  // message of its own.
  if (HasDot(strName)) {
    vtr::MessageOk(kMsgDotInGroupName);
    return true;
  }
  QTreeWidgetItem* pItem = SelectedItem();
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pItem));
  if (ItemKind(pItem) != KindGroup || !pProject) return false;
  auto* pGroup = static_cast<CVTRGroup*>(ItemObject(pItem));
  // The typed name replaces just the last part of the path, and the result is compared as a whole:
  // for group "A.B" and the input "C", the name looked for is "A.C".
  return IsGroupNameTaken(*pProject, ReplaceLastGroupSegment(pGroup->m_strName, strName), pGroup);
}

bool CTreeViewProc::IsRoleNameTaken(const std::string& strName) {
  QTreeWidgetItem* pItem = SelectedItem();
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pItem));
  // While a role is being added, the project or the roles folder is selected, so the answer here
  // is false and AddRole makes the check itself.
  if (ItemKind(pItem) != KindRole || !pProject) return false;
  return IsRoleNameTaken(*pProject, strName, static_cast<CVTRRole*>(ItemObject(pItem)));
}

// Files and the server go by the names of projects, calling tasks by those of procedures
// and group patterns by those of groups: a new name is never one that another of its list
// has, by the rule of its kind. A kept name is never refused, also where an older file
// gave it twice.
namespace {

template <class T>
bool SaidTaken(const std::string& strName, const T* pSelf, const T* pOther, const char* pszMessage) {
  // The kept name is tested first, so it passes even when pOther was found. The comparison is
  // exact: a change of case alone is a new name, and pOther decides. For a new entry pSelf is null
  // and pOther alone counts.
  if ((pSelf && strName == pSelf->m_strName) || !pOther) return false;
  vtr::MessageOk(pszMessage);
  return true;
}

}  // namespace

bool CTreeViewProc::IsProjectNameTaken(const std::string& strName, const CVTRProject* pSelf) {
  return m_pWorkspace && SaidTaken(strName, pSelf, m_pWorkspace->FindProjectNamed(strName, pSelf), kMsgSameProject);
}

bool CTreeViewProc::IsProcedureNameTaken(const CVTRProject& project, const std::string& strName,
                                         const CVTRProcedure* pSelf) {
  return SaidTaken(strName, pSelf, project.FindProcedureNamed(strName, pSelf), kMsgSameProcedure);
}

bool CTreeViewProc::IsGroupNameTaken(const CVTRProject& project, const std::string& strFullName,
                                     const CVTRGroup* pSelf) {
  return SaidTaken(strFullName, pSelf, project.FindGroupNamed(strFullName, pSelf), kMsgSameGroup);
}

bool CTreeViewProc::IsRoleNameTaken(const CVTRProject& project, const std::string& strName, const CVTRRole* pSelf) {
  return SaidTaken(strName, pSelf, project.FindRoleNamed(strName, pSelf), kMsgSameRole);
}

// ---------------------------------------------------------------- deleting

bool CTreeViewProc::DeleteProcedure(bool bSub) {
  if (!vtr::AskYesNo(kAskDeleteProcedure)) return false;
  // The project item is worked out now because SyncCalls needs it after pItem has been deleted.
  QTreeWidgetItem* pItem = SelectedItem();
  QTreeWidgetItem* pFolder = pItem ? pItem->parent() : nullptr;
  QTreeWidgetItem* pProjectItem = pFolder ? pFolder->parent() : nullptr;
  CVTRProcedure* pProcedure = ProcedureOf(pItem);
  if (!pProjectItem || !pProcedure) return false;
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject) {
    vtr::MessageOk(bSub ? kMsgDeleteSubFailed : kMsgDeleteMainFailed);
    return false;
  }
  const std::ptrdiff_t i = IndexOf(pProject->m_arrProcedures, pProcedure);
  // The window is closed before any list changes, so if it refuses, the procedure stays complete
  // in the project, the record and the tree.
  if (i < 0 || !CloseProcedureWindow(pProcedure)) return false;

  pProject->m_arrProcedures.erase(pProject->m_arrProcedures.begin() + i);
  if (pProject->m_pRecord) {
    const std::int32_t nRecord = pProject->m_pRecord->m_procedures.IndexOf(pProcedure->m_pRecord);
    if (nRecord >= 0) pProject->m_pRecord->RemoveProcedure(nRecord);
  }
  // Works from the item, so it must run before the item is deleted. As in DeleteProject, call
  // nodes left uncounted for would still use up the limit of those shown.
  RemoveCallNodes(pItem, 0);
  delete pItem;
  delete pProcedure;
  // Its callers' calls find nothing now, or another procedure.
  SyncCalls(pProjectItem);
  MarkModified();
  return true;
}

bool CTreeViewProc::DeleteRole() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem || ItemKind(pItem) != KindRole) return false;
  if (!vtr::AskYesNo(kAskDeleteRole)) return false;
  // A role's item is always two levels below its project: role, roles folder, project.
  QTreeWidgetItem* pProjectItem = pItem->parent() ? pItem->parent()->parent() : nullptr;
  if (!pProjectItem) return false;
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject) {
    vtr::MessageOk(kMsgDeleteRoleFailed);
    return false;
  }
  auto* pRole = static_cast<CVTRRole*>(ItemObject(pItem));
  if (!RemoveEntry(pProject->m_roles.m_arrItems, pProject->m_pRecord ? &pProject->m_pRecord->m_roleList : nullptr,
                   pRole))
    return false;
  // Deleting a QTreeWidgetItem also takes it out of its parent, so no separate removal is needed.
  delete pItem;
  MarkModified();
  return true;
}

bool CTreeViewProc::DeleteGroup() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem || ItemKind(pItem) != KindGroup) return false;
  // Predefined groups are recognised by their name. The test comes before the question, so the
  // user is not asked to confirm something that is then refused.
  if (IsGroupWildcard(static_cast<CVTRGroup*>(ItemObject(pItem))->m_strName)) {
    vtr::MessageOk(kMsgCannotDeletePredefined);
    return false;
  }
  if (!vtr::AskYesNo(kAskDeleteGroup)) return false;
  // Groups nest to any depth, so the project is searched for upwards instead of being taken from a
  // fixed level as in DeleteRole.
  QTreeWidgetItem* pProjectItem = ProjectItemOf(pItem->parent());
  if (!pProjectItem) {
    vtr::MessageOk(kMsgDeleteGroupFailed);
    return false;
  }
  DeleteGroupTree(ProjectOf(pProjectItem), pItem);
  return true;
}

void CTreeViewProc::DeleteGroupTree(CVTRProject* pProject, QTreeWidgetItem* pItem) {
  if (!pProject || !pItem) return;
  // Subgroups go first: deleting an item also deletes its child items, and their groups would stay
  // behind in the flat lists. The index runs down because each call removes a child. With "A.B"
  // and "A.C" below "A", the order is "A.C", "A.B", "A"; counting up, "A.C" would move to index 0
  // and be missed.
  for (int i = pItem->childCount() - 1; i >= 0; --i) DeleteGroupTree(pProject, pItem->child(i));
  auto* pGroup = static_cast<CVTRGroup*>(ItemObject(pItem));
  if (!RemoveEntry(pProject->m_groups.m_arrItems, pProject->m_pRecord ? &pProject->m_pRecord->m_groupList : nullptr,
                   pGroup))
    return;
  delete pItem;
  MarkModified();
}

bool CTreeViewProc::DeleteProject() {
  if (!vtr::AskYesNo(kAskDeleteProject)) return false;
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem || !m_pWorkspace || ItemKind(pItem) != KindProject) return false;
  auto* pProject = static_cast<CVTRProject*>(ItemObject(pItem));
  std::vector<CVTRProject*>& arrProjects = m_pWorkspace->m_arrProjects;
  const std::ptrdiff_t i = IndexOf(arrProjects, pProject);
  if (i < 0) return false;
  // All windows must be closed before the project is touched; one refusal ends the deletion with
  // the project still in the workspace.
  for (CVTRProcedure* pProcedure : pProject->m_arrProcedures)
    if (!CloseProcedureWindow(pProcedure)) return false;

  // Its call nodes go with it, or they would count against the limit of those shown.
  for (int nFolder : {KindMainFolder, KindSubFolder})
    if (QTreeWidgetItem* pFolder = FindChildOfKind(pItem, nFolder))
      for (int k = 0; k < pFolder->childCount(); ++k) RemoveCallNodes(pFolder->child(k), 0);
  BuildPendingCallNodes();
  delete pItem;
  arrProjects.erase(arrProjects.begin() + i);
  if (m_pWorkspace->m_pRecord) {
    const std::int32_t nRecord = m_pWorkspace->m_pRecord->m_projects.IndexOf(pProject->m_pRecord);
    if (nRecord >= 0) m_pWorkspace->m_pRecord->RemoveAt(nRecord);
  }
  // Deleted last, because the tree item refers to it and the lookup above reads its m_pRecord.
  delete pProject;
  MarkModified();
  return true;
}

// ---------------------------------------------------------------- properties

void CTreeViewProc::OnWorkspaceProperties() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (ItemKind(pItem) != KindWorkspace) return;
  auto* pWorkspace = static_cast<CVTRWorkspace*>(ItemObject(pItem));
  VTRWorkspace* pRecord = pWorkspace->m_pRecord;
  if (!pRecord) return;
  CWSPropDlg dlg(this);
  dlg.LoadFrom(*pRecord);
  // Empty dates are filled in for the dialog only; they reach the record through SaveTo, so a
  // Cancel does not store them.
  if (dlg.m_strCreateDate.empty()) dlg.m_strCreateDate = vtr::TodayDate();
  if (dlg.m_strModifyDate.empty()) dlg.m_strModifyDate = vtr::TodayDate();
  if (!dlg.DoModal()) return;
  dlg.SaveTo(*pRecord);
  // The name is kept in three places, the record, the object and the item's text, and a rename has
  // to update them all.
  pWorkspace->m_strName = dlg.m_strName;
  SetItemText(pItem, dlg.m_strName);
  MarkModified();
}

void CTreeViewProc::OnProjectProperties() {
  QTreeWidgetItem* pItem = SelectedItem();
  CVTRProject* pProject = ProjectOf(pItem);
  if (!pProject || !pProject->m_pRecord) return;
  VTRProject* pRecord = pProject->m_pRecord;
  CProjectDlg dlg(this);
  // The project passes itself along, so confirming the dialog with the name unchanged is not
  // refused as a duplicate.
  dlg.m_fnIsNameTaken = [this, pProject](const std::string& strName) { return IsProjectNameTaken(strName, pProject); };
  dlg.LoadFrom(*pRecord);
  if (!dlg.DoModal()) return;
  dlg.SaveTo(*pRecord);
  pProject->m_strName = dlg.m_strName;
  SetItemText(pItem, dlg.m_strName);
  MarkModified();
}

void CTreeViewProc::OnRoleProperties() {
  QTreeWidgetItem* pItem = SelectedItem();
  if (ItemKind(pItem) != KindRole) return;
  auto* pRole = static_cast<CVTRRole*>(ItemObject(pItem));
  if (!pRole->m_pRecord) return;
  CRoleDlg dlg(0, this);
  dlg.SetOwner(this);
  dlg.m_strName = pRole->m_pRecord->GetString("Name");
  dlg.m_strDesc = pRole->m_pRecord->GetString("Desc");
  if (!dlg.DoModal()) return;
  // The old name must be read before SetString overwrites it; RenameRoleReferences needs both
  // names to find the references and change them.
  const std::string strOld = pRole->m_pRecord->GetString("Name");
  pRole->m_strName = dlg.m_strName;
  SetItemText(pItem, dlg.m_strName);
  pRole->m_pRecord->SetString("Name", dlg.m_strName);
  pRole->m_pRecord->SetString("Desc", dlg.m_strDesc);
  MarkModified();
  RenameRoleReferences(strOld, dlg.m_strName);
}

// ---------------------------------------------------------------- the list-editing dialog

void CTreeViewProc::OnEditList() {
  QTreeWidgetItem* pItem = SelectedItem();
  switch (ItemKind(pItem)) {
    case KindGroupsFolder: EditList(pItem->parent(), pItem, CEditDlg::kModeGroups); break;
    case KindRolesFolder: EditList(pItem->parent(), pItem, CEditDlg::kModeRoles); break;
    default: break;
  }
}

// The dialog is given the project itself, and the folder's items are then rebuilt from the
// project's collections, so whatever those hold after the dialog is what the tree shows. A Cancel
// returns before the rebuild and leaves the items alone.
void CTreeViewProc::EditList(QTreeWidgetItem* pProjectItem, QTreeWidgetItem* pFolder, int nMode) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pFolder) return;
  CEditDlg dlg(this);
  dlg.m_nMode = nMode;
  dlg.m_pProject = pProject;
  if (!dlg.DoModal()) return;
  // The targets of an add dialog may be among the items that go now.
  m_hProjectItem = m_hParentGroupItem = nullptr;
  // Detaches the items first and then deletes them, along with any nested below them. Only tree
  // items go here; the groups and roles they stood for still belong to the project and get new
  // items next.
  qDeleteAll(pFolder->takeChildren());
  if (nMode == CEditDlg::kModeGroups) {
    // Groups can nest, so each one goes through PlaceGroupItem; roles are flat and are added
    // directly to the folder.
    for (CVTRGroup* pGroup : pProject->m_groups.m_arrItems) PlaceGroupItem(pFolder, pGroup);
  } else {
    for (CVTRRole* pRole : pProject->m_roles.m_arrItems)
      NewItem(pFolder, pRole, pRole->m_strName, kImageRole, kImageRole);
  }
  MarkModified();
}
