#include "editor/table/view_form.h"

CVTRViewForm::CVTRViewForm(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent)
    : QWidget(pParent), m_pDoc(pDoc), m_pMainFrame(pFrame) {
  // Table mode and a click give this pane the focus; tabbing away from the graph does not.
  setFocusPolicy(Qt::ClickFocus);
}

bool CVTRViewForm::OnCmdMsg(int, CCmdUI*) { return false; }
