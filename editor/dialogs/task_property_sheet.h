#pragma once
// The task property sheet of every ordinary task (ForwardType not 4 to 7): the pages
// "基本", "控制" and "辅助属性" in this order, each handed the same context. The pages
// write the task and redraw its node themselves when OK or Apply applies them.
#include "editor/dialogs/property_sheet.h"

class CTaskAttributePage;
class CTaskBasicPage;
class CTaskCtlPage;
class VTRProject;
class VTRTask;
namespace vtr {
class CDrawSurface;
class CNodeGraph;
}  // namespace vtr

class CTaskPropertySheet : public CPropertySheet {
  Q_OBJECT

 public:
  // pProject is the procedure's project, null for a stand-alone procedure; the basic and
  // control pages check group paths against it.
  CTaskPropertySheet(VTRProject* pProject, VTRTask* pTask, vtr::CDrawSurface* pDC, vtr::CNodeGraph* pNode,
                     QWidget* pParent = nullptr);

  CTaskBasicPage* m_pBasicPage = nullptr;
  CTaskCtlPage* m_pCtlPage = nullptr;
  CTaskAttributePage* m_pAttributePage = nullptr;
};
