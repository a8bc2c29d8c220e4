#include "shell/frame/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "editor/graph/view_graph.h"
#include "model/objects/cvtr_procedure.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/registry.h"
#include "resources/command_ids.h"
#include "shell/app/vantrel_app.h"
#include "shell/exchange/app_srv_dlg.h"
#include "shell/frame/shell_pictures.h"
#include "shell/splash/splash_wnd.h"

namespace {

// Informational texts of status panes 1 and 2.
constexpr const char* kPaneInfoText = "从流程工具栏拖动节点到图形中放置任务";
constexpr const char* kPaneHintText = "双击任务或流向编辑属性";

// The window keys are the frame's own: a window's system menu claiming Ctrl+F4 as well
// would make the key ambiguous, and then neither would close the window.
void ReleaseSystemMenuKeys(QMdiSubWindow* pSub) {
  if (!pSub || !pSub->systemMenu()) return;
  for (QAction* pAction : pSub->systemMenu()->actions()) pAction->setShortcuts({});
}

}  // namespace

CMainFrame::CMainFrame(CVantrelApp* pApp) : QMainWindow(nullptr), m_pApp(pApp) {
  qRegisterMetaType<CVTRViewGraph*>();  // NodeToolDropped carries one
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(QString::fromUtf8(kTitle));
  setWindowIcon(vtr::WindowIcon(vtr::kMainFrameIconId));
  // The server address as the user last typed it; anything unreadable is no address.
  m_strAppServer = ReadAppServer();
}

CMainFrame::~CMainFrame() {
  // Set before anything is deleted: eventFilter, PreTranslateMessage and RequestUpdateUI test it
  // and return early, so the deletions below cannot queue a refresh or reach members that are
  // already gone.
  m_bDestroying = true;
  // QWidget's own destruction, after this, hides the bars, which signal; nothing of ours
  // may hear it then.
  disconnect(qApp, nullptr, this, nullptr);
  // findChildren searches the whole tree below the frame, so connections from nested widgets are
  // cut as well as those from direct children.
  for (QObject* pChild : findChildren<QObject*>()) disconnect(pChild, nullptr, this, nullptr);
  // A drag may still be under way, and the override cursor belongs to the application, so it would
  // outlast the frame.
  RestoreCursor();
  // The procedure windows go first, while everything they call back into is whole; then
  // the tree with what it holds, then the stand-alone procedures.
  if (m_pMdiArea)
    for (QMdiSubWindow* pSub : m_pMdiArea->subWindowList()) delete pSub;
  // Null deletes the pages the tabs hold and adds none in their place.
  SetWorkspaceTabWidget(nullptr);
  for (CVTRProcedure* pProcedure : m_arrProcedures) delete pProcedure;
  m_arrProcedures.clear();
}

bool CMainFrame::LoadFrame() {
  CSplashWnd::ShowSplashScreen(this, false);

  m_pMdiArea = new QMdiArea(this);
  m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(m_pMdiArea);

  CreateCommandActions();
  CreateToolBars();
  CreateStatusBar();
  CreateWorkspaceBar();
  m_menuBars = new QMenu(this);
  m_menuBars->setObjectName(QStringLiteral("BarsMenu"));
  CreateMenus();

  connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pSub) {
    ReleaseSystemMenuKeys(pSub);
    RequestUpdateUI();
  });
  connect(qApp, &QApplication::focusChanged, this, [this] { RequestUpdateUI(); });
  UpdateCommandUI();
  return true;
}

