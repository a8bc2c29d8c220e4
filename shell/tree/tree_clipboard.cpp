// The tree's clipboard: projects, procedures, groups and roles travel as their archive
// form, byte for byte, under a format named after their kind, within a workspace and
// between running designers. A payload comes from outside: it is decoded into scratch
// objects first, and only a whole one changes anything.
#include <algorithm>
#include <memory>

#include "editor/common/format_clipboard.h"
#include "model/archive/vtr_archive.h"
#include "model/objects/cvtr_workspace.h"
#include "model/objects/entry_names.h"
#include "model/objects/name_rule.h"
#include "platform/prompts.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_support.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::tree;

namespace {

constexpr const char* kMsgDamagedPayload = "剪贴板中的数据已损坏，不能粘贴！";
constexpr const char* kMsgCannotOverwritePredefined = "不能覆盖该预定义的组别！";
constexpr const char* kAskOverwriteGroup = "是否确定覆盖当前组别？";
constexpr const char* kAskOverwriteRole = "是否确定覆盖当前角色？";

// A group or role read from a payload, with the record it brought; the record is the
// caller's to keep or drop.
template <class Item>
struct Scratch {
  Item object;
  std::unique_ptr<std::remove_pointer_t<decltype(Item::m_pRecord)>> pRecord;

  bool Read(const char* pszFormat) {
    if (!CTreeViewProc::PasteFromClipboard(object, pszFormat)) return false;
    pRecord.reset(object.m_pRecord);
    object.m_pRecord = nullptr;
    return pRecord != nullptr;
  }
};

}  // namespace

// ---------------------------------------------------------------- the primitives

void CTreeViewProc::CopyToClipboard(CVTRObject* pObject, const char* pszFormat) {
  if (!pObject) return;
  VTRArchive ar;
  try {
    pObject->Serialize(ar);
  } catch (const VTRArchiveError&) {
    return;  // an object without its record has no form to copy
  }
  vtr::PutOnClipboard(pszFormat, ar.TakeBytes());
}

