// The graph view's pointer and keyboard editing: selecting, dragging tasks, flow handles,
// flow captions and labels, the connection line from a task's connect zone, double
// clicks, the hover text in the status bar and the arrow-key moves of the selection.
//
// Every gesture changes the drawing objects and asks for a repaint; previews (the
// connection line, the flows of a dragged task) are state that the paint draws.
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "editor/common/main_frame_link.h"
#include "editor/document/vantrel_doc.h"
#include "editor/graph/client_dc.h"
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "platform/ui_text.h"
#include "resources/bitmap_resources.h"

using vtr::CDrawSurface;
using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::CNodeLabel;
using vtr::LPoint;
using vtr::LRect;

namespace {

constexpr int kConnectCursorId = 141;
constexpr int kConnectCursorHotX = 3;
constexpr int kConnectCursorHotY = 3;

// Strictly inside the lower-right quarter of a node's picture (y up).
bool InConnectZone(const LRect& rc, LPoint pt) {
  const LPoint c = CentreOf(rc);
  return c.x < pt.x && pt.x < rc.right && rc.bottom < pt.y && pt.y < c.y;
}

const QCursor& ConnectCursor() {
  static const QCursor s_cursor = [] {
    vtr::EnsureResources();
    const QPixmap pixmap(QStringLiteral(":/cursors/%1.png").arg(kConnectCursorId));
    return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, kConnectCursorHotX, kConnectCursorHotY);
  }();
  return s_cursor;
}

// The part of a route a handle drag moves: 0 the leg at its begin, 1 at its end, 2 any other.
int DraggedPart(const CNodeConn& conn) {
  const int nPart = conn.GetGrabbedPart();
  return nPart < 0 ? 2 : nPart;
}

int PartOf(const CNodeConn& conn, const LPoint* pPoint) {
  if (pPoint == conn.GetBeginPoint()) return 0;
  if (pPoint == conn.GetLastPoint()) return 1;
  return 2;
}

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
  explicit FlagScope(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~FlagScope() { m_bFlag = false; }
  bool& m_bFlag;
};

}  // namespace

unsigned CVTRViewGraph::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned nFlags = 0;
  if (buttons & Qt::LeftButton) nFlags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) nFlags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) nFlags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) nFlags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) nFlags |= MK_CONTROL;
  return nFlags;
}

bool CVTRViewGraph::IsGestureActive() const {
  return m_bDragTask || m_bDragFlowPoint || m_bDragFlowText || m_bDragLabel || m_bDrawingConnection;
}

void CVTRViewGraph::SetConnectCursor(bool bConnect) {
  // Every mouse move asks; a cursor set again would go to the window system again.
  QWidget* pViewport = viewport();
  const Qt::CursorShape shape = bConnect ? ConnectCursor().shape() : Qt::ArrowCursor;
  if (pViewport->testAttribute(Qt::WA_SetCursor) && pViewport->cursor().shape() == shape) return;
  if (bConnect)
    pViewport->setCursor(ConnectCursor());
  else
    pViewport->setCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------
// Qt's events

void CVTRViewGraph::mousePressEvent(QMouseEvent* pEvent) {
  const unsigned nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton)
    OnLButtonDown(nFlags, pEvent->position().toPoint());
  else if (pEvent->button() == Qt::RightButton)
    OnRButtonDown(nFlags, pEvent->position().toPoint());
  pEvent->accept();
}

void CVTRViewGraph::mouseMoveEvent(QMouseEvent* pEvent) {
  OnMouseMove(MouseFlags(pEvent->buttons(), pEvent->modifiers()), pEvent->position().toPoint());
  pEvent->accept();
}

void CVTRViewGraph::mouseReleaseEvent(QMouseEvent* pEvent) {
  const unsigned nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton)
    OnLButtonUp(nFlags, pEvent->position().toPoint());
  else if (pEvent->button() == Qt::RightButton)
    OnRButtonUp(nFlags, pEvent->position().toPoint());
  pEvent->accept();
}

// The second press of a double click comes as this event alone; the first press and
// release have gone through their own handlers already.
void CVTRViewGraph::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  const unsigned nFlags = MouseFlags(pEvent->buttons(), pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton)
    OnLButtonDblClk(nFlags, pEvent->position().toPoint());
  else if (pEvent->button() == Qt::RightButton)
    OnRButtonDown(nFlags, pEvent->position().toPoint());
  pEvent->accept();
}