void CMainFrame::CreateToolBars() {
  using namespace vtr::cmd;
  auto makeBar = [this](const char* pszTitle, const char* pszName) {
    auto* pBar = new QToolBar(QString::fromUtf8(pszTitle), this);
    pBar->setObjectName(QString::fromLatin1(pszName));
    pBar->setIconSize(QSize(16, 16));
    // A bar can also be hidden without a command, for instance by closing it while it floats; the
    // check marks in the menus follow through this signal.
    connect(pBar, &QToolBar::visibilityChanged, this, [this] { RequestUpdateUI(); });
    return pBar;
  };
  m_wndToolBar = makeBar("标准工具条", "StandardBar");
  FillToolBar(m_wndToolBar, {kMyFileNew, kMyFileOpen, kMyFileSave, 0, kEditCut, kEditCopy,
                             kEditPaste, 0, kEditUndo, kEditRedo, 0, kFilePrint,
                             kFilePrintPreview, 0, kAppAbout});
  m_wndFlowBar = makeBar("流程工具条", "FlowBar");
  // The position of each item is also its tool number: BeginNodeDrag stores the index into
  // actions() and EndNodeDrag hands it to DropNewObject. kToolStart is 0, kToolEnd 2 and
  // kToolLabel 16. Adding or removing an item or a separator shifts the numbers after it.
  FillToolBar(m_wndFlowBar, {kToolStart, 0, kToolEnd, 0, kToolDirect, 0, kToolBranch, 0,
                             kToolFork, 0, kToolJoin, 0, kToolSubFlow, 0, kToolAuxFlow, 0,
                             kToolLabel});
  m_wndOtherBar = makeBar("其它工具条", "OtherBar");
  FillToolBar(m_wndOtherBar, {kViewWorkspace, 0, kEditSelectAll, 0, kViewGraph, kViewTable, 0,
                              kObjectProperties, 0, kDisplaySettings});
  // The other bar in the standard bar's row, right of it; the flow bar down the left.
  addToolBar(Qt::TopToolBarArea, m_wndToolBar);
  addToolBar(Qt::TopToolBarArea, m_wndOtherBar);
  addToolBar(Qt::LeftToolBarArea, m_wndFlowBar);
}

void CMainFrame::CreateStatusBar() {
  m_wndStatusBar = new QStatusBar(this);
  m_wndStatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(m_wndStatusBar);
  // Pane 0 is the message area (command prompts and the program's texts). The other panes
  // are as wide as the indicators they replace, times the factors below.
  const QFontMetrics fm(m_wndStatusBar->font());
  // A pane's least width is the width of pszMeasure in the status bar's font times nFactor, plus 8
  // pixels. If the first text measures 30 pixels, pane 1 gets 30 * 13 + 8 = 398.
  struct PaneLayout {
    const char* pszMeasure;
    int nFactor;
    const char* pszText;
  };
  const PaneLayout panes[] = {{"大写", 13, kPaneInfoText}, {"数字", 8, kPaneHintText}, {"滚动", 1, ""}};
  // Starts at 1, so m_arrPanes[0] stays null; panes needs one row for each index from 1 to
  // kStatusPaneCount - 1.
  for (int i = 1; i < kStatusPaneCount; ++i) {
    const PaneLayout& pane = panes[i - 1];
    auto* pPane = new QLabel(QString::fromUtf8(pane.pszText), m_wndStatusBar);
    pPane->setObjectName(QStringLiteral("StatusPane%1").arg(i));
    pPane->setMinimumWidth(fm.horizontalAdvance(QString::fromUtf8(pane.pszMeasure)) * pane.nFactor + 8);
    // Permanent widgets stay visible while showMessage displays a text in pane 0.
    m_wndStatusBar->addPermanentWidget(pPane);
    m_arrPanes[i] = pPane;
  }
}

void CMainFrame::CreateWorkspaceBar() {
  m_wndWorkspaceBar = new QDockWidget(QStringLiteral("Workspace"), this);
  m_wndWorkspaceBar->setObjectName(QStringLiteral("WorkspaceBar"));
  m_wndWorkspaceBar->setAllowedAreas(Qt::AllDockWidgetAreas);
  m_wndWorkspaceBar->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                 QDockWidget::DockWidgetFloatable);
  m_pWorkspaceTabs = new QTabWidget(m_wndWorkspaceBar);
  m_pWorkspaceTabs->setObjectName(QStringLiteral("WorkspaceTabs"));
  m_pWorkspaceTabs->setTabPosition(QTabWidget::South);
  m_pWorkspaceTabs->setIconSize(QSize(16, 16));
  m_wndWorkspaceBar->setWidget(m_pWorkspaceTabs);
  addDockWidget(Qt::RightDockWidgetArea, m_wndWorkspaceBar);
  resizeDocks({m_wndWorkspaceBar}, {225}, Qt::Horizontal);
  connect(m_wndWorkspaceBar, &QDockWidget::visibilityChanged, this, [this] { RequestUpdateUI(); });
}

