/*
 * Runs the group and the role dialog from one base class; the two subclasses supply only the ids,
 * the titles and the questions put to the owner. The base reads the fields, trims the name and
 * decides whether to stay open. In add mode the owner adds the entry, in edit mode it only judges
 * the name, and the accepted values stay in m_strName and m_strDesc.
 */
#include "shell/dialogs/entry_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/objects/entry_names.h"
#include "model/records/vtr_group.h"
#include "platform/prompts.h"
#include "shell/dialogs/entry_dialog_owner.h"

CEntryDlg::CEntryDlg(int nMode, QWidget* pParent, int nNameId, int nDescId) : CVtrDialog(pParent), m_nMode(nMode) {
  using vtr::dlg::Named;
  m_pName = Named(new QLineEdit(this), nNameId);
  QGroupBox* pDescBox = vtr::dlg::MakeDescBox(this, nDescId, m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("名称"), m_pName);
  QHBoxLayout* pButtons = MakeConfirmButtons(QStringLiteral("确定"));
  // "增加" sits where OK sits; only one of the two is shown.
  m_pAdd = Named(new QPushButton(QStringLiteral("增加"), this), kAddId);
  m_pAdd->setAutoDefault(false);
  pButtons->insertWidget(1, m_pAdd);
  connect(m_pAdd, &QPushButton::clicked, this, &CEntryDlg::OnAdd);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(pButtons);
}

bool CEntryDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pName, m_strName);
  vtr::dlg::DDX_Text(bSave, m_pDesc, m_strDesc);
  return true;
}

bool CEntryDlg::OnInitDialog() {
  UpdateData(false);
  // The protection is judged by m_strName, so the name must be set before the dialog opens.
  if (IsNameProtected())
    m_pName->setEnabled(false);
  else
    m_pName->setFocus();
  m_pAdd->setVisible(IsAddMode());
  m_pConfirm->setVisible(!IsAddMode());
  m_pConfirm->setDefault(!IsAddMode());
  return true;
}

void CEntryDlg::OnAdd() {
  UpdateData(true);
  m_strName = vtr::EntryName(m_strName);
  // An empty name never reaches the owner. When the owner refuses, both fields keep what was typed
  // so it can be corrected.
  if (!m_strName.empty() && AddEntry()) {
    m_strName.clear();
    m_strDesc.clear();
    UpdateData(false);
  }
  m_pName->setFocus();
}

void CEntryDlg::OnOK() {
  UpdateData(true);
  // Saving trims names, so a name of blanks is as empty as no name.
  m_strName = vtr::EntryName(m_strName);
  if (m_strName.empty()) {
    // With no name typed in add mode there is nothing left to add, so OK simply ends the dialog.
    if (IsAddMode()) {
      EndDialog(true);
      return;
    }
    vtr::MessageOk(EmptyNameMessage());
    m_pName->setFocus();
    return;
  }
  // The two answers have opposite senses: AddEntry returns true on success, IsNameTaken returns
  // true on a clash. The name passed on is already trimmed.
  if (IsAddMode() ? !AddEntry() : IsNameTaken(m_strName)) {
    m_pName->setFocus();
    return;
  }
  EndDialog(true);
}

CGroupDlg::CGroupDlg(int nMode, QWidget* pParent) : CEntryDlg(nMode, pParent, kNameId, kDescId) {
  setObjectName(QStringLiteral("CGroupDlg"));
  setWindowTitle(QStringLiteral("组别"));
}

// Without an owner nothing can be added, so the typed text stays.
bool CGroupDlg::AddEntry() { return m_pOwner && m_pOwner->AddGroup(*this); }

// Without an owner no name counts as taken, and OK accepts it.
bool CGroupDlg::IsNameTaken(const std::string& strName) { return m_pOwner && m_pOwner->IsGroupNameTaken(strName); }

bool CGroupDlg::IsNameProtected() const { return IsGroupWildcard(m_strName); }

CRoleDlg::CRoleDlg(int nMode, QWidget* pParent) : CEntryDlg(nMode, pParent, kNameId, kDescId) {
  setObjectName(QStringLiteral("CRoleDlg"));
  setWindowTitle(QStringLiteral("角色"));
}

bool CRoleDlg::AddEntry() { return m_pOwner && m_pOwner->AddRole(*this); }

bool CRoleDlg::IsNameTaken(const std::string& strName) { return m_pOwner && m_pOwner->IsRoleNameTaken(strName); }