bool CTreeViewProc::PasteFromClipboard(CVTRObject& object, const char* pszFormat) {
  const std::optional<std::string> payload = vtr::ClipboardPayload(pszFormat);
  if (!payload) return false;
  // Bytes past the form are left alone; a form that ends early or does not add up is
  // refused whole.
  VTRArchive ar(*payload);
  try {
    object.Serialize(ar);
  } catch (const VTRArchiveError&) {
    vtr::MessageOk(kMsgDamagedPayload);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- copy and cut

void CTreeViewProc::CopySelected(std::initializer_list<int> arrKinds, const char* pszFormat) {
  QTreeWidgetItem* pItem = SelectedItem();
  const int nKind = ItemKind(pItem);
  for (int nWanted : arrKinds)
    if (nKind == nWanted) {
      CopyToClipboard(ItemObject(pItem), pszFormat);
      return;
    }
}

void CTreeViewProc::OnCopyProject() { CopySelected({KindProject}, kFormatProject); }
void CTreeViewProc::OnCopyProcedure() { CopySelected({KindMainProcedure, KindSubProcedure}, kFormatProcedure); }
void CTreeViewProc::OnCopyGroup() { CopySelected({KindGroup}, kFormatGroup); }
void CTreeViewProc::OnCopyRole() { CopySelected({KindRole}, kFormatRole); }

// A cut is a copy and the kind's delete, with its question and refusals: whatever the
// delete does, the copy stays on the clipboard.
void CTreeViewProc::OnCutProject() {
  if (ItemKind(SelectedItem()) != KindProject) return;
  OnCopyProject();
  DeleteProject();
}

void CTreeViewProc::OnCutProcedure() {
  const int nKind = ItemKind(SelectedItem());
  if (nKind != KindMainProcedure && nKind != KindSubProcedure) return;
  OnCopyProcedure();
  DeleteProcedure(nKind == KindSubProcedure);
}

void CTreeViewProc::OnCutGroup() {
  if (ItemKind(SelectedItem()) != KindGroup) return;
  OnCopyGroup();
  DeleteGroup();
}

void CTreeViewProc::OnCutRole() {
  if (ItemKind(SelectedItem()) != KindRole) return;
  OnCopyRole();
  DeleteRole();
}

void CTreeViewProc::OnEditCopy() {
  switch (ItemKind(SelectedItem())) {
    case KindWorkspace: CopySelected({KindWorkspace}, kFormatWorkspace); break;
    case KindProject: OnCopyProject(); break;
    case KindMainProcedure:
    case KindSubProcedure: OnCopyProcedure(); break;
    case KindGroup: OnCopyGroup(); break;
    case KindRole: OnCopyRole(); break;
    default: break;
  }
}

void CTreeViewProc::OnEditCut() {
  switch (ItemKind(SelectedItem())) {
    case KindProject: OnCutProject(); break;
    case KindMainProcedure:
    case KindSubProcedure: OnCutProcedure(); break;
    case KindGroup: OnCutGroup(); break;
    case KindRole: OnCutRole(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- paste dispatch

void CTreeViewProc::OnPasteProject() {
  if (ItemKind(SelectedItem()) == KindWorkspace) PasteProject(SelectedItem());
}

void CTreeViewProc::OnPasteProcedure() {
  QTreeWidgetItem* pItem = SelectedItem();
  switch (ItemKind(pItem)) {
    case KindProject:
    case KindMainProcedure:
    case KindMainFolder: PasteMainProcedure(ProjectItemOf(pItem)); break;
    case KindSubProcedure:
    case KindSubFolder: PasteSubProcedure(ProjectItemOf(pItem)); break;
    default: break;
  }
}

void CTreeViewProc::OnPasteGroup() {
  QTreeWidgetItem* pItem = SelectedItem();
  switch (ItemKind(pItem)) {
    case KindProject:
    case KindGroup: PasteGroup(pItem); break;
    case KindGroupsFolder: PasteGroup(pItem->parent()); break;
    default: break;
  }
}

void CTreeViewProc::OnPasteRole() {
  QTreeWidgetItem* pItem = SelectedItem();
  switch (ItemKind(pItem)) {
    case KindProject:
    case KindRole: PasteRole(pItem); break;
    case KindRolesFolder: PasteRole(pItem->parent()); break;
    default: break;
  }
}

void CTreeViewProc::OnEditPaste() {
  QTreeWidgetItem* pItem = SelectedItem();
  switch (ItemKind(pItem)) {
    case KindWorkspace: PasteProject(pItem); break;
    case KindProject:
      if (vtr::IsOnClipboard(kFormatProcedure)) PasteMainProcedure(pItem);
      if (vtr::IsOnClipboard(kFormatGroup)) PasteGroup(pItem);
      if (vtr::IsOnClipboard(kFormatRole)) PasteRole(pItem);
      break;
    case KindMainProcedure:
    case KindMainFolder: PasteMainProcedure(ProjectItemOf(pItem)); break;
    case KindSubProcedure:
    case KindSubFolder: PasteSubProcedure(ProjectItemOf(pItem)); break;
    case KindGroup: PasteGroup(pItem); break;
    case KindRole: PasteRole(pItem); break;
    case KindGroupsFolder: PasteGroup(pItem->parent()); break;
    case KindRolesFolder: PasteRole(pItem->parent()); break;
    default: break;  // call nodes take nothing
  }
}

// ---------------------------------------------------------------- pastes

void CTreeViewProc::PasteMainProcedure(QTreeWidgetItem* pProjectItem) { PasteProcedure(pProjectItem, false); }

void CTreeViewProc::PasteSubProcedure(QTreeWidgetItem* pProjectItem) { PasteProcedure(pProjectItem, true); }

void CTreeViewProc::PasteProcedure(QTreeWidgetItem* pProjectItem, bool bSub) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  auto pProcedure = std::make_unique<CVTRProcedure>(bSub);
  if (!PasteFromClipboard(*pProcedure, kFormatProcedure)) return;
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, bSub ? KindSubFolder : KindMainFolder);
  if (!pFolder) return;

  const std::string strName = vtr::FreeCopyName(vtr::EntryName(pProcedure->m_strName), [pProject](const std::string& s) {
    return pProject->FindProcedureNamed(s) != nullptr;
  });
  VTRProcedure* pRecord = pProcedure->m_pRecord;
  if (strName != pProcedure->m_strName) pProcedure->TakeName(strName);
  // What its tasks name is stored by the rule, and its drawing shows that.
  if (vtr::TakeReferenceRule(*pRecord)) pProcedure->BuildGraph(pRecord);
  // Its own "isSub" travels with it and stays; the list of what it calls is not in the form.
  pRecord->CollectSubProcedureNames();
  pProject->m_pRecord->AddProcedure(pRecord);
  pProject->m_arrProcedures.push_back(pProcedure.get());
  AddProcedureItem(pFolder, pProject, pProcedure.release());
  SyncCalls(pProjectItem);
  MarkModified();
}

void CTreeViewProc::PasteGroup(QTreeWidgetItem* pItem) {
  if (ItemKind(pItem) == KindGroup)
    PasteOverGroup(pItem);
  else
    PasteNewGroup(pItem);
}

void CTreeViewProc::PasteRole(QTreeWidgetItem* pItem) {
  if (ItemKind(pItem) == KindRole)
    PasteOverRole(pItem);
  else
    PasteNewRole(pItem);
}

void CTreeViewProc::PasteNewGroup(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  Scratch<CVTRGroup> scratch;
  if (!scratch.Read(kFormatGroup)) return;
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, KindGroupsFolder);
  if (!pFolder) return;

  // A pasted group comes without its sub-groups, as a top-level group: its full name and
  // the short name it will have are both tested.
  const std::string strFull = vtr::EntryName(scratch.pRecord->GetString("Name"));
  if (strFull.empty()) return;
  auto taken = [pProject](const std::string& s) { return pProject->FindGroupNamed(s) != nullptr; };
  std::string strName = LastGroupSegment(strFull);
  if (strName != strFull && taken(strFull)) strName += " Copy";
  strName = vtr::FreeCopyName(strName, taken);
  VTRGroup* pRecord = scratch.pRecord.release();
  pRecord->SetString("Name", strName);
  auto* pGroup = new CVTRGroup(strName);
  pGroup->m_pRecord = pRecord;
  NewItem(pFolder, pGroup, strName, kImageGroup, kImageGroup);
  pProject->m_groups.m_arrItems.push_back(pGroup);
  pProject->m_pRecord->m_groupList.Add(pRecord);
  MarkModified();
}

void CTreeViewProc::PasteOverGroup(QTreeWidgetItem* pTarget) {
  auto* pGroup = static_cast<CVTRGroup*>(ItemObject(pTarget));
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pTarget));
  if (!pGroup->m_pRecord || !pProject || !vtr::IsOnClipboard(kFormatGroup)) return;
  const std::string strOld = pGroup->m_pRecord->GetString("Name");
  // A group with sub-groups stays. The list, not the items below this one: an older file
  // may list A.B before A, and A.B's item then stands in the folder by its whole name.
  const auto& arrGroups = pProject->m_groups.m_arrItems;
  const auto below = [&strOld](const CVTRGroup* p) { return IsGroupBelow(p->m_strName, strOld); };
  if (std::any_of(arrGroups.begin(), arrGroups.end(), below)) return;
  if (IsGroupWildcard(strOld)) {
    vtr::MessageOk(kMsgCannotOverwritePredefined);
    return;
  }
  Scratch<CVTRGroup> scratch;
  if (!scratch.Read(kFormatGroup)) return;
  const std::string strSegment = LastGroupSegment(vtr::EntryName(scratch.pRecord->GetString("Name")));
  if (strSegment.empty()) return;
  const std::string strNew = ReplaceLastGroupSegment(strOld, strSegment);
  if (IsGroupNameTaken(*pProject, strNew, pGroup) || !vtr::AskYesNo(kAskOverwriteGroup)) return;

  SetGroupName(pGroup, pTarget, strNew);
  pGroup->m_pRecord->SetString("Desc", scratch.pRecord->GetString("Desc"));
  // Its item keeps its place, so it shows what a group of the new name shows there.
  SetItemText(pTarget, GroupItemText(pTarget->parent(), strNew));
  MarkModified();
}

