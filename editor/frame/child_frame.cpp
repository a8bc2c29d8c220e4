/*
 * Stacks the graph view over the table view in a splitter and offers commands to the view that
 * last had the focus. Focus changes set m_bFormActive, and that flag decides which view OnCmdMsg
 * asks first. The view modes and the keyboard-driven bar work by changing the row splitter's ideal
 * height, from which the real row sizes are computed. Closing asks the graph view first, and the
 * document is closed only after it agrees.
 */
#include "editor/frame/child_frame.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSplitter>

#include "editor/document/vantrel_doc.h"
#include "editor/graph/view_graph.h"
#include "editor/table/view_form.h"
#include "resources/command_ids.h"

namespace {

// Two rows with ideal heights: the upper row gets its ideal height as far as the window
// allows, the lower row whatever is left, also when the window is resized. Dragging the
// bar makes the dragged heights the ideal ones.
class CRowSplitter : public QSplitter {
 public:
  explicit CRowSplitter(QWidget* pParent) : QSplitter(Qt::Vertical, pParent) {
    setChildrenCollapsible(true);
    // setSizes() does not emit splitterMoved, so a layout squeezed by a small window leaves the
    // ideal height alone; only a moved bar replaces it.
    connect(this, &QSplitter::splitterMoved, this, [this] {
      const QList<int> arrSizes = sizes();
      if (arrSizes.size() == 2) m_nIdeal = arrSizes[0];
    });
  }

  void SetUpperIdeal(int nHeight) {
    m_nIdeal = nHeight;
    RecalcLayout();
  }
  int UpperIdeal() const { return m_nIdeal; }
  // The bar by nDelta pixels (down when positive), within the window. A row pushed below
  // the least height its view takes collapses, as it does when the bar is dragged.
  void MoveBar(int nDelta) {
    // Before both views have been added there is no bar to move.
    if (count() != 2) return;
    const int nAvailable = std::max(0, contentsRect().height() - handleWidth());
    // Counted from the real height, not the ideal one: with an ideal of 10000 in 600 pixels, a
    // step of -16 gives 584, while 9984 would show no movement.
    int nUpper = std::clamp(sizes()[0] + nDelta, 0, nAvailable);
    // Only the row being shrunk is tested, so a collapsed row can be opened again by small steps
    // without being shut at once.
    if (nDelta < 0 && nUpper < LeastHeight(0)) nUpper = 0;
    if (nDelta > 0 && nAvailable - nUpper < LeastHeight(1)) nUpper = nAvailable;
    SetUpperIdeal(nUpper);
  }

  // The ideal height is clipped here but not overwritten: with 600 pixels to share, an ideal of
  // 1024 gives 600 and 0, and once 1200 are available it gives 1024 and 176.
  void RecalcLayout() {
    if (count() != 2) return;
    const int nAvailable = std::max(0, contentsRect().height() - handleWidth());
    const int nUpper = std::min(m_nIdeal, nAvailable);
    setSizes({nUpper, nAvailable - nUpper});
  }

 protected:
  // A widget without a size hint reports -1, which the explicit minimum of 0 or more overrides.
  int LeastHeight(int nRow) const {
    const QWidget* pRow = widget(nRow);
    return std::max(pRow->minimumHeight(), pRow->minimumSizeHint().height());
  }

  // The base class shares the new height out in its own way first; the recalculation then replaces
  // that.
  void resizeEvent(QResizeEvent* pEvent) override {
    QSplitter::resizeEvent(pEvent);
    RecalcLayout();
  }

 private:
  int m_nIdeal = CChildFrame::kInitialGraphHeight;
};

// Valid only because the constructor makes m_pSplitter a CRowSplitter; the header knows it just as
// a QSplitter.
CRowSplitter* Rows(QSplitter* pSplitter) { return static_cast<CRowSplitter*>(pSplitter); }

// isAncestorOf is false for the widget itself, hence the equality test. A null focus widget counts
// as outside.
bool IsWithin(const QWidget* pWidget, const QWidget* pAncestor) {
  return pWidget && pAncestor && (pWidget == pAncestor || pAncestor->isAncestorOf(pWidget));
}

}  // namespace

CChildFrame::CChildFrame(std::unique_ptr<CVantrelDoc> pDoc, IMainFrameLink* pFrame,
                         QWidget* pParent)
    : QMdiSubWindow(pParent), m_pDoc(std::move(pDoc)), m_pFrame(pFrame) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_pSplitter = new CRowSplitter(this);
  m_pGraphView = new CVTRViewGraph(m_pDoc.get(), m_pFrame, m_pSplitter);
  m_pFormView = new CVTRViewForm(m_pDoc.get(), m_pFrame, m_pSplitter);
  // The order fixes the pane numbers used throughout: graph 0, table 1.
  m_pSplitter->addWidget(m_pGraphView);
  m_pSplitter->addWidget(m_pFormView);
  setWidget(m_pSplitter);
  Rows(m_pSplitter)->RecalcLayout();
  m_pGraphView->OnInitialUpdate();

  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* pNow) { OnFocusChanged(pNow); });
}

// Members are destroyed before the base class deletes its child widgets, so without the explicit
// delete the document would go first.
CChildFrame::~CChildFrame() {
  // The views point at the document: they go first.
  delete m_pSplitter;
}

CCmdTarget* CChildFrame::GetActiveView() const {
  if (m_bFormActive) return m_pFormView;
  return m_pGraphView;
}

void CChildFrame::ActivateFrame() { showMaximized(); }

