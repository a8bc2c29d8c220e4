/*
 * Starts the program and ties its parts together. InitInstance reads the command line, then sets
 * up the recent list, the procedure template and the main frame, and opens the named file last.
 * After that, events come in through the application-wide event filter and commands through
 * OnCmdMsg, which answers for the recent-file, About and Help ids and turns down others. Opening
 * is left to the main frame, while changes to the recent list made here are written to the store
 * straight away.
 */
#include "shell/app/vantrel_app.h"

#include <QApplication>
#include <QScreen>
#include <filesystem>

#include "editor/frame/child_frame.h"
#include "editor/frame/print_support.h"
#include "platform/codepage.h"
#include "platform/prompts_qt.h"
#include "platform/registry.h"
#include "platform/ui_text.h"
#include "resources/command_ids.h"
#include "shell/app/doc_template.h"
#include "shell/app/recent_file_list.h"
#include "shell/frame/main_frame.h"
#include "shell/splash/splash_wnd.h"

namespace {

// Window title (none), document name, new-file name, no filter name or extension, file
// type id and file type name.
constexpr const char* kProcedureDocStrings =
    "\nVantrel\nVantrel\n\n\nVantrel.Document\nVantrel Document";
constexpr int kProcedureTemplateId = 129;

// Set by the constructor and cleared by the destructor; it does not own the application.
CVantrelApp* g_pApp = nullptr;

// The whole argument must match: "-embedding" is a switch, "-EmbeddingX" is taken as a file name.
bool IsSwitch(const std::string& strArg) {
  for (const char* pszSwitch : {"-Embedding", "/Embedding", "-Automation", "/Automation"})
    if (vtr::StrEqualNoCase(strArg, pszSwitch)) return true;
  return false;
}

}  // namespace

// For example, {"/automation", "a", "b"} gives no splash and the file "a"; "b" is dropped without
// a message. With no arguments the defaults stand: splash allowed, no file.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& arrArgs) {
  CCommandLineInfo info;
  for (const std::string& strArg : arrArgs) {
    if (IsSwitch(strArg))
      info.m_bShowSplash = false;
    else if (info.m_strFileName.empty())
      info.m_strFileName = strArg;
  }
  return info;
}

CVantrelApp::CVantrelApp(std::vector<std::string> arrArgs, QObject* pParent)
    : QObject(pParent), m_arrArgs(std::move(arrArgs)) {
  g_pApp = this;
  // The former services are kept so that the destructor can put them back.
  m_pOldServices = SetAppServices(this);
}

CVantrelApp::~CVantrelApp() {
  // The filter goes first, so that no event is passed on to the splash or the frame while they are
  // being taken down.
  if (m_bFilterInstalled) qApp->removeEventFilter(this);
  CSplashWnd::DestroyInstance();
  // reset() lets go of the pointer before the frame is deleted, so nothing reaches a
  // half-destroyed frame through GetMainFrame.
  m_pMainWnd.reset();
  // The templates outlive the frame, in whose MDI area their windows were opened; the former
  // services return only when both are gone.
  m_arrTemplates.clear();
  SetAppServices(m_pOldServices);
  // A later instance would have put itself here, and its pointer must not be wiped.
  if (g_pApp == this) g_pApp = nullptr;
}

CVantrelApp* CVantrelApp::Instance() { return g_pApp; }

bool CVantrelApp::InitInstance() {
  const CCommandLineInfo cmdInfo = ParseCommandLine(m_arrArgs);
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);
  // No OLE and no control containment on this platform: nothing to initialise.

  m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileKey, kRecentFileCount);
  m_pRecentFileList->ReadList();

  // Registered before the frame loads, because NewProcedureDocument looks the template up and
  // gives null without it.
  m_arrTemplates.push_back(
      std::make_unique<CMultiDocTemplate>(kProcedureTemplateId, kProcedureDocStrings));

  if (!m_bFilterInstalled) {
    qApp->installEventFilter(this);
    // Tells the destructor that there is a filter to remove.
    m_bFilterInstalled = true;
  }

  m_pMainWnd = std::make_unique<CMainFrame>(this);
  if (!m_pMainWnd->LoadFrame()) {
    // GetMainFrame gives null again after a failed load. The filter stays installed until the
    // destructor, which is why PreTranslateMessage tests the frame pointer.
    m_pMainWnd.reset();
    return false;
  }
  m_pMainWnd->ResetWorkspace();

  m_strOpenFile = cmdInfo.m_strFileName;
  // Without a window manager nothing maximises: the frame then takes the screen itself.
  if (QScreen* pScreen = m_pMainWnd->screen()) m_pMainWnd->setGeometry(pScreen->availableGeometry());
  m_pMainWnd->showMaximized();
  m_pMainWnd->update();
  // Showing the frame can cover the splash, so the splash is brought up again afterwards.
  CSplashWnd::RaiseInstance();

  // Its own messages report a failure; the file does not go into the recent list.
  if (!m_strOpenFile.empty()) m_pMainWnd->OpenFile(m_strOpenFile);
  return true;
}

CVantrelDoc* CVantrelApp::OpenDocumentFile(const std::string& strPath) {
  if (strPath.empty() || !m_pMainWnd) return nullptr;
  m_pMainWnd->OpenFile(strPath);
  m_pMainWnd->m_strLastOpenedPath = strPath;
  return nullptr;
}

