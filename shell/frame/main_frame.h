#pragma once
// The program's main window: the MDI area of the procedure windows, the standard, flow and
// other tool bars, the four-pane status bar, the workspace bar docked at the right edge,
// the menus and accelerators, the command table with its update rules, the bars' popup
// menu and the dragging of node tools from the flow bar onto the active graph view.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "editor/common/cmd_target.h"
#include "editor/common/main_frame_link.h"
#include "shell/exchange/server_exchange.h"

class CChildFrame;
class CTreeViewProc;
class CVantrelApp;
class CVTRProcedure;
class CVTRProject;
class CVTRViewGraph;
class VTRDBase;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;

class CMainFrame : public QMainWindow, public IMainFrameLink, public CCmdTarget {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "Vantrel Designer";
  static constexpr int kStatusPaneCount = 4;
  // The id of status pane 1, which no update rule touches.
  static constexpr int kPaneInfoId = 61451;

  // Reads the server address from the settings; the windows are made by LoadFrame.
  explicit CMainFrame(CVantrelApp* pApp);
  ~CMainFrame() override;

  // Creation: the splash, the bars, the status bar, the workspace bar and the menus.
  bool LoadFrame();

  // IMainFrameLink
  void SetModified(bool bUpdate) override;
  void MarkProcedureModified(CVantrelDoc* pDoc, bool bUpdate) override;
  void SetStatusText(const QString& strText, int nPane = 0) override;
  bool OnProcedureViewClosed(CVantrelDoc* pDoc) override;
  bool IsWorkspaceBarVisible() const override;
  void ShowWorkspaceBar(bool bShow) override;
  void RenameTreeItem(CVTRObject* pObject, const std::string& strName) override;
  void CarryProcedureRename(CVTRProcedure* pProcedure, const std::string& strOld) override;
  bool IsProcedureNameTaken(const CVTRProcedure* pProcedure, const std::string& strName) override;
  bool IsTreeFocused() const override;
  bool TreeCmdMsg(int nID, CCmdUI* pUI) override;
  void SendDeleteKeyToTree() override;
  void UpdateSubProcedureMarks(VTRProject* pProject) override;
  bool ReadRegString(const char* pszKey, const std::string& strName, std::string& strValue) override;
  bool WriteRegString(const char* pszKey, const std::string& strName,
                      const std::string& strValue) override;

  CVantrelApp* App() const { return m_pApp; }

  // ---- the document mode: m_nDocKind is 0 with nothing open, 1 with a workspace and 2
  // with a project in the tree; stand-alone procedures (m_arrProcedures) live beside it.
  //
  // Opens a record file by its header, else an older designer's project or procedure
  // file; what cannot be shown is refused ("文件类型出错！") before anything is closed.
  // A file read only in part, and an older designer's file, open without a path, so that
  // saving asks for a name and never writes over the file they came from.
  bool OpenFile(const std::string& strPath);
  // Close-all, then a fresh, empty tree; false when close-all was stopped.
  bool ResetWorkspace();
  // Asks about the modified workspace or project and each modified stand-alone procedure
  // (Yes saves, No discards, Cancel stops), then closes every procedure window. False,
  // with nothing closed, at a Cancel, a cancelled Save As or a failed save. The tree
  // keeps its items: the callers replace or clear it.
  bool CloseAll();
  // The start node (133) at (200, -200) or the end node (134) near the window's lower right
  // corner, with its task record; each takes "CurTaskID" and counts it on.
  void AddTerminalNode(CVTRProcedure* pProcedure, int nKind);
  // File/New's third choice: a stand-alone procedure in a window of its own.
  void NewMainProcedure();
  // The validity check of a record: the all-clear message or the report dialog.
  void CheckRecord(VTRDBase* pRecord);
  // Saves the workspace or project (to its path, else through Save As; always through
  // Save As with bAlwaysAsk) and then every stand-alone procedure, with the status text
  // and the failure message; a cancelled Save As says nothing. False when the workspace
  // or project was not written.
  bool SaveDocuments(bool bAlwaysAsk);

  // The frame's document commands.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileClose();
  // The close box and File/Exit: false keeps the program running.
  bool OnClose();
  void OnHelpTopics();
  void OnCheck();

  // ---- the server exchange
  // Tools/服务器地址: the address dialog.
  void OnServerAddress();
  // Tools/提交工程: the check of the open workspace or project, SaveDocuments, then the
  // login, the user check and the upload of the saved file.
  void OnSubmitProject();
  // Tools/提取工程: login, user check, then the server's project list.
  void OnFetchProject();
  // The tree's 提交工程: one project, without the check; true when the server took it.
  bool SubmitProject(CVTRProject& project);

  // Puts pWidget (owned from now on) into the workspace bar as its one tab "工作空间",
  // deleting what the tab held, and makes it the current tab.
  void SetWorkspaceTabWidget(QWidget* pWidget);

  // Commands. The frame's own table: true when it knows the id. Route: the active
  // procedure window, then the frame, then the application.
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;
  bool RouteCmdMsg(int nID, CCmdUI* pUI);
  // Runs a command as a menu, a button or an accelerator does: only when it is enabled;
  // the recent-file correction follows. True when it ran.
  bool OnCommand(int nID);
  // The action of a command id (its objectName is the decimal id); null when none.
  QAction* CommandAction(int nID) const;
  // Every action's enabled and check state, the menu of the active window and the title,
  // now.
  void UpdateCommandUI();
  // The same, once the event loop is back (coalesced).
  void RequestUpdateUI();

