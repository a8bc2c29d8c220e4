// The workspace tree's files: importing procedure, project, group-list and role-list files
// into the open workspace or project, exporting them to files of their own, and the
// submission of one project to the server.
#include <memory>

#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/prompts.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_view_proc.h"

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
  // Its own "isSub" picks the folder, whichever folder asked; a name already in the
  // project is imported beside it.
  pRecord->m_pParent = pProject->m_pRecord;
  if (!InsertProcedureItem(pProject, pRecord.get())) return;
  pProject->m_pRecord->AddProcedure(pRecord.release());
  MarkModified();
}

void CTreeViewProc::OnImportProject() {
  auto* pWorkspace = static_cast<CVTRWorkspace*>(SelectedObjectOf({KindWorkspace}));
  if (!pWorkspace || !pWorkspace->m_pRecord) return;
  std::unique_ptr<VTRProject> pRecord = ReadImportFile<VTRProject>(kProjectFile);
  if (!pRecord) return;
  auto* pProject = new CVTRProject;
  pProject->m_pRecord = pRecord.release();
  LoadProject(pProject);
  pWorkspace->m_arrProjects.push_back(pProject);
  pWorkspace->m_pRecord->AddProject(pProject->m_pRecord);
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
  // The folder is sorted once, at the end.
  m_bLoading = true;
  for (std::int32_t i = 0; i < pScratch->GetCount(); ++i) {
    const VTRGroup* pFrom = pScratch->GetAt(i);
    const std::string strName = pFrom->GetString("Name");
    // Every project has the predefined groups; a name it has (by its whole dotted path,
    // also one added from earlier in this file) stays as it is.
    if (IsGroupWildcard(strName) || FindGroupItem(pFolder, strName)) continue;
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
  for (std::int32_t i = 0; i < pScratch->GetCount(); ++i) {
    const VTRRole* pFrom = pScratch->GetAt(i);
    const std::string strName = pFrom->GetString("Name");
    if (pProject->m_roles.FindByName(strName)) continue;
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
