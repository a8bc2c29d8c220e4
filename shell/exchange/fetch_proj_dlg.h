#pragma once
// The project list "提取工程": the server's projects from "GetProjs", and the download of
// the chosen one from "FetchProject" into a project file the user names. A download is
// all or nothing: the file is written only once the whole reply has proved to be a
// project file.
#include <QDialog>
#include <string>

#include "server/app_server.h"

class QLineEdit;
class QTreeWidget;

class CFetchProjDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 129;
  // objectNames "IDC_LIST", "IDC_SERVER" and "IDC_FETCH".
  static constexpr int kListId = 1000;
  static constexpr int kServerId = 1161;
  static constexpr int kFetchId = 1006;

  explicit CFetchProjDlg(QWidget* pParent = nullptr);

  // Fills the list and runs the dialog through the prompt seam.
  bool DoModal();

  // Model texts: the server as typed and the login name.
  std::string m_strServer;
  std::string m_strUser;
  vtr::RequestLimits m_limits;

  QTreeWidget* m_list = nullptr;

  void LoadProjectList();
  void OnFetch();

 protected:
  void DoDataExchange(bool bSave);
  bool OnInitDialog();
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void SetColumnWidths();

  QLineEdit* m_pServer = nullptr;
};
