#pragma once
#include <string_view>

#include "model/records/vtr_array.h"
#include "model/records/vtr_group.h"
#include "model/records/vtr_procedure.h"

class VTRWorkspace;

// A project: its group, role and user lists and its procedures.
class VTRProject : public VTRDBase {
 public:
  VTRProject() { SetSchema(ProjectSchema()); }
  ~VTRProject() override;
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  std::int32_t GetProcedureCount() const { return m_procedures.GetSize(); }
  VTRProcedure* GetProcedure(std::int32_t nIndex) const { return m_procedures[nIndex]; }
  void AddProcedure(VTRProcedure* pProcedure);
  // Takes the procedure out without deleting it.
  void RemoveProcedure(std::int32_t nIndex) { m_procedures.RemoveAt(nIndex, 1); }
  VTRProcedure* FindProcedure(std::string_view strName) const;
  bool IsSubProcedureName(std::string_view strName) const;
  void SortProcedures();
  void DeleteProcedures();

  VTRWorkspace* m_pParent = nullptr;
  // Declared in this order so that they are destroyed after the procedures, users first.
  VTRGroups m_groupList;
  VTRRoles m_roleList;
  VTRUsers m_userList;
  VTRPtrArray<VTRProcedure> m_procedures;  // owned
};
