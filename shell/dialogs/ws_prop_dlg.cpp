#include "shell/dialogs/ws_prop_dlg.h"

#include <QDateEdit>

#include "editor/dialogs/dialog_support.h"

CWSPropDlg::CWSPropDlg(QWidget* pParent)
    : CDatedPropDlg(pParent, kNameId, QStringLiteral("名称"), 0, kDescId) {
  setObjectName(QStringLiteral("CWSPropDlg"));
  setWindowTitle(QStringLiteral("工作空间属性"));
}

bool CWSPropDlg::OnInitDialog() {
  // A stored date that reads as a date is shown as stored, whoever is named beside it.
  vtr::dlg::ShowDate(m_pCreateDate, m_strCreateDate);
  vtr::dlg::ShowDate(m_pModifyDate, m_strModifyDate);
  return UpdateData(false);
}

void CWSPropDlg::OnOK() {
  UpdateData(true);
  m_strCreateDate = vtr::dlg::FormatStoredDate(m_pCreateDate->date());
  m_strModifyDate = vtr::dlg::FormatStoredDate(m_pModifyDate->date());
  EndDialog(true);
}
