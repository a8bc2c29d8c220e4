#pragma once
// The list-editing dialog "编辑" of a project's groups or roles: the user reorders the
// entries by dragging them and renames one at a time with "修改". OK writes the new order
// and names into the project's objects and records; Cancel changes nothing.
//
// Renaming a group entry carries the new path into the entries of its sub-groups, and OK
// keeps every sub-group after its parent, so that no group loses its place in the tree.
#include <string>
#include <vector>

#include "editor/dialogs/vtr_dialog.h"

class CVTRProject;
class QLineEdit;
class QListWidget;
class QPushButton;

class CEditDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 209;
  enum ControlId { kNameId = 1133, kModifyId = 1139, kListId = 11112 };
  enum Mode { kModeGroups = 1, kModeRoles = 2 };

  explicit CEditDlg(QWidget* pParent = nullptr);

  void OnSelchangeList();
  // "修改": the chosen entry takes the typed name, unless it is refused (said so).
  void OnModify();
  void OnOK() override;

  // The entries' texts as model text, in list order.
  std::vector<std::string> EntryTexts() const;

  int m_nMode = kModeGroups;
  CVTRProject* m_pProject = nullptr;
  QListWidget* m_list = nullptr;
  int m_nSel = -1;
  std::string m_strName;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  std::string EntryText(int nIndex) const;
  void SetEntryText(int nIndex, const std::string& strText);
  // The refusal of the new name for the entry, or null when it is taken.
  const char* Refusal(int nIndex, const std::string& strNew) const;
  // Group mode: each sub-group's entry after its parent's, the order kept otherwise.
  void PutParentsFirst();

  QLineEdit* m_pName = nullptr;
  QPushButton* m_pModify = nullptr;
};
