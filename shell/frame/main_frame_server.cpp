// The main frame's server commands: Tools/服务器地址, 提交工程 and 提取工程, and the tree's
// submission of one project. The exchange itself (dialogs, user check, upload) works on
// the frame's address and last user name.
#include "model/objects/cvtr_workspace.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_view_proc.h"

void CMainFrame::OnServerAddress() { m_exchange.OnServerAddress(); }

void CMainFrame::OnSubmitProject() {
  if (!m_pTreeView) return;
  CVTRWorkspace* pWorkspace = m_nDocKind == 1 ? m_pTreeView->m_pWorkspace : nullptr;
  CVTRProject* pProject = m_nDocKind == 2 ? m_pTreeView->m_pProject : nullptr;
  VTRDBase* pRoot = pWorkspace ? static_cast<VTRDBase*>(pWorkspace->m_pRecord)
                               : pProject ? static_cast<VTRDBase*>(pProject->m_pRecord) : nullptr;
  m_exchange.OnSubmitProject(pRoot, [this, pWorkspace, pProject](std::string& strPath) {
    // Only a file that was written now is sent: not one an earlier save left behind.
    if (!SaveDocuments(false)) return false;
    strPath = pWorkspace ? pWorkspace->m_strPath : pProject->m_strPath;
    return true;
  });
  RequestUpdateUI();
}

void CMainFrame::OnFetchProject() { m_exchange.OnFetchProject(); }

bool CMainFrame::SubmitProject(CVTRProject& project) {
  const bool bSubmitted = m_exchange.SubmitProject(project);
  RequestUpdateUI();
  return bSubmitted;
}
