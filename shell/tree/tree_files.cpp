// The workspace tree's files: importing procedure, project, group-list and role-list files
// into the open workspace or project, exporting them to files of their own, and the
// submission of one project to the server.
#include <memory>

#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_workspace.h"
#include "model/objects/entry_names.h"
#include "model/objects/name_rule.h"
#include "platform/prompts.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_support.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::tree;

namespace {

struct ImportFile {
  int nKind;
  const char* pszExt;
  const char* pszFilter;
};

constexpr ImportFile kProcedureFile{FileProcedure, "vqf", "Vantrel Flow(*.vqf)|*.vqf|All Files(*.*)|*.*||"};
constexpr ImportFile kProjectFile{FileProject, "vqp", "Vantrel Project(*.vqp)|*.vqp|All Files(*.*)|*.*||"};
constexpr ImportFile kGroupsFile{FileGroups, "vqg", "Vantrel Groups(*.vqg)|*.vqg|All Files(*.*)|*.*||"};
constexpr ImportFile kRolesFile{FileRoles, "vqr", "Vantrel Roless(*.vqr)|*.vqr|All Files(*.*)|*.*||"};

// The record of the file the user picks, read whole. Null after a Cancel, and after the
// message for a file that cannot be opened, is of another kind, or could be read only in
// part: an import takes all of a file of its kind or nothing.
template <class T>
std::unique_ptr<T> ReadImportFile(const ImportFile& file) {
  vtr::FileDialogRequest request;
  request.defaultExt = file.pszExt;
  request.filter = file.pszFilter;
  const std::optional<std::string> path = vtr::ShowFileDialog(request);
  if (!path) return nullptr;
  RecordFileLoad load = LoadRecordFile(*path);
  if (load.nStatus == RecordFileStatus::CannotOpen) {
    vtr::MessageOk(vtr::kMsgOpenFailed);
    return nullptr;
  }
  std::unique_ptr<T> pRecord = load.Ok() && load.header.nKind == file.nKind ? load.Take<T>() : nullptr;
  if (!pRecord) vtr::MessageOk(vtr::kMsgWrongFileType);
  return pRecord;
}

}  // namespace

CVTRObject* CTreeViewProc::SelectedObjectOf(std::initializer_list<int> arrKinds) const {
  QTreeWidgetItem* pItem = SelectedItem();
  for (int nKind : arrKinds)
    if (ItemKind(pItem) == nKind) return ItemObject(pItem);
  return nullptr;
}

// ---------------------------------------------------------------- imports

void CTreeViewProc::OnImportProcedure() {
  if (SelectedObjectOf({KindProject, KindMainFolder, KindSubFolder})) ImportProcedure(ProjectItemOf(SelectedItem()));
}

void CTreeViewProc::ImportProcedure(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  std::unique_ptr<VTRProcedure> pRecord = ReadImportFile<VTRProcedure>(kProcedureFile);
  if (!pRecord) return;
  // Its own "isSub" picks the folder, whichever folder asked; beside a procedure of its
  // name it is named as a pasted copy is.
  const std::string strName = vtr::FreeCopyName(pRecord->GetString("Name"), [pProject](const std::string& s) {
    return pProject->FindProcedureNamed(s) != nullptr;
  });
  if (strName != pRecord->GetString("Name")) pRecord->TakeName(strName);
  vtr::TakeReferenceRule(*pRecord);
  pRecord->m_pParent = pProject->m_pRecord;
  if (!InsertProcedureItem(pProject, pRecord.get())) return;
  pProject->m_pRecord->AddProcedure(pRecord.release());
  SyncCalls(pProjectItem);
  MarkModified();
}

void CTreeViewProc::OnImportProject() {
  auto* pWorkspace = static_cast<CVTRWorkspace*>(SelectedObjectOf({KindWorkspace}));
  if (!pWorkspace || !pWorkspace->m_pRecord) return;
  if (std::unique_ptr<VTRProject> pRecord = ReadImportFile<VTRProject>(kProjectFile))
    AddWorkspaceProject(std::move(pRecord));
}

void CTreeViewProc::AddWorkspaceProject(std::unique_ptr<VTRProject> pRecord) {
  if (!m_pWorkspace || !m_pWorkspace->m_pRecord || !pRecord) return;
  // Files and the server go by a project's name.
  pRecord->SetString("Name", vtr::FreeCopyName(pRecord->GetString("Name"), [this](const std::string& s) {
                       return m_pWorkspace->FindProjectNamed(s) != nullptr;
                     }));
  auto* pProject = new CVTRProject;
  pProject->m_pRecord = pRecord.release();
  LoadProject(pProject);
  m_pWorkspace->m_arrProjects.push_back(pProject);
  m_pWorkspace->m_pRecord->AddProject(pProject->m_pRecord);
  // Also a project with nothing in it is a change to the workspace.
  MarkModified();
}

