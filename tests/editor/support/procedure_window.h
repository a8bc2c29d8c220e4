#pragma once
// A procedure window as the main frame makes one: a document attached to a procedure built
// from records, in a child frame, maximised in an MDI area of the given size, shown on the
// offscreen platform. The fake main frame records what the window asks of it.
#include <memory>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>

#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/draw/painter_surface.h"
#include "tests/editor/support/fake_main_frame_link.h"

namespace vtr::test {

// Where a logical point shows in the view's window, at the view's scroll position.
inline QPoint ViewPoint(CVTRViewGraph* pView, LPoint pt) {
  QImage image(1, 1, QImage::Format_RGB32);
  QPainter painter(&image);
  CPainterSurface dc(painter, pView->LogPixelsX(), pView->LogPixelsX());
  pView->OnPrepareDC(&dc);
  const LPoint d = dc.LPtoDP(pt);
  return {d.x, d.y};
}

// Runs the deletions that closing windows has queued.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct ProcedureWindow {
  explicit ProcedureWindow(std::unique_ptr<VTRProcedure> pRecord, bool bStandAlone = false,
                           QSize sizeArea = QSize(800, 600), FakeMainFrameLink* pLink = nullptr,
                           QMdiArea* pArea = nullptr)
      : m_pLink(pLink ? pLink : &m_link), m_pArea(pArea ? pArea : &m_area) {
    m_pProc = std::make_unique<CVTRProcedure>(false);
    m_pProc->BuildGraph(pRecord.release());
    if (!pArea) {
      m_area.resize(sizeArea);
      m_area.show();
      m_area.activateWindow();
    }
    auto pDoc = std::make_unique<CVantrelDoc>();
    pDoc->OnNewDocument();
    m_pDoc = pDoc.get();
    m_pFrame = new CChildFrame(std::move(pDoc), m_pLink);
    m_pArea->addSubWindow(m_pFrame);
    m_pFrame->ActivateFrame();
    m_pProc->m_bClosed = false;
    m_pProc->m_pDocument = m_pDoc;
    m_pDoc->AttachProcedure(m_pProc.get(), bStandAlone);
    QCoreApplication::processEvents();
  }
  ~ProcedureWindow() {
    // A window still open goes with its area, without the close steps.
    if (m_pArea == &m_area) return;
    delete m_pFrame.data();
  }

  CVTRViewGraph* View() const { return m_pFrame->GetGraphView(); }

  FakeMainFrameLink m_link;
  std::unique_ptr<CVTRProcedure> m_pProc;
  QMdiArea m_area;
  FakeMainFrameLink* m_pLink;
  QMdiArea* m_pArea;
  CVantrelDoc* m_pDoc = nullptr;
  QPointer<CChildFrame> m_pFrame;
};

}  // namespace vtr::test
