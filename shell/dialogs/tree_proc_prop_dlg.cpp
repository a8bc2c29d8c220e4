#include "shell/dialogs/tree_proc_prop_dlg.h"

#include <QLineEdit>

#include "platform/codepage.h"
#include "shell/dialogs/entry_dialog_owner.h"

CTreeProcPropDlg::CTreeProcPropDlg(IEntryDialogOwner* pOwner, QWidget* pParent)
    : CProcPropDlg(pParent), m_pOwner(pOwner) {}

void CTreeProcPropDlg::OnOK() {
  // A value the dialog refuses is its own to report; the name is asked about only then.
  if (!UpdateData(true)) return;
  const std::string strName = vtr::StrTrim(m_strName);
  if (!strName.empty() && m_pOwner && m_pOwner->IsProcedureNameTaken(strName)) {
    if (auto* pName = findChild<QLineEdit*>(QString::number(kNameId))) pName->setFocus();
    return;
  }
  CProcPropDlg::OnOK();
}
