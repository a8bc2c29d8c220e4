/*
 * Builds the three pages, writes the context each one needs straight into its public fields, and
 * only then adds them to the sheet, so no page joins it with its pointers unset.
 */
#include "editor/dialogs/task_property_sheet.h"

#include "editor/dialogs/task_attribute_page.h"
#include "editor/dialogs/task_basic_page.h"
#include "editor/dialogs/task_ctl_page.h"

CTaskPropertySheet::CTaskPropertySheet(VTRProject* pProject, VTRTask* pTask, vtr::CDrawSurface* pDC,
                                       vtr::CNodeGraph* pNode, QWidget* pParent)
    : CPropertySheet(pParent) {
  setObjectName(QStringLiteral("CTaskPropertySheet"));
  SetTitle(QStringLiteral("任务属性"));
  m_pBasicPage = new CTaskBasicPage;
  m_pBasicPage->m_pProject = pProject;
  m_pBasicPage->m_pTask = pTask;
  m_pBasicPage->m_pDC = pDC;
  m_pBasicPage->m_pNode = pNode;
  m_pCtlPage = new CTaskCtlPage;
  m_pCtlPage->m_pProject = pProject;
  m_pCtlPage->m_pTask = pTask;
  m_pCtlPage->m_pDC = pDC;
  m_pCtlPage->m_pNode = pNode;
  // Unlike the other two pages, this one is given no project: it works from the task, surface and
  // node alone.
  m_pAttributePage = new CTaskAttributePage;
  m_pAttributePage->m_pTask = pTask;
  m_pAttributePage->m_pDC = pDC;
  m_pAttributePage->m_pNode = pNode;
  AddPage(m_pBasicPage);
  AddPage(m_pCtlPage);
  AddPage(m_pAttributePage);
}
