#include "shell/dialogs/ws_prop_dlg.h"

#include <QDateEdit>

#include "editor/dialogs/dialog_support.h"

CWSPropDlg::CWSPropDlg(QWidget* pParent)
    : CDatedPropDlg(pParent, kNameId, QStringLiteral("名称"), 0, kDescId) {
  setObjectName(QStringLiteral("CWSPropDlg"));
  setWindowTitle(QStringLiteral("工作空间属性"));
}

bool CWSPropDlg::DoDataExchange(bool bSave) {
  CDatedPropDlg::DoDataExchange(bSave);
  if (bSave) {
    m_dtCreate = m_pCreateDate->date();
    m_dtModify = m_pModifyDate->date();
  } else {
    m_pCreateDate->setDate(m_dtCreate);
    m_pModifyDate->setDate(m_dtModify);
  }
  return true;
}

bool CWSPropDlg::OnInitDialog() {
  // A stored date that reads as a date is shown as stored, whoever is named beside it.
  m_dtCreate = vtr::dlg::ParseStoredDate(m_strCreateDate).value_or(vtr::dlg::Today());
  m_dtModify = vtr::dlg::ParseStoredDate(m_strModifyDate).value_or(vtr::dlg::Today());
  return UpdateData(false);
}

void CWSPropDlg::OnOK() {
  UpdateData(true);
  m_strCreateDate = vtr::dlg::FormatStoredDate(m_dtCreate);
  m_strModifyDate = vtr::dlg::FormatStoredDate(m_dtModify);
  EndDialog(true);
}
