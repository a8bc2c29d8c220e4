#pragma once
// The flow property sheet: the pages "流程属性定义" and "线型", in this order. The pages
// write the flow record and the connection themselves when OK or Apply applies them.
#include "editor/dialogs/property_sheet.h"

class CFlowPropDlg;
class CLineStylePage;
class VTRFlow;
namespace vtr {
class CDrawSurface;
class CNodeConn;
}  // namespace vtr

class CFlowPropertySheet : public CPropertySheet {
  Q_OBJECT

 public:
  CFlowPropertySheet(VTRFlow* pFlow, vtr::CDrawSurface* pDC, vtr::CNodeConn* pConn, QWidget* pParent = nullptr);

  CFlowPropDlg* m_pFlowPage = nullptr;
  CLineStylePage* m_pLineStylePage = nullptr;
};
