#pragma once
// What the workspace and project properties dialogs share: a name, who created and who
// last changed the entry with the dates of each, and a description below them.
#include <QString>
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

class CDatedPropDlg : public CVtrDialog {
  Q_OBJECT

 public:
  std::string m_strName;
  std::string m_strCreateUser;
  std::string m_strModifyUser;
  std::string m_strCreateDate;  // "%Y-%m-%d"
  std::string m_strModifyDate;
  std::string m_strDesc;

 protected:
  // The ids of the controls; nEffectiveDate 0 for a dialog without the date the entry
  // takes effect.
  struct ControlIds {
    int nName;
    int nCreateUser;
    int nModifyUser;
    int nCreateDate;
    int nModifyDate;
    int nEffectiveDate;
    int nDesc;
  };
  CDatedPropDlg(QWidget* pParent, const ControlIds& ids, const QString& strNameLabel);

  // The texts; the dates are the dialogs' own.
  bool DoDataExchange(bool bSave) override;

  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pCreateUser = nullptr;
  QLineEdit* m_pModifyUser = nullptr;
  QDateEdit* m_pCreateDate = nullptr;
  QDateEdit* m_pModifyDate = nullptr;
  QDateEdit* m_pEffectiveDate = nullptr;
  QPlainTextEdit* m_pDesc = nullptr;
};
