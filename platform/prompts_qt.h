#pragma once
// The real prompt seam: Qt message boxes and file dialogs, owned by the active window.
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <memory>

#include "platform/prompts.h"

namespace vtr {

class QtPrompts : public Prompts {
 public:
  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  bool RunModal(ModalDialog& dialog) override;
};

// The box a message is shown in, over DialogParent().
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request);

// A QDialog as a ModalDialog.
class QtModalDialog : public ModalDialog {
 public:
  explicit QtModalDialog(QDialog& dialog) : m_pDialog(&dialog) {}
  std::string DialogName() const override;
  bool ExecModal() override;
  void* Object() override { return m_pDialog.data(); }
  QDialog* Dialog() const { return m_pDialog.data(); }

 private:
  QPointer<QDialog> m_pDialog;
};

// The window a message box or file dialog is shown over: the active window, but never a
// splash picture, which closes and deletes itself on its own (and would take a dialog
// that is its child with it); then the window that owns the picture.
QWidget* DialogParent();

// Runs a dialog of ours through the seam: true when it was accepted.
bool ExecDialog(QDialog& dialog);

// "Text (*.a)|*.a|All (*.*)|*.*||" as the callers write filters, in Qt's form.
QString FilterToQt(const std::string& filter);

}  // namespace vtr
