/*
 * Brings every way of ending a dialog together in two virtual operations. The confirm button,
 * Enter and accept() lead to OnOK; the cancel button, Esc and reject() lead to OnCancel. Both
 * finish in EndDialog, and DoModal fills the controls before the dialog runs.
 */
#include "editor/dialogs/vtr_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "editor/dialogs/dialog_support.h"
#include "platform/prompts_qt.h"

CVtrDialog::CVtrDialog(QWidget* pParent) : QDialog(pParent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
}

bool CVtrDialog::DoModal() {
  OnInitDialog();
  return vtr::ExecDialog(*this);
}

void CVtrDialog::OnOK() {
  // A refused value leaves the dialog open for correction.
  if (UpdateData(true)) EndDialog(true);
}

void CVtrDialog::OnCancel() { EndDialog(false); }

bool CVtrDialog::OnInitDialog() { return UpdateData(false); }

// The qualified calls are essential: plain accept() or reject() would run the overrides, which
// call OnOK or OnCancel and come back here without end.
void CVtrDialog::EndDialog(bool bOK) {
  if (bOK)
    QDialog::accept();
  else
    QDialog::reject();
}

QHBoxLayout* CVtrDialog::MakeConfirmButtons(const QString& strConfirm) {
  m_pConfirm = vtr::dlg::Named(new QPushButton(strConfirm, this), kConfirmId);
  auto* pCancel = vtr::dlg::Named(new QPushButton(QStringLiteral("取消"), this), kCancelId);
  // With auto-default on, a focused button would take over as default; switching it off keeps that
  // role with the confirm button.
  m_pConfirm->setAutoDefault(false);
  pCancel->setAutoDefault(false);
  m_pConfirm->setDefault(true);
  connect(m_pConfirm, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  auto* pRow = new QHBoxLayout;
  pRow->addStretch(1);
  pRow->addWidget(m_pConfirm);
  pRow->addWidget(pCancel);
  return pRow;
}

void CVtrDialog::keyPressEvent(QKeyEvent* pEvent) {
  const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
  // Enter on the numeric pad carries the keypad modifier, which is ignored here; Enter with Ctrl,
  // Shift or Alt goes to the base class.
  if (bEnter && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // A focused push button takes Enter for itself, as a default button would.
    if (auto* pButton = qobject_cast<QPushButton*>(focusWidget()); pButton && pButton->isVisible()) {
      pButton->click();
    } else {
      OnOK();
    }
    pEvent->accept();
    return;
  }
  if (pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
    OnCancel();
    pEvent->accept();
    return;
  }
  QDialog::keyPressEvent(pEvent);
}