// ---------------------------------------------------------------- what the editor asks for

void CMainFrame::SetStatusText(const QString& strText, int nPane) {
  if (!m_wndStatusBar || nPane < 0 || nPane >= kStatusPaneCount) return;
  if (nPane == 0) {
    m_wndStatusBar->showMessage(strText);
    // repaint draws at once instead of waiting for the event loop, so the text appears even when
    // the caller goes straight on with long work.
    m_wndStatusBar->repaint();
  } else {
    m_arrPanes[nPane]->setText(strText);
    m_arrPanes[nPane]->repaint();
  }
}

QLabel* CMainFrame::StatusPane(int nPane) const {
  return nPane > 0 && nPane < kStatusPaneCount ? m_arrPanes[nPane] : nullptr;
}

QString CMainFrame::StatusPaneText(int nPane) const {
  if (nPane == 0) return m_wndStatusBar ? m_wndStatusBar->currentMessage() : QString();
  QLabel* pPane = StatusPane(nPane);
  return pPane ? pPane->text() : QString();
}

bool CMainFrame::IsWorkspaceBarVisible() const {
  // isVisibleTo looks at the bar's own state relative to the frame, so the answer holds even while
  // the frame itself is not shown.
  return m_wndWorkspaceBar && m_wndWorkspaceBar->isVisibleTo(this);
}

void CMainFrame::ShowWorkspaceBar(bool bShow) {
  if (m_wndWorkspaceBar) m_wndWorkspaceBar->setVisible(bShow);
}

bool CMainFrame::ReadRegString(const char* pszKey, const std::string& strName, std::string& strValue) {
  return m_pApp && m_pApp->ReadRegString(pszKey, strName, strValue);
}

bool CMainFrame::WriteRegString(const char* pszKey, const std::string& strName,
                                const std::string& strValue) {
  return m_pApp && m_pApp->WriteRegString(pszKey, strName, strValue);
}


// ---------------------------------------------------------------- the workspace bar

void CMainFrame::SetWorkspaceTabWidget(QWidget* pWidget) {
  // Ownership passes in every case: with no tabs to hold it, the widget is deleted here.
  if (!m_pWorkspaceTabs) {
    delete pWidget;
    return;
  }
  // removeTab does not delete the page, hence the explicit delete. If pWidget is already the page,
  // it is spared and added again below.
  while (m_pWorkspaceTabs->count() > 0) {
    QWidget* pOld = m_pWorkspaceTabs->widget(0);
    m_pWorkspaceTabs->removeTab(0);
    if (pOld != pWidget) delete pOld;
  }
  if (!pWidget) return;
  m_pWorkspaceTabs->addTab(pWidget, QIcon(vtr::WorkspaceTabImage(0)), QStringLiteral("工作空间"));
  m_pWorkspaceTabs->setCurrentIndex(0);
}

// The close box and OnAppExit's close() both arrive here.
void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  // Close-all asks first; a Cancel keeps the program running.
  if (OnClose())
    pEvent->accept();
  else
    pEvent->ignore();
}

// ---------------------------------------------------------------- procedure windows

CChildFrame* CMainFrame::ActiveChildFrame() const {
  if (!m_pMdiArea) return nullptr;
  // Current, not active: a dialog over the frame leaves the window the one it acts on.
  return qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
}

CVTRViewGraph* CMainFrame::ActiveGraphView() const {
  CChildFrame* pChild = ActiveChildFrame();
  return pChild ? pChild->GetGraphView() : nullptr;
}

