/*
 * Edits the name, URL and description of a called sub procedure through public strings that the
 * caller sets beforehand and reads back. OnInitDialog fills the list and then the boxes;
 * DoDataExchange with bSave true takes the boxes back into the strings.
 */
#include "editor/dialogs/sub_flow_prop_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/objects/entry_names.h"
#include "model/records/vtr_project.h"

CSubFlowPropDlg::CSubFlowPropDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CSubFlowPropDlg"));
  setWindowTitle(QStringLiteral("子作业程序属性"));
  m_pName = Named(new QComboBox(this), kNameId);
  m_pName->setEditable(true);
  // A typed name stays in the edit field and is not added to the list.
  m_pName->setInsertPolicy(QComboBox::NoInsert);
  m_pURL = Named(new QLineEdit(this), kUrlId);
  QGroupBox* pDescBox = vtr::dlg::MakeDescBox(this, kDescId, m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("子作业程序"), m_pName);
  pForm->addRow(QStringLiteral("网址"), m_pURL);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

bool CSubFlowPropDlg::DoDataExchange(bool bSave) {
  vtr::dlg::DDX_Text(bSave, m_pName, m_strName);
  vtr::dlg::DDX_Text(bSave, m_pDesc, m_strDesc);
  vtr::dlg::DDX_Text(bSave, m_pURL, m_strURL);
  // The callee is stored as the procedure it names is.
  if (bSave) m_strName = vtr::EntryName(m_strName);
  // No input is refused here, not even an empty name.
  return true;
}

bool CSubFlowPropDlg::OnInitDialog() {
  setWindowTitle(m_nTaskKind == 4 ? QStringLiteral("子流属性") : QStringLiteral("辅流属性"));
  m_pName->clear();
  if (m_pProject) {
    // Only sub procedures can be called; main procedures are not offered.
    for (const VTRProcedure* pProc : m_pProject->m_procedures)
      if (pProc->GetInt("isSub") != 0) vtr::dlg::AddItem(m_pName, pProc->GetString("Name"));
  }
  // This must follow the filling of the list: adding to an empty combo box can select its first
  // entry, which would replace the stored name in the edit field.
  return UpdateData(false);
}
