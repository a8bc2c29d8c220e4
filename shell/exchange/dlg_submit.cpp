/*
 * Runs the login dialog over texts that outlive it. CSubmitLogin copies its server, user, password
 * and caption into a CDlgSubmit built for one showing, and takes the first three back only after
 * OK. Inside the dialog, DoDataExchange is the one place where the edits and the model texts meet:
 * OnInitDialog fills the edits, accept reads them.
 */
#include "shell/exchange/dlg_submit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "platform/codepage.h"
#include "platform/prompts_qt.h"
#include "platform/ui_text.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/exchange_texts.h"

CSubmitLogin g_dlgSubmit;

CDlgSubmit::CDlgSubmit(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CDlgSubmit"));
  setWindowTitle(QStringLiteral("登录服务器"));

  auto makeEdit = [this](const char* pszName) {
    auto* pEdit = new QLineEdit(this);
    pEdit->setObjectName(QString::fromLatin1(pszName));
    return pEdit;
  };
  m_pServer = makeEdit("IDC_SERVER");
  FitWholeAddress(*m_pServer);
  m_pUser = makeEdit("IDC_USER");
  m_pPassword = makeEdit("IDC_PASSWORD");
  m_pPassword->setEchoMode(QLineEdit::Password);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("服务器地址:"), m_pServer);
  pForm->addRow(QStringLiteral("登    录    名:"), m_pUser);
  pForm->addRow(QStringLiteral("口            令:"), m_pPassword);

  QDialogButtonBox* pButtons = vtr::dlg::MakeOkCancelBox(this, QStringLiteral("确认"));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pButtons);
}

void CDlgSubmit::DoDataExchange(bool bSave) {
  if (bSave) {
    // Pasted addresses come with blanks around them.
    m_strServer = AddressFromUi(m_pServer->text());
    m_strUser = vtr::fromUi(m_pUser->text());
    m_strPassword = vtr::fromUi(m_pPassword->text());
  } else {
    m_pServer->setText(vtr::toUi(m_strServer));
    m_pUser->setText(vtr::toUi(m_strUser));
    m_pPassword->setText(vtr::toUi(m_strPassword));
  }
}

// The caption set here replaces the constructor's, so m_strTitle must be set before DoModal. Focus
// goes to the first text likely to need typing: the server when it is empty, otherwise the user
// name.
bool CDlgSubmit::OnInitDialog() {
  DoDataExchange(false);
  setWindowTitle(vtr::toUi(m_strTitle));
  (m_strServer.empty() ? m_pServer : m_pUser)->setFocus();
  return false;
}

// The edits are read before the check, so a refused address is already in m_strServer while the
// dialog stays open. A Cancel after that does no harm, because CSubmitLogin copies nothing back.
void CDlgSubmit::accept() {
  DoDataExchange(true);
  if (RefuseUserInfo(m_strServer)) return;
  QDialog::accept();
}

bool CDlgSubmit::DoModal() {
  OnInitDialog();
  return vtr::ExecDialog(*this);
}

CSubmitLogin::CSubmitLogin() : m_strTitle(vtr::Cp(vtr::exchange_text::kSubmitTitle)) {}

bool CSubmitLogin::DoModal() {
  CDlgSubmit dlg(nullptr);
  dlg.m_strServer = m_strServer;
  dlg.m_strUser = m_strUser;
  dlg.m_strPassword = m_strPassword;
  dlg.m_strTitle = m_strTitle;
  if (!dlg.DoModal()) return false;
  m_strServer = dlg.m_strServer;
  m_strUser = dlg.m_strUser;
  m_strPassword = dlg.m_strPassword;
  return true;
}