void CVTRViewGraph::keyPressEvent(QKeyEvent* pEvent) {
  if (OnKeyDown(pEvent->key())) {
    pEvent->accept();
    return;
  }
  CLogScrollView::keyPressEvent(pEvent);
}

void CVTRViewGraph::focusOutEvent(QFocusEvent* pEvent) {
  CLogScrollView::focusOutEvent(pEvent);
  OnKillFocus(pEvent->reason());
}

// ---------------------------------------------------------------------------------------
// The handlers

void CVTRViewGraph::OnLButtonDown(unsigned nFlags, const QPoint& point) {
  setFocus(Qt::MouseFocusReason);
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);
  const bool bCtrl = (nFlags & MK_CONTROL) != 0;

  if (CNodeGraph* pTask = m_pDoc->GetGraphList()->HitTest(pt, dc.get())) {
    m_pCurTask = pTask;
    if (m_bConnectZone) {
      // A connection line starts, Ctrl or not; it takes no part in the button state.
      SetConnectCursor(true);
      m_bDrawingConnection = true;
      m_pConnectFrom = pTask;
      m_ptRubberStart = CentreOf(pTask->GetRect());
      m_ptRubberEnd = pt;
      viewport()->update();
      return;
    }
    m_bDrawingConnection = false;
    if (bCtrl) {
      pTask->m_bSelected = !pTask->m_bSelected;
    } else {
      DeselectAll();
      pTask->m_bSelected = true;
    }
    // Only this task follows the drag, whatever else is selected.
    m_bCapture = true;
    pTask->Grab(pt);
    m_bDragTask = true;
  } else if (CNodeConn* pCaption = FindFlowCaption(pt, dc.get(), true)) {
    m_pCaptionFlow = pCaption;
    if (bCtrl) {
      pCaption->m_bSelected = true;
    } else if (!pCaption->m_bSelected) {
      DeselectAll();
      pCaption->m_bSelected = true;
    }
    m_bDragFlowText = true;
    m_bCapture = true;
  } else if (CNodeConn* pHandle = m_pDoc->GetConnList()->HitHandle(pt)) {
    m_pCurFlow = pHandle;
    if (bCtrl) {
      pHandle->m_bSelected = !pHandle->m_bSelected;
    } else {
      DeselectAll();
      pHandle->m_bSelected = true;
    }
    m_bDragFlowPoint = true;
    m_bCapture = true;
  } else if (CNodeConn* pLine = m_pDoc->GetConnList()->HitTest(pt)) {
    if (bCtrl) {
      pLine->m_bSelected = !pLine->m_bSelected;
    } else if (!pLine->m_bSelected) {
      DeselectAll();
      pLine->m_bSelected = true;
    }
  } else if (CNodeLabel* pLabel = m_pDoc->GetLabelList()->HitTest(dc.get(), pt)) {
    m_pCurLabel = pLabel;
    if (bCtrl) {
      pLabel->m_bSelected = true;
    } else if (!pLabel->m_bSelected) {
      DeselectAll();
      pLabel->m_bSelected = true;
    }
    m_bDragLabel = true;
    m_bCapture = true;
  } else {
    DeselectAll();
  }
  m_bButtonDown = true;
  viewport()->update();
}