void CMainFrame::OnChildFrameCreated(CChildFrame* pChild) {
  if (!pChild) return;
  pChild->installEventFilter(this);
  // A window that opened maximised has no size of its own to go back to: the first time
  // it is restored it takes its place in the cascade.
  connect(pChild, &QMdiSubWindow::windowStateChanged, this,
          [this, pChild, bPlaced = !pChild->isMaximized()](Qt::WindowStates, Qt::WindowStates now) mutable {
            if (bPlaced || (now & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
            bPlaced = true;
            PlaceInCascade(pChild);
          });
  RequestUpdateUI();
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (m_bDestroying) return false;
  const bool bHiddenOrRenamed =
      (pEvent->type() == QEvent::Hide && !pEvent->spontaneous()) || pEvent->type() == QEvent::WindowTitleChange;
  if (bHiddenOrRenamed && qobject_cast<CChildFrame*>(pWatched)) RequestUpdateUI();
  return false;
}

// ---------------------------------------------------------------- events of every window

bool CMainFrame::BelongsToFrame(const QWidget* pWidget) const {
  // parentWidget also crosses window borders, so a floating bar or a dialog whose parent chain
  // leads to the frame belongs to it. Null belongs to nothing.
  for (const QWidget* p = pWidget; p; p = p->parentWidget())
    if (p == this) return true;
  return false;
}

bool CMainFrame::PreTranslateMessage(QObject* pTarget, QEvent* pEvent) {
  // The isWidgetType test is what makes the static_cast below valid.
  if (m_bDestroying || !pTarget->isWidgetType()) return false;
  auto* pWidget = static_cast<QWidget*>(pTarget);
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress: {
      auto* pMouse = static_cast<QMouseEvent*>(pEvent);
      if (pMouse->button() != Qt::LeftButton || !BelongsToFrame(pWidget)) break;
      CVTRViewGraph* pView = ActiveGraphView();
      // Called for a press anywhere in the frame; BeginNodeDrag itself finds out whether the point
      // lies on a flow bar item.
      if (pView && pView->isEnabled()) BeginNodeDrag(pMouse->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* pMouse = static_cast<QMouseEvent*>(pEvent);
      const QPoint ptScreen = pMouse->globalPosition().toPoint();
      if (pMouse->button() == Qt::LeftButton) {
        // Runs for a left release on any widget, so a drag ends wherever the button is let go;
        // without a drag it does nothing.
        EndNodeDrag(ptScreen);
      } else if (pMouse->button() == Qt::RightButton && !m_bBarMenuPending &&
                 BelongsToFrame(pWidget) && IsBarsPopupPlace(ptScreen, pWidget)) {
        // Shown once the release has been delivered, as a posted message would be.
        m_bBarMenuPending = true;
        QMetaObject::invokeMethod(
            this,
            [this, ptScreen] {
              // Until this is cleared, the same release arriving again at a parent widget cannot
              // queue a second popup.
              m_bBarMenuPending = false;
              OnRButtonUp(ptScreen);
            },
            Qt::QueuedConnection);
      }
      if (BelongsToFrame(pWidget)) RequestUpdateUI();
      break;
    }
    case QEvent::KeyRelease:
      if (BelongsToFrame(pWidget)) RequestUpdateUI();
      break;
    default:
      break;
  }
  return false;
}

void CMainFrame::BeginNodeDrag(const QPoint& ptScreen) {
  CVTRViewGraph* pView = ActiveGraphView();
  if (!pView || pView->m_bPrinting || !m_wndFlowBar || !m_wndFlowBar->isVisible()) return;
  // Forgets an earlier drag first, so a press beside the items leaves no tool chosen.
  m_nDragButton = -1;
  // Items are counted with their separators, so the nine tools are 0, 2, ..., 16.
  const QList<QAction*> arrItems = m_wndFlowBar->actions();
  for (int i = 0; i < arrItems.size(); ++i) {
    QWidget* pItem = m_wndFlowBar->widgetForAction(arrItems[i]);
    if (!pItem || !pItem->isVisible()) continue;
    if (!QRect(pItem->mapToGlobal(QPoint(0, 0)), pItem->size()).contains(ptScreen)) continue;
    m_nDragButton = i;
    // Override cursors are stacked by Qt. The flag lets one press reaching several widgets push
    // only one, to match the single restore in RestoreCursor.
    if (!m_bDragCursor) {
      QApplication::setOverrideCursor(vtr::NodeDragCursor());
      m_bDragCursor = true;
    }
    break;
  }
}

bool CMainFrame::IsOverView(CVTRViewGraph* pView, const QPoint& ptScreen) const {
  if (!pView->isVisible() || !QRect(pView->mapToGlobal(QPoint(0, 0)), pView->size()).contains(ptScreen))
    return false;
  // A window lying over the view (a floating bar, another top-level window) takes the drop.
  QWidget* pUnder = QApplication::widgetAt(ptScreen);
  // With no widget reported at the point, the rectangle test above decides alone. The view's own
  // children, such as a viewport, count as the view.
  return !pUnder || pUnder == pView || pView->isAncestorOf(pUnder);
}

void CMainFrame::EndNodeDrag(const QPoint& ptScreen) {
  const int nTool = m_nDragButton;
  // Ended before the drop: the drop may open a dialog, which must not see the drag cursor.
  m_nDragButton = -1;
  RestoreCursor();
  // DropNewObject may run a dialog, and the view can be destroyed meanwhile; the QPointer lets the
  // test before the signal notice that.
  QPointer<CVTRViewGraph> pView = ActiveGraphView();
  if (nTool == -1 || !pView || !IsOverView(pView, ptScreen)) return;
  pView->DropNewObject(nTool, ptScreen);
  if (pView) emit NodeToolDropped(pView, nTool, ptScreen);
}

void CMainFrame::RestoreCursor() {
  if (!m_bDragCursor) return;
  QApplication::restoreOverrideCursor();
  m_bDragCursor = false;
}

bool CMainFrame::IsBarsPopupPlace(const QPoint& ptScreen, QWidget* pTarget) const {
  // Judged by what lies under the pointer, not by which widget the release reached: a
  // release the graph view left unhandled travels up to the MDI area, and must not count.
  QWidget* pUnder = QApplication::widgetAt(ptScreen);
  // Falls back to the widget that got the release when the pointer is over nothing of the frame's.
  if (!pUnder || !BelongsToFrame(pUnder)) pUnder = pTarget;
  // Climbs from the innermost widget and the first match decides. A button on the standard bar
  // leads to the bar, so true; a procedure window leads to the MDI viewport without being it, so
  // false. The tab page has to be tested before the dock that contains it.
  for (QWidget* p = pUnder; p; p = p->parentWidget()) {
    if (p == m_wndToolBar || p == m_wndFlowBar || p == m_wndOtherBar || p == m_wndStatusBar)
      return true;
    if (m_pMdiArea && p == m_pMdiArea->viewport()) return pUnder == p;  // the background only
    if (m_pWorkspaceTabs && m_pWorkspaceTabs->indexOf(p) >= 0) return false;  // the tree's own
    if (p == m_wndWorkspaceBar) return true;
    if (p == this) return false;
  }
  return false;
}

void CMainFrame::ClearBarMenu() {
  if (m_menuBars) m_menuBars->clear();
}

void CMainFrame::OnRButtonUp(const QPoint& ptScreen) {
  if (!m_menuBars) return;
  // The menu is rebuilt for each popup; clear() also deletes the actions the menu made last time.
  ClearBarMenu();
  using namespace vtr::cmd;
  const struct {
    int nID;
    const char* pszText;
  } items[] = {{kViewStatusBar, "状态栏"},
               {kViewToolbar, "工具栏"},
               {kViewOtherBar, "编辑栏"},
               {kViewFlowBar, "任务栏"},
               {kViewWorkspace, "工作空间"}};
  for (const auto& item : items) {
    QAction* pAction = m_menuBars->addAction(QString::fromUtf8(item.pszText));
    pAction->setData(item.nID);
    const int nID = item.nID;
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    // The state is set by hand because these actions are not in m_mapActions, which
    // UpdateCommandUI walks.
    ApplyUpdate(pAction, nID);
  }
  // popup returns at once, so the actions must live on after this method; they stay until the next
  // ClearBarMenu.
  m_menuBars->popup(ptScreen);
}
