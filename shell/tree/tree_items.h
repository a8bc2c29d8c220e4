#pragma once
// The workspace tree's items. Every item sorts by its model text, ASCII letters without
// regard to case, so that Chinese names come in code-page order. A groups folder keeps the
// items of its groups by their whole dotted names, so that a group finds the item of its
// parent path at once, however many groups the project has; a group item enters that
// index when it is made, follows its group's renames, and leaves it when it is deleted,
// by whichever road.
#include <QTreeWidgetItem>
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CVTRObject;

namespace vtr::tree {

enum ItemType {
  kPlainItem = QTreeWidgetItem::UserType,
  kGroupsFolderItem,
  kGroupItem,
};

class CTreeItem : public QTreeWidgetItem {
 public:
  explicit CTreeItem(int nType = kPlainItem) : QTreeWidgetItem(nType) {}
  bool operator<(const QTreeWidgetItem& other) const override;
  // Counts the reads of the tree's own roles (see CTreeViewProc::ItemReadCount).
  QVariant data(int nColumn, int nRole) const override;

  static inline std::uint64_t s_nReads = 0;
};

class CGroupItem;

class CGroupsFolderItem : public CTreeItem {
 public:
  CGroupsFolderItem() : CTreeItem(kGroupsFolderItem) {}
  // Its group items are deleted with it and must not reach back into it.
  ~CGroupsFolderItem() override;

  void Add(CGroupItem* pItem);
  void Remove(CGroupItem* pItem);
  // The first item made of the groups named strName (the one of pObject when given), or null.
  QTreeWidgetItem* Find(const std::string& strName, const CVTRObject* pObject = nullptr) const;

 private:
  std::unordered_map<std::string, std::vector<CGroupItem*>> m_mapItems;
};

class CGroupItem : public CTreeItem {
 public:
  CGroupItem(CGroupsFolderItem* pFolder, std::string strName)
      : CTreeItem(kGroupItem), m_pFolder(pFolder), m_strName(std::move(strName)) {
    if (m_pFolder) m_pFolder->Add(this);
  }
  ~CGroupItem() override {
    if (m_pFolder) m_pFolder->Remove(this);
  }
  CGroupItem(const CGroupItem&) = delete;
  CGroupItem& operator=(const CGroupItem&) = delete;

  // The group's whole name changed.
  void Rename(const std::string& strName) {
    if (m_pFolder) m_pFolder->Remove(this);
    m_strName = strName;
    if (m_pFolder) m_pFolder->Add(this);
  }

  CGroupsFolderItem* m_pFolder;  // null outside a groups folder, and once the folder goes
  std::string m_strName;         // the name it is indexed by
};

// The groups folder that holds the item: itself, or a group item's folder.
inline CGroupsFolderItem* GroupsFolderOf(QTreeWidgetItem* pItem) {
  if (!pItem) return nullptr;
  if (pItem->type() == kGroupsFolderItem) return static_cast<CGroupsFolderItem*>(pItem);
  if (pItem->type() == kGroupItem) return static_cast<CGroupItem*>(pItem)->m_pFolder;
  return nullptr;
}

}  // namespace vtr::tree
