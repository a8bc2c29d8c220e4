/*
 * Shows a procedure's drawing, carries out commands on it and prints it. Screen and printer share
 * OnDraw, which paints flows, labels and nodes in that order and leaves out what misses the clip
 * box. OnPrint sets m_pPrintDC and m_pPrintInfo around that call, and this is how OnDraw tells a
 * page from a repaint. The view's pointers to drawing objects are borrowed from the document's
 * lists, so they have to be dropped when those objects go.
 */
#include "editor/graph/view_graph.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>

#include "editor/common/main_frame_link.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/print_support.h"
#include "editor/graph/client_dc.h"
#include "model/draw/dib.h"
#include "model/draw/painter_surface.h"
#include "platform/prompts.h"
#include "resources/bitmap_resources.h"
#include "resources/command_ids.h"

using vtr::CDrawSurface;
using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::CNodeLabel;
using vtr::LPoint;
using vtr::LRect;

bool CVTRViewGraph::s_bInMouseMove = false;

namespace {

// The canvas follows the tasks with this margin once it has left the default.
constexpr int kCanvasMargin = 1500;

// A device rectangle of the surface as Qt's, whatever the order of its corners.
QRect DeviceRect(const LRect& rc) {
  // In logical units top lies above bottom with the larger y, so the order of corners depends on
  // the mapping. QRect includes both corner points: corners (10, 40) and (30, 20) cover x 10 to 30
  // and y 20 to 40.
  const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  return QRect(QPoint(l, t), QPoint(r, b));
}

// What lies outside the area being painted is not drawn: drawing it would change no
// pixel, and a large procedure has thousands of objects off the screen. The reaches below
// are cheap bounds of everything an object can paint, found without measuring text.
constexpr int kSlackPixels = 4;
// Beyond a flow's route points and its nodes: arrow heads, handles and the pen.
constexpr int kFlowSlack = 300;

// The bounds are computed in long long and clipped only here, so far-off coordinates end at the
// int limits instead of wrapping round.
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A caption hangs centred from its anchor, at most two font heights tall and two heights
// (or four character widths) wide per byte of text.
QRect CaptionReach(const vtr::CDrawObj& obj, CDrawSurface* pDC) {
  // An empty rectangle intersects nothing, so an object without text is never kept for its
  // caption.
  if (obj.m_strText.empty()) return QRect();
  const vtr::LogFontFields& lf = obj.m_lf;
  // A font height of 0 stands for a default, taken as a sixth of an inch: 16 pixels at 96 dots per
  // inch. Heights may be negative, hence the absolute value.
  const long long nEm = lf.lfHeight == 0 ? std::max(1, pDC->LogPixelsY() / 6)
                                         : std::llabs(pDC->LPtoDP(vtr::LSize{0, lf.lfHeight}).cy);
  const long long nCell = std::max(nEm, 2 * std::llabs(pDC->LPtoDP(vtr::LSize{lf.lfWidth, 0}).cx));
  // For ten bytes of text, a font 16 pixels high and no width given, this is 10 * 16 + 4 = 164
  // pixels to each side, and the height below is 2 * 16 + 4 = 36. Counting bytes can only make the
  // bound too wide, never too narrow.
  const long long nHalfWidth = static_cast<long long>(obj.m_strText.size()) * nCell + kSlackPixels;
  const long long nHeight = 2 * nEm + kSlackPixels;
  const LPoint a = pDC->LPtoDP(obj.GetTextAnchor());
  return QRect(QPoint(Saturate(a.x - nHalfWidth), Saturate(a.y - nHeight)),
               QPoint(Saturate(a.x + nHalfWidth), Saturate(a.y + nHeight)));
}

// Both end nodes must be set, since they are dereferenced here; DrawFlows skips flows that lack
// one.
QRect FlowReach(const CNodeConn& conn, CDrawSurface* pDC) {
  // The bounds start inside out so that the first point added sets all four. The y axis grows
  // upward, so t collects the largest y and b the smallest.
  long long l = LLONG_MAX, b = LLONG_MAX, r = LLONG_MIN, t = LLONG_MIN;
  auto Add = [&](long long x, long long y) {
    l = std::min(l, x), r = std::max(r, x), b = std::min(b, y), t = std::max(t, y);
  };
  for (int i = 0; i < conn.GetPointCount(); ++i) Add(conn.GetPoint(i)->x, conn.GetPoint(i)->y);
  for (const CNodeGraph* pNode : {conn.m_pFrom, conn.m_pTo}) {
    const LRect rc = pNode->GetFullRect();
    Add(rc.left, rc.top);
    Add(rc.right, rc.bottom);
  }
  // The slack is in twips: 300 of them are 20 pixels at 96 dots per inch and full scale. It is
  // added outward on each side, which means up for the top and down for the bottom.
  const LRect rcLog{Saturate(l - kFlowSlack), Saturate(t + kFlowSlack), Saturate(r + kFlowSlack),
                    Saturate(b - kFlowSlack)};
  return DeviceRect(pDC->LPtoDP(rcLog)).adjusted(-kSlackPixels, -kSlackPixels, kSlackPixels, kSlackPixels);
}

// A pixel to draw nowhere on, at the view's resolution, so that text is measured as the
// view's paint measures it.
QImage ScratchImage(int nDpi) {
  QImage image(1, 1, QImage::Format_RGB32);
  // An image stores its resolution in dots per metre: 96 per inch becomes 96 / 0.0254, rounded to
  // 3780.
  const int nDpm = static_cast<int>(nDpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(nDpm);
  image.setDotsPerMeterY(nDpm);
  return image;
}

}  // namespace

// The members depend on each other in this order: the painter draws on the image and the surface
// on the painter. Their declaration order in the class must stay the same, and it also makes the
// painter end before its image goes.
CVTRViewGraph::CClientDC::CClientDC(CVTRViewGraph* pView)
    : m_image(ScratchImage(pView->LogPixelsX())),
      m_painter(&m_image),
      m_dc(m_painter, pView->LogPixelsX(), pView->LogPixelsX(), [pView](const LRect& rc, bool) {
        pView->viewport()->update(DeviceRect(rc).adjusted(0, 0, 1, 1));
      }) {
  // Gives the surface the mapping and scroll origin of a normal paint, so that ToLogical agrees
  // with what is on screen.
  pView->OnPrepareDC(&m_dc, nullptr);
}

CVTRViewGraph::CVTRViewGraph(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent)
    : CLogScrollView(pParent), m_pDoc(pDoc), m_pMainFrame(pFrame) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  // The hover text and the connect zone follow the pointer without a button.
  viewport()->setMouseTracking(true);
  SetLogScrollSizes(CVantrelDoc::kDefaultCanvasWidth, CVantrelDoc::kDefaultCanvasHeight);
  if (m_pDoc) {
    // The document's pointer back to this view is set here, and its signals are connected so that
    // old object pointers are dropped before the repaint is asked for.
    m_pDoc->m_pGraphView = this;
    connect(m_pDoc, &CVantrelDoc::DrawingRebuilt, this, &CVTRViewGraph::ForgetDrawingObjects);
    connect(m_pDoc, &CVantrelDoc::ViewsUpdated, this, &CVTRViewGraph::OnUpdate);
    connect(m_pDoc, &CVantrelDoc::NameChanged, this, &CVTRViewGraph::OnNameChanged);
  }
  m_menuPopup = new QMenu(this);
  m_menuSub = new QMenu(this);
}

