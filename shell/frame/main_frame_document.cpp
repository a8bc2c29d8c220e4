// The main frame's file-level work: what is open (the document mode and the stand-alone
// procedures), opening a file by path, File/New, Save, Save As, Close, close-all with its
// questions, marking things modified, Help and Tools/Check.
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <cstdio>
#include <filesystem>

#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/checkdlg/check_rep_dlg.h"
#include "model/draw/recording_surface.h"
#include "model/files/vtr_record_file.h"
#include "model/legacy/legacy_import.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/ui_text.h"
#include "resources/bitmap_resources.h"
#include "shell/app/vantrel_app.h"
#include "shell/dialogs/new_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_view_proc.h"

namespace {

constexpr const char* kMsgSaved = "存储成功";
constexpr const char* kMsgCheckPassed = "检查结束，作业程序定义合法";
constexpr const char* kMsgDamagedFile =
    "文件已损坏，只读出了其中一部分。请用另存为保存读出的内容，原文件保持不变。";
constexpr const char* kWordWorkspace = "工作空间";
constexpr const char* kWordProject = "工程";
constexpr const char* kWordProcedure = "主作业程序";
constexpr const char* kAskSaveTail = "已被修改，是否存储";
constexpr const char* kNewTitle = "新建";
constexpr const char* kEndCaption = "结束";
constexpr const char* kOpenFilter =
    "Vantrel Project(*.vqp)|*.vqp|Vantrel Workspace(*.vqw)|*.vqw|Vantrel Flow(*.vqf)|*.vqf|All Files(*.*)|*.*||";
constexpr const char* kProcedureFilter = "Vantrel Procedure(*.vqf)|*.vqf||";
constexpr const char* kHelpSuffix = ".html";
constexpr const char* kBuiltInHelp = ":/help/vantrel.html";

enum class SaveResult { Saved, Cancelled, Failed };

// To the object's path, or through its Save As dialog when it has none (always, with
// bAlwaysAsk).
template <class T>
SaveResult SaveObject(T& object, bool bAlwaysAsk) {
  if (!bAlwaysAsk && !object.m_strPath.empty())
    return object.SaveToFile(object.m_strPath) ? SaveResult::Saved : SaveResult::Failed;
  bool bCancelled = false;
  if (object.SaveAs(&bCancelled)) return SaveResult::Saved;
  return bCancelled ? SaveResult::Cancelled : SaveResult::Failed;
}

// The kind a record file's header names, without reading its body.
RecordFileStatus ReadHeaderKind(const std::string& strPath, std::int32_t& nKind) {
  std::FILE* fp = vtr::OpenFileForReading(strPath);
  if (!fp) return RecordFileStatus::CannotOpen;
  std::int32_t nMajor = 0, nMinor = 0;
  const bool bAccepted = VTRDBase::ReadFileHeader(fp, nKind, nMajor, nMinor);
  std::fclose(fp);
  return bAccepted ? RecordFileStatus::Ok : RecordFileStatus::HeaderRefused;
}

// A close-all question: true to go on (saved, or the changes given up), false to stop.
template <class T>
bool AskAndSave(T& object, const char* pszWord) {
  const std::string strQuestion = vtr::Cp(pszWord) + ": " + object.m_strName + vtr::Cp(kAskSaveTail);
  switch (vtr::ShowMessage(strQuestion, std::string(vtr::kAppTitle), vtr::MsgButtons::YesNoCancel,
                           vtr::MsgIcon::Question)) {
    case vtr::Answer::Yes: {
      // A save that does not happen stops the whole command: nothing is discarded then.
      const SaveResult result = SaveObject(object, false);
      if (result == SaveResult::Failed) ShowSaveFailed();
      return result == SaveResult::Saved;
    }
    case vtr::Answer::No:
      object.m_bModified = false;
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- what the editor asks for

void CMainFrame::SetModified(bool bUpdate) {
  if (!m_pTreeView) return;
  if (m_nDocKind == 1 && m_pTreeView->m_pWorkspace)
    m_pTreeView->m_pWorkspace->m_bModified = true;
  else if (m_nDocKind == 2 && m_pTreeView->m_pProject)
    m_pTreeView->m_pProject->m_bModified = true;
  if (!bUpdate) return;
  if (CChildFrame* pChild = ActiveChildFrame())
    if (CVantrelDoc* pDoc = pChild->GetDocument()) emit pDoc->ViewsUpdated();
}

void CMainFrame::MarkProcedureModified(CVantrelDoc* pDoc, bool bUpdate) {
  if (!pDoc) return;
  for (CVTRProcedure* pProcedure : m_arrProcedures) {
    if (pProcedure->m_pDocument != pDoc) continue;
    pProcedure->m_bModified = true;
    if (bUpdate) emit pDoc->ViewsUpdated();
  }
}

bool CMainFrame::OnProcedureViewClosed(CVantrelDoc* pDoc) {
  // A procedure without a window has no document to match.
  if (!pDoc) return true;
  for (std::size_t i = 0; i < m_arrProcedures.size();) {
    CVTRProcedure* pProcedure = m_arrProcedures[i];
    if (pProcedure->m_pDocument != pDoc) {
      ++i;
      continue;
    }
    // Offered for saving once, without a question; a cancelled or failed save keeps the
    // window (and the changes).
    if (pProcedure->m_bModified && !m_bDestroying) {
      const SaveResult result = SaveObject(*pProcedure, true);
      if (result == SaveResult::Failed) ShowSaveFailed();
      if (result != SaveResult::Saved) return false;
    }
    m_arrProcedures.erase(m_arrProcedures.begin() + static_cast<std::ptrdiff_t>(i));
    if (pDoc->m_pProcedure == pProcedure) {
      pDoc->m_pProcedure = nullptr;
      pDoc->m_pProcClosed = nullptr;
    }
    delete pProcedure;
  }
  for (CVTRProcedure* pProcedure : m_arrProcedures) {
    CVantrelDoc* pOther = pProcedure->m_pDocument;
    if (pOther && pOther != pDoc && pOther->m_pGraphView) {
      pOther->m_pGraphView->setFocus();
      break;
    }
  }
  RequestUpdateUI();
  return true;
}

void CMainFrame::RenameTreeItem(CVTRObject* pObject, const std::string& strName) {
  if (m_pTreeView) m_pTreeView->SetItemTextByData(pObject, strName);
}

void CMainFrame::CarryProcedureRename(CVTRProcedure* pProcedure, const std::string& strOld) {
  if (m_pTreeView && pProcedure) m_pTreeView->CarryProcedureRename(*pProcedure, strOld, false);
}

bool CMainFrame::IsProcedureNameTaken(const CVTRProcedure* pProcedure, const std::string& strName) {
  CVTRProject* pProject = m_pTreeView ? m_pTreeView->ProjectOfProcedure(pProcedure) : nullptr;
  return pProject && m_pTreeView->IsProcedureNameTaken(*pProject, strName, pProcedure);
}

bool CMainFrame::IsTreeFocused() const {
  const QWidget* pFocus = QApplication::focusWidget();
  return m_pTreeView && pFocus && (pFocus == m_pTreeView || m_pTreeView->isAncestorOf(pFocus));
}

bool CMainFrame::TreeCmdMsg(int nID, CCmdUI* pUI) {
  return m_pTreeView && m_pTreeView->OnCmdMsg(nID, pUI);
}

void CMainFrame::SendDeleteKeyToTree() {
  if (m_pTreeView) m_pTreeView->OnEditDelete();
}

void CMainFrame::UpdateSubProcedureMarks(VTRProject* pProject) {
  if (m_pTreeView) m_pTreeView->UpdateSubProcedureMarks(pProject);
}

// ---------------------------------------------------------------- opening

bool CMainFrame::OpenFile(const std::string& strPath) {
  std::int32_t nKind = 0;
  switch (ReadHeaderKind(strPath, nKind)) {
    case RecordFileStatus::CannotOpen:
      vtr::MessageOk(vtr::kMsgOpenFailed);
      return false;
    case RecordFileStatus::HeaderRefused:
      return OpenLegacyFile(strPath);
    default:
      break;
  }
  // Group and role lists are not shown here; refused before anything is closed.
  if (nKind != FileWorkspace && nKind != FileProject && nKind != FileProcedure) {
    vtr::MessageOk(vtr::kMsgWrongFileType);
    return false;
  }
  // A procedure opens beside whatever stays open after a Cancel.
  const bool bReset = ResetWorkspace();
  if (nKind != FileProcedure && (!bReset || !m_pTreeView)) return false;

  // Read only now: a Yes in close-all may just have saved this very file.
  RecordFileLoad load = LoadRecordFile(strPath);
  if (load.nStatus == RecordFileStatus::CannotOpen) {
    vtr::MessageOk(vtr::kMsgOpenFailed);
    return false;
  }
  if (load.nStatus == RecordFileStatus::HeaderRefused || load.header.nKind != nKind) {
    vtr::MessageOk(vtr::kMsgWrongFileType);
    return false;
  }
  const bool bDamaged = load.nStatus == RecordFileStatus::Damaged;
  const std::string strKeptPath = bDamaged ? std::string() : strPath;

  if (nKind == FileWorkspace) {
    auto* pWorkspace = new CVTRWorkspace;
    pWorkspace->m_pRecord = load.Take<VTRWorkspace>().release();
    m_pTreeView->m_pWorkspace = pWorkspace;
    m_nDocKind = 1;
    m_pTreeView->LoadWorkspace();
    pWorkspace->m_strPath = strKeptPath;
  } else if (nKind == FileProject) {
    auto* pProject = new CVTRProject;
    pProject->m_pRecord = load.Take<VTRProject>().release();
    m_pTreeView->m_pProject = pProject;
    m_nDocKind = 2;
    m_pTreeView->LoadProject(pProject);
    pProject->m_strPath = strKeptPath;
  } else {
    std::unique_ptr<VTRProcedure> pRecord = load.Take<VTRProcedure>();
    auto* pProcedure = new CVTRProcedure(pRecord && pRecord->GetInt("isSub") != 0);
    pProcedure->BuildGraph(pRecord.release());
    OpenStandAloneProcedure(pProcedure, strKeptPath);
  }
  RequestUpdateUI();
  if (bDamaged) vtr::MessageOk(kMsgDamagedFile, vtr::MsgIcon::Warning);
  return true;
}

bool CMainFrame::OpenLegacyFile(const std::string& strPath) {
  // Read once for both tries.
  const std::optional<std::string> bytes = vtr::ReadWholeFile(strPath);
  if (!bytes) {
    vtr::MessageOk(vtr::kMsgOpenFailed);
    return false;
  }
  if (std::unique_ptr<VTRProject> pRecord = ImportLegacyProject(*bytes)) {
    if (!ResetWorkspace() || !m_pTreeView) return false;
    auto* pProject = new CVTRProject;
    pProject->m_pRecord = pRecord.release();
    m_pTreeView->m_pProject = pProject;
    m_nDocKind = 2;
    m_pTreeView->LoadProject(pProject);
    RequestUpdateUI();
    return true;
  }
  if (std::unique_ptr<VTRProcedure> pRecord = ImportLegacyProcedure(*bytes)) {
    auto* pProcedure = new CVTRProcedure(pRecord->GetInt("isSub") != 0);
    pProcedure->BuildGraph(pRecord.release());
    OpenStandAloneProcedure(pProcedure, std::string());
    RequestUpdateUI();
    return true;
  }
  vtr::MessageOk(vtr::kMsgWrongFileType);
  return false;
}

void CMainFrame::OpenStandAloneProcedure(CVTRProcedure* pProcedure, const std::string& strPath) {
  CVantrelDoc* pDoc = m_pApp ? m_pApp->NewProcedureDocument(pProcedure->m_strName) : nullptr;
  if (pDoc) {
    pProcedure->m_pDocument = pDoc;
    pProcedure->m_bClosed = false;
    pDoc->AttachProcedure(pProcedure, true);
  }
  pProcedure->m_strPath = strPath;
  // Kept also without a window: it is still open, and close-all still asks about it.
  m_arrProcedures.push_back(pProcedure);
}

bool CMainFrame::ResetWorkspace() {
  if (!CloseAll()) return false;
  // The old tree goes with everything it holds.
  SetWorkspaceTabWidget(new CTreeViewProc(this));
  return true;
}

// ---------------------------------------------------------------- close-all

bool CMainFrame::CloseAll() {
  if (m_pTreeView) {
    CVTRWorkspace* pWorkspace = m_nDocKind == 1 ? m_pTreeView->m_pWorkspace : nullptr;
    CVTRProject* pProject = m_nDocKind == 2 ? m_pTreeView->m_pProject : nullptr;
    if (pWorkspace && pWorkspace->m_bModified && !AskAndSave(*pWorkspace, kWordWorkspace)) return false;
    if (pProject && pProject->m_bModified && !AskAndSave(*pProject, kWordProject)) return false;
  }
  // Sub procedures are asked about under the same word.
  for (CVTRProcedure* pProcedure : m_arrProcedures)
    if (pProcedure->m_bModified && !AskAndSave(*pProcedure, kWordProcedure)) return false;

  // Nothing is modified now, so no window refuses to close; closing a stand-alone
  // procedure's window takes it out of m_arrProcedures.
  if (m_pApp) m_pApp->CloseProcedureDocuments();
  for (CVTRProcedure* pProcedure : m_arrProcedures) delete pProcedure;
  m_arrProcedures.clear();
  m_nDocKind = 0;
  RequestUpdateUI();
  return true;
}

bool CMainFrame::OnClose() { return CloseAll(); }

// ---------------------------------------------------------------- new

void CMainFrame::ShowDocumentBars(bool bWorkspaceBar) {
  for (QWidget* pBar : {static_cast<QWidget*>(m_wndStatusBar), static_cast<QWidget*>(m_wndToolBar),
                        static_cast<QWidget*>(m_wndFlowBar)})
    if (pBar) pBar->setVisible(true);
  if (bWorkspaceBar) ShowWorkspaceBar(true);
  RequestUpdateUI();
}

void CMainFrame::OnFileNew() {
  if (!ResetWorkspace()) return;  // what is open stays
  CNewDlg dlg(this);
  if (!dlg.DoModal() || !m_pTreeView) return;
  switch (dlg.m_nSelection) {
    case CNewDlg::kWorkspace:
      if (m_pTreeView->NewWorkspaceFile()) {
        m_nDocKind = 1;
        ShowDocumentBars(true);
      }
      break;
    case CNewDlg::kProject:
      // Always a project file of its own: the workspace was closed above.
      if (m_pTreeView->NewProjectFile()) {
        m_nDocKind = 2;
        ShowDocumentBars(true);
      }
      break;
    case CNewDlg::kMainProcedure:
      NewMainProcedure();
      ShowDocumentBars(false);
      break;
    default:
      break;
  }
}

void CMainFrame::NewMainProcedure() {
  vtr::FileDialogRequest request;
  request.title = vtr::Cp(kNewTitle);
  request.defaultExt = "vqf";
  request.filter = kProcedureFilter;
  request.overwritePrompt = true;
  request.mayNotExist = true;  // a name that does not exist yet may be typed
  const std::optional<std::string> path = vtr::ShowFileDialog(request);
  if (!path) return;
  const std::filesystem::path file(*path);
  const std::string strExt = file.extension().string();
  if (strExt.size() < 2 || !vtr::StrEqualNoCase(strExt.substr(1), "VQF")) return;

  // File names are native bytes; the procedure's name is model text.
  const std::string strTitle = vtr::Utf8ToCp936(file.stem().string());
  CVantrelDoc* pDoc = m_pApp ? m_pApp->NewProcedureDocument(strTitle) : nullptr;
  if (!pDoc) return;
  auto* pProcedure = new CVTRProcedure(strTitle, false);
  pProcedure->m_strPath = *path;
  pProcedure->m_pDocument = pDoc;
  pProcedure->m_bClosed = false;
  AddTerminalNode(pProcedure, kNodeStart);
  AddTerminalNode(pProcedure, kNodeEnd);
  // Attached once the start and end are in, so that its first snapshot holds them and
  // the first Undo cannot take them away.
  pDoc->AttachProcedure(pProcedure, true);
  m_arrProcedures.push_back(pProcedure);
  if (m_pApp) m_pApp->AddToRecentFileList(*path);
  RequestUpdateUI();
}

void CMainFrame::AddTerminalNode(CVTRProcedure* pProcedure, int nKind) {
  if (!pProcedure || !pProcedure->m_pRecord) return;
  VTRProcedure* pRecord = pProcedure->m_pRecord;
  const bool bStart = nKind == kNodeStart;

  vtr::LPoint pt{0, 0};
  CVTRViewGraph* pView = !pProcedure->m_bClosed && pProcedure->m_pDocument ? pProcedure->m_pDocument->m_pGraphView : nullptr;
  if (bStart) {
    pt = {200, -200};
  } else if (pView) {
    // The window's lower right corner, less the size of a node and a margin.
    vtr::CRecordingSurface dc(pView->LogPixelsX(), pView->LogPixelsX());
    pView->OnPrepareDC(&dc);
    const QSize client = pView->viewport()->size();
    const vtr::LPoint ptCorner = dc.DPtoLP(vtr::LPoint{client.width(), client.height()});
    const vtr::LPoint ptNode = dc.DPtoLP(vtr::LPoint{32, 32});
    pt = {ptCorner.x - 200 - ptNode.x, ptCorner.y + 380 - ptNode.y};
  }

  auto* pNode = new vtr::CNodeGraph(nKind, &pt);
  pNode->m_strText = bStart ? pProcedure->m_strName : vtr::Cp(kEndCaption);
  pProcedure->m_graphList.AddTail(pNode);

  auto* pTask = new VTRTask;
  pTask->SetInt("ForwardType", 0);
  pTask->m_pos.x = pt.x;
  pTask->m_pos.y = pt.y;
  pTask->m_size.cx = pNode->m_nWidth;
  pTask->m_size.cy = pNode->m_nHeight;
  pTask->SetInt("ptAtX", pt.x);
  pTask->SetInt("ptAtY", pt.y);
  pTask->SetString("Name", pNode->m_strText);
  pTask->SetString("ProcName", pProcedure->m_strName);
  pTask->SetInt("DIBID", nKind);
  pTask->SetInt("TaskID", pRecord->TakeTaskID(nKind));
  pRecord->AddTask(pTask);
}

// ---------------------------------------------------------------- open, save, close

void CMainFrame::OnFileOpen() {
  vtr::FileDialogRequest request;
  request.filter = kOpenFilter;
  request.overwritePrompt = true;
  const std::optional<std::string> path = vtr::ShowFileDialog(request);
  if (!path) return;
  if (OpenFile(*path) && m_pApp) m_pApp->AddToRecentFileList(*path);
}

bool CMainFrame::SaveDocuments(bool bAlwaysAsk) {
  bool bRootSaved = true;
  bool bSavedAny = false;
  bool bFailed = false;
  CVTRWorkspace* pWorkspace = m_pTreeView && m_nDocKind == 1 ? m_pTreeView->m_pWorkspace : nullptr;
  CVTRProject* pProject = m_pTreeView && m_nDocKind == 2 ? m_pTreeView->m_pProject : nullptr;
  if (pWorkspace || pProject) {
    const SaveResult result = pWorkspace ? SaveObject(*pWorkspace, bAlwaysAsk) : SaveObject(*pProject, bAlwaysAsk);
    bRootSaved = result == SaveResult::Saved;
    if (bRootSaved) {
      bSavedAny = true;
      SetStatusText(QString::fromUtf8(kMsgSaved));
    } else if (result == SaveResult::Failed) {
      // A cancelled Save As is the user's choice, not a failure: it says nothing.
      ShowSaveFailed();
      SetStatusText(QString::fromUtf8(vtr::kMsgSaveFailed));
    }
  }
  for (CVTRProcedure* pProcedure : m_arrProcedures) {
    const SaveResult result = SaveObject(*pProcedure, bAlwaysAsk);
    if (result == SaveResult::Saved) {
      bSavedAny = true;
    } else if (result == SaveResult::Failed) {
      // A procedure whose file could not be written is not left to look saved.
      bFailed = true;
      ShowSaveFailed();
      SetStatusText(QString::fromUtf8(vtr::kMsgSaveFailed));
    }
  }
  if (!pWorkspace && !pProject && bSavedAny && !bFailed) SetStatusText(QString::fromUtf8(kMsgSaved));
  RequestUpdateUI();
  return (pWorkspace || pProject) && bRootSaved;
}

void CMainFrame::OnFileSave() { SaveDocuments(false); }

void CMainFrame::OnFileSaveAs() { SaveDocuments(true); }

void CMainFrame::OnFileClose() {
  if (!CloseAll() || !m_pTreeView) return;
  m_pTreeView->ClearTree();
  m_nDocKind = 0;
}

// ---------------------------------------------------------------- help and check

void CMainFrame::OnHelpTopics() {
  // The page is named after the executable. One beside the user's files or the program
  // wins; else the program's own page is written out to the temporary folder.
  const QString strName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                          QString::fromLatin1(kHelpSuffix);
  QString strPath;
  for (const QString& strDir : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
    const QString strCandidate = QDir(strDir).filePath(strName);
    if (QFileInfo(strCandidate).isFile()) {
      strPath = strCandidate;
      break;
    }
  }
  if (strPath.isEmpty()) {
    vtr::EnsureResources();
    QFile page(QString::fromLatin1(kBuiltInHelp));
    if (!page.open(QIODevice::ReadOnly)) return;
    const std::string strTarget = vtr::TempFolder() + vtr::pathFromUi(strName);
    if (!vtr::SaveBytesSafely(strTarget, page.readAll().toStdString())) return;
    strPath = vtr::pathToUi(strTarget);
  }
  // What the browser makes of it is not looked at.
  QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
}

void CMainFrame::OnCheck() {
  if (!m_pTreeView) return;
  if (m_pTreeView->m_pWorkspace)
    CheckRecord(m_pTreeView->m_pWorkspace->m_pRecord);
  else if (m_pTreeView->m_pProject)
    CheckRecord(m_pTreeView->m_pProject->m_pRecord);
}

void CMainFrame::CheckRecord(VTRDBase* pRecord) {
  if (!pRecord) return;
  std::string strReport;
  if (pRecord->Check(strReport))
    vtr::MessageOk(kMsgCheckPassed, vtr::MsgIcon::Information);
  else
    ShowCheckReport(strReport);
}
