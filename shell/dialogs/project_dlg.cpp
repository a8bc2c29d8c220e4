#include "shell/dialogs/project_dlg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "editor/dialogs/proc_prop_dlg.h"
#include "platform/codepage.h"

CProjectDlg::CProjectDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CProjectDlg"));
  setWindowTitle(QStringLiteral("工程属性"));
  m_pName = Named(new QLineEdit(this), kNameId);
  m_pCreateUser = Named(new QLineEdit(this), kCreateUserId);
  m_pModifyUser = Named(new QLineEdit(this), kModifyUserId);
  m_pCreateDate = vtr::dlg::MakeDatePicker(this, kCreateDateId);
  m_pModifyDate = vtr::dlg::MakeDatePicker(this, kModifyDateId);
  m_pEffectiveDate = vtr::dlg::MakeDatePicker(this, kEffectiveDateId);
  auto* pDescBox = new QGroupBox(QStringLiteral("描述"), this);
  auto* pDescLayout = new QVBoxLayout(pDescBox);
  m_pDesc = Named(new QPlainTextEdit(pDescBox), kDescId);
  pDescLayout->addWidget(m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("工程名称"), m_pName);
  pForm->addRow(QStringLiteral("创建人"), m_pCreateUser);
  pForm->addRow(QStringLiteral("创建日期"), m_pCreateDate);
  pForm->addRow(QStringLiteral("修改人"), m_pModifyUser);
  pForm->addRow(QStringLiteral("修改日期"), m_pModifyDate);
  pForm->addRow(QStringLiteral("生效时间"), m_pEffectiveDate);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CProjectDlg::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pName, m_strName);
  DDX_Text(bSave, m_pCreateUser, m_strCreateUser);
  DDX_Text(bSave, m_pModifyUser, m_strModifyUser);
  DDX_Text(bSave, m_pDesc, m_strDesc);
  return true;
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
  m_strName = vtr::StrTrim(m_strName);
  if (m_strName.empty()) {
    vtr::dlg::MessageOk(kMsgEnterName);
    m_pName->setFocus();
    return;
  }
  m_strCreateDate = vtr::dlg::FormatStoredDate(m_pCreateDate->date());
  m_strModifyDate = vtr::dlg::FormatStoredDate(m_pModifyDate->date());
  m_strEffectiveDate = vtr::dlg::FormatStoredDate(m_pEffectiveDate->date());
  EndDialog(true);
}