CVTRViewGraph::~CVTRViewGraph() = default;

void CVTRViewGraph::OnInitialUpdate() {
  viewport()->update();
  SetLogScrollSizes(CVantrelDoc::kDefaultCanvasWidth, CVantrelDoc::kDefaultCanvasHeight);
  for (std::size_t i = 0; i < kLineStyleBitmaps.size(); ++i) {
    // Bitmaps already loaded are kept when this runs again. One that is not found or does not
    // decode stays null, and the loop goes on.
    if (!m_arrLineStyleBitmaps[i].isNull()) continue;
    const auto bytes = vtr::FindBitmapResource(kLineStyleBitmaps[i]);
    vtr::CDib dib;
    if (!bytes.empty() && dib.AttachMemory(bytes.data(), bytes.size(), false))
      m_arrLineStyleBitmaps[i] = QPixmap::fromImage(dib.GetImage());
  }
}

// False means that the main frame refused to let a stand-alone procedure go, and the window must
// stay open. Other procedures are not handed over. After a handover GetProcedure() is null, so a
// second call does not repeat it and OnDraw paints nothing.
bool CVTRViewGraph::OnDestroy() {
  if (m_pDoc && m_pDoc->m_bStandAlone && m_pDoc->GetProcedure() && m_pMainFrame) {
    if (!m_pMainFrame->OnProcedureViewClosed(m_pDoc)) return false;
    // The main frame has deleted the procedure: nothing may reach it any more.
    m_pDoc->m_pProcedure = nullptr;
    m_pDoc->m_pProcClosed = nullptr;
  }
  return true;
}

