#include "editor/frame/child_frame.h"

#include <QSplitter>

#include "editor/document/vantrel_doc.h"
#include "editor/graph/view_graph.h"
#include "editor/table/view_form.h"

CChildFrame::CChildFrame(std::unique_ptr<CVantrelDoc> pDoc, IMainFrameLink* pFrame,
                         QWidget* pParent)
    : QMdiSubWindow(pParent), m_pDoc(std::move(pDoc)), m_pFrame(pFrame) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_pSplitter = new QSplitter(Qt::Vertical, this);
  m_pGraphView = new CVTRViewGraph(m_pDoc.get(), m_pFrame, m_pSplitter);
  m_pFormView = new CVTRViewForm(m_pDoc.get(), m_pFrame, m_pSplitter);
  setWidget(m_pSplitter);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::ActivateFrame() { showMaximized(); }

bool CChildFrame::OnCmdMsg(int nID, CCmdUI* pUI) {
  return m_pGraphView && m_pGraphView->OnCmdMsg(nID, pUI);
}
