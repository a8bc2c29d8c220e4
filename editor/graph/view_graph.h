#pragma once
// The graph view: one procedure drawn as task nodes, flows and labels, edited with the
// mouse, the keyboard and context menus.
#include <QAbstractScrollArea>
#include <QPoint>

#include "editor/common/cmd_target.h"

class CVantrelDoc;
class IMainFrameLink;

class CVTRViewGraph : public QAbstractScrollArea, public CCmdTarget {
  Q_OBJECT

 public:
  CVTRViewGraph(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent = nullptr);
  ~CVTRViewGraph() override;

  CVantrelDoc* GetDocument() const { return m_pDoc; }

  // The main frame's node-tool drop: the flow bar's item index (separators counted, so
  // the nine tools are 0, 2, ..., 16) and the drop point in screen coordinates.
  void DropNewObject(int nTool, const QPoint& ptScreen);

  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  // Set while a printer or preview is being prepared; no node-tool drag starts then.
  bool m_bPrinting = false;

  static int s_nViewCount;

 private:
  CVantrelDoc* m_pDoc = nullptr;       // owned by the child frame
  IMainFrameLink* m_pMainFrame = nullptr;
};