void CVTRViewGraph::OnUpdate() { viewport()->update(); }

// The old objects are already gone when this runs, so the pointers are cleared without being
// followed. Any drag or half-drawn connection ends too, as it would go on with those pointers.
void CVTRViewGraph::ForgetDrawingObjects() {
  m_pConnectFrom = nullptr;
  m_pCurFlow = nullptr;
  m_pCaptionFlow = nullptr;
  m_pCurLabel = nullptr;
  m_pCurTask = nullptr;
  m_pMenuTask = nullptr;
  m_pMenuFlow = nullptr;
  m_pMenuLabel = nullptr;
  m_bDragTask = m_bDragFlowPoint = m_bDragFlowText = m_bDragLabel = false;
  m_bDrawingConnection = m_bConnectZone = false;
  m_bCapture = false;
}

// For one object that is going away: its address is only compared. A drag and the mouse capture
// are given up only if this object was the one being dragged.
void CVTRViewGraph::ForgetObject(const vtr::CDrawObj* pObj) {
  if (!pObj) return;
  if (m_pConnectFrom == pObj) {
    m_pConnectFrom = nullptr;
    m_bDrawingConnection = m_bConnectZone = false;
  }
  if (m_pCurTask == pObj) {
    m_pCurTask = nullptr;
    // If the connection started at this object, the block above has ended it and the zone goes
    // off. If it started at another task it is still being drawn, and the zone stays on.
    m_bConnectZone = m_bDrawingConnection;
    if (m_bDragTask) m_bDragTask = m_bCapture = false;
  }
  if (m_pCurFlow == pObj) {
    m_pCurFlow = nullptr;
    if (m_bDragFlowPoint) m_bDragFlowPoint = m_bCapture = false;
  }
  if (m_pCaptionFlow == pObj) {
    m_pCaptionFlow = nullptr;
    if (m_bDragFlowText) m_bDragFlowText = m_bCapture = false;
  }
  if (m_pCurLabel == pObj) {
    m_pCurLabel = nullptr;
    if (m_bDragLabel) m_bDragLabel = m_bCapture = false;
  }
  if (m_pMenuTask == pObj) m_pMenuTask = nullptr;
  if (m_pMenuFlow == pObj) m_pMenuFlow = nullptr;
  if (m_pMenuLabel == pObj) m_pMenuLabel = nullptr;
}

CNodeGraph* CVTRViewGraph::FirstSelectedTask() const {
  return m_pDoc && m_pDoc->GetGraphList() ? m_pDoc->GetGraphList()->GetSelected() : nullptr;
}

CNodeConn* CVTRViewGraph::FirstSelectedFlow() const {
  if (!m_pDoc || !m_pDoc->GetConnList()) return nullptr;
  for (CNodeConn* pConn : *m_pDoc->GetConnList())
    if (pConn->m_bSelected) return pConn;
  return nullptr;
}

