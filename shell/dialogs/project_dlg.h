#pragma once
// The project properties dialog "工程属性": name, creator, modifier, their dates, the date
// the project takes effect, and a description. An empty name is refused.
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class CProjectDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 154;
  enum ControlId {
    kNameId = 1059,
    kCreateUserId = 1035,
    kModifyUserId = 1036,
    kCreateDateId = 1152,
    kModifyDateId = 1153,
    kEffectiveDateId = 1154,
    kDescId = 1063,
  };

  explicit CProjectDlg(QWidget* pParent = nullptr);

  void OnOK() override;

  std::string m_strName;
  std::string m_strCreateUser;
  std::string m_strModifyUser;
  std::string m_strCreateDate;  // "%Y-%m-%d"
  std::string m_strModifyDate;
  std::string m_strEffectiveDate;
  std::string m_strDesc;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pCreateUser = nullptr;
  QLineEdit* m_pModifyUser = nullptr;
  QDateEdit* m_pCreateDate = nullptr;
  QDateEdit* m_pModifyDate = nullptr;
  QDateEdit* m_pEffectiveDate = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
};
