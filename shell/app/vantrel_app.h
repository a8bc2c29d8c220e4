#pragma once
// The application: start-up, the procedure-window template, the recent-file list, the About
// and Help commands, print setup and the table view's settings texts. One exists per run;
// QApplication itself is made by main. Every event of the program passes its filter first.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "editor/common/cmd_target.h"
#include "model/objects/app_services.h"

class CMainFrame;
class CMultiDocTemplate;
class CRecentFileList;
class CVantrelDoc;

// What the command line says: whether the splash may show, and the file to open.
struct CCommandLineInfo {
  bool m_bShowSplash = true;
  std::string m_strFileName;
};
// Only "-Embedding", "/Embedding", "-Automation" and "/Automation" (any letter case) are
// switches; every other argument names a file, even one that begins with "/". The first
// file named is the one opened.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arrArgs);

class CVantrelApp : public QObject, public CCmdTarget, public CAppServices {
  Q_OBJECT

 public:
  // The document name by which the procedure template is found (compared exactly).
  static constexpr const char* kProcedureDocName = "Vantrel";
  // The table view's settings key, used when a caller names none.
  static constexpr const char* kAppRegKey = "Software\\Halvorne\\Vantrel";
  static constexpr const char* kRecentFileKey =
      "Software\\Local AppWizard-Generated Applications\\Vantrel\\Recent File List";
  static constexpr int kRecentFileCount = 4;
  // The callers' buffer for a settings text, its terminating zero included.
  static constexpr std::size_t kRegTextBuffer = 255;

  // arrArgs: the command line without the program name (Qt's own options taken out).
  explicit CVantrelApp(std::vector<std::string> arrArgs, QObject* pParent = nullptr);
  ~CVantrelApp() override;

  // The one application of the run; null before it is made and after it is gone.
  static CVantrelApp* Instance();

  // Start-up; false ends the program.
  bool InitInstance();

  CMainFrame* GetMainFrame() const { return m_pMainWnd.get(); }
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
  const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetTemplates() const {
    return m_arrTemplates;
  }

  // Hands the path to the main frame's open routine and notes it as the path last
  // opened; never returns a document (so a chosen recent entry is dropped and put back
  // first by the frame). An empty path does nothing.
  CVantrelDoc* OpenDocumentFile(const std::string& strPath);
  void AddToRecentFileList(const std::string& strPath) override;

  // A new procedure window, maximised, titled strTitle (model text); null without the
  // "Vantrel" template or when no window could be made.
  CVantrelDoc* NewProcedureDocument(const std::string& strTitle);
  // Closes every procedure window at once, without save prompts.
  void CloseProcedureDocuments();

  // The table view's settings texts: a null key is kAppRegKey. A text must fit the
  // 255-byte buffer with its terminating zero; strValue is left alone on failure.
  bool ReadRegString(const char* pszKey, const std::string& strName, std::string& strValue);
  bool WriteRegString(const char* pszKey, const std::string& strName, const std::string& strValue);

  void OnAppAbout();
  void OnHelp();
  void OnFilePrintSetup();
  void OnOpenRecentFile(int nID);

  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  // The splash first (it swallows the press that closes it), then the main frame.
  bool PreTranslateMessage(QObject* pTarget, QEvent* pEvent);

  // The file named on the command line; empty until start-up reads it.
  std::string m_strOpenFile;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  CMultiDocTemplate* FindTemplate(const std::string& strDocName) const;

  std::vector<std::string> m_arrArgs;
  std::vector<std::unique_ptr<CMultiDocTemplate>> m_arrTemplates;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  std::unique_ptr<CMainFrame> m_pMainWnd;
  CAppServices* m_pOldServices = nullptr;
  bool m_bFilterInstalled = false;
};
