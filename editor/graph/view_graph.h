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
#include <functional>
#include <string>
#include <vector>

#include "editor/common/cmd_target.h"
#include "editor/frame/log_scroll_view.h"
#include "model/draw/draw_types.h"

class CVantrelDoc;
class IMainFrameLink;
class QAction;
class QMenu;
class QPainter;
class QPrinter;
class VTRFlow;
class VTRProcedure;
class VTRProject;
class VTRTask;
template <class T>
class VTRArray;

namespace vtr {
template <class T>
class CDrawList;
class CDrawObj;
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

  // The clipboard formats of a task and of a flow; the payload is the archive form.
  static constexpr const char* kFmtTask = "fmt_task";
  static constexpr const char* kFmtFlow = "fmt_flow";
  // Gesture constants: the keyboard step and the canvas margin a moved task adds.
  static constexpr int kKeyboardStep = 50;
  static constexpr int kCanvasGrowth = 1000;
  // A pasted task lands this far right of and below the copied one.
  static constexpr int kPasteOffset = 200;

  // The button and key state of a mouse message.
  enum MouseFlag : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };
  static unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  // Directions of MoveSelection.
  enum MoveDirection { MoveUp = 1, MoveDown = 2, MoveLeft = 3, MoveRight = 4 };

  // The main frame's node-tool drop: the flow bar's item index (separators counted, so
  // the nine tools are 0, 2, ..., 16) and the drop point in screen coordinates.
  void DropNewObject(int nTool, const QPoint& ptScreen);

  // Connecting. CreateFlow joins m_pConnectFrom to the target when the rules allow it.
  bool CanConnect(const vtr::CNodeGraph* pFrom, const vtr::CNodeGraph* pTo) const;
  vtr::CNodeConn* CreateFlow(vtr::CNodeGraph* pTarget);
  // Where a target lies from an origin, 0..15: +4 to the left, +8 below, then +3 stacked,
  // +0 side by side, +2 mostly vertical or +1 mostly horizontal.
  static int FlowDirectionCode(vtr::LPoint ptFrom, vtr::LPoint ptTo, int nWidth, int nHeight);
  // The four route points of a new flow between the two picture rectangles, and its type.
  static int NewFlowRoute(const vtr::LRect& rcFrom, const vtr::LRect& rcTo, std::vector<vtr::LPoint>& points);

  // The property dialogs; each accepted one (and a sheet applied, then cancelled) marks
  // the owner modified and takes a snapshot.
  void EditTaskProperties(vtr::CNodeGraph* pTask);
  void EditFlowProperties(vtr::CNodeConn* pFlow);
  void EditProcedureProperties(VTRProcedure* pRecord);
  void EditLabelText(vtr::CNodeLabel* pLabel);
  void EditLabelFont(vtr::CNodeLabel* pLabel);

  // Pointer and keyboard, in view (viewport) pixels; nFlags is a MouseFlag set.
  void OnLButtonDown(unsigned nFlags, const QPoint& point);
  void OnMouseMove(unsigned nFlags, const QPoint& point);
  void OnLButtonUp(unsigned nFlags, const QPoint& point);
  void OnLButtonDblClk(unsigned nFlags, const QPoint& point);
  void OnRButtonDown(unsigned nFlags, const QPoint& point);
  void OnRButtonUp(unsigned nFlags, const QPoint& point);
  void OnKillFocus(Qt::FocusReason reason);
  // True when the key was one of the view's.
  bool OnKeyDown(int nKey);
  void OnEditSelectAll();
  void MoveSelection(int nDirection);
  // A drag or a connection line is under way.
  bool IsGestureActive() const;

  // The context menus: built into m_menuPopup for the object under the pointer (view
  // pixels), then shown by m_fnShowMenu at a screen point. Each item's objectName is its
  // decimal id; choosing one runs OnCommand.
  enum ContextMenuKind { MenuNone, MenuTask, MenuFlow, MenuLabel, MenuEmpty };
  ContextMenuKind BuildContextMenu(const QPoint& point);
  void ClearContextMenus();
  bool OnCommand(int nID);
  // Shows the built menu; the default pops it up without waiting for the choice.
  std::function<void(QMenu*, const QPoint&)> m_fnShowMenu;

  // Editing operations of the menus and commands.
  void ConvertTaskType(vtr::CNodeGraph* pTask, int nForwardType);
  void SetFlowType(vtr::CNodeConn* pFlow, const std::string& strType);
  void SetFlowLineStyle(vtr::CNodeConn* pFlow, int nStyle);
  void AlignHorizontally();
  void AlignVertically();
  void DeleteTask(vtr::CNodeGraph* pTask);
  void DeleteFlow(vtr::CNodeConn* pFlow);
  void DeleteLabel(vtr::CNodeLabel* pLabel);
  void OnEditClear();
  void OnObjectProperties();

  // Undo, redo and the clipboard.
  void OnEditUndo() { StepUndo(false); }
  void OnEditRedo() { StepUndo(true); }
  // One step back or forward. A step that would give the procedure a name another of its
  // project has is not taken, and says so; one that gives it another name carries the
  // rename everywhere, as the edit it takes back did. Either marks the owner modified.
  void StepUndo(bool bRedo);
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  // False when nothing was placed on the clipboard (a start task is never copied).
  bool CopyTaskToClipboard(vtr::CNodeGraph* pTask);
  bool CopyFlowToClipboard(vtr::CNodeConn* pFlow);

  // The first selected object of its list, or null.
  vtr::CNodeGraph* FirstSelectedTask() const;
  vtr::CNodeConn* FirstSelectedFlow() const;
  vtr::CNodeLabel* FirstSelectedLabel() const;

  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  // The window's life: made ready once its frame stands; closing. OnDestroy is false
  // when the main frame keeps a stand-alone procedure's window open (its save was
  // cancelled); then nothing has changed.
  void OnInitialUpdate();
  bool OnDestroy();
  // The document changed: repaint.
  void OnUpdate();
  // The procedure shows another name: the window's title and, for a procedure of the
  // project, its tree item show it too.
  void OnNameChanged();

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
  // Every object of the three lists selected.
  void SelectAll();
  // The end of every graph edit: the procedure's owner is marked modified through the
  // main frame (bUpdate also refreshes the other views) and an undo snapshot is taken.
  void SetModifiedAndSnapshot(bool bUpdate);
  // The procedure's owner (the stand-alone procedure, else the open workspace or project)
  // marked modified through the main frame.
  void MarkOwnerModified(bool bUpdate);
  // What the procedure calls, read from its tasks after an edit, an Undo or a Redo; the
  // frame is told when that changed.
  void FollowCalls();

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
  bool m_bBarHiddenForPrint = false;
  vtr::LPoint m_ptRubberStart;
  vtr::LPoint m_ptRubberEnd;
  int m_nPrintZoom = kDefaultPrintZoom;
  vtr::CNodeGraph* m_pMenuTask = nullptr;
  vtr::CNodeConn* m_pMenuFlow = nullptr;
  vtr::CNodeLabel* m_pMenuLabel = nullptr;

  static bool s_bInMouseMove;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  class CClientDC;
  friend class CClientDC;

  // The task moving step: the node moves by d (keeping its grab offset while grabbed),
  // the canvas grows, and every flow attached to it follows its moved end.
  void MoveTaskBy(vtr::CNodeGraph* pTask, vtr::LPoint d, vtr::CDrawSurface* pDC,
                  const std::vector<vtr::CNodeConn*>& arrFlows);
  void GrowCanvas(const vtr::CNodeGraph* pTask);
  std::vector<vtr::CNodeConn*> AttachedFlows(const vtr::CNodeGraph* pTask) const;
  // Every selected task but the reference moves onto the reference's row (or, bVertical,
  // its column), each move a step of its own.
  void AlignSelectedTasks(vtr::CNodeGraph* pRef, bool bVertical, vtr::CDrawSurface* pDC);
  // The object leaves its list and the record at its index (when there is one) leaves the
  // procedure; both are deleted, and that is a step.
  template <class Object, class Record>
  void DeleteWithRecord(vtr::CDrawList<Object>& list, Object* pObj, VTRArray<Record*>& arrRecords);
  // The point (logical) lies left of the client area's right edge and not below its bottom.
  bool InClientArea(vtr::LPoint pt, vtr::CDrawSurface* pDC) const;
  // The first flow whose caption holds the point; grabbed there when asked.
  vtr::CNodeConn* FindFlowCaption(vtr::LPoint pt, vtr::CDrawSurface* pDC, bool bGrab) const;
  // The record of a drawing object: the one at its index.
  VTRTask* TaskRecord(const vtr::CNodeGraph* pTask) const;
  VTRFlow* FlowRecord(const vtr::CNodeConn* pFlow) const;
  // The project that holds the procedure; null for a stand-alone one.
  VTRProject* ProjectRecord() const;
  // The two values of a flow's "Type", 主流 and 辅流 (bAux), as the record keeps them.
  static const std::string& FlowTypeText(bool bAux);
  // The procedure's properties opened from its start task: the caption follows the name.
  void EditStartTaskProperties(vtr::CNodeGraph* pStart);
  // Every pointer to a drawing object and every gesture let go of.
  void ForgetDrawingObjects();
  void ForgetObject(const vtr::CDrawObj* pObj);
  QAction* AddContextItem(QMenu* pMenu, int nID, const char* pszCaption, bool bEnabled = true);
  void CutTask(vtr::CNodeGraph* pTask);
  void PasteTask(const std::string& strPayload);
  void PasteFlow(const std::string& strPayload);
  void SetConnectCursor(bool bConnect);

  bool m_bCapture = false;  // a press took the pointer for a drag

  void DrawFlows(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void DrawLabels(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void DrawNodes(vtr::CDrawSurface* pDC, const QRect& rcPaint);
  void FollowCanvas();
  // Runs the printing steps of one job onto the printer.
  void PrintJob(QPrinter& printer, CPrintInfo* pInfo);
  // The job's pages, on a painter begun on the printer: the print job's and the preview's.
  void PrintPages(QPainter& painter, QPrinter& printer, CPrintInfo* pInfo);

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
