/*
 * Drives the exchange with the server from the user's command to the final message. A submission
 * or a fetch passes through Login, which shows the shared g_dlgSubmit, and then CheckUser; only
 * then does Upload or the project list start. Server, user and password travel in g_dlgSubmit, so
 * CheckUser and Upload rely on a Login that returned true. The address and last user name are
 * references to the caller's strings, and a change here is seen there at once.
 */
#include "shell/exchange/server_exchange.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "model/checkdlg/check_rep_dlg.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_project.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "server/http_client.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/exchange/dlg_submit.h"
#include "shell/exchange/exchange_texts.h"
#include "shell/exchange/fetch_proj_dlg.h"
#include "shell/exchange/wait_cursor.h"

namespace {

namespace text = vtr::exchange_text;

// Opens the file only to learn that it can be read and closes it again, so that an unreadable path
// is reported before the user is asked to log in.
bool IsReadableFile(const std::string& strPath) {
  std::FILE* fp = vtr::OpenFileForReading(strPath);
  if (!fp) return false;
  std::fclose(fp);
  return true;
}

}  // namespace

// Both strings are held by reference and must outlive this object.
CServerExchange::CServerExchange(std::string& strAppServer, std::string& strLastUser)
    : m_strAppServer(strAppServer), m_strLastUser(strLastUser) {}

bool CServerExchange::OnServerAddress() {
  CAppSrvDlg dlg(nullptr);
  if (!dlg.DoModal()) return false;
  m_strAppServer = dlg.m_strServer;
  return true;
}

// The address is refilled from the frame each time. Without bFromLastUser the user name is
// whatever g_dlgSubmit held last, and the name typed is not copied to m_strLastUser. Cancel leaves
// the frame's address and name unchanged.
bool CServerExchange::Login(const char* pszTitle, bool bFromLastUser) {
  g_dlgSubmit.m_strServer = m_strAppServer;
  if (bFromLastUser) g_dlgSubmit.m_strUser = m_strLastUser;
  g_dlgSubmit.m_strTitle = vtr::Cp(pszTitle);
  if (!g_dlgSubmit.DoModal()) return false;
  KeepServer(g_dlgSubmit.m_strServer);
  if (bFromLastUser) m_strLastUser = g_dlgSubmit.m_strUser;
  return true;
}

// An unchanged address costs no write to the store. A new one is set in memory first, so it holds
// for this run even if storing it fails.
void CServerExchange::KeepServer(const std::string& strServer) {
  if (strServer == m_strAppServer) return;
  m_strAppServer = strServer;
  StoreAppServer(strServer);
}

bool CServerExchange::CheckUser(const std::string& strServer) {
  int nResult = vtr::kUserNoAnswer;
  {
    CWaitCursor cursor;
    nResult = vtr::ValidateUser(vtr::MakeBaseUrl(strServer), g_dlgSubmit.m_strUser,
                                g_dlgSubmit.m_strPassword, m_limits);
  }
  switch (nResult) {
    case vtr::kUserValid:
      return true;
    case vtr::kUserInvalid:
      vtr::MessageOk(text::kInvalidUser, vtr::MsgIcon::None, true);
      return false;
    // Any result other than valid or invalid counts as no connection.
    default:
      vtr::MessageOk(text::kNoServer, vtr::MsgIcon::None, true);
      return false;
  }
}

