#pragma once
// The server-address dialog "服务器名称或地址:" and the address it keeps in the settings
// store, value "appserver" of "Software\Halvorne\Vantrel\Settings".
#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;

// An address as typed or stored, made the designer's text: without the blanks and the
// invisible format characters (U+3000, U+00A0, U+200B, U+FEFF...) that input methods and
// web pages put around it.
std::string AddressFromUi(const QString& text);

// An address holding user information would keep a password where every local user can
// read it: refused with the message its use would end in. True when refused.
bool RefuseUserInfo(const std::string& strServer);

// The stored address without blanks around it; empty when none is stored, it cannot be
// read, it is longer than the 127 bytes it is read with, or it holds user information.
std::string ReadAppServer();
// Stores the address's bytes as they are; false when the store could not be written.
bool StoreAppServer(const std::string& strServer);

// Makes an address field wide enough to show an ordinary address with its context path
// (some 40 characters) whole.
void FitWholeAddress(QLineEdit& edit);

class CAppSrvDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 230;
  static constexpr int kServerId = 1161;  // the edit; its objectName is "IDC_SERVER"

  explicit CAppSrvDlg(QWidget* pParent = nullptr);

  // Shows the stored address and runs the dialog through the prompt seam; true on OK,
  // with the address stored.
  bool DoModal();

  // Model text: the address as typed, without blanks around it.
  std::string m_strServer;

 protected:
  void DoDataExchange(bool bSave);
  bool OnInitDialog();
  void OnOK();
  // OK and Enter both come here; an empty address, or one with user information, keeps
  // the dialog open.
  void accept() override { OnOK(); }

 private:
  QLineEdit* m_pServer = nullptr;
};
