/*
 * Keeps a project's objects and its record in step. A procedure's record is held twice, by its
 * procedure object and by the project record's list, so code that drops one side has to detach the
 * other. The group and role collections point at lists inside the project record and have to be
 * bound again when that record changes. Loading fills local objects from the whole form and then
 * moves them in.
 */
#include "model/objects/cvtr_project.h"

#include <memory>
#include <utility>

#include "model/archive/vtr_archive.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/entry_names.h"

namespace {

// The project attributes the archive form carries; the others keep the record's values.
constexpr std::string_view kProjectFormKeys[] = {"Name",       "Desc",       "CreateUser",
                                                 "CreateDate", "ModifyUser", "ModifyDate"};

// One call per key makes the order of kProjectFormKeys the byte order of the form: reordering or
// adding a key makes forms stored earlier unreadable.
void SerializeProjectAttributes(VTRArchive& ar, VTRProject& record) {
  for (std::string_view key : kProjectFormKeys) SerializeAttributes(ar, record, {key});
}

// Takes the records out of one list into another without deleting them.
template <class List>
void MoveRecords(List& from, List& to) {
  // Until Free runs, both lists hold the same records; without it, both would delete them.
  for (std::int32_t i = 0; i < from.GetCount(); ++i) to.Add(from.GetAt(i));
  from.m_items.Free();
}

}  // namespace

CVTRProject::CVTRProject() : CVTRObject(KindProject) {}

CVTRProject::CVTRProject(std::string strName) : CVTRObject(KindProject), m_strName(std::move(strName)) {}

void CVTRProject::DeleteProcedureObjects() {
  // Each procedure object deletes its own record; take it out of the project record's list
  // so that the project record does not delete it again.
  for (CVTRProcedure* pProc : m_arrProcedures) {
    // Read before the delete, since the record goes with its object; afterwards the pointer serves
    // only as an address to look for in the list.
    VTRProcedure* pRecord = pProc ? pProc->m_pRecord : nullptr;
    delete pProc;
    if (m_pRecord && pRecord)
      for (std::int32_t i = 0; i < m_pRecord->GetProcedureCount(); ++i)
        if (m_pRecord->GetProcedure(i) == pRecord) {
          m_pRecord->RemoveProcedure(i);
          break;
        }
  }
  m_arrProcedures.clear();
}

void CVTRProject::FreeContents() {
  // Needs m_pRecord still alive, as it takes entries out of that record's list.
  DeleteProcedureObjects();
  delete m_pRecord;
  m_pRecord = nullptr;
  m_roles.DeleteAll();
  m_roles.m_pList = nullptr;
  m_groups.DeleteAll();
  m_groups.m_pList = nullptr;
  m_strPath.clear();
  m_strName.clear();
}

bool CVTRProject::SaveToFile(const std::string& strPath) {
  return SaveObjectFile(*this, m_strPath, strPath, FileProject, m_pRecord, [this] { SyncGraphs(); });
}

bool CVTRProject::SaveAs(bool* pbCancelled) {
  std::string strPath = AskSavePath("vqp", m_strName + ".vqp", "Vantrel Project(*.vqp)|*.vqp||");
  if (pbCancelled) *pbCancelled = strPath.empty();
  return !strPath.empty() && SaveToFile(strPath);
}

void CVTRProject::SyncGraphs() {
  for (CVTRProcedure* pProc : m_arrProcedures) pProc->SyncToModel();
}

void CVTRProject::BindCollections() {
  m_groups.m_pList = m_pRecord ? &m_pRecord->m_groupList : nullptr;
  m_roles.m_pList = m_pRecord ? &m_pRecord->m_roleList : nullptr;
}

std::unique_ptr<VTRProject> CVTRProject::ReleaseRecord() {
  for (CVTRProcedure* pProc : m_arrProcedures) {
    pProc->m_pRecord = nullptr;  // the project record's list keeps it
    delete pProc;
  }
  m_arrProcedures.clear();
  m_groups.DeleteAll();
  m_roles.DeleteAll();
  m_groups.m_pList = nullptr;
  m_roles.m_pList = nullptr;
  // The exchange leaves m_pRecord null, so the project's destructor does not delete what the
  // caller now owns. The result is null when there was no record.
  return std::unique_ptr<VTRProject>(std::exchange(m_pRecord, nullptr));
}

