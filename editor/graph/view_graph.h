#pragma once
// The graph view: one procedure drawn as task nodes, flows and labels, edited with the
// mouse, the keyboard and context menus, and printed on one page at a chosen zoom.
//
// Painting is retained: a paint draws the procedure's state (and any preview that is part
// of that state) onto the viewport through the drawing surface; nothing relies on what an
// earlier paint left on the screen.
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <array>

#include "editor/common/cmd_target.h"
#include "editor/frame/log_scroll_view.h"
#include "model/draw/draw_types.h"

class CVantrelDoc;
class IMainFrameLink;
class QMenu;
class QPainter;
class QPrinter;

namespace vtr {
class CNodeConn;
class CNodeGraph;
class CNodeLabel;
}  // namespace vtr

class CVTRViewGraph : public CLogScrollView, public CCmdTarget {
  Q_OBJECT

 public:
  static constexpr int kDefaultPrintZoom = 100;
  // The line-style marks of the flow menu, unchecked and checked for each item, in the
  // order 左角线, 右角线, 横折线, 竖折线, 单折线.
  static constexpr std::array<int, 10> kLineStyleBitmaps{173, 177, 174, 178, 175, 179, 176, 180, 172, 184};

  CVTRViewGraph(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent = nullptr);
  ~CVTRViewGraph() override;

  CVantrelDoc* GetDocument() const { return m_pDoc; }
  IMainFrameLink* GetMainFrame() const { return m_pMainFrame; }

  // The main frame's node-tool drop: the flow bar's item index (separators counted, so
  // the nine tools are 0, 2, ..., 16) and the drop point in screen coordinates.
  void DropNewObject(int nTool, const QPoint& ptScreen);

  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  // The window's life: made ready once its frame stands; activated when the frame is;
  // closing. OnDestroy is false when the main frame keeps a stand-alone procedure's
  // window open (its save was cancelled); then nothing has changed.
  void OnInitialUpdate();
  void OnActivateView(bool bActivate);
  bool OnDestroy();
  // The document changed: repaint.
  void OnUpdate();

  // Screen preparation (the base's twips mapping), or for a printing pass: the selection
  // cleared and m_bPrinting set; OnPrint sets the printing mapping.
  void OnPrepareDC(vtr::CDrawSurface* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnDraw(vtr::CDrawSurface* pDC) override;
  // Paints the procedure onto the painter at its device's resolution, inside the region,
  // on a white ground. The viewport's paint and any image of the view come through here.
  void PaintInto(QPainter& painter, const QRegion& rgn);

  // Printing, in the order the print and preview commands call them.
  bool OnPreparePrinting(CPrintInfo* pInfo);
  void OnBeginPrinting(CPrintInfo* pInfo);
  void OnPrint(vtr::CDrawSurface* pDC, CPrintInfo* pInfo);
  void OnEndPrinting(CPrintInfo* pInfo);
  // One page onto a painter whose device has the given resolution: the page preparation
  // and OnPrint.
  void PrintPage(QPainter& painter, int nDpiX, int nDpiY, CPrintInfo* pInfo);
  // The print commands: with or without the print dialog, and the preview.
  void OnFilePrint(bool bDirect);
  void OnFilePrintPreview();

  void OnPrintZoom(int nZoom) { m_nPrintZoom = nZoom; }

  // Clears every selected flag and repaints.
  void DeselectAll();
  // The end of every graph edit: the procedure's owner is marked modified through the
  // main frame (bUpdate also refreshes the other views) and an undo snapshot is taken.
  void SetModifiedAndSnapshot(bool bUpdate);

  // The pictures of the flow menu's line-style marks, in kLineStyleBitmaps order.
  const QPixmap& LineStyleBitmap(int nIndex) const { return m_arrLineStyleBitmaps[nIndex]; }
  QMenu* m_menuPopup = nullptr;
  QMenu* m_menuSub = nullptr;

  // Gesture state of the editing commands.
  bool m_bButtonDown = false;
  // Set while a printer or preview is being prepared; no node-tool drag starts then.
  bool m_bPrinting = false;
  vtr::CNodeGraph* m_pConnectFrom = nullptr;
  vtr::CNodeConn* m_pCurFlow = nullptr;
  vtr::CNodeConn* m_pCaptionFlow = nullptr;
  vtr::CNodeLabel* m_pCurLabel = nullptr;
  vtr::CNodeGraph* m_pCurTask = nullptr;
  bool m_bDragTask = false;
  bool m_bConnectZone = false;
  bool m_bDrawingConnection = false;
  bool m_bDragFlowPoint = false;
  bool m_bDragFlowText = false;
  bool m_bDragLabel = false;
  bool m_bFirstMove = false;
  bool m_bBarHiddenForPrint = false;
  vtr::LPoint m_ptRubberStart;
  vtr::LPoint m_ptRubberEnd;
  int m_nPrintZoom = kDefaultPrintZoom;
  vtr::CNodeGraph* m_pMenuTask = nullptr;
  vtr::CNodeConn* m_pMenuFlow = nullptr;
  vtr::CNodeLabel* m_pMenuLabel = nullptr;

  static int s_nViewCount;
  static bool s_bInMouseMove;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

 private:
  void DrawFlows(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void DrawLabels(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void DrawNodes(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void FollowCanvas();
  // Runs the printing steps of one job onto the printer.
  void PrintJob(QPrinter& printer, CPrintInfo* pInfo);

  CVantrelDoc* m_pDoc = nullptr;  // owned by the child frame
  IMainFrameLink* m_pMainFrame = nullptr;
  std::array<QPixmap, 10> m_arrLineStyleBitmaps;
  // Between OnBeginPrinting and OnEndPrinting: the preview is a dialog of its own, and the
  // view may repaint behind it without ending the job.
  bool m_bInPrintJob = false;
  // The surface a printing pass draws on, so that OnDraw prepares it as a printer.
  vtr::CDrawSurface* m_pPrintDC = nullptr;
  CPrintInfo* m_pPrintInfo = nullptr;
};
