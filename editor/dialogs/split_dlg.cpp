#include "editor/dialogs/split_dlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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
  m_pParallel = Named(new QRadioButton(QStringLiteral("并流 (多流程并发)"), pTypeBox), kParallelId);
  m_pSupplement = Named(new QRadioButton(QStringLiteral("辅流 (一主多辅的流程)"), pTypeBox), kSupplementId);
  pTypes->addButton(m_pParallel);
  pTypes->addButton(m_pSupplement);
  pTypeLayout->addWidget(m_pParallel);
  pTypeLayout->addWidget(m_pSupplement);
  connect(m_pParallel, &QRadioButton::clicked, this, &CSplitDlg::OnParallel);
  connect(m_pSupplement, &QRadioButton::clicked, this, &CSplitDlg::OnSupplement);
  auto* pDescBox = new QGroupBox(QStringLiteral("描述"), this);
  auto* pDescLayout = new QVBoxLayout(pDescBox);
  m_pDesc = Named(new QPlainTextEdit(pDescBox), kDescId);
  pDescLayout->addWidget(m_pDesc);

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

bool CSplitDlg::OnInitDialog() {
  UpdateData(false);
  (m_nForkType != ForkParallel ? m_pSupplement : m_pParallel)->setChecked(true);
  return true;
}