void CVTRProject::Serialize(VTRArchive& ar) {
  if (ar.IsStoring()) {
    if (!m_pRecord) throw VTRArchiveError("archive: project without a record");
    SyncGraphs();
    SerializeProjectAttributes(ar, *m_pRecord);
    ar << static_cast<std::int32_t>(m_arrProcedures.size());
    for (CVTRProcedure* pProc : m_arrProcedures) pProc->Serialize(ar);
    BindCollections();
    m_groups.Serialize(ar);
    m_roles.Serialize(ar);
    return;
  }

  // Everything is read into fresh objects first; the project changes only after that.
  VTRProject fresh;
  SerializeProjectAttributes(ar, fresh);
  const std::int32_t nCount = ar.ReadCount(MinProcedureForm());
  std::vector<std::unique_ptr<CVTRProcedure>> procedures;
  for (std::int32_t i = 0; i < nCount; ++i) {
    auto pProc = std::make_unique<CVTRProcedure>(false);
    pProc->Serialize(ar);
    procedures.push_back(std::move(pProc));
  }
  VTRGroups groupList;
  VTRRoles roleList;
  CVTRGroups groups;
  CVTRRoles roles;
  // Loading puts the records into the bound lists and the objects into m_arrItems; the two parts
  // are moved into the project separately below.
  groups.m_pList = &groupList;
  roles.m_pList = &roleList;
  groups.Serialize(ar);
  roles.Serialize(ar);

  if (!m_pRecord) m_pRecord = new VTRProject;
  for (std::string_view key : kProjectFormKeys) m_pRecord->SetString(key, fresh.GetString(key));
  m_strName = m_pRecord->GetString("Name");

  // Order matters: this deletes the wrapped records and takes them off the list, and
  // DeleteProcedures then deletes any left without an object. The other way round, wrapped records
  // would be deleted twice.
  DeleteProcedureObjects();
  m_pRecord->DeleteProcedures();
  for (std::unique_ptr<CVTRProcedure>& pProc : procedures) {
    m_pRecord->AddProcedure(pProc->m_pRecord);
    m_arrProcedures.push_back(pProc.release());
  }

  BindCollections();
  m_groups.DeleteAll();
  m_pRecord->m_groupList.DeleteAll();
  MoveRecords(groupList, m_pRecord->m_groupList);
  m_groups.m_arrItems = std::move(groups.m_arrItems);
  // A moved-from vector is only promised to be valid, not empty; cleared, it leaves the local
  // collection no objects to delete.
  groups.m_arrItems.clear();
  m_roles.DeleteAll();
  m_pRecord->m_roleList.DeleteAll();
  MoveRecords(roleList, m_pRecord->m_roleList);
  m_roles.m_arrItems = std::move(roles.m_arrItems);
  roles.m_arrItems.clear();
}

namespace {

// Returns the first match in list order. strName is compared as given, without trimming, so
// callers pass a name in its stored form. A null pExcept skips no entry.
template <class T>
T* FindNamed(const std::vector<T*>& arrItems, vtr::NameRule rule, std::string_view strName, const T* pExcept) {
  for (T* pItem : arrItems)
    if (pItem != pExcept && vtr::SameName(rule, pItem->m_strName, strName)) return pItem;
  return nullptr;
}

}  // namespace

// A search for "order" finds a procedure named "Order"; FindRoleNamed would not match such a pair.
CVTRProcedure* CVTRProject::FindProcedureNamed(std::string_view strName, const CVTRProcedure* pExcept) const {
  return FindNamed(m_arrProcedures, vtr::kProcedureNames, strName, pExcept);
}

CVTRGroup* CVTRProject::FindGroupNamed(std::string_view strFullName, const CVTRGroup* pExcept) const {
  return FindNamed(m_groups.m_arrItems, vtr::kGroupNames, strFullName, pExcept);
}

CVTRRole* CVTRProject::FindRoleNamed(std::string_view strName, const CVTRRole* pExcept) const {
  return FindNamed(m_roles.m_arrItems, vtr::kRoleNames, strName, pExcept);
}