// Focus outside both views, as in the tree or a dialog, leaves the flag alone, so commands still
// reach the view used last.
void CChildFrame::OnFocusChanged(QWidget* pNow) {
  if (IsWithin(pNow, m_pGraphView))
    m_bFormActive = false;
  else if (IsWithin(pNow, m_pFormView))
    m_bFormActive = true;
}

// With pUI set the call only asks for the command's state; with null it runs the command. True
// means handled either way.
bool CChildFrame::OnCmdMsg(int nID, CCmdUI* pUI) {
  if (CCmdTarget* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, pUI)) return true;
  switch (nID) {
    case vtr::cmd::kViewGraph:
      if (!pUI) OnViewGraph();
      return true;
    case vtr::cmd::kViewTable:
      if (!pUI) OnViewTable();
      return true;
    case vtr::cmd::kNextPane:
    case vtr::cmd::kPrevPane:
      if (!pUI) ActivateNextPane(nID == vtr::cmd::kPrevPane);
      return true;
    case vtr::cmd::kWindowSplit:
      if (pUI)
        pUI->Enable(!m_bTrackingSplit);
      else
        OnWindowSplit();
      return true;
    default:
      return false;
  }
}

// A size of 0 means collapsed; that and a pane number out of range both give null.
QWidget* CChildFrame::PaneWithRoom(int nPane) const {
  const QList<int> arrSizes = m_pSplitter->sizes();
  if (nPane < 0 || nPane >= arrSizes.size() || arrSizes[nPane] <= 0) return nullptr;
  return nPane == 0 ? static_cast<QWidget*>(m_pGraphView) : static_cast<QWidget*>(m_pFormView);
}

void CChildFrame::ActivateNextPane(bool bPrev) {
  // Two panes, so the next and the previous one are both the other; a collapsed pane is
  // passed over, since keys typed into it would go where nothing shows them.
  const int nCurrent = IsWithin(QApplication::focusWidget(), m_pFormView) || m_bFormActive ? 1 : 0;
  const int nOther = 1 - nCurrent;
  if (QWidget* pPane = PaneWithRoom(nOther)) {
    m_bFormActive = nOther == 1;
    pPane->setFocus(bPrev ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }
}

void CChildFrame::OnWindowSplit() {
  if (m_bTrackingSplit || m_pSplitter->count() != 2) return;
  QSplitterHandle* pHandle = m_pSplitter->handle(1);
  if (!pHandle) return;
  // The ideal height is remembered, not the visible one, so Escape also restores a height larger
  // than the window.
  m_nSplitBefore = Rows(m_pSplitter)->UpperIdeal();
  m_bTrackingSplit = true;
  pHandle->installEventFilter(this);
  pHandle->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::StopSplitTracking(bool bKeep) {
  if (!m_bTrackingSplit) return;
  // Cleared before the focus moves below: the bar's FocusOut would otherwise come back through
  // eventFilter and undo a position that Enter has just kept.
  m_bTrackingSplit = false;
  if (QSplitterHandle* pHandle = m_pSplitter->handle(1)) pHandle->removeEventFilter(this);
  if (!bKeep) Rows(m_pSplitter)->SetUpperIdeal(m_nSplitBefore);
  // The focus goes back to the view it came from, or to the other one when the bar
  // collapsed that.
  const int nActive = m_bFormActive ? 1 : 0;
  QWidget* pPane = PaneWithRoom(nActive);
  if (!pPane) pPane = PaneWithRoom(1 - nActive);
  // When tracking ends because the focus went elsewhere, it is not pulled back.
  if (pPane && IsWithin(QApplication::focusWidget(), m_pSplitter->handle(1))) {
    m_bFormActive = pPane == m_pFormView;
    pPane->setFocus(Qt::OtherFocusReason);
  }
}

bool CChildFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (!m_bTrackingSplit || pWatched != m_pSplitter->handle(1)) return QMdiSubWindow::eventFilter(pWatched, pEvent);
  if (pEvent->type() == QEvent::FocusOut) {
    StopSplitTracking(false);
    return false;
  }
  if (pEvent->type() != QEvent::KeyPress) return false;
  auto* pKey = static_cast<QKeyEvent*>(pEvent);
  const int nStep = pKey->modifiers() & Qt::ControlModifier ? 1 : kSplitKeyStep;
  switch (pKey->key()) {
    case Qt::Key_Up:
      Rows(m_pSplitter)->MoveBar(-nStep);
      return true;
    case Qt::Key_Down:
      Rows(m_pSplitter)->MoveBar(nStep);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      StopSplitTracking(true);
      return true;
    case Qt::Key_Escape:
      StopSplitTracking(false);
      return true;
    default:
      return false;
  }
}

void CChildFrame::OnViewGraph() {
  Rows(m_pSplitter)->SetUpperIdeal(kModeRowHeight);
  m_bFormActive = false;
  m_pGraphView->setFocus(Qt::OtherFocusReason);
}

// An ideal height of 0 collapses the graph row and gives the table the whole window.
void CChildFrame::OnViewTable() {
  Rows(m_pSplitter)->SetUpperIdeal(0);
  m_bFormActive = true;
  m_pFormView->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::closeEvent(QCloseEvent* pEvent) {
  if (m_bClosed) {
    QMdiSubWindow::closeEvent(pEvent);
    return;
  }
  // A refusal leaves the window and document untouched. This must precede OnCloseDocument, since
  // it clears the document's pointers to a stand-alone procedure that the main frame has taken
  // back.
  if (!m_pGraphView->OnDestroy()) {
    pEvent->ignore();
    return;
  }
  m_bClosed = true;
  if (m_pDoc) m_pDoc->OnCloseDocument();
  QMdiSubWindow::closeEvent(pEvent);
}
