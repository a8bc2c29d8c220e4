#pragma once
// The login dialog "登录服务器" and the one login state of the program, `g_dlgSubmit`,
// whose server, user name and password are kept from one use to the next for the run.
// The password lives in memory only: nothing writes, logs or shows it.
#include <QDialog>
#include <string>

class QLineEdit;

class CDlgSubmit : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 226;
  // The edits; their objectNames are "IDC_SERVER", "IDC_USER" and "IDC_PASSWORD".
  static constexpr int kServerId = 1161;
  static constexpr int kUserId = 1162;
  static constexpr int kPasswordId = 1163;

  explicit CDlgSubmit(QWidget* pParent = nullptr);

  // Fills the edits, sets the focus and the caption, and runs the dialog through the
  // prompt seam; on OK the three texts hold what was typed.
  bool DoModal();

  // Model texts.
  std::string m_strServer;
  std::string m_strUser;
  std::string m_strPassword;
  std::string m_strTitle;

 protected:
  void DoDataExchange(bool bSave);
  bool OnInitDialog();
  void accept() override;

 private:
  QLineEdit* m_pServer = nullptr;
  QLineEdit* m_pUser = nullptr;
  QLineEdit* m_pPassword = nullptr;
};

// What persists of the login dialog; a dialog widget is built each time it is shown,
// since none can exist before the application.
class CSubmitLogin {
 public:
  CSubmitLogin();

  // Shows a CDlgSubmit with these texts; OK keeps what was typed, Cancel changes nothing.
  bool DoModal();

  std::string m_strServer;
  std::string m_strUser;
  std::string m_strPassword;
  std::string m_strTitle;  // the caption, "提交工程" until a caller sets it
};

extern CSubmitLogin g_dlgSubmit;