bool CServerExchange::Upload(const std::string& strServer, const std::string& strPath,
                             std::optional<std::string> bytes) {
  CWaitCursor cursor;
  vtr::UploadOutcome outcome;
  // No larger project goes than a fetch would bring back: the request refuses it as it is
  // built, however large the file said it was before. Memory running out on the way fails
  // the upload like any other fault.
  try {
    auto pClient = std::make_unique<GenericHTTPClient>();
    // Set before the file is added, since the limit has to be in force while the request is being
    // built.
    pClient->SetMaxFileBytes(m_limits.nMaxProjectFile);
    // The && stops at the first argument that cannot be added. Then RunUpload is skipped, outcome
    // keeps its initial state and the verdict below is still shown.
    const bool bAdded =
        pClient->AddPostArgument("SubmitUser", g_dlgSubmit.m_strUser, false) &&
        (bytes ? pClient->AddPostFileBytes("file", strPath, std::move(*bytes))
               : pClient->AddPostArgument("file", strPath, true));
    if (bAdded) {
      // Takes the wait cursor down for the question and puts it back for the next wait. It borrows
      // the local cursor, so it must not be called after Upload returns.
      const auto keepWaiting = [&cursor] {
        cursor.Hide();
        const bool bYes = vtr::ShowMessage(vtr::Cp(text::kKeepWaiting), std::nullopt,
                                           vtr::MsgButtons::YesNo,
                                           vtr::MsgIcon::Question) == vtr::Answer::Yes;
        cursor.Restore();
        return bYes;
      };
      outcome = vtr::RunUpload(std::move(pClient), vtr::FlowSubmitUrl(strServer), m_waitStep,
                               keepWaiting);
    }
  } catch (const std::bad_alloc&) {
    outcome = {};
  }
  // The cursor object lives until the function returns, so it is taken down by hand before the
  // messages. The destructor's second Hide then does nothing.
  cursor.Hide();
  // The server's own reason comes first, as it was always shown above the verdict.
  if (!outcome.strRefusal.empty())
    vtr::ShowMessage(vtr::ReplyTextToShow(outcome.strRefusal), std::nullopt, vtr::MsgButtons::Ok,
                     vtr::MsgIcon::None, true);
  vtr::MessageOk(outcome.bSuccess ? text::kSubmitted : text::kSubmitFailed);
  return outcome.bSuccess;
}

// The check comes before the save, so a project that fails it is reported without being written.
void CServerExchange::OnSubmitProject(VTRDBase* pRoot, const SaveStep& save) {
  if (!pRoot) return;
  std::string strReport;
  if (!pRoot->Check(strReport)) {
    ShowCheckReport(strReport);
    vtr::MessageOk(text::kNotValid, vtr::MsgIcon::Information);
    return;
  }
  std::string strPath;
  if (!save || !save(strPath)) return;
  SubmitFile(strPath);
}

bool CServerExchange::SubmitFile(const std::string& strPath) {
  if (!IsReadableFile(strPath)) {
    vtr::MessageOk(text::kSubmitFailed);
    return false;
  }
  // With no address known, the address dialog comes first, and cancelling it ends the submission.
  if (m_strAppServer.empty() && !OnServerAddress()) return false;
  // The user name stays as last typed in the login dialog on this route.
  if (!Login(text::kSubmitTitle, false)) return false;
  const std::string strServer = g_dlgSubmit.m_strServer;
  if (!CheckUser(strServer)) return false;
  return Upload(strServer, strPath, std::nullopt);
}

bool CServerExchange::SubmitProject(CVTRProject& project) {
  if (!Login(text::kSubmitTitle, true)) return false;
  const std::string strServer = g_dlgSubmit.m_strServer;
  if (!CheckUser(strServer)) return false;

  std::string strPath = project.m_strPath;
  std::optional<std::string> bytes;
  bool bSaved = false;
  // Three cases: a project with a path is saved and uploaded from that file, with bytes left
  // unset; one without a path but with a record is written into bytes; one with neither leaves
  // bSaved false and ends in the save-failed message.
  if (!strPath.empty()) {
    bSaved = project.SaveToFile(strPath);
  } else if (project.m_pRecord) {
    // A copy the request holds, never a file: nothing that ends the program while the
    // upload waits can leave one behind. The project keeps no path and stays modified.
    project.SyncGraphs();
    try {
      bytes.emplace();
      bSaved = WriteRecordBytes(FileProject, *project.m_pRecord, *bytes);
      // Just a name for the request to give the bytes. It goes into the local strPath, so the
      // project's own path stays empty.
      strPath = vtr::UploadCopyName(".vqp");
    } catch (const std::bad_alloc&) {
      vtr::MessageOk(text::kSubmitFailed);
      return false;
    }
  }
  if (!bSaved) {
    ShowSaveFailed();
    return false;
  }
  return Upload(strServer, strPath, std::move(bytes));
}

void CServerExchange::OnFetchProject() {
  if (!Login(text::kFetchTitle, true)) return;
  if (!CheckUser(g_dlgSubmit.m_strServer)) return;
  CFetchProjDlg dlg(nullptr);
  // After a successful Login with bFromLastUser set, the frame's address and user name equal the
  // ones just checked, so the list is requested for the same login.
  dlg.m_strServer = m_strAppServer;
  dlg.m_strUser = m_strLastUser;
  dlg.m_limits = m_limits;
  dlg.DoModal();
}
