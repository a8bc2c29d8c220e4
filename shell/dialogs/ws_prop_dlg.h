#pragma once
// The workspace properties dialog "工作空间属性": name, creator, modifier, their dates and
// a description. Nothing is validated.
#include <QDate>
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class CWSPropDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 143;
  enum ControlId {
    kNameId = 1064,
    kCreateUserId = 1035,
    kModifyUserId = 1036,
    kCreateDateId = 1152,
    kModifyDateId = 1153,
    kDescId = 1065,
  };

  explicit CWSPropDlg(QWidget* pParent = nullptr);

  void OnOK() override;

  std::string m_strName;
  std::string m_strCreateUser;
  std::string m_strModifyUser;
  QDate m_dtCreate;
  QDate m_dtModify;
  std::string m_strCreateDate;  // "%Y-%m-%d"
  std::string m_strModifyDate;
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
  QPlainTextEdit* m_pDesc = nullptr;
};
