/*
 * Edits one flow record and keeps the drawn connection's caption in step with it. OnInitDialog()
 * copies the record into the members, selects the radio and the type, then fills the edits through
 * UpdateData(false). SaveAttributes() goes the other way: controls to members, members to record,
 * and then to the connection if there is one. The three mode fields of the record appear as one
 * radio choice, and the type and pen as one combo index.
 */
#include "editor/dialogs/flow_prop_dlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/draw/node_conn.h"
#include "model/objects/cvtr_procedure.h"
#include "model/records/vtr_flow.h"
#include "platform/codepage.h"

namespace {
// The order matters: SaveAttributes() stores the combo index as the pen.
constexpr const char* kTypes[] = {"主流", "辅流"};  // Pen 0, 1
}

CFlowPropDlg::CFlowPropDlg(QWidget* pParent) : CPropertyPage(kTemplateId, QStringLiteral("流程属性定义"), pParent) {
  using vtr::dlg::Named;
  m_pDesc = Named(new QLineEdit(this), kDescId);
  m_pSelectionCode = Named(new QLineEdit(this), kSelectionCodeId);
  m_pType = Named(new QComboBox(this), kTypeId);
  m_pType->setEnabled(false);
  m_pApplMsg = Named(new QLineEdit(this), kApplMsgId);

  auto* pDescBox = new QGroupBox(QStringLiteral("描述"), this);
  auto* pDescForm = new QFormLayout(pDescBox);
  pDescForm->addRow(m_pDesc);
  pDescForm->addRow(QStringLiteral("分流控制码"), m_pSelectionCode);
  pDescForm->addRow(QStringLiteral("类型"), m_pType);

  auto* pMsgBox = new QGroupBox(QStringLiteral("任务提示"), this);
  auto* pMsgLayout = new QVBoxLayout(pMsgBox);
  pMsgLayout->addWidget(m_pApplMsg);

  auto* pControlBox = new QGroupBox(QStringLiteral("流程控制"), this);
  auto* pControlRow = new QHBoxLayout(pControlBox);
  m_pControls = new QButtonGroup(this);
  vtr::dlg::AddRadios(m_pControls, pControlBox, pControlRow,
                      {{kNoControlId, FlowControlNone, "无"},
                       {kPreselectId, FlowPreselectCountersign, "预选会签者"},
                       {kDistributeId, FlowDistribute, "分发"},
                       {kDirectId, FlowDirectToHandler, "直送经办人"}});

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pDescBox);
  pLayout->addWidget(pMsgBox);
  pLayout->addWidget(pControlBox);
  pLayout->addStretch(1);

  // These signals come from the user's actions, not from setText(), setChecked() or
  // setCurrentIndex(), so filling the page does not count as a change.
  for (QLineEdit* pEdit : {m_pDesc, m_pSelectionCode, m_pApplMsg})
    connect(pEdit, &QLineEdit::textEdited, this, &CFlowPropDlg::OnChange);
  connect(m_pControls, &QButtonGroup::idClicked, this, &CFlowPropDlg::OnChange);
  connect(m_pType, &QComboBox::activated, this, &CFlowPropDlg::OnChange);
}

bool CFlowPropDlg::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pApplMsg, m_strApplMsg);
  DDX_Text(bSave, m_pDesc, m_strDesc);
  DDX_Text(bSave, m_pSelectionCode, m_strSelectionCode);
  // Only the edits are exchanged here; the radios and the type are handled in OnInitDialog() and
  // SaveAttributes().
  return true;
}

bool CFlowPropDlg::OnInitDialog() {
  if (!m_pFlow) return false;
  m_strApplMsg = m_pFlow->GetString("ApplMsg");
  m_strDesc = m_pFlow->GetString("Desc");
  m_strSelectionCode = m_pFlow->GetString("SelectionCode");
  m_nPickMode = m_pFlow->GetInt("PickMode");
  m_nDistributeMode = m_pFlow->GetInt("DistributeMode");
  m_nCycleMode = m_pFlow->GetInt("CycleMode");
  m_nPen = m_pFlow->GetInt("Pen");
  m_strType = m_pFlow->GetString("Type");
  if (m_strType.empty()) m_strType = vtr::Cp(kTypes[0]);

  // A later mode overrides an earlier one.
  FlowControl control = FlowControlNone;
  if (m_nPickMode == 1) control = FlowDirectToHandler;
  if (m_nDistributeMode == 1) control = FlowDistribute;
  if (m_nCycleMode == 1) control = FlowPreselectCountersign;
  m_pControls->button(control)->setChecked(true);

  m_pType->clear();
  for (const char* pszType : kTypes) vtr::dlg::AddItem(m_pType, vtr::Cp(pszType));
  // A stored type that begins none of the entries gives -1, which leaves the combo without a
  // selection.
  m_pType->setCurrentIndex(vtr::dlg::FindPrefixNoCase(m_pType, m_strType));
  UpdateData(false);
  return true;
}

void CFlowPropDlg::SaveAttributes() {
  if (!m_pFlow) return;
  UpdateData(true);
  const int nControl = m_pControls->checkedId();
  // At most one mode is written as 1. A record loaded with PickMode 1 and CycleMode 1 shows
  // "预选会签者" and is saved with PickMode 0. With no radio checked the loaded modes stay.
  if (nControl >= 0) {
    m_nCycleMode = nControl == FlowPreselectCountersign ? 1 : 0;
    m_nDistributeMode = nControl == FlowDistribute ? 1 : 0;
    m_nPickMode = nControl == FlowDirectToHandler ? 1 : 0;
  }
  // Without a selection the loaded type and pen are written back unchanged. With one, the pen
  // follows the type shown, whatever pen was loaded.
  if (m_pType->currentIndex() >= 0) {
    m_strType = vtr::dlg::ItemText(m_pType, m_pType->currentIndex());
    m_nPen = m_pType->currentIndex();
  }
  // Taken before the text changes, since afterwards the area of the old caption could no longer be
  // worked out for the repaint below.
  const vtr::LRect rcOldCaption = m_pConn ? m_pConn->GetTextRect(m_pDC) : vtr::LRect{};

  m_pFlow->SetString("ApplMsg", m_strApplMsg);
  m_pFlow->SetString("Desc", m_strDesc);
  m_pFlow->SetString("SelectionCode", m_strSelectionCode);
  m_pFlow->SetInt("PickMode", m_nPickMode);
  m_pFlow->SetInt("DistributeMode", m_nDistributeMode);
  m_pFlow->SetInt("CycleMode", m_nCycleMode);
  m_pFlow->SetString("Type", m_strType);
  m_pFlow->SetInt("Pen", m_nPen);
  if (!m_pConn) return;
  m_pConn->m_nPen = m_nPen;

  // On this page an empty code is tested as entered, before its at signs go.
  const std::string strCaption = FlowCaption(m_strSelectionCode, m_strDesc, true);
  // An unchanged caption skips both the new position and the redraw.
  if (strCaption != m_pConn->m_strText) {
    m_pConn->m_strText = strCaption;
    m_pConn->CalcCaptionPos(m_pDC, false);
    // The connection takes its new caption even without a surface; only the drawing needs one.
    if (m_pDC) {
      m_pConn->Draw(m_pDC, vtr::ConnDrawErase, false, false);
      m_pConn->Draw(m_pDC, vtr::ConnDrawNormal, false, false);
      m_pDC->Invalidate(m_pDC->LPtoDP(rcOldCaption), true);
    }
  }
}

bool CFlowPropDlg::OnApply() {
  SaveAttributes();
  return CPropertyPage::OnApply();
}
