#pragma once
// A record that is only a list of member records, which it owns (groups, roles, users).
// Members have no parent link.
#include "model/records/vtr_array.h"
#include "model/records/vtr_dbase.h"

template <class Item>
class VTRRecordList : public VTRDBase {
 public:
  ~VTRRecordList() override { DeleteAll(); }

  std::int32_t GetCount() const { return m_items.GetSize(); }
  Item* GetAt(std::int32_t nIndex) const { return m_items[nIndex]; }
  void Add(Item* pItem) { m_items.Add(pItem); }
  // Takes the member out without deleting it.
  void RemoveAt(std::int32_t nIndex) { m_items.RemoveAt(nIndex, 1); }
  void DeleteAll() {
    for (Item* p : m_items) delete p;
    m_items.Free();
  }

  bool Write(std::FILE* fp) override;

  VTRPtrArray<Item> m_items;
};