void CTreeViewProc::PasteNewRole(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  Scratch<CVTRRole> scratch;
  if (!scratch.Read(kFormatRole)) return;
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, KindRolesFolder);
  if (!pFolder) return;

  const std::string strTyped = vtr::EntryName(scratch.pRecord->GetString("Name"));
  if (strTyped.empty()) return;
  const std::string strName =
      vtr::FreeCopyName(strTyped, [pProject](const std::string& s) { return pProject->FindRoleNamed(s) != nullptr; });
  VTRRole* pRecord = scratch.pRecord.release();
  pRecord->SetString("Name", strName);
  auto* pRole = new CVTRRole(strName);
  pRole->m_pRecord = pRecord;
  NewItem(pFolder, pRole, strName, kImageRole, kImageRole);
  pProject->m_roles.m_arrItems.push_back(pRole);
  pProject->m_pRecord->m_roleList.Add(pRecord);
  MarkModified();
}

void CTreeViewProc::PasteOverRole(QTreeWidgetItem* pTarget) {
  auto* pRole = static_cast<CVTRRole*>(ItemObject(pTarget));
  if (!pRole->m_pRecord || !vtr::IsOnClipboard(kFormatRole)) return;
  CVTRProject* pProject = ProjectOf(ProjectItemOf(pTarget));
  Scratch<CVTRRole> scratch;
  if (!pProject || !scratch.Read(kFormatRole)) return;
  const std::string strName = vtr::EntryName(scratch.pRecord->GetString("Name"));
  if (strName.empty() || IsRoleNameTaken(*pProject, strName, pRole)) return;
  if (!vtr::AskYesNo(kAskOverwriteRole)) return;
  pRole->m_pRecord->SetString("Name", strName);
  pRole->m_pRecord->SetString("Desc", scratch.pRecord->GetString("Desc"));
  pRole->m_strName = strName;
  SetItemText(pTarget, strName);
  MarkModified();
}

void CTreeViewProc::PasteProject(QTreeWidgetItem* pWorkspaceItem) {
  if (ItemKind(pWorkspaceItem) != KindWorkspace || !m_pWorkspace || !m_pWorkspace->m_pRecord) return;
  CVTRProject scratch;
  scratch.m_pRecord = new VTRProject;
  if (!PasteFromClipboard(scratch, kFormatProject)) return;
  // Shown as a project read from a file is, what each procedure calls read from its tasks
  // as the load reads it.
  AddWorkspaceProject(scratch.ReleaseRecord());
}
