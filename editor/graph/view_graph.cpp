#include "editor/graph/view_graph.h"

#include "editor/document/vantrel_doc.h"

int CVTRViewGraph::s_nViewCount = 0;

CVTRViewGraph::CVTRViewGraph(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_pDoc(pDoc), m_pMainFrame(pFrame) {
  ++s_nViewCount;
  if (m_pDoc) m_pDoc->m_pGraphView = this;
}

CVTRViewGraph::~CVTRViewGraph() { --s_nViewCount; }

void CVTRViewGraph::DropNewObject(int, const QPoint&) {}

bool CVTRViewGraph::OnCmdMsg(int, CCmdUI*) { return false; }
