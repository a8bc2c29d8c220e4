/*
 * Loads a task's basic attributes into member values and boxes, and writes them back on Save.
 * OnInitDialog reads the task into the members and UpdateData(false) shows them; Save goes the
 * other way, checks the input, and only then touches the task and its node. The stored group,
 * role, time unit and flow kind are held apart from the boxes, so a value that no box can show is
 * not lost.
 */
#include "editor/dialogs/task_basic_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <limits>

#include "editor/dialogs/dialog_support.h"
#include "model/draw/node_graph.h"
#include "model/records/vtr_project.h"
#include "model/records/vtr_values.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

namespace {

using vtr::dlg::Named;

// An entry's position is the number stored in the task, so reordering the entries would change
// what existing tasks mean.
constexpr const char* kTimeUnits[] = {"工作时", "实际天数"};  // LeadDayMode 0, 1
constexpr const char* kFlowKinds[] = {"直流", "分流", "并流", "汇合", "并发"};
// The flow-kind entry of each ForwardType; -1 selects nothing.
int FlowKindIndex(std::int32_t nForwardType) {
  // The results are positions in kFlowKinds and must follow its order. Subtracting one would not
  // do, because 4 and 5 have no entry: 6 gives index 3, "汇合", and 7 gives index 4.
  switch (nForwardType) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 6: return 3;
    case 7: return 4;
    default: return -1;
  }
}

QLineEdit* Edit(QWidget* pParent, int nId) { return Named(new QLineEdit(pParent), nId); }

}  // namespace

CTaskBasicPage::CTaskBasicPage(QWidget* pParent) : CGroupPickerPage(kTemplateId, QStringLiteral("基本"), pParent) {
  m_pName = Edit(this, kNameId);
  m_pTaskID = Edit(this, kTaskIdId);
  // The ID is for display only, but it still travels through the box: DoDataExchange reads it back
  // and Save stores it.
  m_pTaskID->setEnabled(false);
  m_pDesc = Edit(this, kDescId);
  m_pRole = Named(new QComboBox(this), kRoleId);
  m_pFlowKind = Named(new QComboBox(this), kFlowKindId);
  // Shown only; Save writes the loaded m_nForwardType and not this box's index.
  m_pFlowKind->setEnabled(false);
  m_pLaunchProg = Edit(this, kLaunchProgId);
  m_pDuration = Edit(this, kDurationId);
  m_pTimeUnit = Named(new QComboBox(this), kTimeUnitId);
  m_pURL = Edit(this, kUrlId);
  m_pSectionValue = Edit(this, kSectionValueId);
  m_pHiddenValue = Edit(this, kHiddenValueId);

  auto* pTask = new QGroupBox(QStringLiteral("任务"), this);
  auto* pTaskForm = new QFormLayout(pTask);
  pTaskForm->addRow(QStringLiteral("名称"), m_pName);
  pTaskForm->addRow(QStringLiteral("ID"), m_pTaskID);
  pTaskForm->addRow(QStringLiteral("描述"), m_pDesc);

  auto* pRole = new QGroupBox(QStringLiteral("角色"), this);
  auto* pRoleForm = new QFormLayout(pRole);
  pRoleForm->addRow(QStringLiteral("组别"), MakeGroupRow());
  pRoleForm->addRow(QStringLiteral("角色"), m_pRole);

  auto* pFlow = new QGroupBox(QStringLiteral("流向"), this);
  auto* pFlowForm = new QFormLayout(pFlow);
  pFlowForm->addRow(QStringLiteral("类型"), m_pFlowKind);
  pFlowForm->addRow(QStringLiteral("接口程序"), m_pLaunchProg);

  auto* pCycle = new QGroupBox(QStringLiteral("处理周期"), this);
  auto* pCycleForm = new QFormLayout(pCycle);
  pCycleForm->addRow(QStringLiteral("预期时间"), m_pDuration);
  pCycleForm->addRow(QStringLiteral("计算单元"), m_pTimeUnit);

  auto* pAux = new QGroupBox(QStringLiteral("辅助控制"), this);
  auto* pAuxForm = new QFormLayout(pAux);
  pAuxForm->addRow(QStringLiteral("网 址"), m_pURL);
  pAuxForm->addRow(QStringLiteral("读/写"), m_pSectionValue);
  pAuxForm->addRow(QStringLiteral("隐 藏"), m_pHiddenValue);

  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(pTask, 0, 0);
  pGrid->addWidget(pRole, 0, 1);
  pGrid->addWidget(pFlow, 1, 0);
  pGrid->addWidget(pCycle, 1, 1);
  pGrid->addWidget(pAux, 2, 0, 1, 2);
  pGrid->setRowStretch(3, 1);

  // textEdited, like activated below, reports only what the user does, so filling the boxes from
  // code does not run OnChange.
  for (QLineEdit* pEdit : {m_pName, m_pDesc, m_pLaunchProg, m_pDuration, m_pURL, m_pSectionValue, m_pHiddenValue})
    connect(pEdit, &QLineEdit::textEdited, this, &CTaskBasicPage::OnChange);
  for (QComboBox* pCombo : {m_pRole, m_pTimeUnit, m_pFlowKind})
    connect(pCombo, &QComboBox::activated, this, &CTaskBasicPage::OnChange);
}

