#pragma once
// Driving our dialogs headless: a dialog's modal run is answered by a script that gets the
// live dialog, shown, to fill in and press its buttons; controls are found by their ids.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "tests/support/test_env.h"

namespace vtr::test {

// The control with that id below the widget; the test fails when there is none.
template <class W>
W* Ctl(const QWidget* pParent, int nId) {
  W* pWidget = pParent->findChild<W*>(QString::number(nId));
  if (!pWidget) ADD_FAILURE() << "no control " << nId;
  return pWidget;
}
template <class W>
W* Ctl(const QWidget* pParent, const char* pszName) {
  W* pWidget = pParent->findChild<W*>(QString::fromLatin1(pszName));
  if (!pWidget) ADD_FAILURE() << "no control " << pszName;
  return pWidget;
}

// Types over the box's whole text as a user would: the old text is deleted with a key,
// the new one committed as an input method commits Chinese text.
inline void Type(QLineEdit* pEdit, const QString& text) {
  pEdit->setFocus();
  pEdit->selectAll();
  QTest::keyClick(pEdit, Qt::Key_Backspace);
  if (text.isEmpty()) return;
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(pEdit, &commit);
}

// The next modal run of a Dlg is answered by the script; the run counts as accepted when
// the dialog closed with OK.
template <class Dlg>
void AnswerWith(std::function<void(Dlg&)> script) {
  Prompts().AnswerModal([script](ModalDialog& modal) {
    auto* pDialog = dynamic_cast<Dlg*>(static_cast<QDialog*>(modal.Object()));
    if (!pDialog) {
      ADD_FAILURE() << "another dialog than expected: " << modal.DialogName();
      return false;
    }
    pDialog->show();
    QApplication::processEvents();
    script(*pDialog);
    const bool bAccepted = !pDialog->isVisible() && pDialog->result() == QDialog::Accepted;
    pDialog->hide();
    return bAccepted;
  });
}

// Runs the dialog modally, answered by the script; the first nMessages messages shown
// while it runs are answered OK. True when the dialog closed with OK.
template <class Dlg>
bool RunWith(Dlg& dlg, std::type_identity_t<std::function<void(Dlg&)>> script, int nMessages = 0) {
  AnswerWith<Dlg>(std::move(script));
  for (int i = 0; i < nMessages; ++i) Prompts().AnswerMessage(Answer::Ok);
  return dlg.DoModal();
}

// Today is that date while this lives, so that the dates a dialog fills in are known.
class FixedToday {
 public:
  explicit FixedToday(const char* pszDate) { SetTodayForTesting(pszDate); }
  ~FixedToday() { SetTodayForTesting(std::nullopt); }
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;
};

}  // namespace vtr::test