CNodeLabel* CVTRViewGraph::FirstSelectedLabel() const {
  if (!m_pDoc || !m_pDoc->GetLabelList()) return nullptr;
  for (CNodeLabel* pLabel : *m_pDoc->GetLabelList())
    if (pLabel->m_bSelected) return pLabel;
  return nullptr;
}

// Needs a document with a procedure, as the list is not checked. Where captions overlap, the first
// flow in the list wins; bGrab also passes the point to that flow.
CNodeConn* CVTRViewGraph::FindFlowCaption(LPoint pt, CDrawSurface* pDC, bool bGrab) const {
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) {
    if (pConn->m_strText.empty() || !pConn->GetTextRect(pDC).ContainsUp(pt)) continue;
    if (bGrab) pConn->Grab(pt);
    return pConn;
  }
  return nullptr;
}

namespace {

// These ids are answered before the menu bar's commands: OnCmdMsg reports them as enabled whatever
// is selected and passes them to OnCommand. An id left out here falls through to the tests that
// follow.
bool IsContextMenuId(int nID) {
  using namespace vtr::cmd;
  switch (nID) {
    case kCtxToStraight: case kCtxToFork: case kCtxToSubFlow: case kCtxToAuxFlow: case kCtxToBranch:
    case kCtxToJoin: case kCtxTaskProperties: case kCtxTaskDelete: case kCtxTaskCopy: case kCtxTaskCut:
    case kCtxTaskPaste: case kCtxFlowProperties: case kCtxFlowDelete: case kCtxLeftCorner:
    case kCtxRightCorner: case kCtxHorizontalFold: case kCtxVerticalFold: case kCtxFlowCopy:
    case kCtxFlowCut: case kCtxFlowPaste: case kCtxAlignHorizontally: case kCtxAlignVertically:
    case kCtxSingleFold: case kCtxLabelEdit: case kCtxLabelFont: case kCtxLabelDelete:
    case kCtxExportProcedure: case kCtxProcedureProperties: case kCtxMainFlow: case kCtxAuxFlow:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CVTRViewGraph::OnCmdMsg(int nID, CCmdUI* pUI) {
  using namespace vtr::cmd;
  // With the workspace tree focused, the clipboard commands are the tree's.
  if ((nID == kEditCopy || nID == kEditCut || nID == kEditPaste) && m_pMainFrame && m_pMainFrame->IsTreeFocused())
    return m_pMainFrame->TreeCmdMsg(nID, pUI);
  if (IsContextMenuId(nID)) {
    if (pUI)
      pUI->Enable(true);
    else
      OnCommand(nID);
    return true;
  }
  if (nID >= kPrintZoom100 && nID <= kPrintZoom10) {
    // Relies on the zoom ids being consecutive and falling by ten percent: the id three after
    // kPrintZoom100 gives 100 - 3 * 10 = 70.
    const int nZoom = 100 - (nID - kPrintZoom100) * 10;
    if (pUI) {
      pUI->Enable(true);
      pUI->SetCheck(m_nPrintZoom == nZoom ? 1 : 0);
    } else {
      OnPrintZoom(nZoom);
    }
    return true;
  }
  switch (nID) {
    case kFilePrint:
    case kFilePrintDirect:
      if (pUI)
        pUI->Enable(true);
      else
        OnFilePrint(nID == kFilePrintDirect);
      return true;
    case kFilePrintPreview:
      if (pUI)
        pUI->Enable(true);
      else
        OnFilePrintPreview();
      return true;
    case kEditUndo:
      if (pUI)
        pUI->Enable(m_pDoc && m_pDoc->m_nUndoCount > 0 && !IsGestureActive());
      else
        OnEditUndo();
      return true;
    case kEditRedo:
      if (pUI)
        pUI->Enable(m_pDoc && m_pDoc->m_nRedoCount > 0 && !IsGestureActive());
      else
        OnEditRedo();
      return true;
    default:
      break;
  }
  // The commands left that share the same enabled state only choose a method here; the end of the
  // function enables or runs it.
  void (CVTRViewGraph::*pfnRun)() = nullptr;
  switch (nID) {
    // Copy, cut and paste are never greyed: what they act on is looked for when they run.
    case kEditCopy: pfnRun = &CVTRViewGraph::OnEditCopy; break;
    case kEditCut: pfnRun = &CVTRViewGraph::OnEditCut; break;
    case kEditPaste: pfnRun = &CVTRViewGraph::OnEditPaste; break;
    case kEditClear: pfnRun = &CVTRViewGraph::OnEditClear; break;
    case kEditSelectAll: pfnRun = &CVTRViewGraph::OnEditSelectAll; break;
    case kObjectProperties: pfnRun = &CVTRViewGraph::OnObjectProperties; break;
    case kMoveUp:
    case kMoveDown:
    case kMoveLeft:
    case kMoveRight:
      // The four move ids must be consecutive and in the same order as the MoveUp values. The
      // state query is answered as handled without setting anything.
      if (!pUI) MoveSelection(MoveUp + (nID - kMoveUp));
      return true;
    default:
      return false;
  }
  if (pUI)
    pUI->Enable(true);
  else
    (this->*pfnRun)();
  return true;
}

void CVTRViewGraph::DeselectAll() {
  // The three lists belong to the same procedure, so testing one of them is enough for all.
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) pConn->m_bSelected = false;
  for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) pNode->m_bSelected = false;
  for (CNodeLabel* pLabel : *m_pDoc->GetLabelList()) pLabel->m_bSelected = false;
  viewport()->update();
}

void CVTRViewGraph::SelectAll() {
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) pConn->m_bSelected = true;
  for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) pNode->m_bSelected = true;
  for (CNodeLabel* pLabel : *m_pDoc->GetLabelList()) pLabel->m_bSelected = true;
  viewport()->update();
}

