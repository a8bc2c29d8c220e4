/*
 * Runs the group box and drop-down picker of a property page, plus two helpers for derived pages.
 * A button click builds a CTreeDlg from the project and the current GroupPath(), and a pick comes
 * back through OnCmdMsg as a command. The page holds the picker through a QPointer, so a picker
 * destroyed elsewhere reads as null.
 */
#include "editor/dialogs/group_picker_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>

#include "editor/dialogs/bitmap_button.h"
#include "editor/dialogs/dialog_support.h"
#include "editor/dialogs/group_path.h"
#include "editor/dialogs/tree_dlg.h"
#include "model/objects/entry_names.h"
#include "model/records/vtr_project.h"
#include "resources/command_ids.h"

CGroupPickerPage::CGroupPickerPage(int nTemplateId, const QString& strCaption, QWidget* pParent)
    : CPropertyPage(nTemplateId, strCaption, pParent) {
  m_pGroupEdit = vtr::dlg::Named(new QLineEdit(this), kGroupEditId);
  m_pGroupButton = MakeGroupButton(this, kGroupButtonId);
  connect(m_pGroupButton, &CBitmapButton::clicked, this, &CGroupPickerPage::OnPickGroup);
  connect(m_pGroupEdit, &QLineEdit::textEdited, this, &CGroupPickerPage::OnChange);
}

// Runs while the page's members and CCmdTarget base still exist, so the picker never outlives its
// command target; with no picker, null is deleted harmlessly.
CGroupPickerPage::~CGroupPickerPage() { delete m_pPicker.data(); }

bool CGroupPickerPage::OnCmdMsg(int nID, CCmdUI* pUI) {
  if (nID != vtr::cmd::kPickGroupDone || !m_pPicker) return false;
  // A non-null pUI only asks whether the command is handled, so nothing is transferred.
  if (pUI) return true;
  // Saving first keeps what was typed in the other controls, which the reload below would
  // overwrite.
  UpdateData(true);
  GroupPath() = m_pPicker->m_strPickedPath;
  UpdateData(false);
  SetModified(true);
  return true;
}

QHBoxLayout* CGroupPickerPage::MakeGroupRow() {
  auto* pRow = new QHBoxLayout;
  pRow->setSpacing(0);
  pRow->addWidget(m_pGroupEdit, 1);
  pRow->addWidget(m_pGroupButton);
  return pRow;
}

bool CGroupPickerPage::IsPickerOpen() const { return m_pPicker && m_pPicker->isVisible(); }

void CGroupPickerPage::ClosePicker() {
  if (m_pPicker) m_pPicker->close();
  m_pPicker = nullptr;
}

void CGroupPickerPage::OnPickGroup() {
  if (IsPickerOpen()) {
    ClosePicker();
    return;
  }
  ClosePicker();
  auto* pPicker = new CTreeDlg(this, this);
  pPicker->m_pProject = m_pProject;
  // The value as last transferred; text typed into the box since then is not taken.
  pPicker->m_strInitPath = GroupPath();
  QRect rcDrop(m_pGroupEdit->mapToGlobal(QPoint(0, 0)), m_pGroupEdit->size());
  // An edit 120 wide and a button 17 wide give a drop width of 136.
  rcDrop.setWidth(rcDrop.width() + m_pGroupButton->width() - 1);
  pPicker->m_rcDrop = rcDrop;
  m_pPicker = pPicker;
  pPicker->OnInitDialog();
  pPicker->show();
}

bool CGroupPickerPage::AcceptGroupPath(std::string& strPath, const std::string& strStored) const {
  strPath = vtr::EntryName(strPath);
  // IsProjectGroupPath refuses a non-empty path without a project, so an unchanged one must pass
  // here.
  if (!m_pProject && strPath == vtr::EntryName(strStored)) return true;
  return IsProjectGroupPath(m_pProject, strPath);
}

void CGroupPickerPage::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton && IsPickerOpen()) ClosePicker();
  CPropertyPage::mousePressEvent(pEvent);
}

void CGroupPickerPage::ShowRoles(QComboBox* pRoles, const std::string& strStored, bool bSorted) const {
  pRoles->clear();
  if (!m_pProject) return;
  for (const VTRRole* pRole : m_pProject->m_roleList.m_items) {
    if (bSorted)
      vtr::dlg::AddSorted(pRoles, pRole->GetString("Name"));
    else
      vtr::dlg::AddItem(pRoles, pRole->GetString("Name"));
  }
  // Searched after the list is filled, since sorted insertion shifts indices; -1 selects nothing.
  pRoles->setCurrentIndex(vtr::dlg::FindExactNoCase(pRoles, strStored));
}
