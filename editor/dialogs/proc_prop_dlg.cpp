/*
 * Builds the procedure properties dialog and moves its values between a VTRProcedure record, the
 * public members and the controls. LoadFrom fills the members, OnInitDialog shows them, OnOK
 * checks and collects them, and SaveTo writes them back. The texts and the duration pass through
 * DoDataExchange in both directions, while the in-basket mode and the two dates are loaded in
 * OnInitDialog and collected in OnOK. The record itself is touched only by LoadFrom and SaveTo, so
 * a cancelled dialog changes nothing unless the caller saves anyway.
 */
#include "editor/dialogs/proc_prop_dlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/objects/entry_names.h"
#include "model/records/vtr_procedure.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

CProcPropDlg::CProcPropDlg(QWidget* pParent) : CVtrDialog(pParent) {
  using vtr::dlg::Named;
  setObjectName(QStringLiteral("CProcPropDlg"));
  setWindowTitle(QStringLiteral("作业程序属性"));
  m_pName = Named(new QLineEdit(this), kNameId);
  m_pKind = Named(new QLabel(this), kKindId);
  m_pDesc = Named(new QLineEdit(this), kDescId);
  m_pInBasket = Named(new QComboBox(this), kInBasketId);
  m_pDuration = Named(new QLineEdit(this), kDurationId);
  m_pCreateUser = Named(new QLineEdit(this), kCreateUserId);
  m_pCreateDate = vtr::dlg::MakeDatePicker(this, kCreateDateId);
  m_pModifyUser = Named(new QLineEdit(this), kModifyUserId);
  m_pModifyDate = vtr::dlg::MakeDatePicker(this, kModifyDateId);
  m_pURL = Named(new QLineEdit(this), kUrlId);
  m_pRemarks = Named(new QPlainTextEdit(this), kRemarksId);

  // The controls were created as children of the dialog; adding them to a group box's layout makes
  // them children of that box.
  auto* pProcBox = new QGroupBox(QStringLiteral("作业程序"), this);
  auto* pProcForm = new QFormLayout(pProcBox);
  auto* pNameRow = new QHBoxLayout;
  pNameRow->addWidget(m_pName, 1);
  pNameRow->addWidget(m_pKind);
  pProcForm->addRow(QStringLiteral("作业程序"), pNameRow);
  pProcForm->addRow(QStringLiteral("描述"), m_pDesc);
  pProcForm->addRow(QStringLiteral("工作栏类型"), m_pInBasket);
  pProcForm->addRow(QStringLiteral("预期周期(天)"), m_pDuration);

  auto* pCreateBox = new QGroupBox(QStringLiteral("创建"), this);
  auto* pCreateForm = new QFormLayout(pCreateBox);
  pCreateForm->addRow(QStringLiteral("创建人"), m_pCreateUser);
  pCreateForm->addRow(QStringLiteral("创建日期"), m_pCreateDate);
  auto* pModifyBox = new QGroupBox(QStringLiteral("修改"), this);
  auto* pModifyForm = new QFormLayout(pModifyBox);
  pModifyForm->addRow(QStringLiteral("修改人"), m_pModifyUser);
  pModifyForm->addRow(QStringLiteral("修改日期"), m_pModifyDate);
  auto* pPeople = new QHBoxLayout;
  pPeople->addWidget(pCreateBox);
  pPeople->addWidget(pModifyBox);

  auto* pUrlForm = new QFormLayout;
  pUrlForm->addRow(QStringLiteral("网址"), m_pURL);
  auto* pRemarksBox = new QGroupBox(QStringLiteral("备注"), this);
  auto* pRemarksLayout = new QVBoxLayout(pRemarksBox);
  pRemarksLayout->addWidget(m_pRemarks);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pProcBox);
  pLayout->addLayout(pPeople);
  pLayout->addLayout(pUrlForm);
  pLayout->addWidget(pRemarksBox, 1);
  pLayout->addLayout(MakeConfirmButtons());
}