void CTreeViewProc::OnImportGroups() {
  if (SelectedObjectOf({KindGroupsFolder})) ImportGroups(ProjectItemOf(SelectedItem()));
}

void CTreeViewProc::ImportGroups(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  std::unique_ptr<VTRGroups> pScratch = ReadImportFile<VTRGroups>(kGroupsFile);
  QTreeWidgetItem* pFolder = FindChildOfKind(pProjectItem, KindGroupsFolder);
  if (!pScratch || !pFolder) return;
  // Every project has the predefined groups; a name it has (by its whole dotted path,
  // also one added from earlier in this file) stays as it is, and a blank one is none.
  vtr::NameSet taken(vtr::kGroupNames);
  for (const CVTRGroup* pGroup : pProject->m_groups.m_arrItems) taken.Insert(pGroup->m_strName);
  // The folder is sorted once, at the end.
  m_bLoading = true;
  for (std::int32_t i = 0; i < pScratch->GetCount(); ++i) {
    const VTRGroup* pFrom = pScratch->GetAt(i);
    const std::string strName = vtr::EntryName(pFrom->GetString("Name"));
    if (strName.empty() || IsGroupWildcard(strName) || taken.Contains(strName)) continue;
    taken.Insert(strName);
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", strName);
    pGroup->SetString("Desc", pFrom->GetString("Desc"));
    pProject->m_pRecord->m_groupList.Add(pGroup);
    InsertGroupItem(pProject, pGroup);
  }
  m_bLoading = false;
  SortChildrenByText(pFolder);
  MarkModified();
}

void CTreeViewProc::OnImportRoles() {
  if (SelectedObjectOf({KindRolesFolder})) ImportRoles(ProjectItemOf(SelectedItem()));
}

void CTreeViewProc::ImportRoles(QTreeWidgetItem* pProjectItem) {
  CVTRProject* pProject = ProjectOf(pProjectItem);
  if (!pProject || !pProject->m_pRecord) return;
  std::unique_ptr<VTRRoles> pScratch = ReadImportFile<VTRRoles>(kRolesFile);
  if (!pScratch) return;
  vtr::NameSet taken(vtr::kRoleNames);
  for (const CVTRRole* pRole : pProject->m_roles.m_arrItems) taken.Insert(pRole->m_strName);
  for (std::int32_t i = 0; i < pScratch->GetCount(); ++i) {
    const VTRRole* pFrom = pScratch->GetAt(i);
    const std::string strName = vtr::EntryName(pFrom->GetString("Name"));
    if (strName.empty() || taken.Contains(strName)) continue;
    taken.Insert(strName);
    auto* pRole = new VTRRole;
    pRole->SetString("Name", strName);
    pRole->SetString("Desc", pFrom->GetString("Desc"));
    pProject->m_pRecord->m_roleList.Add(pRole);
    InsertRoleItem(pProject, pRole);
  }
  MarkModified();
}

// ---------------------------------------------------------------- exports

void CTreeViewProc::OnExportProcedure() {
  if (auto* pProcedure = static_cast<CVTRProcedure*>(SelectedObjectOf({KindMainProcedure, KindSubProcedure})))
    ExportObject(*pProcedure);
}

void CTreeViewProc::OnExportProject() {
  if (auto* pProject = static_cast<CVTRProject*>(SelectedObjectOf({KindProject}))) ExportObject(*pProject);
}

// The folders' objects are the project's collections themselves.
void CTreeViewProc::OnExportGroups() {
  if (auto* pGroups = static_cast<CVTRGroups*>(SelectedObjectOf({KindGroupsFolder}))) ExportObject(*pGroups);
}

void CTreeViewProc::OnExportRoles() {
  if (auto* pRoles = static_cast<CVTRRoles*>(SelectedObjectOf({KindRolesFolder}))) ExportObject(*pRoles);
}

// ---------------------------------------------------------------- the server

void CTreeViewProc::OnSubmitProject() {
  auto* pProject = static_cast<CVTRProject*>(SelectedObjectOf({KindProject}));
  if (pProject && m_pMainFrame) m_pMainFrame->SubmitProject(*pProject);
}
