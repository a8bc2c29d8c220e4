/*
 * Sorts the tree's items by model text and keeps the name index of a groups folder, whose lists
 * hold the addresses of group items that put themselves in and take themselves out.
 */
#include "shell/tree/tree_items.h"

#include "platform/codepage.h"
#include "shell/tree/tree_view_proc.h"

namespace vtr::tree {

bool CTreeItem::operator<(const QTreeWidgetItem& other) const {
  return vtr::StrCompareNoCase(CTreeViewProc::ItemText(this), CTreeViewProc::ItemText(&other)) < 0;
}

QVariant CTreeItem::data(int nColumn, int nRole) const {
  if (nRole >= CTreeViewProc::kObjectData) ++s_nReads;
  return QTreeWidgetItem::data(nColumn, nRole);
}

// Runs before the base class deletes the child items; each of those would otherwise call Remove on
// a map already destroyed.
CGroupsFolderItem::~CGroupsFolderItem() {
  for (auto& [strName, arrItems] : m_mapItems)
    for (CGroupItem* pItem : arrItems) pItem->m_pFolder = nullptr;
}

void CGroupsFolderItem::Add(CGroupItem* pItem) { m_mapItems[pItem->m_strName].push_back(pItem); }

void CGroupsFolderItem::Remove(CGroupItem* pItem) {
  // Looks under the name the item was added by, so it must run before m_strName changes, as in
  // Rename.
  const auto it = m_mapItems.find(pItem->m_strName);
  if (it == m_mapItems.end()) return;
  std::vector<CGroupItem*>& arrItems = it->second;
  arrItems.erase(std::remove(arrItems.begin(), arrItems.end(), pItem), arrItems.end());
  if (arrItems.empty()) m_mapItems.erase(it);
}

QTreeWidgetItem* CGroupsFolderItem::Find(const std::string& strName, const CVTRObject* pObject) const {
  const auto it = m_mapItems.find(strName);
  if (it == m_mapItems.end()) return nullptr;
  for (CGroupItem* pItem : it->second)
    if (!pObject || CTreeViewProc::ItemObject(pItem) == pObject) return pItem;
  return nullptr;
}

}  // namespace vtr::tree