// Call this after the change has been made: the snapshot stores the state as it is now, as the
// step that redo can come back to.
void CVTRViewGraph::SetModifiedAndSnapshot(bool bUpdate) {
  if (!m_pDoc) return;
  MarkOwnerModified(bUpdate);
  m_pDoc->SaveUndoSnapshot();
  FollowCalls();
}

void CVTRViewGraph::FollowCalls() {
  // After the snapshot, which gives the records the nodes' kinds.
  VTRProject* pProject = ProjectRecord();
  VTRProcedure* pRecord = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  // The marks are refreshed only when the collection returns true, which spares the main frame the
  // work after other edits.
  if (pProject && pRecord && m_pMainFrame && pRecord->CollectSubProcedureNames())
    m_pMainFrame->UpdateSubProcedureMarks(pProject);
}

// A stand-alone procedure carries its own modified state in the main frame; for one inside a
// project the main frame's own state is set.
void CVTRViewGraph::MarkOwnerModified(bool bUpdate) {
  if (!m_pDoc || !m_pMainFrame) return;
  if (m_pDoc->m_bStandAlone)
    m_pMainFrame->MarkProcedureModified(m_pDoc, bUpdate);
  else
    m_pMainFrame->SetModified(bUpdate);
}

// ---------------------------------------------------------------------------------------
// Painting

void CVTRViewGraph::OnPrepareDC(CDrawSurface* pDC, CPrintInfo* pInfo) {
  if (!pDC) return;
  // A printing pass sets no mapping here, because OnPrint has its own. The selection is cleared so
  // that it does not show on paper, and it stays cleared after the job.
  if (pInfo) {
    DeselectAll();
    m_bPrinting = true;
    return;
  }
  CLogScrollView::OnPrepareDC(pDC, nullptr);
  // A repaint behind the preview dialog is no end of the job. The bar is given back by
  // OnEndPrinting, which every job runs.
  if (!m_bInPrintJob) m_bPrinting = false;
}

