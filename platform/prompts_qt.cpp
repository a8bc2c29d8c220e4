#include "platform/prompts_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "platform/ui_text.h"

namespace vtr {
namespace {

QMessageBox::StandardButtons ToQt(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

Answer FromQt(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
  }
  // Closed with the window's close box: what Escape would give.
  return buttons == MsgButtons::Ok ? Answer::Ok : buttons == MsgButtons::YesNo ? Answer::No
                                                                               : Answer::Cancel;
}

}  // namespace

QWidget* DialogParent() {
  QWidget* pWindow = QApplication::activeWindow();
  // The owner may be a child widget or another splash picture, so the climb goes to the owner's
  // top-level window and tests that again. A picture without an owner gives null, and the dialog
  // then has no parent.
  while (pWindow && pWindow->windowType() == Qt::SplashScreen) {
    QWidget* pOwner = pWindow->parentWidget();
    pWindow = pOwner ? pOwner->window() : nullptr;
  }
  return pWindow;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& r) {
  auto pBox = std::make_unique<QMessageBox>(
      ToQt(r.icon), r.caption ? toUi(*r.caption) : QString::fromLatin1(kAppTitle), toUi(r.text),
      ToQt(r.buttons), DialogParent());
  // Texts from outside (a server's reply) must never be read as markup.
  pBox->setTextFormat(Qt::PlainText);
  if (r.systemModal) {
    pBox->setWindowModality(Qt::ApplicationModal);
    pBox->setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  return pBox;
}

Answer QtPrompts::Message(const MessageRequest& r) {
  std::unique_ptr<QMessageBox> pBox = MakeMessageBox(r);
  return FromQt(pBox->exec(), r.buttons);
}

std::optional<std::string> QtPrompts::FileDialog(const FileDialogRequest& r) {
  QFileDialog dlg(DialogParent(), toUi(r.title), pathToUi(r.initialDir),
                  FilterToQt(r.filter));
  dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // ExistingFile would refuse a name that is not there yet, so saving and the New case need
  // AnyFile.
  dlg.setFileMode(r.save || r.mayNotExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.defaultExt.empty()) dlg.setDefaultSuffix(toUi(r.defaultExt));
  // Qt asks before overwriting unless told not to, so the option is set when the caller did not
  // request the question.
  if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!r.initialName.empty()) dlg.selectFile(toUi(r.initialName));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return pathFromUi(dlg.selectedFiles().first());
}

bool QtPrompts::RunModal(ModalDialog& dialog) { return dialog.ExecModal(); }

std::string QtModalDialog::DialogName() const {
  return m_pDialog ? m_pDialog->objectName().toStdString() : std::string();
}

// The QPointer turns null once the dialog is deleted, and a dialog that is gone counts as not
// accepted.
bool QtModalDialog::ExecModal() { return m_pDialog && m_pDialog->exec() == QDialog::Accepted; }

bool ExecDialog(QDialog& dialog) {
  QtModalDialog modal(dialog);
  return GetPrompts().RunModal(modal);
}

// Parts are taken in pairs: "Text (*.a;*.b)|*.a;*.b|All (*.*)|*.*||" becomes "Text (*.a *.b);;All
// (*.*)". The patterns written in a description are cut off first, or they would appear twice.
QString FilterToQt(const std::string& filter) {
  QStringList parts = toUi(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i];
    QString patterns = parts[i + 1];
    // The closing "||" splits into two empty parts, which end the list.
    if (desc.isEmpty() && patterns.isEmpty()) break;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt takes the patterns from the last parentheses of each entry.
    if (desc.contains(QLatin1Char('(')) && desc.trimmed().endsWith(QLatin1Char(')')))
      desc = desc.left(desc.lastIndexOf(QLatin1Char('('))).trimmed();
    out << QStringLiteral("%1 (%2)").arg(desc, patterns);
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace vtr