  // Every event of the program passes here after the splash: the node-tool drag, the bars
  // popup and the refresh after input. Never swallows.
  bool PreTranslateMessage(QObject* pTarget, QEvent* pEvent);
  void BeginNodeDrag(const QPoint& ptScreen);
  void EndNodeDrag(const QPoint& ptScreen);
  // The bars' popup at ptScreen (status bar, standard, other and flow bar, workspace bar).
  void OnRButtonUp(const QPoint& ptScreen);
  void ClearBarMenu();

  QMdiArea* MdiArea() const { return m_pMdiArea; }
  // The MDI area's active procedure window, maximised or not, and its graph view: read
  // from the area whenever asked, so that they are gone only with the window.
  CChildFrame* ActiveChildFrame() const;
  CVTRViewGraph* ActiveGraphView() const;
  // The template made a procedure window: the frame watches it close.
  void OnChildFrameCreated(CChildFrame* pChild);

  QTabWidget* WorkspaceTabs() const { return m_pWorkspaceTabs; }
  QLabel* StatusPane(int nPane) const;
  QString StatusPaneText(int nPane) const;

  std::string m_strAppServer;
  std::string m_strLastUser;
  // Works on the two texts above, in place.
  CServerExchange m_exchange{m_strAppServer, m_strLastUser};
  QDockWidget* m_wndWorkspaceBar = nullptr;
  std::string m_strLastOpenedPath;
  int m_nDragButton = -1;
  CTreeViewProc* m_pTreeView = nullptr;
  std::vector<CVTRProcedure*> m_arrProcedures;  // the stand-alone procedures, owned
  QStatusBar* m_wndStatusBar = nullptr;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndFlowBar = nullptr;
  QToolBar* m_wndOtherBar = nullptr;
  QMenu* m_menuBars = nullptr;
  int m_nDocKind = 0;

 signals:
  // A node tool was dropped on pView: after DropNewObject, with the same arguments.
  void NodeToolDropped(CVTRViewGraph* pView, int nTool, QPoint ptScreen);

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  // The bars popup is ours; Qt's own tool-bar menu never shows.
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  struct CommandEntry;
  static const CommandEntry* FindFrameCommand(int nID);

  void CreateCommandActions();
  void CreateToolBars();
  void CreateStatusBar();
  void CreateWorkspaceBar();
  void CreateMenus();
  void FillToolBar(QToolBar* pBar, std::initializer_list<int> arrIds);
  QMenu* NewMenu(const QString& strTitle, std::initializer_list<int> arrIds);
  void AddRecentFileItems(QMenu* pMenu);
  void ApplyUpdate(QAction* pAction, int nID);
  void UpdateRecentFileActions();
  void UpdateMenuAndTitle();
  bool IsBarsPopupPlace(const QPoint& ptScreen, QWidget* pTarget) const;
  bool IsOverView(CVTRViewGraph* pView, const QPoint& ptScreen) const;
  bool BelongsToFrame(const QWidget* pWidget) const;
  void RestoreCursor();
  void ToggleBar(QWidget* pBar);
  bool HasWorkspaceOrProject() const;
  // The file read, without the older designer's formats.
  bool OpenLegacyFile(const std::string& strPath);
  // A procedure from a file (or a new one) in its own window, owned by the frame.
  void OpenStandAloneProcedure(CVTRProcedure* pProcedure, const std::string& strPath);
  void ShowDocumentBars(bool bWorkspaceBar);

  // Handlers of the frame's table (a null handler: the command belongs to a later part of
  // the frame and stays greyed).
  void OnNodeTool() {}
  void OnFileTest();
  void OnFilePrintSetup();
  void OnAppExit();
  void OnViewStatusBar();
  void OnViewToolBar();
  void OnViewFlowBar();
  void OnViewOtherBar();
  void OnViewWorkspace();
  void OnWindowCascade();
  // The windows 层叠 arranges, from the back to the front; the steps between them; where
  // it puts the one at nIndex of nCount; pSub put where it would put it.
  QList<QMdiSubWindow*> CascadeWindows() const;
  static int CascadeStep(const QMdiSubWindow* pSub);
  QRect CascadePlace(int nIndex, int nCount, int nStep) const;
  void PlaceInCascade(QMdiSubWindow* pSub);
  void OnWindowTile();
  void OnWindowArrange();
  void OnWindowNext();
  void OnWindowPrev();
  void OnWindowClose();
  // Update rules; false passes the query on.
  bool OnUpdateAlwaysEnabled(CCmdUI* pUI);
  bool OnUpdateDocumentCommands(CCmdUI* pUI);
  bool OnUpdatePrintCommands(CCmdUI* pUI);
  bool OnUpdateViewStatusBar(CCmdUI* pUI);
  bool OnUpdateViewToolBar(CCmdUI* pUI);
  bool OnUpdateViewFlowBar(CCmdUI* pUI);
  bool OnUpdateViewOtherBar(CCmdUI* pUI);
  bool OnUpdateViewWorkspace(CCmdUI* pUI);
  bool OnUpdateCheck(CCmdUI* pUI);
  bool OnUpdateSubmit(CCmdUI* pUI);
  bool OnUpdateWindowCommands(CCmdUI* pUI);

  CVantrelApp* m_pApp = nullptr;
  QMdiArea* m_pMdiArea = nullptr;
  QTabWidget* m_pWorkspaceTabs = nullptr;
  QLabel* m_arrPanes[kStatusPaneCount] = {};
  std::map<int, QAction*> m_mapActions;
  std::vector<QMenu*> m_arrFrameMenus;      // shown while no procedure window is active
  std::vector<QMenu*> m_arrProcedureMenus;  // shown while one is
  bool m_bProcedureMenus = false;
  bool m_bUpdatePending = false;
  bool m_bBarMenuPending = false;
  bool m_bDragCursor = false;
  bool m_bDestroying = false;
};
