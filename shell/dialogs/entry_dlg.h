#pragma once
// The group dialog "组别" and the role dialog "角色": a name and a description. In add mode
// "增加" adds one entry after another through the tree and keeps the dialog open; in edit
// mode OK refuses an empty name and a name that another entry already has.
#include <string>

#include "editor/dialogs/vtr_dialog.h"

// The refusals of an empty name (UTF-8), here and in the list-editing dialog.
inline constexpr const char* kMsgEnterGroupName = "请输入组别名";
inline constexpr const char* kMsgEnterRoleName = "请输入角色名";

class IEntryDialogOwner;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CEntryDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kAddId = 1157;

  void SetOwner(IEntryDialogOwner* pOwner) { m_pOwner = pOwner; }
  bool IsAddMode() const { return m_nMode != 0; }

  void OnOK() override;
  // "增加": adds the entry and empties the fields for the next one.
  void OnAdd();

  std::string m_strName;
  std::string m_strDesc;
  IEntryDialogOwner* m_pOwner = nullptr;
  int m_nMode = 0;  // not 0: add mode

 protected:
  CEntryDlg(int nMode, QWidget* pParent, int nNameId, int nDescId);

  virtual bool AddEntry() = 0;
  virtual bool IsNameTaken(const std::string& strName) = 0;
  virtual const char* EmptyNameMessage() const = 0;
  // Whether the name can be edited at all.
  virtual bool IsNameProtected() const { return false; }

  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

  QLineEdit* m_pName = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
  QPushButton* m_pAdd = nullptr;
};

class CGroupDlg : public CEntryDlg {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 148;
  enum ControlId { kNameId = 1025, kDescId = 1026 };
  CGroupDlg(int nMode, QWidget* pParent = nullptr);

 protected:
  bool AddEntry() override;
  bool IsNameTaken(const std::string& strName) override;
  const char* EmptyNameMessage() const override { return kMsgEnterGroupName; }
  // The predefined groups "*", "***", "+" and "+++" keep their names.
  bool IsNameProtected() const override;
};

class CRoleDlg : public CEntryDlg {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 149;
  enum ControlId { kNameId = 1029, kDescId = 1030 };
  CRoleDlg(int nMode, QWidget* pParent = nullptr);

 protected:
  bool AddEntry() override;
  bool IsNameTaken(const std::string& strName) override;
  const char* EmptyNameMessage() const override { return kMsgEnterRoleName; }
};
