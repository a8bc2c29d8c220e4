#pragma once
// Group and role objects, and the project's two collections of them. The objects only
// point at their records, which the project record's group and role lists own.
#include <string>
#include <vector>

#include "model/objects/cvtr_object.h"
#include "model/records/vtr_group.h"

template <class Record, int Kind>
class CVTRListItem : public CVTRObject {
 public:
  CVTRListItem() : CVTRObject(Kind) {}
  explicit CVTRListItem(std::string strName) : CVTRObject(Kind), m_strName(std::move(strName)) {}

  // "Name" and "Desc" of the record. An object without a record stores two empty texts;
  // loading gives it a fresh record when it has none, which then belongs to whoever puts
  // it into a project's list.
  void Serialize(VTRArchive& ar) override;

  std::string m_strName;
  Record* m_pRecord = nullptr;  // not owned
};

using CVTRGroup = CVTRListItem<VTRGroup, KindGroup>;
using CVTRRole = CVTRListItem<VTRRole, KindRole>;

// The file kind, default extension and filter of each collection's export.
struct CollectionFileInfo {
  int nFileKind;
  const char* pszExt;
  const char* pszFilter;
};

template <class Item, class List, int Kind>
class CVTRCollection : public CVTRObject {
 public:
  CVTRCollection() : CVTRObject(Kind) {}
  ~CVTRCollection() override { DeleteAll(); }

  // Writes a group-list or role-list file of the bound list; no path or flag is kept.
  bool SaveToFile(const std::string& strPath);
  // The save dialog, then SaveToFile; *pbCancelled (when given) tells a cancelled dialog
  // from a failed write.
  bool SaveAs(bool* pbCancelled = nullptr);
  void DeleteAll();

  // The count and every item's form. Loading replaces every object and every record of
  // the bound list, and only once the whole form has been read.
  void Serialize(VTRArchive& ar) override;

  std::vector<Item*> m_arrItems;  // owned
  List* m_pList = nullptr;        // the project record's list; bound before use
};

using CVTRGroups = CVTRCollection<CVTRGroup, VTRGroups, KindGroupsFolder>;
using CVTRRoles = CVTRCollection<CVTRRole, VTRRoles, KindRolesFolder>;