void CVTRViewGraph::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(viewport());
  // Drawing may resize the canvas through FollowCanvas; while this is set, the scroll bars put off
  // their changes until the paint has ended.
  m_bInPaint = true;
  PaintInto(painter, pEvent->region());
  m_bInPaint = false;
}

void CVTRViewGraph::PaintInto(QPainter& painter, const QRegion& rgn) {
  painter.setClipRegion(rgn);
  painter.fillRect(rgn.boundingRect(), Qt::white);
  QWidget* pViewport = viewport();
  vtr::CPainterSurface dc(painter, 0, 0, [pViewport](const LRect& rc, bool) {
    pViewport->update(DeviceRect(rc).adjusted(0, 0, 1, 1));
  });
  OnDraw(&dc);
}

void CVTRViewGraph::OnDraw(CDrawSurface* pDC) {
  if (!m_pDoc || !m_pDoc->GetProcedure() || !m_pDoc->GetGraphList()) return;
  // Comparing surfaces tells a page from a screen repaint that comes while a print job or preview
  // is open; the repaint gets no print info and keeps the screen mapping.
  OnPrepareDC(pDC, pDC == m_pPrintDC ? m_pPrintInfo : nullptr);
  // A pixel either way for the rounding of the clip box through logical units.
  const QRect rcPaint = DeviceRect(pDC->LPtoDP(pDC->GetClipBox())).adjusted(-2, -2, 2, 2);
  // Later objects cover earlier ones, so flows go first and nodes hide the line ends beneath them.
  DrawFlows(pDC, rcPaint);
  DrawLabels(pDC, rcPaint);
  DrawNodes(pDC, rcPaint);
  if (m_bDrawingConnection && !m_bPrinting) {
    // The connection line, inverted over whatever it crosses.
    const vtr::PenSpec oldPen = pDC->SelectPen(vtr::PenSpec{});
    const vtr::RasterMode oldRop = pDC->SetRop2(vtr::RasterMode::NotXorPen);
    pDC->MoveTo(m_ptRubberStart);
    pDC->LineTo(m_ptRubberEnd);
    pDC->SetRop2(oldRop);
    pDC->SelectPen(oldPen);
  }
  FollowCanvas();
}

void CVTRViewGraph::DrawFlows(CDrawSurface* pDC, const QRect& rcPaint) {
  const bool bDragging = m_bDragTask || m_bDragFlowPoint;
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) {
    if (!pConn->m_pFrom || !pConn->m_pTo) continue;
    // While a task is dragged, the flows at either end of it are drawn as previews, since their
    // routes change with it. Previews skip the area test below.
    const bool bPreview = bDragging && (pConn == m_pCurFlow ||
                                        (m_pCurTask && (pConn->m_pFrom == m_pCurTask || pConn->m_pTo == m_pCurTask)));
    // Line and caption are tested separately, as a caption can hang well away from its line.
    if (!bPreview && !FlowReach(*pConn, pDC).intersects(rcPaint) && !CaptionReach(*pConn, pDC).intersects(rcPaint))
      continue;
    pConn->Draw(pDC, bPreview ? vtr::ConnDrawPreview : vtr::ConnDrawNormal, false, false);
  }
}

void CVTRViewGraph::DrawLabels(CDrawSurface* pDC, const QRect& rcPaint) {
  for (CNodeLabel* pLabel : *m_pDoc->GetLabelList())
    if (CaptionReach(*pLabel, pDC).intersects(rcPaint)) pLabel->Draw(pDC);
}

void CVTRViewGraph::DrawNodes(CDrawSurface* pDC, const QRect& rcPaint) {
  // A node is drawn whole, picture and caption, when either meets the area; otherwise
  // even its caption lies outside it.
  for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) {
    // The cheap caption bound comes first; the text is measured only for nodes that pass it, which
    // keeps painting quick in large procedures.
    const bool bMeets = DeviceRect(pDC->LPtoDP(pNode->GetRect())).intersects(rcPaint) ||
                        (CaptionReach(*pNode, pDC).intersects(rcPaint) &&
                         DeviceRect(pDC->LPtoDP(pNode->GetTextRect(pDC))).intersects(rcPaint));
    if (bMeets) pNode->Draw(pDC);
  }
}

