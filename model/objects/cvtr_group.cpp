/*
 * Stores and loads the two kinds of list item and their collections, and exports a bound record
 * list to a file of its own. Loading builds detached records first and touches the live objects
 * and list only after the last one is read. Export takes its data from the record list, not from
 * the item objects.
 */
#include "model/objects/cvtr_group.h"

#include <memory>

#include "model/archive/vtr_archive.h"
#include "model/files/vtr_record_file.h"

namespace {

template <class List>
CollectionFileInfo FileInfo();
template <>
CollectionFileInfo FileInfo<VTRGroups>() {
  return {FileGroups, "vqg", "Vantrel Groups(*.vqg)|*.vqg||"};
}
template <>
CollectionFileInfo FileInfo<VTRRoles>() {
  return {FileRoles, "vqr", "Vantrel Roles(*.vqr)|*.vqr||"};
}

// A group or role form: "Name" and "Desc". The smallest is two empty texts.
constexpr std::size_t kMinItemForm = 2;

template <class Record>
std::unique_ptr<Record> LoadItemForm(VTRArchive& ar) {
  auto pRecord = std::make_unique<Record>();
  SerializeAttributes(ar, *pRecord, {"Name", "Desc"});
  return pRecord;
}

}  // namespace

template <class Record, int Kind>
void CVTRListItem<Record, Kind>::Serialize(VTRArchive& ar) {
  if (ar.IsStoring()) {
    if (!m_pRecord) {
      ar << std::string_view() << std::string_view();
      return;
    }
    SerializeAttributes(ar, *m_pRecord, {"Name", "Desc"});
    return;
  }
  // Read in full before anything is assigned, so an exception from the archive leaves the item as
  // it was.
  std::unique_ptr<Record> pFresh = LoadItemForm<Record>(ar);
  if (!m_pRecord) {
    m_pRecord = pFresh.release();
    return;
  }
  // An existing record is updated in place because the project's list may hold the same pointer.
  m_pRecord->SetString("Name", pFresh->GetString("Name"));
  m_pRecord->SetString("Desc", pFresh->GetString("Desc"));
}

template <class Item, class List, int Kind>
bool CVTRCollection<Item, List, Kind>::SaveToFile(const std::string& strPath) {
  if (!m_pList) return false;
  return SaveRecordFile(strPath, FileInfo<List>().nFileKind, *m_pList);
}

template <class Item, class List, int Kind>
bool CVTRCollection<Item, List, Kind>::SaveAs(bool* pbCancelled) {
  const CollectionFileInfo info = FileInfo<List>();
  std::string strPath = AskSavePath(info.pszExt, std::string(), info.pszFilter);
  // The flag is written on both outcomes, so a failed write reports false here.
  if (pbCancelled) *pbCancelled = strPath.empty();
  return !strPath.empty() && SaveToFile(strPath);
}

template <class Item, class List, int Kind>
void CVTRCollection<Item, List, Kind>::DeleteAll() {
  // Frees the objects only; their records stay with the list.
  for (Item* p : m_arrItems) delete p;
  m_arrItems.clear();
}

template <class Item, class List, int Kind>
void CVTRCollection<Item, List, Kind>::Serialize(VTRArchive& ar) {
  using Record = std::remove_pointer_t<decltype(Item::m_pRecord)>;
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_arrItems.size());
    for (Item* p : m_arrItems) p->Serialize(ar);
    return;
  }
  const std::int32_t nCount = ar.ReadCount(kMinItemForm);
  std::vector<std::unique_ptr<Record>> fresh;
  for (std::int32_t i = 0; i < nCount; ++i) fresh.push_back(LoadItemForm<Record>(ar));
  // Thrown before anything is deleted; the records just read are freed by their unique_ptrs.
  if (!m_pList) throw VTRArchiveError("collection not bound to a record list");

  // Objects go before the records they point at.
  DeleteAll();
  m_pList->DeleteAll();
  for (std::unique_ptr<Record>& pRecord : fresh) {
    auto* pItem = new Item(pRecord->GetString("Name"));
    // Must precede release(), which leaves pRecord null.
    pItem->m_pRecord = pRecord.get();
    m_pList->Add(pRecord.release());
    m_arrItems.push_back(pItem);
  }
}

// The member templates are defined in this .cpp, so other sources can link only to the
// combinations instantiated here.
template class CVTRListItem<VTRGroup, KindGroup>;
template class CVTRListItem<VTRRole, KindRole>;
template class CVTRCollection<CVTRGroup, VTRGroups, KindGroupsFolder>;
template class CVTRCollection<CVTRRole, VTRRoles, KindRolesFolder>;
