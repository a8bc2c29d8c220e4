/*
 * Edits how a task is controlled and keeps the dependent controls in step with the chosen mode.
 * The task stores the mode as three separate flags, which OnInitDialog folds into one radio button
 * and Save spreads out again. A click and the initial load both pass through OnMode, which enables
 * the controls for the mode and, except for review, empties the review values. Save writes the
 * task first and then gives the node the kind that matches its flow and mode.
 */
#include "editor/dialogs/task_ctl_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/bitmap_button.h"
#include "editor/dialogs/dialog_support.h"
#include "model/draw/node_graph.h"
#include "model/records/vtr_project.h"
#include "platform/prompts.h"

namespace {

using vtr::dlg::Named;

}  // namespace

// The row comes from the ForwardType and the column from the mode: ForwardType 2 with
// ControlReview reads kKinds[1][2], NodeBranchReview.
int NodeKindForControl(std::int32_t nForwardType, TaskControl mode) {
  // Rows: 直流, 分流, 并流; columns: none or handler, countersign, review.
  static constexpr int kKinds[3][3] = {
      {vtr::NodeStraight, vtr::NodeStraightCountersign, vtr::NodeStraightReview},
      {vtr::NodeBranch, vtr::NodeBranchCountersign, vtr::NodeBranchReview},
      {vtr::NodeParallel, vtr::NodeParallelCountersign, vtr::NodeParallelReview},
  };
  // This also keeps the row index below within 0 to 2.
  if (nForwardType < 1 || nForwardType > 3) return -1;
  const int nColumn = mode == ControlCountersign ? 1 : mode == ControlReview ? 2 : 0;
  return kKinds[nForwardType - 1][nColumn];
}

CTaskCtlPage::CTaskCtlPage(QWidget* pParent) : CGroupPickerPage(kTemplateId, QStringLiteral("控制"), pParent) {
  m_pModes = new QButtonGroup(this);
  auto* pModeBox = new QGroupBox(QStringLiteral("任务控制"), this);
  auto* pModeRow = new QHBoxLayout(pModeBox);
  // Each button's id in the group is its TaskControl value, which lets OnInitDialog find a button
  // by mode and Save compare checkedId with the modes.
  vtr::dlg::AddRadios(m_pModes, pModeBox, pModeRow,
                      {{kNoControlId, ControlNone, "无"},
                       {kHandlerId, ControlHandler, "经办人"},
                       {kCountersignId, ControlCountersign, "会签"},
                       {kReviewId, ControlReview, "阅示"}});
  // idClicked is not emitted by setChecked, so OnInitDialog has to call OnMode itself after
  // checking a button.
  connect(m_pModes, &QButtonGroup::idClicked, this, &CTaskCtlPage::OnMode);

  auto* pKindBox = new QGroupBox(QStringLiteral("会签种类"), this);
  auto* pKindRow = new QHBoxLayout(pKindBox);
  m_pKinds = new QButtonGroup(this);
  const std::vector<QRadioButton*> kinds =
      vtr::dlg::AddRadios(m_pKinds, pKindBox, pKindRow,
                          {{kByPersonId, CountersignByPerson, "人员会签"}, {kByGroupId, CountersignByGroup, "组别会签"}});
  // The buttons are taken in the order of the list above, so the two must change together.
  m_pByPerson = kinds[0];
  m_pByGroup = kinds[1];
  connect(m_pKinds, &QButtonGroup::idClicked, this, &CTaskCtlPage::OnChange);

  m_pReviewRole = Named(new QComboBox(this), kReviewRoleId);
  m_pReviewMsg = Named(new QLineEdit(this), kReviewMsgId);
  m_pReviewSection = Named(new QLineEdit(this), kReviewSectionId);
  m_pReviewHidden = Named(new QLineEdit(this), kReviewHiddenId);

  auto* pReviewBox = new QGroupBox(QStringLiteral("阅示"), this);
  auto* pReviewForm = new QFormLayout(pReviewBox);
  pReviewForm->addRow(QStringLiteral("阅示组别"), MakeGroupRow());
  pReviewForm->addRow(QStringLiteral("阅示角色"), m_pReviewRole);
  pReviewForm->addRow(QStringLiteral("阅示提示"), m_pReviewMsg);
  auto* pAuxBox = new QGroupBox(QStringLiteral("阅示应用辅助控制"), pReviewBox);
  auto* pAuxForm = new QFormLayout(pAuxBox);
  pAuxForm->addRow(QStringLiteral("读/写"), m_pReviewSection);
  pAuxForm->addRow(QStringLiteral("隐 藏"), m_pReviewHidden);
  pReviewForm->addRow(pAuxBox);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pModeBox);
  pLayout->addWidget(pKindBox);
  pLayout->addWidget(pReviewBox);
  pLayout->addStretch(1);

  for (QLineEdit* pEdit : {m_pReviewMsg, m_pReviewSection, m_pReviewHidden})
    connect(pEdit, &QLineEdit::textEdited, this, &CTaskCtlPage::OnChange);
  connect(m_pReviewRole, &QComboBox::activated, this, &CTaskCtlPage::OnChange);
}