// The default canvas stays while the tasks and their margin fit in it: a task at x = 28500 needs
// exactly 30000, one at 28501 leaves the default. From then on the size follows the tasks both
// ways, so moving them back makes it smaller again.
void CVTRViewGraph::FollowCanvas() {
  long long nMaxX = 0, nMaxY = 0;
  for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) {
    nMaxX = std::max<long long>(nMaxX, pNode->m_ptPos.x);
    // Tasks lie below the origin at negative y, so the height is taken from the absolute value.
    nMaxY = std::max<long long>(nMaxY, std::llabs(pNode->m_ptPos.y));
  }
  const int nWidth = static_cast<int>(std::min<long long>(nMaxX + kCanvasMargin, INT_MAX));
  const int nHeight = static_cast<int>(std::min<long long>(nMaxY + kCanvasMargin, INT_MAX));
  const bool bDefault = m_pDoc->m_nCanvasWidth == CVantrelDoc::kDefaultCanvasWidth &&
                        m_pDoc->m_nCanvasHeight == CVantrelDoc::kDefaultCanvasHeight;
  // This runs at the end of every draw and SetLogScrollSizes repaints, so without this return each
  // paint would ask for the next.
  if (nWidth == m_pDoc->m_nCanvasWidth && nHeight == m_pDoc->m_nCanvasHeight) return;
  if (bDefault && nWidth <= CVantrelDoc::kDefaultCanvasWidth && nHeight <= CVantrelDoc::kDefaultCanvasHeight)
    return;
  m_pDoc->m_nCanvasWidth = nWidth;
  m_pDoc->m_nCanvasHeight = nHeight;
  SetLogScrollSizes(nWidth, nHeight);
}

void CVTRViewGraph::contextMenuEvent(QContextMenuEvent* pEvent) {
  // The view's own menus; the main frame's bar menu never opens over it.
  pEvent->accept();
}

// ---------------------------------------------------------------------------------------
// Printing

bool CVTRViewGraph::OnPreparePrinting(CPrintInfo* pInfo) {
  // A node learns its picture's size on its first drawing.
  if (m_pDoc && m_pDoc->GetGraphList()) {
    // DrawNodes skips nodes outside the painted area, so some may never have been drawn. Drawing
    // them all on a scratch surface fills in their sizes before the page is laid out.
    CClientDC dc(this);
    for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) pNode->Draw(dc.get());
  }
  // The drawing prints as a single page. Preview and direct printing go ahead without the dialog.
  pInfo->m_nMaxPage = 1;
  if (pInfo->m_bPreview || pInfo->m_bDirect) return true;
  return vtr::ShowPrintDialog(this, "PrintDialog", pInfo->m_nMinPage, pInfo->m_nMaxPage);
}

void CVTRViewGraph::OnBeginPrinting(CPrintInfo*) {
  // Set before the bar is hidden, because that can resize and repaint the view, and the repaint
  // must not clear m_bPrinting.
  m_bInPrintJob = true;
  if (m_pMainFrame && m_pMainFrame->IsWorkspaceBarVisible()) {
    m_pMainFrame->ShowWorkspaceBar(false);
    m_bBarHiddenForPrint = true;
  } else {
    m_bBarHiddenForPrint = false;
  }
}

