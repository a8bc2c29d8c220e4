/*
 * Checks the Qt side of the prompts: file filters, dialogs and text conversion.
 */
#include "platform/prompts_qt.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "platform/codepage.h"
#include "platform/ui_text.h"
#include "tests/support/test_env.h"

namespace vtr {
namespace {

TEST(PromptsQt, FiltersBecomeQtFilters) {
  EXPECT_EQ(FilterToQt(Cp("工程文件 (*.vqp)|*.vqp|所有文件 (*.*)|*.*||")),
            QStringLiteral("工程文件 (*.vqp);;所有文件 (*.*)"));
  // Patterns move into brackets and semicolons become spaces; a label that already shows its
  // pattern does not get it twice.
  EXPECT_EQ(FilterToQt("Files|*.vqw;*.vqp||"), QStringLiteral("Files (*.vqw *.vqp)"));
  EXPECT_EQ(FilterToQt(""), QString());
}

TEST(PromptsQt, DialogsRunThroughTheSeam) {
  QDialog dlg;
  dlg.setObjectName(QStringLiteral("CAppSrvDlg"));
  // The handler's result becomes ExecDialog's result, so this also checks the object passed
  // through.
  test::Prompts().AnswerModal([](ModalDialog& d) {
    return static_cast<QDialog*>(d.Object())->objectName() == QStringLiteral("CAppSrvDlg");
  });
  EXPECT_TRUE(ExecDialog(dlg));
  EXPECT_EQ(test::Prompts().Transcript().at(0).dialogName, "CAppSrvDlg");
}

TEST(PromptsQt, TextCrossesTheEdgeInBothDirections) {
  EXPECT_EQ(toUi(Cp("组别")), QStringLiteral("组别"));
  // Starts as true to show that a lossless conversion clears it.
  bool lossy = true;
  EXPECT_EQ(fromUi(QStringLiteral("角色"), &lossy), Cp("角色"));
  EXPECT_FALSE(lossy);
  EXPECT_EQ(pathFromUi(pathToUi("/tmp/工程.vqp")), "/tmp/工程.vqp");
}

}  // namespace
}  // namespace vtr