void CVantrelApp::AddToRecentFileList(const std::string& strPath) {
  if (strPath.empty() || !m_pRecentFileList) return;
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(strPath, ec);
  // One file reached by two spellings should give one entry: "/a/b/../c" becomes "/a/c". The
  // normalising works on the text alone and does not resolve links. If no absolute path can be
  // made, the path goes in as given.
  m_pRecentFileList->Add(ec ? strPath : path.lexically_normal().string());
  m_pRecentFileList->WriteList();
  if (m_pMainWnd) m_pMainWnd->RequestUpdateUI();
}

void CVantrelApp::OnOpenRecentFile(int nID) {
  if (!m_pRecentFileList) return;
  // Held as a copy, since opening can change the list. The id kFileMru1 stands for entry 0, so
  // kFileMru1 + 2 is the third entry; a place past the end gives an empty path and nothing
  // happens.
  const std::string strPath = m_pRecentFileList->GetAt(nID - vtr::cmd::kFileMru1);
  if (strPath.empty()) return;
  if (!OpenDocumentFile(strPath)) {
    // By path, not by place: opening may have saved files, which moved the entries.
    const auto& arrNames = m_pRecentFileList->Entries();
    for (int i = 0; i < static_cast<int>(arrNames.size()); ++i) {
      if (arrNames[i] == strPath) {
        m_pRecentFileList->Remove(i);
        break;
      }
    }
  }
  m_pRecentFileList->WriteList();
  if (m_pMainWnd) m_pMainWnd->RequestUpdateUI();
}

// The name searched for must equal the document name inside the template's strings. If
// kProcedureDocStrings and kProcedureDocName part ways, NewProcedureDocument returns null and
// CloseProcedureDocuments does nothing.
CMultiDocTemplate* CVantrelApp::FindTemplate(const std::string& strDocName) const {
  for (const auto& pTemplate : m_arrTemplates) {
    std::string strName;
    if (pTemplate->GetDocString(strName, CMultiDocTemplate::docName) && strName == strDocName)
      return pTemplate.get();
  }
  return nullptr;
}

CVantrelDoc* CVantrelApp::NewProcedureDocument(const std::string& strTitle) {
  CMultiDocTemplate* pTemplate = FindTemplate(kProcedureDocName);
  if (!pTemplate || !m_pMainWnd) return nullptr;
  CChildFrame* pChild = pTemplate->OpenNewDocument(m_pMainWnd->MdiArea(), m_pMainWnd.get(), true);
  if (!pChild) return nullptr;
  pChild->setWindowTitle(vtr::toUi(strTitle));
  // The title is set beforehand, so the frame is told of a window that already bears its name.
  m_pMainWnd->OnChildFrameCreated(pChild);
  return pChild->GetDocument();
}

void CVantrelApp::CloseProcedureDocuments() {
  if (CMultiDocTemplate* pTemplate = FindTemplate(kProcedureDocName))
    pTemplate->CloseAllDocuments();
}

bool CVantrelApp::ReadRegString(const char* pszKey, const std::string& strName,
                                std::string& strValue) {
  const std::string strKey = pszKey ? pszKey : kAppRegKey;
  if (!vtr::RegCreateKey(strKey)) return false;
  // Stored without the terminating zero, which the buffer must still hold.
  std::optional<std::string> value = vtr::RegQueryValue(strKey, strName, kRegTextBuffer - 1);
  if (!value) return false;
  // The text ends at its first zero byte: "ab\0cd" is read as "ab". Without a zero, find gives
  // npos and the whole value is taken.
  strValue = value->substr(0, value->find('\0'));
  return true;
}

bool CVantrelApp::WriteRegString(const char* pszKey, const std::string& strName,
                                 const std::string& strValue) {
  // The key is made when it is missing.
  return vtr::RegSetValue(pszKey ? pszKey : kAppRegKey, strName,
                          strValue.substr(0, strValue.find('\0')));
}

void CVantrelApp::OnAppAbout() {
  // The splash picture is the About window; it shows only while the splash is enabled.
  CSplashWnd::ShowSplashScreen(m_pMainWnd.get(), true);
}

void CVantrelApp::OnHelp() {}

void CVantrelApp::OnFilePrintSetup() {
  vtr::ShowPrintSetup(m_pMainWnd.get());
}

// One routine serves two calls: with pUI it only reports the state of the command, with a null pUI
// it carries the command out. The result says whether the id belongs to the application, not
// whether the command succeeded.
bool CVantrelApp::OnCmdMsg(int nID, CCmdUI* pUI) {
  using namespace vtr::cmd;
  if (nID >= kFileMru1 && nID <= kFileMruLast) {
    // With two entries in the list, kFileMru1 + 1 is enabled and kFileMru1 + 2 is not.
    if (pUI)
      pUI->Enable(m_pRecentFileList && nID - kFileMru1 < m_pRecentFileList->GetCount());
    else
      OnOpenRecentFile(nID);
    return true;
  }
  switch (nID) {
    case kAppAbout:
      if (!pUI) OnAppAbout();
      return true;
    case kHelp:
      if (!pUI) OnHelp();
      return true;
    default:
      return false;
  }
}

// True stops the event from reaching its target. The frame can be null early in start-up and after
// a failed load.
bool CVantrelApp::PreTranslateMessage(QObject* pTarget, QEvent* pEvent) {
  if (CSplashWnd::PreTranslateAppMessage(pEvent)) return true;
  return m_pMainWnd && m_pMainWnd->PreTranslateMessage(pTarget, pEvent);
}

// Installed on qApp, so it sees an event before the object it is meant for.
bool CVantrelApp::eventFilter(QObject* pWatched, QEvent* pEvent) {
  return PreTranslateMessage(pWatched, pEvent);
}