void CVTRViewGraph::OnMouseMove(unsigned nFlags, const QPoint& point) {
  if (s_bInMouseMove) return;
  const FlagScope guard(s_bInMouseMove);
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);

  if (!m_bDragTask && !m_bDragFlowPoint && !m_bDragFlowText && !m_bDragLabel && m_bButtonDown) {
    // The object under the pointer speaks in the status bar; nothing there leaves it.
    const VTRDBase* pRecord = nullptr;
    const char* pszKey = "ApplMsg";
    if (CNodeGraph* pTask = m_pDoc->GetGraphList()->HitTest(pt, dc.get())) {
      pRecord = TaskRecord(pTask);
      pszKey = "Desc";
    } else if (CNodeConn* pFlow = m_pDoc->GetConnList()->HitHandle(pt)) {
      pRecord = FlowRecord(pFlow);
    } else if (CNodeConn* pLine = m_pDoc->GetConnList()->HitTest(pt)) {
      pRecord = FlowRecord(pLine);
    } else if (CNodeConn* pCaption = FindFlowCaption(pt, dc.get(), false)) {
      pRecord = FlowRecord(pCaption);
    }
    if (pRecord && m_pMainFrame) m_pMainFrame->SetStatusText(vtr::toUi(pRecord->GetString(pszKey)), 0);
  }

  if (m_bCapture) {
    if (m_bDragFlowPoint && m_pCurFlow) {
      if (InDrawing(pt)) {
        m_pCurFlow->m_bPreview = true;
        m_pCurFlow->MoveSegment(pt, DraggedPart(*m_pCurFlow), dc.get());
      }
      viewport()->update();
    } else if (m_bDragFlowText && m_pCaptionFlow) {
      if (InDrawing(pt)) {
        m_pCaptionFlow->MoveCaption(pt);
        viewport()->update();
      }
    } else if (m_bDragLabel && m_pCurLabel) {
      // The label's text, not the pointer, must stay in the drawing's quadrant, as for a
      // keyboard move.
      const LPoint ptOldOffset = m_pCurLabel->m_ptTextOffset;
      const LPoint ptOldGrab = m_pCurLabel->m_ptGrabOffset;
      m_pCurLabel->MoveTextTo(pt);
      if (!InDrawing(m_pCurLabel->GetTextAnchor())) {
        m_pCurLabel->m_ptTextOffset = ptOldOffset;
        m_pCurLabel->m_ptGrabOffset = ptOldGrab;
      }
      viewport()->update();
    } else if (m_bDragTask && m_pCurTask) {
      if (InDrawing(pt) && InClientArea(pt, dc.get())) {
        MoveTaskBy(m_pCurTask, pt - m_pCurTask->m_ptPos, dc.get(), AttachedFlows(m_pCurTask));
        viewport()->update();
      }
    }
  }

  if (!m_bDragTask) {
    m_pCurTask = m_pDoc->GetGraphList()->HitTest(pt, nullptr);
    m_bConnectZone = (m_pCurTask && InConnectZone(m_pCurTask->GetRect(), pt)) || m_bDrawingConnection;
    if (m_bDrawingConnection) {
      if (nFlags == MK_LBUTTON) {
        m_ptRubberEnd = pt;
      } else {
        // Another button or a key held: the line is given up.
        m_bDrawingConnection = false;
        m_bConnectZone = false;
      }
      viewport()->update();
    }
  }
  SetConnectCursor(m_bConnectZone);
}

void CVTRViewGraph::OnLButtonUp(unsigned, const QPoint& point) {
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);
  if (m_bCapture) {
    m_bCapture = false;
    if (m_bDragTask) {
      if (m_pCurTask) {
        if (InDrawing(pt) && InClientArea(pt, dc.get()))
          MoveTaskBy(m_pCurTask, pt - m_pCurTask->m_ptPos, dc.get(), AttachedFlows(m_pCurTask));
        m_pCurTask->m_bGrabbed = false;
      }
      m_pCurTask = nullptr;
      m_bDragTask = false;
      SetModifiedAndSnapshot(false);
    } else if (m_bDragFlowPoint) {
      if (m_pCurFlow) {
        // A click without a move still goes through one step, as a move there would.
        if (!m_pCurFlow->m_bPreview && InDrawing(pt))
          m_pCurFlow->MoveSegment(pt, DraggedPart(*m_pCurFlow), dc.get());
        if (InDrawing(pt)) m_pCurFlow->MoveSegment(pt, DraggedPart(*m_pCurFlow), dc.get());
        m_pCurFlow->m_bPreview = false;
      }
      m_bDragFlowPoint = false;
      SetModifiedAndSnapshot(false);
    } else if (m_bDragFlowText) {
      if (m_pCaptionFlow) m_pCaptionFlow->m_bGrabbed = false;
      m_bDragFlowText = false;
      SetModifiedAndSnapshot(false);
    } else if (m_bDragLabel) {
      if (m_pCurLabel) m_pCurLabel->m_bGrabbed = false;
      m_bDragLabel = false;
      SetModifiedAndSnapshot(false);
    }
    viewport()->update();
  }
  if (m_bDrawingConnection && m_bConnectZone) {
    m_bDrawingConnection = false;
    m_bConnectZone = false;
    viewport()->update();
    // The new flow is the one snapshot of the line; a line that makes none takes none.
    if (CNodeGraph* pTarget = m_pDoc->GetGraphList()->HitTest(pt, nullptr)) CreateFlow(pTarget);
    m_pConnectFrom = nullptr;
  }
  SetConnectCursor(false);
  m_bButtonDown = false;
}

