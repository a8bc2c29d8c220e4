/*
 * Builds the form that the derived properties dialogs share and carries its values between record,
 * members and fields. LoadFrom fills the string members from a record, DoDataExchange moves the
 * texts between members and fields, and SaveTo puts the members back into a record. The dates pass
 * only between record and members here, so a derived class has to link them to the pickers.
 */
#include "shell/dialogs/dated_prop_dlg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/records/vtr_dbase.h"

CDatedPropDlg::CDatedPropDlg(QWidget* pParent, int nNameId, const QString& strNameLabel, int nEffectiveDateId,
                             int nDescId)
    : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  // Made in the order the focus goes through them.
  m_pName = Named(new QLineEdit(this), nNameId);
  m_pCreateUser = Named(new QLineEdit(this), kCreateUserId);
  m_pModifyUser = Named(new QLineEdit(this), kModifyUserId);
  m_pCreateDate = vtr::dlg::MakeDatePicker(this, kCreateDateId);
  m_pModifyDate = vtr::dlg::MakeDatePicker(this, kModifyDateId);
  // With id 0 the pointer stays null, and the row is left out further down; code that uses the
  // picker must test it.
  if (nEffectiveDateId) m_pEffectiveDate = vtr::dlg::MakeDatePicker(this, nEffectiveDateId);
  QGroupBox* pDescBox = vtr::dlg::MakeDescBox(this, nDescId, m_pDesc);

  auto* pForm = new QFormLayout;
  pForm->addRow(strNameLabel, m_pName);
  pForm->addRow(QStringLiteral("创建人"), m_pCreateUser);
  pForm->addRow(QStringLiteral("创建日期"), m_pCreateDate);
  pForm->addRow(QStringLiteral("修改人"), m_pModifyUser);
  pForm->addRow(QStringLiteral("修改日期"), m_pModifyDate);
  if (m_pEffectiveDate) pForm->addRow(QStringLiteral("生效时间"), m_pEffectiveDate);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(pDescBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

// True for bSave takes the fields into the members, false shows the members. Nothing is checked,
// so an empty name passes.
bool CDatedPropDlg::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pName, m_strName);
  DDX_Text(bSave, m_pCreateUser, m_strCreateUser);
  DDX_Text(bSave, m_pModifyUser, m_strModifyUser);
  DDX_Text(bSave, m_pDesc, m_strDesc);
  return true;
}

void CDatedPropDlg::LoadFrom(const VTRDBase& record) {
  m_strName = record.GetString("Name");
  m_strDesc = record.GetString("Desc");
  m_strCreateDate = record.GetString("CreateDate");
  m_strCreateUser = record.GetString("CreateUser");
  m_strModifyUser = record.GetString("ModifyUser");
  m_strModifyDate = record.GetString("ModifyDate");
}

// All six values are written, changed or not; a member that neither LoadFrom nor the caller filled
// goes out as an empty text.
void CDatedPropDlg::SaveTo(VTRDBase& record) const {
  record.SetString("Name", m_strName);
  record.SetString("Desc", m_strDesc);
  record.SetString("CreateDate", m_strCreateDate);
  record.SetString("CreateUser", m_strCreateUser);
  record.SetString("ModifyUser", m_strModifyUser);
  record.SetString("ModifyDate", m_strModifyDate);
}