bool CTaskCtlPage::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pReviewHidden, m_strReviewHidden);
  DDX_Text(bSave, m_pReviewMsg, m_strReviewMsg);
  DDX_Text(bSave, m_pReviewSection, m_strReviewSection);
  DDX_Text(bSave, m_pGroupEdit, m_strReviewGroupPath);
  return true;
}

void CTaskCtlPage::EnableReview(bool bEnable) {
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pGroupEdit, m_pGroupButton, m_pReviewRole, m_pReviewMsg,
                                                           m_pReviewSection, m_pReviewHidden})
    pWidget->setEnabled(bEnable);
}

void CTaskCtlPage::EnableKind(bool bEnable) {
  m_pByPerson->setEnabled(bEnable);
  m_pByGroup->setEnabled(bEnable);
}

// The loaded group and role are cleared along with the box values. Save keeps m_strReviewRole when
// no role is selected, so without this the old role would survive a change of mode. The task
// itself loses its review settings only when Save runs.
void CTaskCtlPage::EmptyReviewValues() {
  m_strReviewGroup.clear();
  m_strReviewRole.clear();
  m_strReviewHidden.clear();
  m_strReviewMsg.clear();
  m_strReviewSection.clear();
  m_strReviewGroupPath.clear();
  m_pReviewRole->setCurrentIndex(-1);
  UpdateData(false);
}

void CTaskCtlPage::OnMode(int nMode) {
  switch (nMode) {
    case ControlNone: OnNoControl(); break;
    case ControlHandler: OnHandlerMode(); break;
    case ControlCountersign: OnCountersignMode(); break;
    case ControlReview: OnReviewMode(); break;
  }
}

void CTaskCtlPage::OnNoControl() {
  EnableKind(false);
  EnableReview(false);
  EmptyReviewValues();
  SetModified(true);
}

// Handler mode looks the same as no control on this page; the two differ only in the
// CaseHandleMode that Save writes.
void CTaskCtlPage::OnHandlerMode() { OnNoControl(); }

void CTaskCtlPage::OnCountersignMode() {
  EnableKind(true);
  EnableReview(false);
  EmptyReviewValues();
  SetModified(true);
}

// Unlike the other modes this one empties nothing, since the review values just loaded still have
// to reach the boxes.
void CTaskCtlPage::OnReviewMode() {
  EnableKind(false);
  EnableReview(true);
  SetModified(true);
}