void CVTRViewGraph::OnLButtonDblClk(unsigned, const QPoint& point) {
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);
  if (CNodeGraph* pTask = m_pDoc->GetGraphList()->HitTest(pt, dc.get())) {
    if (pTask->m_nKind == vtr::NodeStart) {
      EditStartTaskProperties(pTask);
    } else if (pTask->m_nKind != vtr::NodeEnd) {
      EditTaskProperties(pTask);
      pTask->m_bSelected = true;
      viewport()->update();
    }
  } else if (CNodeConn* pLine = m_pDoc->GetConnList()->HitTest(pt)) {
    EditFlowProperties(pLine);
    pLine->m_bSelected = true;
    viewport()->update();
  } else if (CNodeConn* pCaption = FindFlowCaption(pt, dc.get(), false)) {
    EditFlowProperties(pCaption);
    pCaption->m_bSelected = true;
    viewport()->update();
  } else if (CNodeLabel* pLabel = m_pDoc->GetLabelList()->HitTest(dc.get(), pt)) {
    EditLabelText(pLabel);
  } else {
    EditProcedureProperties(m_pDoc->GetModelProcedure());
  }
}

void CVTRViewGraph::OnRButtonDown(unsigned nFlags, const QPoint& point) {
  setFocus(Qt::MouseFocusReason);
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);
  vtr::CDrawObj* pHit = m_pDoc->GetGraphList()->HitTest(pt, nullptr);
  if (!pHit) pHit = m_pDoc->GetConnList()->HitTest(pt);
  if (!pHit) {
    if (CNodeConn* pCaption = FindFlowCaption(pt, dc.get(), false)) {
      m_pCaptionFlow = pCaption;
      pHit = pCaption;
    }
  }
  if (!pHit) pHit = m_pDoc->GetLabelList()->HitTest(dc.get(), pt);
  // An object already selected keeps the selection, so that a menu acts on all of it.
  if (pHit && !pHit->m_bSelected) {
    if (!(nFlags & MK_CONTROL)) DeselectAll();
    pHit->m_bSelected = true;
    viewport()->update();
  }
}

void CVTRViewGraph::OnKillFocus(Qt::FocusReason reason) {
  // A popup menu borrows the focus for its choice; the selection is what it acts on.
  if (reason == Qt::PopupFocusReason) return;
  DeselectAll();
}

bool CVTRViewGraph::OnKeyDown(int nKey) {
  switch (nKey) {
    case Qt::Key_Up: MoveSelection(MoveUp); return true;
    case Qt::Key_Down: MoveSelection(MoveDown); return true;
    case Qt::Key_Left: MoveSelection(MoveLeft); return true;
    case Qt::Key_Right: MoveSelection(MoveRight); return true;
    default: return false;
  }
}

void CVTRViewGraph::OnEditSelectAll() {
  setFocus(Qt::OtherFocusReason);
  SelectAll();
}

// ---------------------------------------------------------------------------------------
// Moving

bool CVTRViewGraph::InClientArea(LPoint pt, CDrawSurface* pDC) const {
  const QRect rc = viewport()->rect();
  const LPoint ptFar = pDC->DPtoLP(LPoint{rc.right() + 1, rc.bottom() + 1});
  return pt.x < ptFar.x && pt.y >= ptFar.y;
}

std::vector<CNodeConn*> CVTRViewGraph::AttachedFlows(const CNodeGraph* pTask) const {
  std::vector<CNodeConn*> arrFlows;
  for (CNodeConn* pConn : *m_pDoc->GetConnList())
    if (pConn->m_pFrom == pTask || pConn->m_pTo == pTask) arrFlows.push_back(pConn);
  return arrFlows;
}

void CVTRViewGraph::GrowCanvas(const CNodeGraph* pTask) {
  const LRect rc = pTask->GetRect();
  const auto Fit = [](std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
  };
  bool bChanged = false;
  if (m_pDoc->m_nCanvasWidth < rc.right) {
    m_pDoc->m_nCanvasWidth = Fit(std::int64_t{rc.right} + kCanvasGrowth);
    bChanged = true;
  }
  const std::int64_t nDepth = vtr::Abs64(rc.bottom);
  if (m_pDoc->m_nCanvasHeight < nDepth) {
    m_pDoc->m_nCanvasHeight = Fit(nDepth + kCanvasGrowth);
    bChanged = true;
  }
  if (bChanged) SetLogScrollSizes(m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight);
}