// Only the duration can refuse a save. It comes last, so by then the text members already hold
// what was typed, while m_nProcDuration keeps its old value. With the limits 1 to 100, typing 0 or
// 101 is refused.
bool CProcPropDlg::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pCreateUser, m_strCreateUser);
  DDX_Text(bSave, m_pModifyUser, m_strModifyUser);
  DDX_Text(bSave, m_pDesc, m_strDesc);
  DDX_Text(bSave, m_pName, m_strName);
  DDX_Text(bSave, m_pRemarks, m_strRemarks);
  DDX_Text(bSave, m_pURL, m_strURL);
  return vtr::dlg::DDX_Int(bSave, m_pDuration, m_nProcDuration, kMinDuration, kMaxDuration);
}

bool CProcPropDlg::OnInitDialog() {
  m_pInBasket->clear();
  m_pInBasket->addItem(QStringLiteral("角色"));
  m_pInBasket->addItem(QStringLiteral("指定至人"));
  // The mode is the entry's index, so the order of the two entries above must not change. Modes 0
  // and 1 select an entry; any other, such as 2, leaves the box without a selection, and OK then
  // stores -1 unless the user picks one.
  m_pInBasket->setCurrentIndex(m_nInBasketMode >= 0 && m_nInBasketMode < m_pInBasket->count() ? m_nInBasketMode : -1);
  // A stored date that reads as a date is shown as stored, whoever is named beside it.
  vtr::dlg::ShowDate(m_pCreateDate, m_strCreateDate);
  vtr::dlg::ShowDate(m_pModifyDate, m_strModifyDate);
  m_pKind->setText(m_bIsSub ? QStringLiteral("子流") : QStringLiteral("主流"));
  return UpdateData(false);
}

// Each early return leaves the dialog open with the focus on the box to correct. A refused OK may
// already have changed the text members, so they count as the result only after EndDialog(true).
void CProcPropDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The name is normalised before both tests, so the empty check and the callback see the same
  // form that SaveTo writes.
  m_strName = vtr::EntryName(m_strName);
  if (m_strName.empty()) {
    vtr::MessageOk(kMsgEnterName);
    m_pName->setFocus();
    return;
  }
  // No message is shown here because the callback reports a taken name itself.
  if (m_fnIsNameTaken && m_fnIsNameTaken(m_strName)) {
    m_pName->setFocus();
    return;
  }
  m_nInBasketMode = m_pInBasket->currentIndex();
  // The date is rewritten in the stored form even if the user left it alone: one stored with "/"
  // comes back with "-", and one that could not be read becomes the day the picker showed, today
  // by default.
  m_strCreateDate = vtr::dlg::FormatStoredDate(m_pCreateDate->date());
  m_strModifyDate = vtr::dlg::FormatStoredDate(m_pModifyDate->date());
  EndDialog(true);
}

void CProcPropDlg::LoadFrom(const VTRProcedure& record) {
  m_strName = record.GetString("Name");
  m_strDesc = record.GetString("Desc");
  m_bIsSub = record.GetInt("isSub") != 0;
  m_strCreateUser = record.GetString("CreateUser");
  m_strModifyUser = record.GetString("ModifyUser");
  m_strCreateDate = record.GetString("CreateDate");
  m_strModifyDate = record.GetString("ModifyDate");
  m_strRemarks = record.GetString("Remarks");
  m_nInBasketMode = record.GetInt("InBasketMode");
  m_nProcDuration = record.GetInt("ProcDuration");
  m_strURL = record.GetString("URL");
}

// Meant to follow an accepted dialog, since the mode and dates reach the members only at the end
// of OnOK.
void CProcPropDlg::SaveTo(VTRProcedure& record) const {
  record.SetString("Name", m_strName);
  record.SetString("Desc", m_strDesc);
  record.SetString("CreateUser", m_strCreateUser);
  record.SetString("ModifyUser", m_strModifyUser);
  record.SetString("CreateDate", m_strCreateDate);
  record.SetString("ModifyDate", m_strModifyDate);
  record.SetString("Remarks", m_strRemarks);
  record.SetInt("InBasketMode", m_nInBasketMode);
  record.SetInt("ProcDuration", m_nProcDuration);
  record.SetString("URL", m_strURL);
}