bool CTaskCtlPage::OnInitDialog() {
  if (!m_pTask) return false;
  const VTRTask& task = *m_pTask;
  m_strReviewMsg = task.GetString("CommentApplmsg");
  m_strReviewSection = task.GetString("CommentSectionValue");
  m_strReviewHidden = task.GetString("CommentHiddenValue");
  m_strReviewGroup = task.GetString("CommentGroup");
  m_strReviewRole = task.GetString("CommentRole");
  m_nCaseHandleMode = task.GetInt("CaseHandleMode");
  m_nCycleMode = task.GetInt("CycleMode");
  m_nCommentMode = task.GetInt("CommentMode");
  m_nCycleType = task.GetInt("CycleType");

  // Handler is tested first; a value other than 0 or 1 selects no mode at all.
  TaskControl mode = ControlNone;
  bool bMode = true;
  // The first flag equal to 1 wins, even beside odd values: 2, 1, 0 gives countersign, whereas 2,
  // 0, 0 matches nothing and clears bMode.
  if (m_nCaseHandleMode == 1)
    mode = ControlHandler;
  else if (m_nCycleMode == 1)
    mode = ControlCountersign;
  else if (m_nCommentMode == 1)
    mode = ControlReview;
  else if (m_nCaseHandleMode != 0 || m_nCycleMode != 0 || m_nCommentMode != 0)
    bMode = false;
  if (bMode) {
    m_pModes->button(mode)->setChecked(true);
    // Runs after the members are loaded and before the group path is copied below, so that in a
    // mode other than review the path and role shown are the emptied ones.
    OnMode(mode);
  }
  (m_nCycleType == 1 ? m_pByGroup : m_pByPerson)->setChecked(true);

  // The stored pattern is shown also without a project, so that OK keeps it.
  m_strReviewGroupPath = m_strReviewGroup;
  ShowRoles(m_pReviewRole, m_strReviewRole, false);
  UpdateData(false);
  return true;
}

bool CTaskCtlPage::Save() {
  if (!m_pTask || !UpdateData(true)) return false;
  const int nMode = m_pModes->checkedId();
  // checkedId is -1 when no button is checked, as after loading flags that match no mode; the user
  // must then choose one before the page can be saved.
  if (nMode < 0) {
    vtr::MessageOk(kMsgNoControlMode);
    return false;
  }
  // A kind is required and stored in every mode, although its buttons are enabled only for
  // countersign.
  const int nKind = m_pKinds->checkedId();
  if (nKind < 0) {
    vtr::MessageOk(kMsgNoCountersignKind);
    return false;
  }
  if (!AcceptGroupPath(m_strReviewGroupPath, m_strReviewGroup)) {
    vtr::MessageOk(kMsgBadGroupPath);
    return false;
  }
  // At most one flag becomes 1, whatever was loaded: review gives 0, 0, 1, and no control gives 0,
  // 0, 0.
  m_nCaseHandleMode = nMode == ControlHandler ? 1 : 0;
  m_nCycleMode = nMode == ControlCountersign ? 1 : 0;
  m_nCommentMode = nMode == ControlReview ? 1 : 0;
  // Loading checks "人员会签" for any stored value but 1, so another number is replaced here by that
  // button's id.
  m_nCycleType = nKind;
  m_strReviewGroup = m_strReviewGroupPath;
  // Without a selection the role already held is written back.
  if (m_pReviewRole->currentIndex() >= 0)
    m_strReviewRole = vtr::dlg::ItemText(m_pReviewRole, m_pReviewRole->currentIndex());

  VTRTask& task = *m_pTask;
  task.SetString("CommentApplmsg", m_strReviewMsg);
  task.SetString("CommentSectionValue", m_strReviewSection);
  task.SetString("CommentHiddenValue", m_strReviewHidden);
  task.SetString("CommentGroup", m_strReviewGroup);
  task.SetString("CommentRole", m_strReviewRole);
  task.SetInt("CaseHandleMode", m_nCaseHandleMode);
  task.SetInt("CycleMode", m_nCycleMode);
  task.SetInt("CommentMode", m_nCommentMode);
  task.SetInt("CycleType", m_nCycleType);

  // The flow comes from the task, as this page does not edit it. Passing the node's own text back
  // leaves its caption alone.
  if (m_pNode) {
    const int nNodeKind = NodeKindForControl(task.GetInt("ForwardType"), static_cast<TaskControl>(nMode));
    m_pNode->Update(m_pDC, 0, 0, nNodeKind, m_pNode->m_strText);
  }
  return true;
}
