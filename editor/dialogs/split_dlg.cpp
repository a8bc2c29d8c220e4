/*
 * Builds the fork dialog and moves its values between the widgets and the public members. Name and
 * description go through DoDataExchange, while the fork type takes its own path: OnInitDialog
 * turns it into a checked radio, and a click writes it straight back.
 */
#include "editor/dialogs/split_dlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"

CSplitDlg::CSplitDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CSplitDlg"));
  setWindowTitle(QStringLiteral("并发器属性"));
  m_pName = Named(new QLineEdit(this), kNameId);
  auto* pTypeBox = new QGroupBox(QStringLiteral("并发属性设置"), this);
  auto* pTypeLayout = new QVBoxLayout(pTypeBox);
  auto* pTypes = new QButtonGroup(this);
  const std::vector<QRadioButton*> radios =
      vtr::dlg::AddRadios(pTypes, pTypeBox, pTypeLayout,
                          {{kParallelId, ForkParallel, "并流 (多流程并发)"},
                           {kSupplementId, ForkSupplement, "辅流 (一主多辅的流程)"}});
  // These indexes rely on the order of the list above; swapping its entries would swap the two
  // pointers.
  m_pParallel = radios[0];
  m_pSupplement = radios[1];
  connect(m_pParallel, &QRadioButton::clicked, this, &CSplitDlg::OnParallel);
  connect(m_pSupplement, &QRadioButton::clicked, this, &CSplitDlg::OnSupplement);
  QGroupBox* pDescBox = vtr::dlg::MakeDescBox(this, kDescId, m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("名称"), m_pName);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pTypeBox);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CSplitDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pDesc, m_strDesc);
  vtr::dlg::DDX_Text(bSave, m_pName, m_strName);
  return true;
}

// Any value other than ForkParallel shows as the supplement radio. setChecked does not emit
// clicked, so such a value stays unchanged in m_nForkType until the user clicks a radio.
bool CSplitDlg::OnInitDialog() {
  UpdateData(false);
  (m_nForkType != ForkParallel ? m_pSupplement : m_pParallel)->setChecked(true);
  return true;
}
