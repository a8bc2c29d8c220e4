/*
 * Copies nine task attributes into widgets and back without checking them. OnInitDialog reads the
 * task into the string members and UpdateData(false) shows them; Save runs the same path in
 * reverse and then redraws the node. The check box has no member and passes directly between task
 * and widget. m_pTask must be set before the page is first shown, while m_pNode may stay null.
 */
#include "editor/dialogs/task_attribute_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_support.h"
#include "model/draw/node_graph.h"
#include "model/records/vtr_task.h"

namespace {
// Indexed in step with m_pAttributes and m_arrAttributes: i = 2 is the box with id 1173, labelled
// 属性3 and stored under Attribute3.
constexpr const char* kAttributeKeys[5] = {"Attribute1", "Attribute2", "Attribute3", "Attribute4", "Attribute5"};
}

CTaskAttributePage::CTaskAttributePage(QWidget* pParent)
    : CPropertyPage(kTemplateId, QStringLiteral("辅助属性"), pParent) {
  using vtr::dlg::Named;
  auto* pCopyBox = new QGroupBox(QStringLiteral("抄送设定"), this);
  auto* pCopyForm = new QFormLayout(pCopyBox);
  m_pShowCopy = Named(new QCheckBox(QStringLiteral("抄送"), pCopyBox), kShowCopyId);
  m_pCopyReason = Named(new QLineEdit(pCopyBox), kCopyReasonId);
  m_pCopyHidden = Named(new QLineEdit(pCopyBox), kCopyHiddenId);
  m_pCopyUrl = Named(new QLineEdit(pCopyBox), kCopyUrlId);
  pCopyForm->addRow(m_pShowCopy);
  pCopyForm->addRow(QStringLiteral("原因"), m_pCopyReason);
  pCopyForm->addRow(QStringLiteral("隐藏"), m_pCopyHidden);
  pCopyForm->addRow(QStringLiteral("网址"), m_pCopyUrl);

  auto* pOwnBox = new QGroupBox(QStringLiteral("自订属性"), this);
  auto* pOwnForm = new QFormLayout(pOwnBox);
  for (int i = 0; i < 5; ++i) {
    m_pAttributes[i] = Named(new QLineEdit(pOwnBox), kAttribute1Id + i);
    pOwnForm->addRow(QStringLiteral("属性%1").arg(i + 1), m_pAttributes[i]);
    // Only these five tell the sheet of a change; the copy controls do not.
    connect(m_pAttributes[i], &QLineEdit::textEdited, this, &CTaskAttributePage::OnChange);
  }

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pCopyBox);
  pLayout->addWidget(pOwnBox);
  pLayout->addStretch(1);
}

bool CTaskAttributePage::DoDataExchange(bool bSave) {
  using vtr::dlg::DDX_Text;
  DDX_Text(bSave, m_pCopyReason, m_strCopyReason);
  DDX_Text(bSave, m_pCopyHidden, m_strCopyHidden);
  DDX_Text(bSave, m_pCopyUrl, m_strCopyUrl);
  for (int i = 0; i < 5; ++i) DDX_Text(bSave, m_pAttributes[i], m_arrAttributes[i]);
  return true;
}

// Without a task nothing is read and the boxes stay as constructed. Filling them does not mark the
// page modified, because textEdited fires for the user's typing and not for setText.
bool CTaskAttributePage::OnInitDialog() {
  if (!m_pTask) return false;
  m_pShowCopy->setChecked(m_pTask->GetInt("isShowCopy") != 0);
  m_strCopyReason = m_pTask->GetString("CopyReason");
  m_strCopyHidden = m_pTask->GetString("CopyHiddenDiv");
  m_strCopyUrl = m_pTask->GetString("CopyUrl");
  for (int i = 0; i < 5; ++i) m_arrAttributes[i] = m_pTask->GetString(kAttributeKeys[i]);
  UpdateData(false);
  return true;
}

// The strings must be fetched from the boxes first, or the values of the last load would be
// written back. A stored isShowCopy of 2 loads as checked and is saved as 1.
void CTaskAttributePage::Save() {
  if (!m_pTask) return;
  UpdateData(true);
  m_pTask->SetInt("isShowCopy", m_pShowCopy->isChecked() ? 1 : 0);
  m_pTask->SetString("CopyReason", m_strCopyReason);
  m_pTask->SetString("CopyHiddenDiv", m_strCopyHidden);
  m_pTask->SetString("CopyUrl", m_strCopyUrl);
  for (int i = 0; i < 5; ++i) m_pTask->SetString(kAttributeKeys[i], m_arrAttributes[i]);
  // The -1 keeps the node's kind. The name is not on this page, so it is read from the task, which
  // holds whatever was last saved there.
  if (m_pNode) m_pNode->Update(m_pDC, 0, 0, -1, m_pTask->GetString("Name"));
}
