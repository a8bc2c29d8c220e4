/*
 * Builds the flow sheet from its two pages, which share one connection and surface.
 */
#include "editor/dialogs/flow_property_sheet.h"

#include "editor/dialogs/flow_prop_dlg.h"
#include "editor/dialogs/line_style_page.h"

CFlowPropertySheet::CFlowPropertySheet(VTRFlow* pFlow, vtr::CDrawSurface* pDC, vtr::CNodeConn* pConn,
                                       QWidget* pParent)
    : CPropertySheet(pParent) {
  setObjectName(QStringLiteral("CFlowPropertySheet"));
  SetTitle(QStringLiteral("流程属性"));
  m_pFlowPage = new CFlowPropDlg;
  // The flow page's OnInitDialog() gives up without a record, so the pointers are set before the
  // pages are added.
  m_pFlowPage->m_pFlow = pFlow;
  m_pFlowPage->m_pDC = pDC;
  m_pFlowPage->m_pConn = pConn;
  m_pLineStylePage = new CLineStylePage;
  m_pLineStylePage->m_pDC = pDC;
  m_pLineStylePage->m_pConn = pConn;
  AddPage(m_pFlowPage);
  AddPage(m_pLineStylePage);
}
