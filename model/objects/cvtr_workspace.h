#pragma once
// A workspace's document object: its record and its project objects (the i-th wraps the
// i-th record of the record's project list).
#include <string>
#include <vector>

#include "model/objects/cvtr_project.h"
#include "model/records/vtr_workspace.h"

class CVTRWorkspace : public CVTRObject {
 public:
  CVTRWorkspace() : CVTRObject(KindWorkspace) {}
  explicit CVTRWorkspace(std::string strName) : CVTRObject(KindWorkspace), m_strName(std::move(strName)) {}
  ~CVTRWorkspace() override { FreeContents(); }

  void FreeContents();
  bool SaveToFile(const std::string& strPath);
  // The save dialog, then SaveToFile; *pbCancelled (when given) tells a cancelled dialog
  // from a failed write.
  bool SaveAs(bool* pbCancelled = nullptr);
  void SyncGraphs();
  // The project, other than pExcept, of exactly that name; null when there is none.
  CVTRProject* FindProjectNamed(std::string_view strName, const CVTRProject* pExcept = nullptr) const;

  VTRWorkspace* m_pRecord = nullptr;  // owned
  std::string m_strName;
  std::string m_strPath;
  std::vector<CVTRProject*> m_arrProjects;  // owned
};
