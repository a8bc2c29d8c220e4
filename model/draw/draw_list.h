#pragma once
// The lists of a procedure's drawing objects, in the order of their records: the n-th
// object belongs to the n-th record of its kind. A list does not own its objects; the
// procedure's document object deletes them (DeleteAll).
#include <algorithm>
#include <vector>

namespace vtr {

template <class T>
class CDrawList {
 public:
  // Names one element of one list; a position of another list is never found here.
  class Position {
   public:
    Position() = default;
    bool IsNull() const { return m_pObj == nullptr; }

   private:
    friend class CDrawList;
    Position(const CDrawList* pOwner, T* pObj) : m_pOwner(pOwner), m_pObj(pObj) {}
    const CDrawList* m_pOwner = nullptr;
    T* m_pObj = nullptr;
  };

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }

  void AddHead(T* pObj) { m_items.insert(m_items.begin(), pObj); }
  void AddTail(T* pObj) { m_items.push_back(pObj); }
  // Indices are 0 .. count - 1, as the callers guarantee.
  T* GetAt(int nIndex) const { return m_items[static_cast<std::size_t>(nIndex)]; }
  T* RemoveAt(int nIndex) {
    T* pObj = GetAt(nIndex);
    m_items.erase(m_items.begin() + nIndex);
    return pObj;
  }
  void RemoveAll() { m_items.clear(); }
  void DeleteAll() {
    for (T* pObj : m_items) delete pObj;
    m_items.clear();
  }

  // 0-based index of the object, or -1.
  int IndexOf(const T* pObj) const {
    auto it = std::find(m_items.begin(), m_items.end(), pObj);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }
  Position Find(T* pObj) const { return IndexOf(pObj) < 0 ? Position() : Position(this, pObj); }
  Position FindIndex(int nIndex) const {
    return nIndex < 0 || nIndex >= GetCount() ? Position() : Position(this, GetAt(nIndex));
  }
  T* GetAt(const Position& pos) const { return pos.m_pOwner == this ? pos.m_pObj : nullptr; }
  // 0-based index of the element at the position, -1 when it is not a position of this list.
  int IndexOfPosition(const Position& pos) const {
    return pos.m_pOwner == this && pos.m_pObj ? IndexOf(pos.m_pObj) : -1;
  }

 private:
  std::vector<T*> m_items;
};

}  // namespace vtr
