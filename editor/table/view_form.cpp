#include "editor/table/view_form.h"

CVTRViewForm::CVTRViewForm(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent)
    : QWidget(pParent), m_pDoc(pDoc), m_pMainFrame(pFrame) {}

bool CVTRViewForm::OnCmdMsg(int, CCmdUI*) { return false; }
