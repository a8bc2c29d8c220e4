#pragma once
// A project's document object: its record, its procedure objects (the i-th wraps the i-th
// record of the record's procedure list), its folders and its group and role collections.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/objects/cvtr_group.h"
#include "model/objects/cvtr_procedure.h"
#include "model/records/vtr_project.h"

class CVTRProject : public CVTRObject {
 public:
  CVTRProject();
  explicit CVTRProject(std::string strName);
  ~CVTRProject() override { FreeContents(); }

  void FreeContents();
  bool SaveToFile(const std::string& strPath);
  // The save dialog, then SaveToFile; *pbCancelled (when given) tells a cancelled dialog
  // from a failed write.
  bool SaveAs(bool* pbCancelled = nullptr);
  void SyncGraphs();
  // Binds the collections to the record's group and role lists.
  void BindCollections();
  // The record with every procedure, group and role record in it; the objects go, and the
  // project is left empty.
  std::unique_ptr<VTRProject> ReleaseRecord();

  // The project form. Loading builds every procedure, group and role object afresh and
  // takes them into the project only once the whole form has been read.
  void Serialize(VTRArchive& ar) override;

  // The entry of the project, other than pExcept, whose name is the same as strName by the
  // rule of its kind (entry_names.h); null when there is none. A group goes by its whole
  // dotted name.
  CVTRProcedure* FindProcedureNamed(std::string_view strName, const CVTRProcedure* pExcept = nullptr) const;
  CVTRGroup* FindGroupNamed(std::string_view strFullName, const CVTRGroup* pExcept = nullptr) const;
  CVTRRole* FindRoleNamed(std::string_view strName, const CVTRRole* pExcept = nullptr) const;

  std::string m_strName;
  std::string m_strPath;
  VTRProject* m_pRecord = nullptr;  // owned
  CVTRObject m_mainFolder{KindMainFolder};
  CVTRObject m_subFolder{KindSubFolder};
  CVTRGroups m_groups;
  CVTRRoles m_roles;
  std::vector<CVTRProcedure*> m_arrProcedures;  // owned

 private:
  void DeleteProcedureObjects();
};
