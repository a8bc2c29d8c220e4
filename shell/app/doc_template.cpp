#include "shell/app/doc_template.h"

#include <QMdiArea>
#include <memory>

#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "shell/frame/shell_pictures.h"

CMultiDocTemplate::CMultiDocTemplate(int nIDResource, std::string strDocStrings)
    : m_nIDResource(nIDResource), m_strDocStrings(std::move(strDocStrings)) {}

bool CMultiDocTemplate::GetDocString(std::string& strValue, DocStringIndex nIndex) const {
  std::size_t nStart = 0;
  for (int i = 0; i < nIndex; ++i) {
    nStart = m_strDocStrings.find('\n', nStart);
    if (nStart == std::string::npos) return false;
    ++nStart;
  }
  std::size_t nEnd = m_strDocStrings.find('\n', nStart);
  strValue = m_strDocStrings.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
  return true;
}

CChildFrame* CMultiDocTemplate::OpenNewDocument(QMdiArea* pArea, IMainFrameLink* pFrame,
                                                bool bMakeVisible) {
  if (!pArea) return nullptr;
  auto pDoc = std::make_unique<CVantrelDoc>();
  if (!pDoc->OnNewDocument()) return nullptr;
  auto* pChild = new CChildFrame(std::move(pDoc), pFrame);
  pChild->setWindowIcon(vtr::WindowIcon(m_nIDResource));
  pArea->addSubWindow(pChild);
  m_arrFrames.emplace_back(pChild);
  if (bMakeVisible) {
    pChild->ActivateFrame();
    pArea->setActiveSubWindow(pChild);
  }
  return pChild;
}

void CMultiDocTemplate::CloseAllDocuments() {
  // Taken out first: closing a window may call back into the template's owner.
  std::vector<QPointer<CChildFrame>> arrFrames;
  arrFrames.swap(m_arrFrames);
  for (QPointer<CChildFrame>& pChild : arrFrames) {
    if (!pChild) continue;
    // A window that refused to close keeps its document; the others go now, not at the
    // next turn of the event loop, so nothing they point at is gone before they are.
    const bool bClosed = pChild->close();
    if (!pChild) continue;
    if (bClosed)
      delete pChild.data();
    else
      m_arrFrames.push_back(pChild);
  }
}
