/*
 * Holds the top level of the record tree: projects, which in turn own procedures.
 */
#pragma once
#include "model/records/vtr_array.h"
#include "model/records/vtr_project.h"

// A workspace: its projects.
class VTRWorkspace : public VTRDBase {
 public:
  VTRWorkspace() { SetSchema(WorkspaceSchema()); }
  ~VTRWorkspace() override;
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  // Passes ownership to the workspace, whose destructor deletes what is still listed; a project
  // taken out is the caller's to delete.
  void AddProject(VTRProject* pProject);
  std::int32_t GetCount() const { return m_projects.GetSize(); }
  VTRProject* GetAt(std::int32_t nIndex) const { return m_projects[nIndex]; }
  // Takes the project out without deleting it.
  void RemoveAt(std::int32_t nIndex) { m_projects.RemoveAt(nIndex, 1); }

  VTRPtrArray<VTRProject> m_projects;  // owned
};