void CVTRViewGraph::MoveTaskBy(CNodeGraph* pTask, LPoint d, CDrawSurface* pDC,
                               const std::vector<CNodeConn*>& arrFlows) {
  // As a node update by a displacement: a grabbed node keeps its offset to the pointer.
  pTask->m_ptPos += d;
  pTask->MoveTo(pTask->m_ptPos);
  GrowCanvas(pTask);
  // A route follows where its end lay before the step, and may be left off the task by a
  // long step; a second, still step settles it against where the task is now.
  const bool bSettle = d.x != 0 || d.y != 0;
  for (CNodeConn* pConn : arrFlows) {
    const int nEnd = pConn->m_pFrom == pTask ? 0 : 1;
    pConn->FollowNodeMove(nEnd, pDC);
    if (bSettle) pConn->FollowNodeMove(nEnd, pDC);
  }
}

void CVTRViewGraph::MoveSelection(int nDirection) {
  // A gesture owns the objects it moves until it ends.
  if (!m_pDoc || !m_pDoc->GetGraphList() || IsGestureActive()) return;
  LPoint step;
  switch (nDirection) {
    case MoveUp: step = {0, kKeyboardStep}; break;
    case MoveDown: step = {0, -kKeyboardStep}; break;
    case MoveLeft: step = {-kKeyboardStep, 0}; break;
    case MoveRight: step = {kKeyboardStep, 0}; break;
    default: return;
  }
  CClientDC dc(this);

  for (CNodeConn* pConn : *m_pDoc->GetConnList()) {
    if (!pConn->m_bSelected || !pConn->HasRoute()) continue;
    m_pCurFlow = pConn;
    LPoint* pPoint = nullptr;
    const int nType = pConn->m_nRouteType;
    if (nType == vtr::RouteHorizontal || nType == vtr::RouteVertical) {
      pPoint = pConn->m_pBend1;
    } else if (nType >= vtr::RouteVertThenHorz && nType <= vtr::RouteHorzBracket) {
      // A bend on the begin point follows its task when that task moves too.
      if (pConn->m_pFrom->m_bSelected && *pConn->GetBeginPoint() == *pConn->m_pBend1) continue;
      pPoint = pConn->m_pBend1;
    } else if (nType == vtr::RouteCentreBend) {
      pPoint = pConn->GetPoint(pConn->GetPointCount() > 1 ? 1 : 0);
    } else {
      pPoint = pConn->m_pGrabbed;
    }
    if (!pPoint) continue;
    const int nPart = PartOf(*pConn, pPoint);
    const LPoint ptFrom = *pPoint;
    if (InDrawing(ptFrom)) {
      pConn->m_bPreview = true;
      pConn->MoveSegment(ptFrom, nPart, dc.get());
    }
    const LPoint ptTo = ptFrom + step;
    if (InDrawing(ptTo)) pConn->MoveSegment(ptTo, nPart, dc.get());
    pConn->m_bPreview = false;
  }

  // Each task's flows, found once for the whole selection.
  std::unordered_map<const CNodeGraph*, std::vector<CNodeConn*>> flowsOf;
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) {
    if (pConn->m_pFrom && pConn->m_pFrom->m_bSelected) flowsOf[pConn->m_pFrom].push_back(pConn);
    if (pConn->m_pTo && pConn->m_pTo->m_bSelected && pConn->m_pTo != pConn->m_pFrom)
      flowsOf[pConn->m_pTo].push_back(pConn);
  }
  static const std::vector<CNodeConn*> s_none;
  for (CNodeGraph* pTask : *m_pDoc->GetGraphList()) {
    if (!pTask->m_bSelected) continue;
    m_pCurTask = pTask;
    const LPoint ptTo = pTask->m_ptPos + step;
    if (!InDrawing(ptTo) || !InClientArea(ptTo, dc.get())) continue;
    auto it = flowsOf.find(pTask);
    MoveTaskBy(pTask, step, dc.get(), it == flowsOf.end() ? s_none : it->second);
  }

  for (CNodeLabel* pLabel : *m_pDoc->GetLabelList()) {
    if (!pLabel->m_bSelected) continue;
    const LPoint ptOffset = pLabel->m_ptTextOffset + step;
    if (InDrawing(pLabel->m_ptPos + ptOffset)) pLabel->m_ptTextOffset = ptOffset;
  }

  viewport()->update();
  SetModifiedAndSnapshot(false);
}
