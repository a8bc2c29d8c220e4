#pragma once
// What the workspace and project properties dialogs share: a name, who created and who
// last changed the entry with the dates of each, and a description below them.
#include <QString>
#include <string>

#include "editor/dialogs/vtr_dialog.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class VTRDBase;

class CDatedPropDlg : public CVtrDialog {
  Q_OBJECT

 public:
  // The people and their dates have the same ids in both dialogs.
  enum PeopleId { kCreateUserId = 1035, kModifyUserId = 1036, kCreateDateId = 1152, kModifyDateId = 1153 };

  std::string m_strName;
  std::string m_strCreateUser;
  std::string m_strModifyUser;
  std::string m_strCreateDate;  // "%Y-%m-%d"
  std::string m_strModifyDate;
  std::string m_strDesc;

  // The values to and from the workspace or project record of the same names.
  virtual void LoadFrom(const VTRDBase& record);
  virtual void SaveTo(VTRDBase& record) const;

 protected:
  // nEffectiveDateId 0: no row for the date the entry takes effect.
  CDatedPropDlg(QWidget* pParent, int nNameId, const QString& strNameLabel, int nEffectiveDateId, int nDescId);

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
