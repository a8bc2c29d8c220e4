#pragma once
// The table view: the lower pane of a procedure window, the task table above the flow
// table.
#include <QWidget>

#include "editor/common/cmd_target.h"

class CVantrelDoc;
class IMainFrameLink;

class CVTRViewForm : public QWidget, public CCmdTarget {
  Q_OBJECT

 public:
  CVTRViewForm(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent = nullptr);

  CVantrelDoc* GetDocument() const { return m_pDoc; }
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

 private:
  CVantrelDoc* m_pDoc = nullptr;  // owned by the child frame
  IMainFrameLink* m_pMainFrame = nullptr;
};
