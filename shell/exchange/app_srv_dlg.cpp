/*
 * Asks for the application server's address and keeps it in the settings store. Stored and typed
 * addresses both pass through AddressFromUi, so they are trimmed by the same rule, and an address
 * holding user information is turned away on either path. DoModal loads the stored address before
 * the dialog runs; OnOK checks the typed one, stores it and only then accepts.
 */
#include "shell/exchange/app_srv_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/dialogs/dialog_support.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/prompts_qt.h"
#include "platform/registry.h"
#include "platform/ui_text.h"
#include "server/http_client.h"
#include "shell/exchange/exchange_texts.h"

namespace {

constexpr const char* kSettingsKey = "Software\\Halvorne\\Vantrel\\Settings";
constexpr const char* kAppServerValue = "appserver";
constexpr std::size_t kAppServerLimit = 127;

}  // namespace

namespace {

// Format characters count as blank because they are invisible yet isSpace does not cover them, for
// example the zero-width space that comes along with pasted text. The default case catches control
// characters such as the tab.
bool IsAddressBlank(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
      return true;
    default:
      return QChar::isSpace(c);
  }
}

}  // namespace

// Trims the two ends only; a blank inside the address stays. For " app:8080 " nFirst stops at 1
// and nEnd at 9, which leaves 8 characters. In a text of blanks both meet at the end and the
// result is empty. Working on UCS-4 lets each character be classified whole, never as half of a
// surrogate pair.
std::string AddressFromUi(const QString& text) {
  const QList<uint> chars = text.toUcs4();
  qsizetype nFirst = 0, nEnd = chars.size();
  while (nFirst < nEnd && IsAddressBlank(chars[nFirst])) ++nFirst;
  while (nEnd > nFirst && IsAddressBlank(chars[nEnd - 1])) --nEnd;
  const auto* pChars = reinterpret_cast<const char32_t*>(chars.constData());
  return vtr::fromUi(QString::fromUcs4(pChars + nFirst, nEnd - nFirst));
}

// True means that the address is refused and the user has been told, so the caller only has to
// stop.
bool RefuseUserInfo(const std::string& strServer) {
  if (!GenericHTTPClient::HoldsUserInfo(strServer)) return false;
  vtr::MessageOk(vtr::exchange_text::kNoServer, vtr::MsgIcon::None, true);
  return true;
}

std::string ReadAppServer() {
  // A value that cannot be read becomes an empty address, the same as none stored.
  std::string strServer =
      vtr::RegQueryValue(kSettingsKey, kAppServerValue, kAppServerLimit).value_or(std::string());
  // The value is read as a zero-terminated text: a zero byte ends it.
  strServer.resize(std::min(strServer.size(), strServer.find('\0')));
  strServer = AddressFromUi(vtr::toUi(strServer));
  // Written by an older designer that stored whatever was typed.
  if (GenericHTTPClient::HoldsUserInfo(strServer)) return {};
  return strServer;
}

bool StoreAppServer(const std::string& strServer) {
  return vtr::RegSetValue(kSettingsKey, kAppServerValue, strServer);
}

// Sets a minimum, so the layout may still make the edit wider. With digits 8 px wide, a frame of 2
// px and no text margins it comes to 352 + 4 + 4 + 1 = 361 px.
void FitWholeAddress(QLineEdit& edit) {
  // Digits are among the widest characters of an address.
  const int nText = edit.fontMetrics().horizontalAdvance(QString(44, QLatin1Char('0')));
  const int nFrame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
  const QMargins margins = edit.textMargins();
  // The edit keeps 2 px on each side of its text, and room for the cursor.
  edit.setMinimumWidth(nText + 2 * nFrame + 4 + margins.left() + margins.right() + 1);
}

CAppSrvDlg::CAppSrvDlg(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CAppSrvDlg"));
  setWindowTitle(QStringLiteral("服务器名称或地址:"));

  auto* pGroup = new QGroupBox(QStringLiteral("应用服务器名称或地址:"), this);
  m_pServer = new QLineEdit(pGroup);
  m_pServer->setObjectName(QStringLiteral("IDC_SERVER"));
  FitWholeAddress(*m_pServer);
  auto* pHint = new QLabel(
      QStringLiteral("用于工程提交、提取、组别和角色定义。\n"
                     "格式: appserver 或 appserver:8080 或 192.168.0.10"),
      pGroup);
  auto* pGroupLayout = new QVBoxLayout(pGroup);
  pGroupLayout->addWidget(m_pServer);
  pGroupLayout->addWidget(pHint);

  QDialogButtonBox* pButtons = vtr::dlg::MakeOkCancelBox(this, QStringLiteral("确定"));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pGroup);
  pLayout->addWidget(pButtons);
}

void CAppSrvDlg::DoDataExchange(bool bSave) {
  if (bSave)
    m_strServer = AddressFromUi(m_pServer->text());
  else
    m_pServer->setText(vtr::toUi(m_strServer));
}

bool CAppSrvDlg::OnInitDialog() {
  // Each run starts from the store, so a value put into m_strServer beforehand is overwritten.
  m_strServer = ReadAppServer();
  DoDataExchange(false);
  return true;
}

void CAppSrvDlg::OnOK() {
  // m_strServer takes the typed text before the checks, so after a refusal it holds the refused
  // address while the dialog stays open.
  DoDataExchange(true);
  if (m_strServer.empty()) {
    vtr::MessageOk(vtr::exchange_text::kAskServer);
    return;
  }
  if (RefuseUserInfo(m_strServer)) return;
  // A store that cannot be written is not reported: the address still serves this run.
  StoreAppServer(m_strServer);
  QDialog::accept();
}

bool CAppSrvDlg::DoModal() {
  // The fields must be filled before ExecDialog, which returns only when the dialog is over.
  OnInitDialog();
  return vtr::ExecDialog(*this);
}
