#pragma once
// What the document objects need of the application: the recent-file list. The shell
// installs the real one; tests install their own.
#include <string>

class CAppServices {
 public:
  virtual ~CAppServices() = default;
  virtual void AddToRecentFileList(const std::string& strPath) = 0;
};

CAppServices& GetAppServices();
// Returns the previous one; null restores the default, which keeps no list.
CAppServices* SetAppServices(CAppServices* pServices);
