/*
 * Feeds the report of a failed project check to ShowCheckReport and inspects the modal dialog it
 * opens. The handler must be registered first, because it runs while that call is in progress. It
 * examines the controls, presses keys and clicks the button, and the recorded transcript is read
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "model/checkdlg/check_rep_dlg.h"
#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"
#include "tests/support/test_env.h"

namespace {

TEST(CheckRepDlg, ShowsAFailedCheckThroughThePromptSeam) {
  VTRProject proj;
  proj.SetString("Name", "a,b");
  std::string report;
  ASSERT_FALSE(proj.Check(report));

  // Set at the end of the handler, so a dialog that never opened fails the test.
  bool shown = false;
  vtr::test::Prompts().AnswerModal([&](vtr::ModalDialog& modal) {
    auto* dlg = static_cast<QDialog*>(modal.Object());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("检查结果"));
    auto* edit = dlg->findChild<QPlainTextEdit*>(QStringLiteral("IDC_REPORT"));
    auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("IDOK"));
    if (!edit || !ok) {
      ADD_FAILURE() << "controls missing";
      return false;
    }
    // The report's code page bytes appear as Unicode, and its "\r\n" as a single line feed.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("工程：a,b\n工程的名称不应包含多值分隔符(“,”、“;”)"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(ok->text(), QStringLiteral("确认"));
    EXPECT_TRUE(ok->isDefault());
    // The report box takes Enter (it types nothing there): the dialog stays open.
    dlg->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
    // Still the one line break of the report: neither key added another.
    EXPECT_EQ(edit->toPlainText().count(QLatin1Char('\n')), 1);
    ok->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    shown = true;
    return true;
  });
  ShowCheckReport(report);
  EXPECT_TRUE(shown);
  ASSERT_EQ(vtr::test::Prompts().Transcript().size(), 1u);
  EXPECT_EQ(vtr::test::Prompts().Transcript()[0].dialogName, "CCheckRepDlg");
}

}  // namespace
