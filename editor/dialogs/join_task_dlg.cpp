/*
 * Edits a join's name, description and wait mode through public fields. The texts travel through
 * DoDataExchange, the mode does not: OnInitDialog checks the radio that has m_nJoinMode as its id
 * in the group, and OnOK reads the checked id back.
 */
#include "editor/dialogs/join_task_dlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"

CJoinTaskDlg::CJoinTaskDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CJoinTaskDlg"));
  setWindowTitle(QStringLiteral("汇合器属性"));
  m_pName = Named(new QLineEdit(this), kNameId);
  auto* pModeBox = new QGroupBox(QStringLiteral("汇流控制设置"), this);
  auto* pModeLayout = new QVBoxLayout(pModeBox);
  m_pModes = new QButtonGroup(this);
  vtr::dlg::AddRadios(m_pModes, pModeBox, pModeLayout,
                      {{kWaitAllId, JoinWaitAll, "等待（汇齐后再继续流转）"},
                       {kFirstArrivalId, JoinFirstArrival, "不等待（先到先转出）"}});
  QGroupBox* pDescBox = vtr::dlg::MakeDescBox(this, kDescId, m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("名称"), m_pName);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pModeBox);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CJoinTaskDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pDesc, m_strDesc);
  vtr::dlg::DDX_Text(bSave, m_pName, m_strName);
  return true;
}

bool CJoinTaskDlg::OnInitDialog() {
  UpdateData(false);
  // A mode without a radio of its own yields null and leaves both unchecked.
  if (QAbstractButton* pRadio = m_pModes->button(m_nJoinMode)) pRadio->setChecked(true);
  return true;
}

void CJoinTaskDlg::OnOK() {
  UpdateData(true);
  // The group reports -1 when nothing is checked, so an unknown stored mode survives OK unless the
  // user picks one.
  if (m_pModes->checkedId() >= 0) m_nJoinMode = m_pModes->checkedId();
  EndDialog(true);
}
