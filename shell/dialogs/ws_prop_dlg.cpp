#include "shell/dialogs/ws_prop_dlg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"

CWSPropDlg::CWSPropDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CWSPropDlg"));
  setWindowTitle(QStringLiteral("工作空间属性"));
  m_pName = Named(new QLineEdit(this), kNameId);
  m_pCreateUser = Named(new QLineEdit(this), kCreateUserId);
  m_pModifyUser = Named(new QLineEdit(this), kModifyUserId);
  m_pCreateDate = vtr::dlg::MakeDatePicker(this, kCreateDateId);
  m_pModifyDate = vtr::dlg::MakeDatePicker(this, kModifyDateId);
  auto* pDescBox = new QGroupBox(QStringLiteral("描述"), this);
  auto* pDescLayout = new QVBoxLayout(pDescBox);
  m_pDesc = Named(new QPlainTextEdit(pDescBox), kDescId);
  pDescLayout->addWidget(m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("名称"), m_pName);
  pForm->addRow(QStringLiteral("创建人"), m_pCreateUser);
  pForm->addRow(QStringLiteral("创建日期"), m_pCreateDate);
  pForm->addRow(QStringLiteral("修改人"), m_pModifyUser);
  pForm->addRow(QStringLiteral("修改日期"), m_pModifyDate);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CWSPropDlg::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pName, m_strName);
  DDX_Text(bSave, m_pCreateUser, m_strCreateUser);
  DDX_Text(bSave, m_pModifyUser, m_strModifyUser);
  DDX_Text(bSave, m_pDesc, m_strDesc);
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
