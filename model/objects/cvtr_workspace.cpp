/*
 * Owns the project objects and does for a workspace what the project code does one level down:
 * teardown, saving and name lookup each walk m_arrProjects. Saving passes SyncGraphs along, which
 * reaches the drawings of every procedure through its project.
 */
#include "model/objects/cvtr_workspace.h"

#include "model/files/vtr_record_file.h"
#include "model/objects/entry_names.h"

void CVTRWorkspace::FreeContents() {
  // Each project object deletes its own record; take it out of the workspace record's list
  // so that the workspace record does not delete it again.
  for (CVTRProject* pProject : m_arrProjects) {
    VTRProject* pRecord = pProject ? pProject->m_pRecord : nullptr;
    delete pProject;
    // pRecord was deleted with its project and is used here only as an address. When either record
    // is null the index is -1 and nothing is removed.
    const std::int32_t i = m_pRecord && pRecord ? m_pRecord->m_projects.IndexOf(pRecord) : -1;
    if (i >= 0) m_pRecord->RemoveAt(i);
  }
  m_arrProjects.clear();
  delete m_pRecord;
  m_pRecord = nullptr;
  m_strPath.clear();
  m_strName.clear();
}

bool CVTRWorkspace::SaveToFile(const std::string& strPath) {
  return SaveObjectFile(*this, m_strPath, strPath, FileWorkspace, m_pRecord, [this] { SyncGraphs(); });
}

bool CVTRWorkspace::SaveAs(bool* pbCancelled) {
  std::string strPath = AskSavePath("vqw", m_strName + ".vqw", "Vantrel Workspace(*.vqw)|*.vqw||");
  if (pbCancelled) *pbCancelled = strPath.empty();
  return !strPath.empty() && SaveToFile(strPath);
}

void CVTRWorkspace::SyncGraphs() {
  for (CVTRProject* pProject : m_arrProjects) pProject->SyncGraphs();
}

// Case counts here: "Sales" and "sales" are two projects.
CVTRProject* CVTRWorkspace::FindProjectNamed(std::string_view strName, const CVTRProject* pExcept) const {
  for (CVTRProject* pProject : m_arrProjects)
    if (pProject != pExcept && vtr::SameName(vtr::kProjectNames, pProject->m_strName, strName)) return pProject;
  return nullptr;
}
