#pragma once
// The Tools commands of the server exchange and the tree's submission of one project, as
// the main frame runs them: 服务器地址, 提交工程 (check, save, login, user check, upload on
// a worker with the wait question, report) and 提取工程 (login, user check, project list).
// The frame keeps the address (m_strAppServer) and the last login name (m_strLastUser);
// this object works on them in place.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "server/app_server.h"
#include "server/submit_upload.h"

class CVTRProject;
class VTRDBase;

class CServerExchange {
 public:
  // Saves the open workspace or project and every stand-alone procedure; false when the
  // workspace or project was not written (failed or cancelled), else its path.
  using SaveStep = std::function<bool(std::string& strPath)>;

  CServerExchange(std::string& strAppServer, std::string& strLastUser);

  // 服务器地址: the address dialog; OK takes the address it stored (true).
  bool OnServerAddress();

  // 提交工程 from the Tools menu, for the root workspace or project record (null: none
  // open, nothing happens): the check, the save, then SubmitFile with the saved path.
  void OnSubmitProject(VTRDBase* pRoot, const SaveStep& save);
  // Login, user check and upload of a file; true when the server took it.
  bool SubmitFile(const std::string& strPath);
  // The tree's 提交工程: one project without the check, from its own file (saved first)
  // or from a copy in memory that leaves the project as it was (no path, still modified).
  bool SubmitProject(CVTRProject& project);

  // 提取工程: login, user check, then the project list.
  void OnFetchProject();

  // How long the upload is waited for before each question (tests shorten it), and how
  // long a request on the user-interface thread may go without an answer, or take.
  std::chrono::milliseconds m_waitStep = vtr::kUploadWaitStep;
  vtr::RequestLimits m_limits;

 private:
  // Shows the login dialog from the frame's address (and, when asked, last user name); OK
  // keeps the address typed, and the user name as the frame's last one when it came from it.
  bool Login(const char* pszTitle, bool bFromLastUser);
  // A changed address goes to the frame and the settings store.
  void KeepServer(const std::string& strServer);
  // The user check with its messages; true for a valid user.
  bool CheckUser(const std::string& strServer);
  // The upload of the file at strPath, or of bytes the request holds under that name.
  bool Upload(const std::string& strServer, const std::string& strPath,
              std::optional<std::string> bytes);

  std::string& m_strAppServer;
  std::string& m_strLastUser;
};
