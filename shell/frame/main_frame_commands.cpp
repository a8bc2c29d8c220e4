// The main frame's commands: their texts, pictures and accelerators, the menus and tool
// bars built from them, the frame's command table with its update rules, and routing.
#include <algorithm>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QStatusBar>
#include <QToolBar>

#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/ui_text.h"
#include "resources/command_ids.h"
#include "shell/app/recent_file_list.h"
#include "shell/app/vantrel_app.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/shell_pictures.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::cmd;

namespace {

// Menu-building markers beside the command ids.
constexpr int kSeparator = 0;
// Like kSeparator, this marker shares the int lists with the command ids, so it must differ from
// all of them. NewMenu tests for it before looking an id up; FillToolBar knows only kSeparator.
constexpr int kRecentFiles = -1;
constexpr int kZoomPopup = -2;

// The limit counts the path alone. RecentFileText adds the number and the doubled "&" afterwards,
// so a menu text can be longer than this.
constexpr std::size_t kRecentPathChars = 60;

// One row gives one QAction, shared by the menus, the tool bars and the accelerators. An id
// without a row has no action, and FillToolBar and NewMenu then drop it without a word.
struct CommandText {
  // Must be unique in the table: the action map keeps the first action of an id, while a second
  // would still sit on the frame with the same shortcuts and compete for them.
  int nID;
  // The key after the tab is display text only; the working keys come from Accelerators(). The
  // four move commands show Up, Down, Left and Right here but have no entry there.
  const char* pszCaption;  // with its mnemonic; "\t" and the key it shows may follow
  const char* pszPrompt;   // status-bar prompt, then "\n" and the tool tip; may be empty
};

// Every command the frame makes an action for.
const CommandText kCommandTexts[] = {
    {kMyFileNew, "新建(&N)...\tCtrl+N", "新建工作空间、工程、作业程序等文件"},
    {kFileNew, "新建", ""},
    {kMyFileOpen, "打开(&O)...\tCtrl+O", "打开\n打开"},
    {kFileOpen, "打开", ""},
    {kMyFileSave, "保存(&S)\tCtrl+S", "存储\n存储"},
    {kFileSave, "保存", ""},
    {kMyFileSaveAs, "另存为(&A)...", "将当前打开的内容另存一个文件"},
    {kMyFileClose, "关闭(&C)", "关闭当前所有打开的内容"},
    {kFileTest, "测试(&T)", ""},
    {kFilePrintSetup, "打印设置(&R)...", "改变打印机及打印选项\n打印设置"},
    {kFilePrint, "打印(&P)...\tCtrl+P", "打印活动文档\n打印"},
    {kFilePrintPreview, "打印预览(&V)", "显示整页\n打印预览"},
    {kPrintZoom100, "100%", ""},
    {kPrintZoom100 + 1, "90%", ""},
    {kPrintZoom100 + 2, "80%", ""},
    {kPrintZoom100 + 3, "70%", ""},
    {kPrintZoom100 + 4, "60%", ""},
    {kPrintZoom100 + 5, "50%", ""},
    {kPrintZoom100 + 6, "40%", ""},
    {kPrintZoom100 + 7, "30%", ""},
    {kPrintZoom100 + 8, "20%", ""},
    {kPrintZoom10, "10%", ""},
    {kFileMru1, "最近文件", "打开该文档"},
    {kFileMru1 + 1, "", "打开该文档"},
    {kFileMru1 + 2, "", "打开该文档"},
    {kFileMruLast, "", "打开该文档"},
    {kAppExit, "退出(&X)", "退出应用程序　提示保存文档\n退出"},
    {kEditUndo, "撤消(&U)\tCtrl+Z", "\n撤消"},
    {kEditRedo, "重做\tCtrl+Y", "\n重做"},
    {kEditCut, "剪切(&T)\tCtrl+X", "\n剪切"},
    {kEditCopy, "复制(&C)\tCtrl+C", "\n复制"},
    {kEditPaste, "粘贴(&P)\tCtrl+V", "\n粘贴"},
    {kEditClear, "删除\tDel", ""},
    {kEditSelectAll, "全选(&A)\tCtrl+A", "\n全选"},
    {kMoveUp, "上移\tUp", ""},
    {kMoveDown, "下移\tDown", ""},
    {kMoveLeft, "左移\tLeft", ""},
    {kMoveRight, "右移\tRight", ""},
    {kViewStatusBar, "状态栏(&S)", "显示或隐藏状态栏\n显隐状态栏"},
    {kViewToolbar, "标准工具栏(&T)", "显示或隐藏工具栏\n显隐工具栏"},
    {kViewFlowBar, "流程工具栏", "显示或隐藏流程工具栏\n显隐流程工具栏"},
    {kViewOtherBar, "其它工具栏", ""},
    {kViewWorkspace, "工作空间", "显示或隐藏工作空间\n工作空间"},
    {kViewGraph, "图形方式", "\n图形方式"},
    {kViewTable, "表格方式", "\n表格方式"},
    {kObjectProperties, "属性", "\n属性"},
    {kDisplaySettings, "显示设置", "\n显示设置"},
    {kToolsCheck, "检查(&C)", "检查工作空间、工程或作业程序的合法性\n检查"},
    {kToolsSubmit, "提交工程(&S)...", "提交工程文件到Vantrel服务器\n提交"},
    {kToolsFetch, "提取工程(&F)...", "从Vantrel服务器提取工程文件\n提取"},
    {kToolsServer, "服务器地址", ""},
    {kWindowCascade, "层叠(&C)", ""},
    {kWindowTile, "平铺(&T)", ""},
    {kWindowArrange, "排列图标(&A)", ""},
    {kWindowSplit, "分隔(&P)", ""},
    {kNextWindow, "下一个窗口\tCtrl+F6", ""},
    {kPrevWindow, "上一个窗口\tCtrl+Shift+F6", ""},
    {kCloseWindow, "关闭窗口\tCtrl+F4", ""},
    {kHelpFinder, "帮助主题(&H)", "列出帮助主题\n帮助主题"},
    {kAppAbout, "关于 Vantrel(&A)...", "显示程序信息　版本号和版权\n关于"},
    {kHelp, "帮助", ""},
    {kContextHelp, "上下文帮助\tShift+F1", ""},
    {kHelpKey, "帮助键", ""},
    {kNextPane, "下一窗格\tF6", ""},
    {kPrevPane, "上一窗格\tShift+F6", ""},
    {kToolStart, "开始", "开始\n开始"},
    {kToolEnd, "结束", "结束\n结束"},
    {kToolDirect, "直流", "直流\n直流"},
    {kToolBranch, "分流", "分流\n分流"},
    {kToolFork, "并发", "并发\n并发"},
    {kToolJoin, "汇合", "汇合\n汇合"},
    {kToolSubFlow, "子流", "子流\n子流"},
    {kToolAuxFlow, "辅流", "辅流\n辅流"},
    {kToolLabel, "标签", "标签\n标签"},
};

// One key of one command. A command with several keys has several rows, as kEditCopy has for
// Ctrl+C and Ctrl+Insert.
struct Accelerator {
  int nID;
  QKeySequence keys;
};

// The order of rows with the same id matters: the first becomes the action's primary shortcut, the
// later ones its alternatives. A key must not appear under two ids, or Qt finds the shortcut
// ambiguous and triggers neither action.
QList<Accelerator> Accelerators() {
  return {
      {kMyFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {kMyFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {kMyFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {kFilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {kEditSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
      {kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {kEditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {kEditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {kEditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
      {kEditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {kEditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
      {kEditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {kEditUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
      {kEditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {kEditClear, QKeySequence(Qt::Key_Delete)},
      {kHelpFinder, QKeySequence(Qt::Key_F1)},
      {kContextHelp, QKeySequence(Qt::SHIFT | Qt::Key_F1)},
      {kNextPane, QKeySequence(Qt::Key_F6)},
      {kPrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
      {kHelpKey, QKeySequence(Qt::Key_Help)},
      {kNextWindow, QKeySequence(Qt::CTRL | Qt::Key_F6)},
      {kPrevWindow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
      {kCloseWindow, QKeySequence(Qt::CTRL | Qt::Key_F4)},
  };
}

QString Ui(const char* pszUtf8) { return QString::fromUtf8(pszUtf8); }

// The menu text of recent entry n: "&1 " and the path, shortened, with "&" doubled.
QString RecentFileText(int nIndex, const std::string& strPath) {
  // Shortened before the "&" is doubled, so that the doubling neither uses up the limit nor gets
  // cut in half.
  QString strShown = vtr::pathToUi(AbbreviatePath(strPath, kRecentPathChars));
  // A single "&" would be taken as a mnemonic mark and vanish: "R&D" would show as "RD", while
  // "R&&D" shows as "R&D".
  strShown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // The path goes in last, so a "%1" or "%2" inside it stays plain text and is not taken for a
  // place to fill.
  return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strShown);
}

}  // namespace

// ---------------------------------------------------------------- the frame's command table

struct CMainFrame::CommandEntry {
  // The first row with an id wins in FindFrameCommand, so a second row for the same id would never
  // be reached.
  int nID;
  // Null: the command is known but its handler belongs to another part of the program
  // that is not here yet, so it stays greyed.
  void (CMainFrame::*pfnHandler)();
  // Null: enabled whenever there is a handler.
  bool (CMainFrame::*pfnUpdate)(CCmdUI*);
};

// A plain search from the top; null means that the frame does not know the id. The table is
// static, so the returned pointer stays valid after the call.
const CMainFrame::CommandEntry* CMainFrame::FindFrameCommand(int nID) {
  static const CommandEntry kTable[] = {
      {kMyFileNew, &CMainFrame::OnFileNew, &CMainFrame::OnUpdateAlwaysEnabled},
      {kFileNew, &CMainFrame::OnFileNew, nullptr},
      {kMyFileOpen, &CMainFrame::OnFileOpen, nullptr},
      {kFileOpen, &CMainFrame::OnFileOpen, nullptr},
      {kMyFileSave, &CMainFrame::OnFileSave, &CMainFrame::OnUpdateDocumentCommands},
      {kFileSave, &CMainFrame::OnFileSave, &CMainFrame::OnUpdateDocumentCommands},
      {kMyFileSaveAs, &CMainFrame::OnFileSaveAs, &CMainFrame::OnUpdateDocumentCommands},
      {kMyFileClose, &CMainFrame::OnFileClose, &CMainFrame::OnUpdateDocumentCommands},
      {kFileTest, &CMainFrame::OnFileTest, &CMainFrame::OnUpdateAlwaysEnabled},
      {kFilePrintSetup, &CMainFrame::OnFilePrintSetup, &CMainFrame::OnUpdatePrintCommands},
      // Printed by the procedure window's views.
      {kFilePrint, nullptr, &CMainFrame::OnUpdatePrintCommands},
      {kFilePrintPreview, nullptr, &CMainFrame::OnUpdatePrintCommands},
      {kAppExit, &CMainFrame::OnAppExit, nullptr},
      {kViewStatusBar, &CMainFrame::OnViewStatusBar, &CMainFrame::OnUpdateViewStatusBar},
      {kViewToolbar, &CMainFrame::OnViewToolBar, &CMainFrame::OnUpdateViewToolBar},
      {kViewFlowBar, &CMainFrame::OnViewFlowBar, &CMainFrame::OnUpdateViewFlowBar},
      {kViewOtherBar, &CMainFrame::OnViewOtherBar, &CMainFrame::OnUpdateViewOtherBar},
      {kViewWorkspace, &CMainFrame::OnViewWorkspace, &CMainFrame::OnUpdateViewWorkspace},
      {kToolsCheck, &CMainFrame::OnCheck, &CMainFrame::OnUpdateCheck},
      {kToolsSubmit, &CMainFrame::OnSubmitProject, &CMainFrame::OnUpdateSubmit},
      {kToolsFetch, &CMainFrame::OnFetchProject, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolsServer, &CMainFrame::OnServerAddress, &CMainFrame::OnUpdateAlwaysEnabled},
      {kHelpFinder, &CMainFrame::OnHelpTopics, nullptr},
      {kWindowCascade, &CMainFrame::OnWindowCascade, &CMainFrame::OnUpdateWindowCommands},
      {kWindowTile, &CMainFrame::OnWindowTile, &CMainFrame::OnUpdateWindowCommands},
      {kWindowArrange, &CMainFrame::OnWindowArrange, &CMainFrame::OnUpdateWindowCommands},
      {kNextWindow, &CMainFrame::OnWindowNext, &CMainFrame::OnUpdateWindowCommands},
      {kPrevWindow, &CMainFrame::OnWindowPrev, &CMainFrame::OnUpdateWindowCommands},
      {kCloseWindow, &CMainFrame::OnWindowClose, &CMainFrame::OnUpdateWindowCommands},
      // The node tools are dragged; a click does nothing.
      {kToolStart, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolEnd, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolDirect, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolBranch, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolFork, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolJoin, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolSubFlow, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolAuxFlow, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
      {kToolLabel, &CMainFrame::OnNodeTool, &CMainFrame::OnUpdateAlwaysEnabled},
  };
  for (const CommandEntry& entry : kTable)
    if (entry.nID == nID) return &entry;
  return nullptr;
}

// With pUI the call only asks for the command's state; with a null pUI it runs the command. The
// result says whether the frame dealt with the id, not whether the command is enabled.
bool CMainFrame::OnCmdMsg(int nID, CCmdUI* pUI) {
  const CommandEntry* pEntry = FindFrameCommand(nID);
  // A row without a handler answers just like an unknown id, so RouteCmdMsg carries on to the
  // application.
  if (!pEntry || !pEntry->pfnHandler) return false;
  // A query ends here and never reaches the handler below. Without a rule pUI stays as the caller
  // made it. A rule may itself return false to pass the query on, as OnUpdateViewWorkspace does
  // when there is no workspace bar.
  if (pUI) return pEntry->pfnUpdate ? (this->*pEntry->pfnUpdate)(pUI) : true;
  (this->*pEntry->pfnHandler)();
  return true;
}

// Offers the command to one target after another until one returns true. State queries and real
// runs take this same route, so a target that should own a command has to answer both kinds of
// call.
bool CMainFrame::RouteCmdMsg(int nID, CCmdUI* pUI) {
  // While the tree has the keyboard focus, the Edit commands act on its selected item.
  const bool bEditCommand = nID == kEditCopy || nID == kEditCut || nID == kEditPaste || nID == kEditClear;
  // Undo, redo and select-all are not in the list above, so they skip the tree even while it has
  // the focus. If the tree does not take the command, it goes on to the active window.
  if (bEditCommand && m_pTreeView && m_pTreeView->hasFocus() && m_pTreeView->OnCmdMsg(nID, pUI)) return true;
  // The active window comes before the frame and can therefore take over an id that the frame's
  // table also holds.
  if (CChildFrame* pChild = ActiveChildFrame(); pChild && pChild->OnCmdMsg(nID, pUI)) return true;
  if (OnCmdMsg(nID, pUI)) return true;
  // The last stop. False from here means that nobody knows the command: ApplyUpdate greys it and
  // OnCommand does not run it.
  return m_pApp && m_pApp->OnCmdMsg(nID, pUI);
}

bool CMainFrame::OnCommand(int nID) {
  // The state may have changed since the menu or button was last updated.
  CCmdUI state(nID);
  // Two conditions: some target must know the command, and its rule must leave it enabled. An
  // unknown id fails the first whatever the state object holds.
  const bool bRuns = RouteCmdMsg(nID, &state) && state.m_bEnabled;
  if (bRuns) {
    // The second pass, now with a null pUI, runs the command through the same route that has just
    // answered the query.
    RouteCmdMsg(nID, nullptr);
    // The application dropped the chosen entry (it opened no document); the path goes
    // back first, so a chosen entry moves to the top whether or not it opened.
    if (nID >= kFileMru1 && nID <= kFileMruLast && !m_strLastOpenedPath.empty() && m_pApp)
      m_pApp->AddToRecentFileList(m_strLastOpenedPath);
  }
  // Asked for even when nothing ran: Qt flips the mark of a checkable action on the click by
  // itself, and the refresh sets it back to the real state.
  RequestUpdateUI();
  return bRuns;
}

// Callers that may pass an id without a row in kCommandTexts have to test the result for null.
QAction* CMainFrame::CommandAction(int nID) const {
  auto it = m_mapActions.find(nID);
  return it == m_mapActions.end() ? nullptr : it->second;
}

void CMainFrame::RequestUpdateUI() {
  // Three requests before the event loop returns give one update: the first sets the flag and
  // posts the call, the other two stop here.
  if (m_bUpdatePending || m_bDestroying) return;
  m_bUpdatePending = true;
  // Never at once: this is asked while windows are being closed and destroyed.
  QMetaObject::invokeMethod(this, &CMainFrame::UpdateCommandUI, Qt::QueuedConnection);
}

void CMainFrame::UpdateCommandUI() {
  // Cleared before the work, not after it, so that a request made while the update runs posts a
  // new round instead of being lost.
  m_bUpdatePending = false;
  // A call posted before the destruction began must not touch the menus, the actions or the MDI
  // area any more.
  if (m_bDestroying) return;
  UpdateMenuAndTitle();
  UpdateRecentFileActions();
  // Each action sends a query along the whole route on every refresh, and again whenever a menu
  // opens. Update rules must therefore be quick and must not change anything.
  for (const auto& [nID, pAction] : m_mapActions) ApplyUpdate(pAction, nID);
}

// Turns the answer of one routed query into the action's look. For a visible status bar m_nCheck
// comes back as 1 and the action gets a mark; kFileNew has no rule in the frame's table, so a
// query answered there leaves -1 and the action unmarked.
void CMainFrame::ApplyUpdate(QAction* pAction, int nID) {
  CCmdUI ui(nID);
  ui.m_nCheck = -1;  // still -1 afterwards: the command has no check mark
  const bool bHandled = RouteCmdMsg(nID, &ui);
  // A command that no target takes is greyed, whatever the state object says.
  pAction->setEnabled(bHandled && ui.m_bEnabled);
  if (bHandled && ui.m_nCheck >= 0) {
    pAction->setCheckable(true);
    // setChecked emits toggled but not triggered, and only triggered is connected to OnCommand, so
    // showing a state never runs the command. 0 gives an unmarked action that is still checkable.
    pAction->setChecked(ui.m_nCheck == 1);
  } else if (pAction->isCheckable()) {
    // The mark is taken off while the action is still checkable, so that no old mark stays stored
    // in it.
    pAction->setChecked(false);
    pAction->setCheckable(false);
  }
}

void CMainFrame::UpdateRecentFileActions() {
  // Without an application the list counts as empty, and the place holder shows.
  CRecentFileList* pList = m_pApp ? m_pApp->GetRecentFileList() : nullptr;
  const int nCount = pList ? pList->GetCount() : 0;
  // The id range sets how many entries can show. With two paths in the list the first two actions
  // carry them and the rest are hidden; paths beyond the last id are not shown.
  for (int i = 0; i <= kFileMruLast - kFileMru1; ++i) {
    QAction* pAction = CommandAction(kFileMru1 + i);
    if (!pAction) continue;
    if (i < nCount) {
      pAction->setText(RecentFileText(i, pList->GetAt(i)));
      pAction->setVisible(true);
    } else {
      // An empty list shows its greyed place holder.
      pAction->setText(Ui("最近文件"));
      // i is 0 in this branch only when the list is empty, so the place holder never stands beside
      // real entries.
      pAction->setVisible(i == 0);
    }
  }
}

// Swaps the whole menu set when the first procedure window becomes active or the last one stops
// being so.
void CMainFrame::UpdateMenuAndTitle() {
  const bool bProcedure = ActiveChildFrame() != nullptr;
  // UpdateCommandUI also runs while a menu is about to open, so the bar must not be rebuilt on
  // each call. The test for an empty bar lets the first call through, when the flag already
  // matches but nothing has been added.
  if (bProcedure == m_bProcedureMenus && !menuBar()->actions().isEmpty()) return;
  m_bProcedureMenus = bProcedure;
  // This takes the menus off the bar without deleting them. The frame owns them, and the tools and
  // help menus belong to both sets.
  menuBar()->clear();
  for (QMenu* pMenu : bProcedure ? m_arrProcedureMenus : m_arrFrameMenus) menuBar()->addMenu(pMenu);
  // Both view menus hold this same action, so its text has to change together with the set.
  if (QAction* pOther = CommandAction(kViewOtherBar))
    pOther->setText(Ui(bProcedure ? "编辑工具栏" : "其它工具栏"));
}

// ---------------------------------------------------------------- actions, bars and menus

void CMainFrame::CreateCommandActions() {
  // The tool bars and menus find their actions by id, so this has to run before they are filled.
  QMultiMap<int, QKeySequence> mapKeys;
  for (const Accelerator& acc : Accelerators()) mapKeys.insert(acc.nID, acc.keys);
  for (const CommandText& text : kCommandTexts) {
    auto* pAction = new QAction(Ui(text.pszCaption), this);
    pAction->setObjectName(QString::number(text.nID));
    const QString strPrompt = Ui(text.pszPrompt);
    // The prompt splits at the first line break: "打开\n打开" gives a status tip and a tool tip,
    // "\n撤消" an empty status tip and the tool tip "撤消".
    const qsizetype nBreak = strPrompt.indexOf(QLatin1Char('\n'));
    pAction->setStatusTip(nBreak < 0 ? strPrompt : strPrompt.left(nBreak));
    // Without a line break no tool tip is set, and Qt then derives one from the caption.
    if (nBreak >= 0) pAction->setToolTip(strPrompt.mid(nBreak + 1));
    pAction->setIcon(vtr::CommandIcon(text.nID));
    pAction->setIconVisibleInMenu(false);
    // For kEditCopy this gives Ctrl+Insert, then Ctrl+C; after the reversal Ctrl+C is first, which
    // Qt takes as the primary shortcut.
    QList<QKeySequence> arrKeys = mapKeys.values(text.nID);
    std::reverse(arrKeys.begin(), arrKeys.end());  // QMultiMap gives the last inserted first
    pAction->setShortcuts(arrKeys);
    pAction->setShortcutContext(Qt::WindowShortcut);
    // On the frame itself, so that accelerators work whichever menu is shown.
    addAction(pAction);
    const int nID = text.nID;
    // Menu items, buttons and accelerators share the one action, so all of them arrive at
    // OnCommand, which asks for the state again before it runs anything.
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    m_mapActions.emplace(nID, pAction);
  }
}

// Of the markers only kSeparator works here. An id that has no action is left out silently, so a
// missing button points to a missing row in kCommandTexts.
void CMainFrame::FillToolBar(QToolBar* pBar, std::initializer_list<int> arrIds) {
  for (int nID : arrIds) {
    if (nID == kSeparator)
      pBar->addSeparator();
    else if (QAction* pAction = CommandAction(nID))
      pBar->addAction(pAction);
  }
}

void CMainFrame::AddRecentFileItems(QMenu* pMenu) {
  // The lookup is not tested, so the ids from kFileMru1 to kFileMruLast must be consecutive and
  // each must have its row in kCommandTexts.
  for (int nID = kFileMru1; nID <= kFileMruLast; ++nID) pMenu->addAction(CommandAction(nID));
}

QMenu* CMainFrame::NewMenu(const QString& strTitle, std::initializer_list<int> arrIds) {
  // The frame is the parent, not the menu bar, so a menu outlives its removal when the sets are
  // swapped.
  auto* pMenu = new QMenu(strTitle, this);
  for (int nID : arrIds) {
    if (nID == kSeparator) {
      pMenu->addSeparator();
    } else if (nID == kRecentFiles) {
      AddRecentFileItems(pMenu);
    } else if (nID == kZoomPopup) {
      QMenu* pZoom = pMenu->addMenu(Ui("打印缩放"));
      // Like the recent files, the zoom ids must run without a gap from 100% to 10%, each with its
      // own row.
      for (int nZoom = kPrintZoom100; nZoom <= kPrintZoom10; ++nZoom) pZoom->addAction(CommandAction(nZoom));
      connect(pZoom, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    } else if (QAction* pAction = CommandAction(nID)) {
      pMenu->addAction(pAction);
    }
  }
  // A direct call and not RequestUpdateUI: the states must be right before the menu is drawn, and
  // a queued refresh would come too late.
  connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
  return pMenu;
}

void CMainFrame::CreateMenus() {
  // This shorter view menu is for the frame set only; the procedure set gets its own, with the
  // graph and table commands added. The tools and help menus are built once and used in both.
  QMenu* pView = NewMenu(Ui("视图(&V)"), {kViewStatusBar, kViewToolbar, kViewFlowBar, kViewOtherBar,
                                        kViewWorkspace});
  QMenu* pTools = NewMenu(Ui("工具(&T)"), {kToolsCheck, kSeparator, kToolsSubmit, kToolsFetch,
                                         kSeparator, kToolsServer});
  QMenu* pHelp = NewMenu(Ui("帮助(&H)"), {kHelpFinder, kSeparator, kAppAbout});
  m_arrFrameMenus = {
      NewMenu(Ui("文件(&F)"), {kMyFileNew, kMyFileOpen, kMyFileSave, kMyFileSaveAs, kMyFileClose,
                             kFileTest, kSeparator, kFilePrintSetup, kSeparator, kRecentFiles,
                             kSeparator, kAppExit}),
      pView, pTools, pHelp};

  QMenu* pWindow = NewMenu(Ui("窗口(&W)"), {kWindowCascade, kWindowTile, kWindowArrange, kWindowSplit});
  // The open procedure windows below the commands, as the framework lists them.
  connect(pWindow, &QMenu::aboutToShow, this, [this, pWindow] {
    // actions() returns a list of its own, so removing items from the menu does not disturb the
    // loop.
    for (QAction* pAction : pWindow->actions()) {
      // The property marks the items made here at an earlier opening. The command actions in this
      // menu are shared with other menus, the accelerators and m_mapActions and must not be
      // deleted.
      if (!pAction->property("vtrWindowItem").toBool()) continue;
      pWindow->removeAction(pAction);
      delete pAction;
    }
    // The list comes in creation order, so a window keeps its number when another one is
    // activated.
    const QList<QMdiSubWindow*> arrWindows = m_pMdiArea->subWindowList();
    if (!arrWindows.isEmpty()) {
      QAction* pSep = pWindow->addSeparator();
      // The separator carries the mark too; otherwise one more would stay behind at each opening.
      pSep->setProperty("vtrWindowItem", true);
    }
    for (int i = 0; i < arrWindows.size(); ++i) {
      QMdiSubWindow* pSub = arrWindows[i];
      QAction* pItem = pWindow->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(pSub->windowTitle()));
      pItem->setProperty("vtrWindowItem", true);
      pItem->setCheckable(true);
      // currentSubWindow still names the last active window when the main window is not the active
      // one, so the mark does not depend on the focus.
      pItem->setChecked(pSub == m_pMdiArea->currentSubWindow());
      // The item stays in the menu until the next opening, and its window may be closed before
      // that. The guarded pointer then turns null and the item does nothing.
      QPointer<QMdiSubWindow> pTarget = pSub;
      connect(pItem, &QAction::triggered, this, [this, pTarget] {
        if (pTarget) m_pMdiArea->setActiveSubWindow(pTarget);
      });
    }
  });
  m_arrProcedureMenus = {
      NewMenu(Ui("文件(&F)"), {kMyFileNew, kMyFileOpen, kMyFileSave, kMyFileSaveAs, kMyFileClose,
                             kSeparator, kFilePrint, kFilePrintPreview, kFilePrintSetup, kZoomPopup,
                             kSeparator, kRecentFiles, kSeparator, kAppExit}),
      NewMenu(Ui("编辑(&E)"), {kEditUndo, kSeparator, kEditCut, kEditCopy, kEditPaste, kEditClear,
                             kSeparator, kEditSelectAll, kSeparator, kMoveUp, kMoveDown, kMoveLeft,
                             kMoveRight}),
      NewMenu(Ui("视图(&V)"), {kViewStatusBar, kViewToolbar, kViewFlowBar, kViewOtherBar,
                             kViewWorkspace, kSeparator, kViewGraph, kViewTable}),
      pTools, pWindow, pHelp};
  // Puts the first set on the bar, so both lists must be filled before this call.
  UpdateMenuAndTitle();
}

// ---------------------------------------------------------------- handlers

void CMainFrame::OnFileTest() {
  // This command runs the application's help handler.
  if (m_pApp) m_pApp->OnHelp();
}

void CMainFrame::OnFilePrintSetup() {
  if (m_pApp) m_pApp->OnFilePrintSetup();
}

// close() sends the frame a close event, as the close box does, so the exit can still be refused
// there.
void CMainFrame::OnAppExit() { close(); }

void CMainFrame::ToggleBar(QWidget* pBar) {
  if (!pBar) return;
  // isVisibleTo tells whether the bar would show together with the frame. isVisible would be false
  // for every bar while the frame itself is hidden, and the toggle would then only ever show them.
  pBar->setVisible(!pBar->isVisibleTo(this));
  RequestUpdateUI();
}

void CMainFrame::OnViewStatusBar() { ToggleBar(m_wndStatusBar); }
// The standard bar only, although the framework gave all three tool bars one id.
void CMainFrame::OnViewToolBar() { ToggleBar(m_wndToolBar); }
void CMainFrame::OnViewFlowBar() { ToggleBar(m_wndFlowBar); }
void CMainFrame::OnViewOtherBar() { ToggleBar(m_wndOtherBar); }
void CMainFrame::OnViewWorkspace() { ToggleBar(m_wndWorkspaceBar); }

QList<QMdiSubWindow*> CMainFrame::CascadeWindows() const {
  QList<QMdiSubWindow*> arrWindows;
  // Index 0 is the rearmost window and the last index the front one. Minimised and hidden windows
  // are left out, so they take up no step in the cascade.
  for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList(QMdiArea::StackingOrder))
    if (!pSub->isMinimized() && !pSub->isHidden()) arrWindows.push_back(pSub);
  return arrWindows;
}

// A title bar with the frame above it: where a window's contents begin.
int CMainFrame::CascadeStep(const QMdiSubWindow* pSub) { return std::max(1, pSub->contentsMargins().top()); }

// nCount must be at least 1, or the remainder below would divide by zero. Both callers see to
// that: one returns on an empty list, the other asks only for a window it found in the list.
QRect CMainFrame::CascadePlace(int nIndex, int nCount, int nStep) const {
  // As desktop frames cascade: from the back to the front, each window one title bar down
  // and right of the one before it, every one as large as the area leaves after the steps.
  // Steps that would leave less than half the area start again from the top-left corner.
  const QRect rcArea = m_pMdiArea->viewport()->rect();
  // CascadeStep gives at least 1, so the division is defined. An area of 1000 by 600 with a step
  // of 30 allows 600 / 2 / 30 = 10 steps, that is 11 windows in a round.
  const int nMaxSteps = std::min(rcArea.width(), rcArea.height()) / 2 / nStep;
  // In an area too small for a single step nMaxSteps is 0, a round holds one window, and each
  // window fills the area.
  const int nPerRound = std::min(nCount, nMaxSteps + 1);
  // All windows get the same size, so that the last of a full round just reaches the lower right
  // corner. In that area three windows are 940 by 540; with 14 windows they are 700 by 300.
  const QSize size(rcArea.width() - (nPerRound - 1) * nStep, rcArea.height() - (nPerRound - 1) * nStep);
  // With 11 windows in a round, index 10 is offset by 300 and index 11 starts again at 0.
  const int nOffset = (nIndex % nPerRound) * nStep;
  return QRect(rcArea.topLeft() + QPoint(nOffset, nOffset), size);
}

// Moves this one window to where a cascade run now would put it; the others stay where they are,
// even if their size no longer fits the new count.
void CMainFrame::PlaceInCascade(QMdiSubWindow* pSub) {
  const QList<QMdiSubWindow*> arrWindows = CascadeWindows();
  // indexOf gives -1 for a minimised or hidden window, which then keeps its geometry.
  const int nIndex = static_cast<int>(arrWindows.indexOf(pSub));
  if (nIndex >= 0) pSub->setGeometry(CascadePlace(nIndex, static_cast<int>(arrWindows.size()), CascadeStep(pSub)));
}

void CMainFrame::OnWindowCascade() {
  // Taken once, before anything moves: restoring and raising windows changes the stacking order
  // that this list reflects.
  const QList<QMdiSubWindow*> arrWindows = CascadeWindows();
  if (arrWindows.isEmpty()) return;
  // Remembered because restoring and raising windows below can leave another one active.
  QMdiSubWindow* pActive = m_pMdiArea->activeSubWindow();
  for (QMdiSubWindow* pSub : arrWindows)
    if (pSub->isMaximized()) pSub->showNormal();
  // Read only after the maximised windows are back to normal, since a maximised window can have
  // other margins.
  const int nStep = CascadeStep(arrWindows.front());
  // Raising from the back to the front leaves the stacking order as it was, with each window over
  // the one before it.
  for (int i = 0; i < arrWindows.size(); ++i) {
    arrWindows[i]->setGeometry(CascadePlace(i, static_cast<int>(arrWindows.size()), nStep));
    arrWindows[i]->raise();
  }
  if (pActive) m_pMdiArea->setActiveSubWindow(pActive);
}

void CMainFrame::OnWindowTile() { m_pMdiArea->tileSubWindows(); }

void CMainFrame::OnWindowArrange() {
  // The minimised windows in a row along the bottom, from the left.
  int x = 0;
  const int nBottom = m_pMdiArea->viewport()->height();
  for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList()) {
    if (!pSub->isMinimized()) continue;
    // Each window's own height is taken off, so that windows of different heights all rest on the
    // bottom edge. In a viewport 600 high, one of 160 by 24 goes to (0, 576) and the next starts
    // at x = 160.
    pSub->move(x, nBottom - pSub->height());
    x += pSub->width();
  }
}

// The window keys act on the MDI area as its 窗口 menu and its windows' close boxes do,
// whether the windows are maximised or not.
void CMainFrame::OnWindowNext() { m_pMdiArea->activateNextSubWindow(); }
void CMainFrame::OnWindowPrev() { m_pMdiArea->activatePreviousSubWindow(); }

void CMainFrame::OnWindowClose() {
  // With no active window there is nothing to close, and the command ends quietly.
  if (QMdiSubWindow* pSub = m_pMdiArea->activeSubWindow()) pSub->close();
}

bool CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pUI) {
  pUI->Enable(true);
  return true;
}

// The true result only says that the query was answered, even when the command is disabled; false
// would send it on to the application.
bool CMainFrame::OnUpdateDocumentCommands(CCmdUI* pUI) {
  // Stand-alone procedures can be open while m_nDocKind is 0, so both have to be asked.
  pUI->Enable(m_nDocKind != 0 || !m_arrProcedures.empty());
  return true;
}

bool CMainFrame::OnUpdatePrintCommands(CCmdUI* pUI) {
  // One stand-alone procedure is enough, even when the active window has no graph view.
  pUI->Enable(ActiveGraphView() != nullptr || !m_arrProcedures.empty());
  return true;
}

bool CMainFrame::OnUpdateViewStatusBar(CCmdUI* pUI) {
  // The same visibility test as in ToggleBar, so the mark and the next click agree.
  pUI->SetCheck(m_wndStatusBar && m_wndStatusBar->isVisibleTo(this) ? 1 : 0);
  return true;
}

bool CMainFrame::OnUpdateViewToolBar(CCmdUI* pUI) {
  pUI->SetCheck(m_wndToolBar && m_wndToolBar->isVisibleTo(this) ? 1 : 0);
  return true;
}

bool CMainFrame::OnUpdateViewFlowBar(CCmdUI* pUI) {
  pUI->Enable(true);
  pUI->SetCheck(m_wndFlowBar && m_wndFlowBar->isVisibleTo(this) ? 1 : 0);
  return true;
}

bool CMainFrame::OnUpdateViewOtherBar(CCmdUI* pUI) {
  pUI->Enable(true);
  pUI->SetCheck(m_wndOtherBar && m_wndOtherBar->isVisibleTo(this) ? 1 : 0);
  return true;
}

bool CMainFrame::OnUpdateViewWorkspace(CCmdUI* pUI) {
  // Without the bar the query goes on along the route; if nobody takes it, the command is greyed.
  if (!m_wndWorkspaceBar) return false;
  pUI->SetCheck(IsWorkspaceBarVisible() ? 1 : 0);
  return true;
}

bool CMainFrame::HasWorkspaceOrProject() const { return m_nDocKind == 1 || m_nDocKind == 2; }

bool CMainFrame::OnUpdateCheck(CCmdUI* pUI) {
  // Stand-alone procedures alone do not enable the check, unlike the save and close commands.
  pUI->Enable(HasWorkspaceOrProject());
  return true;
}

bool CMainFrame::OnUpdateSubmit(CCmdUI* pUI) {
  // Each pointer is read only in its own document mode, so what the tree holds for the other mode
  // has no influence.
  const CVTRWorkspace* pWorkspace = m_pTreeView && m_nDocKind == 1 ? m_pTreeView->m_pWorkspace : nullptr;
  const CVTRProject* pProject = m_pTreeView && m_nDocKind == 2 ? m_pTreeView->m_pProject : nullptr;
  // A workspace needs at least one project to submit, while an open project is enough by itself.
  pUI->Enable((pWorkspace && !pWorkspace->m_arrProjects.empty()) || pProject);
  return true;
}

bool CMainFrame::OnUpdateWindowCommands(CCmdUI* pUI) {
  // Minimised windows count here too, so the cascade can be enabled with nothing to arrange;
  // OnWindowCascade then returns at once.
  pUI->Enable(m_pMdiArea && !m_pMdiArea->subWindowList().isEmpty());
  return true;
}
