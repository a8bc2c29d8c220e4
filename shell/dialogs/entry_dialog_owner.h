#pragma once
// What the group and role dialogs ask of the workspace tree that opens them: to add the
// entry typed in add mode, and, in edit mode, whether the name is already taken. Each
// answer reports its own refusal, with the texts below that the list-editing dialog shows
// too.
#include <string>

inline constexpr const char* kMsgSameGroup = "已经有同名的组别！";  // UTF-8
inline constexpr const char* kMsgSameRole = "已经有同名的角色！";

class CGroupDlg;
class CRoleDlg;

class IEntryDialogOwner {
 public:
  virtual ~IEntryDialogOwner() = default;
  // Adds the dialog's m_strName and m_strDesc; false when the name clashes.
  virtual bool AddGroup(CGroupDlg& dlg) = 0;
  virtual bool AddRole(CRoleDlg& dlg) = 0;
  // The edited item's siblings against the entered (short) name; true on a clash.
  virtual bool IsGroupNameTaken(const std::string& strName) = 0;
  virtual bool IsRoleNameTaken(const std::string& strName) = 0;
};
