#include "shell/dialogs/project_dlg.h"

#include <QDateEdit>
#include <QLineEdit>

#include "editor/dialogs/dialog_support.h"
#include "model/objects/entry_names.h"
#include "model/records/vtr_dbase.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

CProjectDlg::CProjectDlg(QWidget* pParent)
    : CDatedPropDlg(pParent, kNameId, QStringLiteral("工程名称"), kEffectiveDateId, kDescId) {
  setObjectName(QStringLiteral("CProjectDlg"));
  setWindowTitle(QStringLiteral("工程属性"));
}

bool CProjectDlg::OnInitDialog() {
  // A stored date that reads as a date is shown as stored, whoever is named beside it.
  vtr::dlg::ShowDate(m_pCreateDate, m_strCreateDate);
  vtr::dlg::ShowDate(m_pModifyDate, m_strModifyDate);
  vtr::dlg::ShowDate(m_pEffectiveDate, m_strEffectiveDate);
  return UpdateData(false);
}

void CProjectDlg::OnOK() {
  UpdateData(true);
  // Saving trims names, so a name of blanks is as empty as no name.
  m_strName = vtr::EntryName(m_strName);
  if (m_strName.empty()) {
    vtr::MessageOk(kMsgEnterName);
    m_pName->setFocus();
    return;
  }
  if (m_fnIsNameTaken && m_fnIsNameTaken(m_strName)) {
    m_pName->setFocus();
    return;
  }
  m_strCreateDate = vtr::dlg::FormatStoredDate(m_pCreateDate->date());
  m_strModifyDate = vtr::dlg::FormatStoredDate(m_pModifyDate->date());
  m_strEffectiveDate = vtr::dlg::FormatStoredDate(m_pEffectiveDate->date());
  EndDialog(true);
}

void CProjectDlg::LoadFrom(const VTRDBase& record) {
  CDatedPropDlg::LoadFrom(record);
  m_strEffectiveDate = record.GetString("EffectiveDate");
}

void CProjectDlg::SaveTo(VTRDBase& record) const {
  CDatedPropDlg::SaveTo(record);
  record.SetString("EffectiveDate", m_strEffectiveDate);
}
