/*
 * Hosts the two views of one procedure, sends commands to the one in use and controls how the
 * window closes. m_bFormActive records which view that is; focus changes and the two mode commands
 * set it. The splitter remembers a wanted height for the upper row and reapplies it on each
 * resize, so a mode is just a different wanted height.
 */
#include "editor/frame/child_frame.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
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
    // Qt sends this signal when the handle is dragged, not for setSizes, so a height cut short by
    // a small window does not replace the wanted one.
    connect(this, &QSplitter::splitterMoved, this, [this] {
      const QList<int> arrSizes = sizes();
      if (arrSizes.size() == 2) m_nIdeal = arrSizes[0];
    });
  }

  void SetUpperIdeal(int nHeight) {
    m_nIdeal = nHeight;
    RecalcLayout();
  }

  // With a wanted height of 1024, 1500 available pixels split into 1024 and 476, and 800 split
  // into 800 and 0. Until both views are added there is nothing to divide.
  void RecalcLayout() {
    if (count() != 2) return;
    const int nAvailable = std::max(0, contentsRect().height() - handleWidth());
    const int nUpper = std::min(m_nIdeal, nAvailable);
    setSizes({nUpper, nAvailable - nUpper});
  }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override {
    QSplitter::resizeEvent(pEvent);
    RecalcLayout();
  }

 private:
  int m_nIdeal = CChildFrame::kInitialGraphHeight;
};

// The cast holds because the constructor makes m_pSplitter a CRowSplitter and nothing reassigns
// it.
CRowSplitter* Rows(QSplitter* pSplitter) { return static_cast<CRowSplitter*>(pSplitter); }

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
  m_pSplitter->addWidget(m_pGraphView);
  m_pSplitter->addWidget(m_pFormView);
  setWidget(m_pSplitter);
  Rows(m_pSplitter)->RecalcLayout();
  m_pGraphView->OnInitialUpdate();

  // When the focus goes to neither view, or to no widget at all, the last active view is kept, so
  // menu commands still reach it.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* pNow) { OnFocusChanged(pNow); });
  connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
    if (!m_bFormActive) m_pGraphView->OnActivateView(true);
  });
}

// Members are destroyed before the base class deletes child widgets; without the explicit delete,
// the views would outlive m_pDoc.
CChildFrame::~CChildFrame() {
  // The views point at the document: they go first.
  delete m_pSplitter;
}

CCmdTarget* CChildFrame::GetActiveView() const {
  if (m_bFormActive) return m_pFormView;
  return m_pGraphView;
}

void CChildFrame::ActivateFrame() { showMaximized(); }

void CChildFrame::OnFocusChanged(QWidget* pNow) {
  if (IsWithin(pNow, m_pGraphView))
    m_bFormActive = false;
  else if (IsWithin(pNow, m_pFormView))
    m_bFormActive = true;
}

// A non-null pUI only asks about the command's state, so the mode commands are claimed but not
// run.
bool CChildFrame::OnCmdMsg(int nID, CCmdUI* pUI) {
  if (CCmdTarget* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, pUI)) return true;
  switch (nID) {
    case vtr::cmd::kViewGraph:
      if (!pUI) OnViewGraph();
      return true;
    case vtr::cmd::kViewTable:
      if (!pUI) OnViewTable();
      return true;
    default:
      return false;
  }
}

void CChildFrame::OnViewGraph() {
  Rows(m_pSplitter)->SetUpperIdeal(kModeRowHeight);
  // Set directly, since setFocus in an inactive window need not report a focus change at once.
  m_bFormActive = false;
  m_pGraphView->setFocus(Qt::OtherFocusReason);
}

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
  // The graph view may refuse; the window then stays open with its document still attached.
  if (!m_pGraphView->OnDestroy()) {
    pEvent->ignore();
    return;
  }
  // Lets a later close event go straight to the base class, so that OnDestroy and OnCloseDocument
  // do not run twice.
  m_bClosed = true;
  if (m_pDoc) m_pDoc->OnCloseDocument();
  QMdiSubWindow::closeEvent(pEvent);
}