void CVTRViewGraph::OnPrint(CDrawSurface* pDC, CPrintInfo* pInfo) {
  // The mapping scales the resolution by the zoom: at 600 dots per inch and 50 percent, an inch of
  // the drawing takes 600 * 50 / 100 = 300 dots.
  const vtr::SurfaceMapping oldMapping = pDC->GetMapping();
  // An inch of the drawing prints as zoom percent of an inch, from the printable area's
  // top-left corner.
  pDC->SetTwipsMapping(pDC->LogPixelsX() * m_nPrintZoom / 100, pDC->LogPixelsY() * m_nPrintZoom / 100,
                       LPoint{0, 0});
  // The page stands in for the content meanwhile; the view keeps its place on screen.
  const QPoint ptScroll = GetDeviceScrollPosition();
  SetLogScrollSizes(pInfo->m_rectDraw.width(), pInfo->m_rectDraw.height());
  m_pPrintDC = pDC;
  m_pPrintInfo = pInfo;
  OnDraw(pDC);
  m_pPrintDC = nullptr;
  m_pPrintInfo = nullptr;
  pDC->SetMapping(oldMapping);
  // Read from the document after drawing, since OnDraw may have changed the canvas size. The
  // scroll position comes last because the bars' range depends on that size.
  if (m_pDoc) SetLogScrollSizes(m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight);
  ScrollToDevicePosition(ptScroll);
}

void CVTRViewGraph::OnEndPrinting(CPrintInfo*) {
  // Cleared first, so that repaints caused by the returning bar count as ordinary ones. The bar is
  // shown only if this job hid it, and one the user had closed stays closed.
  m_bInPrintJob = false;
  // The bar comes back also when no page was drawn (a preview closed at once).
  if (m_bBarHiddenForPrint && m_pMainFrame && !m_pMainFrame->IsWorkspaceBarVisible())
    m_pMainFrame->ShowWorkspaceBar(true);
  m_bBarHiddenForPrint = false;
  m_bPrinting = false;
}

void CVTRViewGraph::PrintPage(QPainter& painter, int nDpiX, int nDpiY, CPrintInfo* pInfo) {
  vtr::CPainterSurface dc(painter, nDpiX, nDpiY);
  OnPrepareDC(&dc, pInfo);
  OnPrint(&dc, pInfo);
}

void CVTRViewGraph::PrintPages(QPainter& painter, QPrinter& printer, CPrintInfo* pInfo) {
  const int nDpiX = printer.logicalDpiX(), nDpiY = printer.logicalDpiY();
  // Only the size of the printable area is taken: the painter's origin already lies at its corner,
  // so the rectangle starts at 0, 0.
  pInfo->m_rectDraw = QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  vtr::PaintPages(painter, printer, pInfo->m_nMinPage, pInfo->m_nMaxPage, [&](int nPage) {
    pInfo->m_nCurPage = nPage;
    PrintPage(painter, nDpiX, nDpiY, pInfo);
  });
}

void CVTRViewGraph::PrintJob(QPrinter& printer, CPrintInfo* pInfo) {
  // The job is started first: one that cannot start changes nothing on screen.
  QPainter painter;
  if (!painter.begin(&printer)) {
    vtr::MessageOk(vtr::kMsgPrintFailed);
    return;
  }
  OnBeginPrinting(pInfo);
  PrintPages(painter, printer, pInfo);
  // The painter must finish with the printer before the job's screen state is undone.
  painter.end();
  OnEndPrinting(pInfo);
}

void CVTRViewGraph::OnFilePrint(bool bDirect) {
  CPrintInfo info;
  info.m_bDirect = bDirect;
  // A cancelled dialog returns before anything is hidden or started.
  if (!OnPreparePrinting(&info)) return;
  PrintJob(vtr::SharedPrinter(), &info);
}

void CVTRViewGraph::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = true;
  if (!OnPreparePrinting(&info)) return;
  // Begin and end enclose the whole dialog, so the workspace bar stays hidden while the preview is
  // open. The preview may ask for its pages several times, and each request gets a painter of its
  // own.
  OnBeginPrinting(&info);
  vtr::ShowPrintPreview(this, "PrintPreview", [this, &info](QPrinter& printer) {
    QPainter painter;
    if (painter.begin(&printer)) PrintPages(painter, printer, &info);
  });
  OnEndPrinting(&info);
}
