#pragma once
// The group picker: a small window that drops down below a task page's group box and
// shows the project's groups as a tree below the root "组别", with the wildcard leaves
// "*" and "***" under every group that has sub-groups. A click on an item hands its
// dotted path to the owner page (the command kPickGroupDone) and closes the picker.
#include <QDialog>
#include <QRect>
#include <string>
#include <string_view>

class CCmdTarget;
class QTreeWidget;
class QTreeWidgetItem;
class VTRGroup;
class VTRProject;

class CTreeDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 213;
  static constexpr int kTreeId = 1147;
  // Pictures of bitmap 109 (the workspace tree's strip) that the picker uses.
  static constexpr int kPictureFolder = 3;
  static constexpr int kPictureOpenFolder = 4;
  static constexpr int kPictureGroup = 6;

  // The owner page creates the picker each time it opens it; the page's destruction
  // destroys it. pOwner receives kPickGroupDone.
  CTreeDlg(QWidget* pParentPage, CCmdTarget* pOwner);

  // Fills and places the picker (the owner sets the values below first).
  bool OnInitDialog();
  void InsertGroup(VTRGroup* pGroup);
  // The item under which the path's last segment belongs; null when a segment is missing.
  QTreeWidgetItem* FindPath(QTreeWidgetItem* pItem, std::string_view path) const;
  void AddWildcardItems(QTreeWidgetItem* pItem);
  // The selection changed; only a change made with the mouse picks.
  void OnSelChanged();

  QTreeWidget* Tree() const;
  QTreeWidgetItem* Root() const { return m_pRoot; }
  // An item's text as model text.
  static std::string ItemText(const QTreeWidgetItem* pItem);
  static VTRGroup* ItemGroup(const QTreeWidgetItem* pItem);

  VTRProject* m_pProject = nullptr;  // null for a stand-alone procedure
  QRect m_rcDrop;                    // screen coordinates
  std::string m_strInitPath;
  std::string m_strPickedPath;

 private:
  class CPickTree;
  QTreeWidgetItem* InsertSorted(QTreeWidgetItem* pParent, const std::string& strText, VTRGroup* pGroup);

  CCmdTarget* m_pOwner = nullptr;
  CPickTree* m_pTree = nullptr;
  QTreeWidgetItem* m_pRoot = nullptr;
};