// Only the task ID is converted to a number here, so it alone decides the result. The duration is
// exchanged as text and parsed in Save. After a refusal the strings already hold the new input,
// while the task is unchanged.
bool CTaskBasicPage::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pDesc, m_strDesc);
  DDX_Text(bSave, m_pName, m_strName);
  DDX_Text(bSave, m_pDuration, m_strDuration);
  DDX_Text(bSave, m_pLaunchProg, m_strLaunchProg);
  DDX_Text(bSave, m_pHiddenValue, m_strHiddenValue);
  DDX_Text(bSave, m_pSectionValue, m_strSectionValue);
  DDX_Text(bSave, m_pGroupEdit, m_strGroupPath);
  DDX_Text(bSave, m_pURL, m_strURL);
  return vtr::dlg::DDX_Int(bSave, m_pTaskID, m_nTaskID);
}

bool CTaskBasicPage::OnInitDialog() {
  if (!m_pTask) return false;
  const VTRTask& task = *m_pTask;
  m_strName = task.GetString("Name");
  m_nTaskID = task.GetInt("TaskID");
  m_strDesc = task.GetString("Desc");
  m_strHiddenValue = task.GetString("HiddenValue");
  m_strSectionValue = task.GetString("SectionValue");
  m_strURL = task.GetString("URL");
  m_strLaunchProg = task.GetString("LaunchProg");
  m_strDuration = std::to_string(task.GetInt("TaskDuration"));
  m_strStoredGroup = task.GetString("TaskGroup");
  m_strStoredRole = task.GetString("TaskRole");
  m_nTimeUnit = task.GetInt("LeadDayMode");
  m_nForwardType = task.GetInt("ForwardType");

  m_pTimeUnit->clear();
  for (const char* pszUnit : kTimeUnits) vtr::dlg::AddItem(m_pTimeUnit, vtr::Cp(pszUnit));
  m_pFlowKind->clear();
  for (const char* pszKind : kFlowKinds) vtr::dlg::AddItem(m_pFlowKind, vtr::Cp(pszKind));
  m_pFlowKind->setCurrentIndex(FlowKindIndex(m_nForwardType));
  // Any other unit is reported and left unselected. Save then finds index -1 and keeps the loaded
  // number, so a stored 5 stays 5 until the user picks a unit.
  if (m_nTimeUnit == 0 || m_nTimeUnit == 1) {
    m_pTimeUnit->setCurrentIndex(m_nTimeUnit);
  } else {
    m_pTimeUnit->setCurrentIndex(-1);
    vtr::MessageOk(kMsgBadTimeUnit);
  }

  // The stored pattern is shown also without a project, so that OK keeps it.
  m_strGroupPath = m_strStoredGroup;
  ShowRoles(m_pRole, m_strStoredRole, true);
  UpdateData(false);
  return true;
}

// All checks come before the first write to the task, so a refusal cannot leave it half changed.
// New checks belong above that point.
bool CTaskBasicPage::Save() {
  if (!m_pTask || !UpdateData(true)) return false;
  if (!AcceptGroupPath(m_strGroupPath, m_strStoredGroup)) {
    vtr::MessageOk(kMsgBadGroupPath);
    return false;
  }
  std::int32_t nDuration = 0;
  // The message names the whole 32-bit range as the limits, and the focus goes back to the box for
  // correction.
  if (!vtr::dlg::ParseLeadingInt(m_strDuration, nDuration)) {
    vtr::MessageOk(vtr::dlg::IntRangeMessage(std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
    m_pDuration->setFocus();
    return false;
  }
  if (m_pTimeUnit->currentIndex() >= 0) m_nTimeUnit = m_pTimeUnit->currentIndex();
  // A later Save, after Apply for instance, must hand AcceptGroupPath the path that the task holds
  // by then.
  m_strStoredGroup = m_strGroupPath;
  // With nothing selected, the stored role is kept rather than emptied.
  if (m_pRole->currentIndex() >= 0) m_strStoredRole = vtr::dlg::ItemText(m_pRole, m_pRole->currentIndex());

  VTRTask& task = *m_pTask;
  task.SetString("Name", m_strName);
  task.SetInt("TaskID", m_nTaskID);
  task.SetString("Desc", m_strDesc);
  task.SetString("HiddenValue", m_strHiddenValue);
  task.SetString("SectionValue", m_strSectionValue);
  task.SetString("URL", m_strURL);
  task.SetString("LaunchProg", m_strLaunchProg);
  task.SetInt("TaskDuration", nDuration);
  task.SetString("TaskGroup", m_strStoredGroup);
  task.SetString("TaskRole", m_strStoredRole);
  task.SetInt("LeadDayMode", m_nTimeUnit);
  task.SetInt("ForwardType", m_nForwardType);

  // The node takes the new name as its text; -1 keeps its kind, which the control page sets.
  if (m_pNode) m_pNode->Update(m_pDC, 0, 0, -1, m_strName);
  return true;
}
