#pragma once
// The base of the program's own modal dialogs. Eleven of them (workspace, project,
// procedure, sub-flow, join, fork, label, group, role, New, list editing) place their own
// confirm and cancel buttons with the ids 1027 and 1028; one handler for each id serves
// them all, and Enter and Esc reach the same OK and Cancel operations.
#include <QDialog>

class QHBoxLayout;
class QPushButton;

class CVtrDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kConfirmId = 1027;
  static constexpr int kCancelId = 1028;

  explicit CVtrDialog(QWidget* pParent = nullptr);

  // Initialises the dialog and runs it modally through the prompt seam; true for OK.
  bool DoModal();

  // What 1027 and Enter run: the dialog's own OK. The default takes the controls into
  // the values and closes with OK when they are accepted.
  virtual void OnOK();
  // What 1028, Esc and the close box run.
  virtual void OnCancel();

  // DoDataExchange from the framework's side: false when a value was refused (the
  // refusal has been shown and the control has the focus).
  bool UpdateData(bool bSave) { return DoDataExchange(bSave); }

 protected:
  virtual bool DoDataExchange(bool bSave) = 0;
  virtual bool OnInitDialog();
  // Closes the dialog without running OnOK or OnCancel again.
  void EndDialog(bool bOK);

  // The row of the two shared buttons, right-aligned; 1027 is the default button.
  QHBoxLayout* MakeConfirmButtons(const QString& strConfirm = QStringLiteral("确认"));

  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }
  void keyPressEvent(QKeyEvent* pEvent) override;

  QPushButton* m_pConfirm = nullptr;
};
