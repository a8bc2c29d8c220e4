/*
 * Drives the address dialog and the login dialog with scripted answers and checks which texts
 * outlive them. Each script is queued before the call that opens its dialog, because that call
 * runs the script and returns only once the dialog has ended. The address is checked in two
 * places, the string the exchange works on and the registry value that ReadAppServer reads. The
 * login texts live in the global g_dlgSubmit, so one opening affects the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStyle>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/dlg_submit.h"
#include "tests/shell/exchange/exchange_fixture.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

constexpr const char* kKey = "Software\\Halvorne\\Vantrel\\Settings";

// The name must be an edit of that dialog: findChild gives null for any other, and the callers use
// the result unchecked.
QLineEdit* Edit(ModalDialog& dialog, const char* pszName) {
  return static_cast<QDialog*>(dialog.Object())->findChild<QLineEdit*>(QString::fromLatin1(pszName));
}

using ServerAddressTest = ExchangeTest;

TEST_F(ServerAddressTest, AnEmptyAddressIsRefusedAndATypedOneIsStoredAsItsBytes) {
  // Only the store is filled, not m_strAppServer, so the "old:81" seen in the field comes from the
  // store.
  ASSERT_TRUE(StoreAppServer("old:81"));
  // One script presses OK twice: the empty text raises the message and leaves the dialog open,
  // then "host" closes it.
  Prompts()
      .AnswerModal([](ModalDialog& dialog) {
        EXPECT_EQ(Edit(dialog, "IDC_SERVER")->text(), QStringLiteral("old:81"));
        EXPECT_FALSE(FillAndPress(dialog, {{"IDC_SERVER", QString()}}));
        return FillAndPress(dialog, {{"IDC_SERVER", QStringLiteral("host")}});
      })
      .AnswerMessage(Answer::Ok);
  m_exchange.OnServerAddress();
  EXPECT_EQ(Shown(), std::vector<std::string>{"请输入服务器名称或地址"});
  EXPECT_EQ(m_strAppServer, "host");
  // Four letters are four bytes in the store, read back as they were.
  EXPECT_EQ(RegQueryValue(kKey, "appserver", 4), std::optional<std::string>("host"));
  EXPECT_EQ(ReadAppServer(), "host");

  // "other" is typed before Cancel, so that there is a change to discard in both the string and
  // the store.
  Prompts().AnswerModal(Fill({{"IDC_SERVER", QStringLiteral("other")}}, "IDCANCEL"));
  m_exchange.OnServerAddress();
  EXPECT_EQ(m_strAppServer, "host");
  EXPECT_EQ(ReadAppServer(), "host");
}

TEST_F(ServerAddressTest, AStoredAddressLongerThan127BytesReadsAsNone) {
  const std::pair<std::size_t, std::string> rows[] = {
      {127, std::string(127, 'h')}, {128, ""}, {200, ""}};
  for (const auto& [nBytes, expected] : rows) {
    // Written straight to the registry, so the limit tested is that of reading alone.
    ASSERT_TRUE(RegSetValue(kKey, "appserver", std::string(nBytes, 'h')));
    EXPECT_EQ(ReadAppServer(), expected) << nBytes;
  }
  ASSERT_TRUE(RegDeleteValue(kKey, "appserver"));
  EXPECT_EQ(ReadAppServer(), "");
}

// The server field of the address dialog and of the login dialog shows an ordinary
// address with its context path whole, as the dialog first opens.
TEST_F(ServerAddressTest, TheServerFieldShowsAWholeAddress) {
  const QString address = QStringLiteral("http://192.168.100.200:18091/flowserver");
  const auto fits = [&address](ModalDialog& dialog) {
    auto* pDialog = static_cast<QDialog*>(dialog.Object());
    // The edit has its final width only once the dialog is shown and its layout events have run.
    pDialog->show();
    QApplication::processEvents();
    QLineEdit* pEdit = Edit(dialog, "IDC_SERVER");
    pEdit->setText(address);
    const QMargins margins = pEdit->textMargins();
    const int nFrame = pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pEdit);
    // The line edit keeps 2 px on each side of its text inside the frame.
    const int nText = pEdit->width() - 2 * nFrame - 4 - margins.left() - margins.right();
    EXPECT_GE(nText, pEdit->fontMetrics().horizontalAdvance(address)) << dialog.DialogName();
    pDialog->hide();
    return FillAndPress(dialog, {}, "IDCANCEL");
  };
  Prompts().AnswerModal(fits);
  EXPECT_FALSE(m_exchange.OnServerAddress());
  Prompts().AnswerModal(fits);
  EXPECT_FALSE(g_dlgSubmit.DoModal());
}

// The login texts persist for the run: OK keeps what was typed, Cancel nothing; the
// password is shown only hidden and goes into no file.
TEST_F(ExchangeTest, LoginDialogKeepsItsTextsFromOneUseToTheNext) {
  g_dlgSubmit.m_strTitle = Cp("提取工程");
  Prompts().AnswerModal([](ModalDialog& dialog) {
    auto* pDialog = static_cast<QDialog*>(dialog.Object());
    EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("提取工程"));
    // With no server kept the focus starts there; at the second opening "h:1" is kept and it
    // starts at the user name.
    EXPECT_EQ(pDialog->focusWidget(), Edit(dialog, "IDC_SERVER"));
    EXPECT_EQ(Edit(dialog, "IDC_PASSWORD")->echoMode(), QLineEdit::Password);
    return FillAndPress(dialog, {{"IDC_SERVER", QStringLiteral("h:1")},
                                 {"IDC_USER", QStringLiteral("张三")},
                                 {"IDC_PASSWORD", QStringLiteral("s3cret")}});
  });
  ASSERT_TRUE(g_dlgSubmit.DoModal());
  EXPECT_EQ(g_dlgSubmit.m_strServer, "h:1");
  EXPECT_EQ(g_dlgSubmit.m_strUser, Cp("张三"));
  EXPECT_EQ(g_dlgSubmit.m_strPassword, "s3cret");

  Prompts().AnswerModal([](ModalDialog& dialog) {
    EXPECT_EQ(static_cast<QDialog*>(dialog.Object())->focusWidget(), Edit(dialog, "IDC_USER"));
    EXPECT_EQ(Edit(dialog, "IDC_PASSWORD")->text(), QStringLiteral("s3cret"));
    return FillAndPress(dialog, {{"IDC_USER", QStringLiteral("x")}}, "IDCANCEL");
  });
  EXPECT_FALSE(g_dlgSubmit.DoModal());
  EXPECT_EQ(g_dlgSubmit.m_strUser, Cp("张三"));
  EXPECT_EQ(g_dlgSubmit.m_strPassword, "s3cret");
}

}  // namespace
}  // namespace vtr::test
