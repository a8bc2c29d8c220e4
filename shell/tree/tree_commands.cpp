// The workspace tree's input: the context menus of every kind, built afresh for each
// right click, the dispatch of their entries, opening items with a double-click or Enter,
// and the Del key.
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

#include "editor/common/format_clipboard.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/child_frame.h"
#include "model/objects/cvtr_workspace.h"
#include "resources/command_ids.h"
#include "shell/app/vantrel_app.h"
#include "shell/frame/main_frame.h"
#include "shell/tree/tree_view_proc.h"

using namespace vtr::cmd;

namespace {

// When a menu entry is shown greyed, besides having no operation yet.
enum class Grey {
  // Rules out only a reason of the menu's own: IsEntryGreyed still asks the command's state, so a
  // Never entry can be grey, as the fetch entry is while the frame cannot fetch.
  Never,
  NoProject,    // no project data on the clipboard
  NoProcedure,  // no procedure
  NoGroup,      // no group
  NoRole,       // no role
  Predefined,   // the item is one of the predefined groups
};

}  // namespace

// One line of a context menu. The rows stand in the static tables of MenuOfKind and are not
// changed at run time; what varies, the greying, is worked out from nGrey at each fill.
struct CTreeViewProc::MenuEntry {
  int nID;  // 0: a separator
  // UTF-8, and only the pointer is kept, so it must live as long as the static tables do, as a
  // literal does. Null for a separator, where FillPopupMenu goes on before reading it.
  const char* pszCaption;
  Grey nGrey;
};

namespace {

using Entry = CTreeViewProc::MenuEntry;
constexpr Entry kSep{0, nullptr, Grey::Never};

// The tables are built on the first call and handed out by reference, so a caller can walk one
// without a copy. An entry added here also needs a row in FindHandler, or it shows greyed.
const std::vector<Entry>& MenuOfKind(int nKind) {
  static const std::vector<Entry> kNone;
  static const std::vector<Entry> kWorkspace = {
      {kTreeNewProject, "新建工程", Grey::Never},
      {kTreePasteProject, "粘贴工程", Grey::NoProject},
      kSep,
      {kTreeImportProject, "引入工程", Grey::Never},
      {kTreeCheckWorkspace, "检查工作空间", Grey::Never},
      {kTreeFetchProject, "提取工程", Grey::Never},
      kSep,
      {kTreeWorkspaceProperties, "工作空间属性", Grey::Never},
  };
  // Three pastes share Ctrl+V here because a project can take each of these formats. Each entry
  // greys by its own format, while OnEditPaste on a project runs a paste for each of the three
  // that is on the clipboard.
  static const std::vector<Entry> kProject = {
      {kTreeCopyProject, "拷贝工程    (Ctrl+C)", Grey::Never},
      {kTreeCutProject, "剪切工程    (Ctrl+X)", Grey::Never},
      {kTreeDeleteProject, "删除工程    (Del)", Grey::Never},
      kSep,
      {kTreePasteProcedure, "粘贴主作业程序 (Ctrl+V)", Grey::NoProcedure},
      {kTreePasteGroup, "粘贴组别    (Ctrl+V)", Grey::NoGroup},
      {kTreePasteRole, "粘贴角色    (Ctrl+V)", Grey::NoRole},
      kSep,
      {kTreeSubmitProject, "提交工程", Grey::Never},
      kSep,
      {kTreeExportProject, "导出工程", Grey::Never},
      {kTreeImportProcedure, "引入主作业程序", Grey::Never},
      kSep,
      {kTreeCheckProject, "检查工程", Grey::Never},
      kSep,
      {kTreeProjectProperties, "工程属性", Grey::Never},
  };
  static const std::vector<Entry> kMainProcedure = {
      {kTreeCutProcedure, "剪切主作业程序    (Ctrl+X)", Grey::Never},
      {kTreeCopyProcedure, "拷贝主作业程序    (Ctrl+C)", Grey::Never},
      {kTreePasteProcedure, "粘贴主作业程序 (Ctrl+V)", Grey::NoProcedure},
      {kTreeDeleteProcedure, "删除主作业程序    (Del)", Grey::Never},
      kSep,
      {kTreeExportProcedure, "导出主作业程序", Grey::Never},
      {kTreeCheckProcedure, "检查主作业程序", Grey::Never},
      kSep,
      {kTreeProcedureProperties, "主作业程序属性", Grey::Never},
  };
  // The sub-procedure ids differ from those of the main procedure, yet cut, copy, paste, export,
  // check and properties reach the same handlers, which have to tell the kinds apart by the
  // selected item. Only delete has a handler for each kind.
  static const std::vector<Entry> kSubProcedure = {
      {kTreeCutSubProcedure, "剪切子作业程序    (Ctrl+X)", Grey::Never},
      {kTreeCopySubProcedure, "拷贝子作业程序    (Ctrl+C)", Grey::Never},
      {kTreePasteSubProcedure, "粘贴子作业程序 (Ctrl+V)", Grey::NoProcedure},
      {kTreeDeleteSubProcedure, "删除子作业程序    (Del)", Grey::Never},
      kSep,
      {kTreeExportSubProcedure, "导出子作业程序", Grey::Never},
      {kTreeCheckSubProcedure, "检查子作业程序", Grey::Never},
      kSep,
      {kTreeSubProcedureProperties, "子作业程序属性", Grey::Never},
  };
  // A predefined group can still be copied and its properties opened; what would add below it, cut
  // it or delete it is greyed. There is no paste entry, though OnEditPaste on a group does paste
  // over it.
  static const std::vector<Entry> kGroup = {
      {kTreeNewGroup, "新增组别", Grey::Predefined},
      {kTreeCutGroup, "剪切组别    (Ctrl+X)", Grey::Predefined},
      {kTreeCopyGroup, "拷贝组别    (Ctrl+C)", Grey::Never},
      {kTreeDeleteGroup, "删除组别    (Del)", Grey::Predefined},
      kSep,
      {kTreeGroupProperties, "组别属性", Grey::Never},
  };
  static const std::vector<Entry> kRole = {
      {kTreeCutRole, "剪切角色    (Ctrl+X)", Grey::Never},
      {kTreeCopyRole, "拷贝角色    (Ctrl+C)", Grey::Never},
      {kTreeDeleteRole, "删除角色    (Del)", Grey::Never},
      kSep,
      {kTreeRoleProperties, "角色属性", Grey::Never},
  };
  static const std::vector<Entry> kMainFolder = {
      {kTreeNewProcedure, "新增主作业程序", Grey::Never},
      {kTreePasteProcedure, "粘贴主作业程序 (Ctrl+V)", Grey::NoProcedure},
      {kTreeImportProcedure, "引入主作业程序", Grey::Never},
      kSep,
      {kTreeSort, "排序", Grey::Never},
  };
  static const std::vector<Entry> kSubFolder = {
      {kTreeNewSubProcedure, "新增子作业程序", Grey::Never},
      {kTreePasteSubProcedure, "粘贴子作业程序 (Ctrl+V)", Grey::NoProcedure},
      {kTreeImportSubProcedure, "引入子作业程序", Grey::Never},
      kSep,
      {kTreeSort, "排序", Grey::Never},
  };
  // New group is not tied to Predefined here, as that test reads the clicked item's text, which
  // for this item is the folder's and not a group's name.
  static const std::vector<Entry> kGroupsFolder = {
      {kTreeNewGroup, "新增组别", Grey::Never},
      {kTreePasteGroup, "粘贴组别    (Ctrl+V)", Grey::NoGroup},
      kSep,
      {kTreeExportGroups, "导出组别", Grey::Never},
      {kTreeImportGroups, "引入组别", Grey::Never},
      kSep,
      {kTreeSort, "排序", Grey::Never},
      {kTreeEditList, "编辑", Grey::Never},
  };
  static const std::vector<Entry> kRolesFolder = {
      {kTreeNewRole, "新增角色", Grey::Never},
      {kTreePasteRole, "粘贴角色    (Ctrl+V)", Grey::NoRole},
      kSep,
      {kTreeExportRoles, "导出角色", Grey::Never},
      {kTreeImportRoles, "引入角色", Grey::Never},
      kSep,
      {kTreeSort, "排序", Grey::Never},
      {kTreeEditList, "编辑", Grey::Never},
  };
  switch (nKind) {
    case KindWorkspace: return kWorkspace;
    case KindProject: return kProject;
    case KindMainProcedure: return kMainProcedure;
    case KindSubProcedure: return kSubProcedure;
    case KindGroup: return kGroup;
    case KindRole: return kRole;
    case KindMainFolder: return kMainFolder;
    case KindSubFolder: return kSubFolder;
    case KindGroupsFolder: return kGroupsFolder;
    case KindRolesFolder: return kRolesFolder;
    default: return kNone;  // a call node has no menu
  }
}

// The delete operation of the Del key and Edit/Delete, by the selected item's kind: the
// entry whose caption names the key.
int DeleteCommandOf(int nKind) {
  switch (nKind) {
    case KindProject: return kTreeDeleteProject;
    case KindMainProcedure: return kTreeDeleteProcedure;
    case KindSubProcedure: return kTreeDeleteSubProcedure;
    case KindGroup: return kTreeDeleteGroup;
    case KindRole: return kTreeDeleteRole;
    // The workspace, the folders and call nodes have no delete. Callers take 0 as "no command" and
    // do nothing.
    default: return 0;
  }
}

}  // namespace

// Every id the tree dispatches. A null operation belongs to a part of the tree that is not
// in the program yet: its entries stay greyed.
CTreeViewProc::Handler CTreeViewProc::FindHandler(int nID) {
  // Searched from the top, and the first row with the id wins. Ids that share a handler pass it no
  // hint of which one was chosen: kTreeCutProcedure and kTreeCutSubProcedure both run
  // OnCutProcedure, which looks at the selected item's kind.
  static const std::pair<int, Handler> kTable[] = {
      {kTreeNewProject, &CTreeViewProc::OnNewProject},
      {kTreeCheckWorkspace, &CTreeViewProc::OnCheckWorkspace},
      {kTreeCheckProject, &CTreeViewProc::OnCheckProject},
      {kTreeCheckProcedure, &CTreeViewProc::OnCheckProcedure},
      {kTreeCheckSubProcedure, &CTreeViewProc::OnCheckProcedure},
      {kTreeWorkspaceProperties, &CTreeViewProc::OnWorkspaceProperties},
      {kTreeProjectProperties, &CTreeViewProc::OnProjectProperties},
      {kTreeProcedureProperties, &CTreeViewProc::OnProcedureProperties},
      {kTreeSubProcedureProperties, &CTreeViewProc::OnProcedureProperties},
      {kTreeGroupProperties, &CTreeViewProc::OnGroupProperties},
      {kTreeRoleProperties, &CTreeViewProc::OnRoleProperties},
      {kTreeNewProcedure, &CTreeViewProc::OnNewProcedure},
      {kTreeNewSubProcedure, &CTreeViewProc::OnNewProcedure},
      {kTreeNewGroup, &CTreeViewProc::OnNewGroup},
      {kTreeNewRole, &CTreeViewProc::OnNewRole},
      {kTreeDeleteProject, &CTreeViewProc::OnDeleteProject},
      {kTreeDeleteProcedure, &CTreeViewProc::OnDeleteMainProcedure},
      {kTreeDeleteSubProcedure, &CTreeViewProc::OnDeleteSubProcedure},
      {kTreeDeleteGroup, &CTreeViewProc::OnDeleteGroup},
      {kTreeDeleteRole, &CTreeViewProc::OnDeleteRole},
      {kTreeCopyProject, &CTreeViewProc::OnCopyProject},
      {kTreeCutProject, &CTreeViewProc::OnCutProject},
      {kTreeCopyProcedure, &CTreeViewProc::OnCopyProcedure},
      {kTreeCopySubProcedure, &CTreeViewProc::OnCopyProcedure},
      {kTreeCutProcedure, &CTreeViewProc::OnCutProcedure},
      {kTreeCutSubProcedure, &CTreeViewProc::OnCutProcedure},
      {kTreeCopyGroup, &CTreeViewProc::OnCopyGroup},
      {kTreeCutGroup, &CTreeViewProc::OnCutGroup},
      {kTreeCopyRole, &CTreeViewProc::OnCopyRole},
      {kTreeCutRole, &CTreeViewProc::OnCutRole},
      {kTreePasteProject, &CTreeViewProc::OnPasteProject},
      {kTreePasteProcedure, &CTreeViewProc::OnPasteProcedure},
      {kTreePasteSubProcedure, &CTreeViewProc::OnPasteProcedure},
      {kTreePasteGroup, &CTreeViewProc::OnPasteGroup},
      {kTreePasteRole, &CTreeViewProc::OnPasteRole},
      {kTreeImportProject, &CTreeViewProc::OnImportProject},
      {kTreeImportProcedure, &CTreeViewProc::OnImportProcedure},
      {kTreeImportSubProcedure, &CTreeViewProc::OnImportProcedure},
      {kTreeImportGroups, &CTreeViewProc::OnImportGroups},
      {kTreeImportRoles, &CTreeViewProc::OnImportRoles},
      {kTreeExportProject, &CTreeViewProc::OnExportProject},
      {kTreeExportProcedure, &CTreeViewProc::OnExportProcedure},
      {kTreeExportSubProcedure, &CTreeViewProc::OnExportProcedure},
      {kTreeExportGroups, &CTreeViewProc::OnExportGroups},
      {kTreeExportRoles, &CTreeViewProc::OnExportRoles},
      {kTreeSubmitProject, &CTreeViewProc::OnSubmitProject},
      {kTreeEditList, &CTreeViewProc::OnEditList},
      {kTreeSort, &CTreeViewProc::OnSortChildren},
      {kTreeFetchProject, &CTreeViewProc::OnFetchProject},
      // Edit/Copy, Cut and Paste while they are routed here.
      {kEditCopy, &CTreeViewProc::OnEditCopy},
      {kEditCut, &CTreeViewProc::OnEditCut},
      {kEditPaste, &CTreeViewProc::OnEditPaste},
  };
  for (const auto& [nKnown, pfn] : kTable)
    if (nKnown == nID) return pfn;
  // An unknown id is not an error: OnCmdMsg then answers false, which tells its caller that the
  // tree does not handle the command.
  return nullptr;
}

// Works in two modes. With pUI it only reports the state and runs nothing; with null it runs the
// command. The result says whether the tree handles the id, not whether the command is enabled, so
// a caller that asks for the state has to read m_bEnabled as well.
bool CTreeViewProc::OnCmdMsg(int nID, CCmdUI* pUI) {
  // Edit/Delete has no row in the table since its meaning follows the selection. With a role
  // selected it becomes kTreeDeleteRole, which has a handler, so the answer is true; with a folder
  // selected DeleteCommandOf gives 0 and the answer is false.
  if (nID == kEditClear) {
    const int nDelete = DeleteCommandOf(ItemKind(SelectedItem()));
    if (!nDelete || !FindHandler(nDelete)) return false;
    if (pUI)
      pUI->Enable(true);
    else
      OnEditDelete();
    return true;
  }
  Handler pfn = FindHandler(nID);
  if (!pfn) return false;
  if (pUI) {
    if (nID == kTreeFetchProject) {
      // The entry fetches as Tools/提取工程 does, and is greyed while that is.
      CCmdUI fetch(kToolsFetch);
      // Asked with a CCmdUI of its own, as the frame knows the command by another id than the
      // tree's. All three must hold: there is a frame, it handles the command, and it leaves it
      // enabled.
      pUI->Enable(m_pMainFrame && m_pMainFrame->RouteCmdMsg(kToolsFetch, &fetch) && fetch.m_bEnabled);
    } else {
      // Clipboard contents and predefined groups play no part in this state; they are tested only
      // when the context menu is filled. The paste handlers therefore have to cope with an empty
      // clipboard, and do so by returning when PasteFromClipboard fails.
      pUI->Enable(true);
    }
    return true;
  }
  (this->*pfn)();
  return true;
}

// Asks for the state first and runs the command only if it is enabled, so a double-click, the Del
// key and a queued menu entry all pass the same test. False means that nothing was run.
bool CTreeViewProc::OnCommand(int nID) {
  CCmdUI state(nID);
  if (!OnCmdMsg(nID, &state) || !state.m_bEnabled) return false;
  OnCmdMsg(nID, nullptr);
  return true;
}

// ---------------------------------------------------------------- the context menu

void CTreeViewProc::ClearPopupMenu() {
  // actions() returns a new list at each call, so taking the front one again each round is sound
  // while entries are being removed.
  while (!m_menuPopup->actions().isEmpty()) {
    QAction* pAction = m_menuPopup->actions().front();
    // removeAction only takes the action out of the menu and leaves it alive as the menu's child.
    // Without the delete, each right click would leave its entries behind until the menu itself
    // goes.
    m_menuPopup->removeAction(pAction);
    delete pAction;
  }
}

// An entry is grey if its own condition fails or if the command is unknown or disabled. The second
// test goes by the selected item, so that has to be the clicked one before this is called.
bool CTreeViewProc::IsEntryGreyed(const MenuEntry& entry, const std::string& strItemText) {
  switch (entry.nGrey) {
    case Grey::Never: break;
    case Grey::NoProject: if (!vtr::IsOnClipboard(kFormatProject)) return true; break;
    case Grey::NoProcedure: if (!vtr::IsOnClipboard(kFormatProcedure)) return true; break;
    case Grey::NoGroup: if (!vtr::IsOnClipboard(kFormatGroup)) return true; break;
    case Grey::NoRole: if (!vtr::IsOnClipboard(kFormatRole)) return true; break;
    // For a group the item's text is tested rather than the record's name, so the text passed in
    // must be that of the clicked item.
    case Grey::Predefined: if (IsGroupWildcard(strItemText)) return true; break;
  }
  CCmdUI state(entry.nID);
  return !OnCmdMsg(entry.nID, &state) || !state.m_bEnabled;
}

// Only appends, so ClearPopupMenu has to run first or the entries of the last click stay above the
// new ones.
void CTreeViewProc::FillPopupMenu(int nKind, const std::string& strItemText) {
  for (const MenuEntry& entry : MenuOfKind(nKind)) {
    if (entry.nID == 0) {
      m_menuPopup->addSeparator();
      continue;
    }
    QAction* pAction = m_menuPopup->addAction(QString::fromUtf8(entry.pszCaption));
    // The command id in decimal, which identifies the action whatever its caption says.
    pAction->setObjectName(QString::number(entry.nID));
    // Settled once, at the fill: a change of the clipboard while the menu is open does not alter
    // it. OnCommand asks for the command's state again when the entry runs.
    pAction->setEnabled(!IsEntryGreyed(entry, strItemText));
    // The chosen entry runs once the menu is done with it, as a command message would:
    // what it runs may replace the whole tree, menu included.
    const int nID = entry.nID;
    // With the tree as context object, both the connection and a call still in the queue are
    // dropped if the tree is destroyed first, so the lambda does not run on a dead object.
    connect(pAction, &QAction::triggered, this, [this, nID] {
      QMetaObject::invokeMethod(this, [this, nID] { OnCommand(nID); }, Qt::QueuedConnection);
    });
  }
}

void CTreeViewProc::OnRclick(const QPoint& ptViewport) {
  QTreeWidgetItem* pItem = itemAt(ptViewport);
  if (!pItem) return;  // the selection stays
  // Has to come before the fill: the entries' states, and later the chosen command, go by the
  // selected item and not by the point clicked.
  setCurrentItem(pItem);
  // Done before the call node test, so the entries of an earlier item do not linger when this item
  // has no menu.
  ClearPopupMenu();
  const int nKind = ItemKind(pItem);
  if (nKind == KindCallNode) return;
  FillPopupMenu(nKind, ItemText(pItem));
  // popup() returns at once and does not wait for a choice. It takes screen coordinates, hence the
  // mapping from the viewport.
  m_menuPopup->popup(viewport()->mapToGlobal(ptViewport));
}

// ---------------------------------------------------------------- input

bool CTreeViewProc::event(QEvent* pEvent) {
  // The tree's own keys are the tree's, whatever the frame's accelerators say.
  if (pEvent->type() == QEvent::ShortcutOverride) {
    // Qt sends ShortcutOverride as a QKeyEvent, so the cast holds.
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    const int nKey = pKey->key();
    // Keypad Enter carries KeypadModifier, which is masked out so that it counts as a plain key.
    // Ctrl+Del keeps its modifier, does not match and stays open to the frame's accelerators.
    if ((nKey == Qt::Key_Delete || nKey == Qt::Key_Return || nKey == Qt::Key_Enter) &&
        (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // An accepted override makes Qt deliver the key as an ordinary key press instead of running
      // a shortcut, and keyPressEvent then acts on it.
      pEvent->accept();
      return true;
    }
  }
  return QTreeWidget::event(pEvent);
}

void CTreeViewProc::mousePressEvent(QMouseEvent* pEvent) {
  // Before the button test, so a right press moves the focus to the tree too.
  setFocus(Qt::MouseFocusReason);
  // The right button selects on its release, and only an item it hits.
  if (pEvent->button() == Qt::RightButton) {
    // Kept from the base class, whose press handling would already change the current item here.
    pEvent->accept();
    return;
  }
  QTreeWidget::mousePressEvent(pEvent);
}

void CTreeViewProc::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton) {
    pEvent->accept();
    // An item view gets its mouse events by way of its viewport, so the position is already in the
    // coordinates that itemAt expects.
    OnRclick(pEvent->position().toPoint());
    return;
  }
  QTreeWidget::mouseReleaseEvent(pEvent);
}

// The menu is opened by OnRclick on the button's release. The event is accepted so that it does
// not travel on to a parent widget and bring up a second menu there.
void CTreeViewProc::contextMenuEvent(QContextMenuEvent* pEvent) { pEvent->accept(); }

void CTreeViewProc::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  // Passes false, so a double-click on the groups or roles folder creates nothing and is left to
  // expand or collapse it.
  if (pEvent->button() == Qt::LeftButton) OpenItem(false);
  // Then the control's own handling, which expands or collapses the item.
  QTreeWidget::mouseDoubleClickEvent(pEvent);
}

void CTreeViewProc::keyPressEvent(QKeyEvent* pEvent) {
  // The same masking as in event(): the two tests must agree, or a key claimed there would find no
  // action here.
  const bool bPlain = (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (bPlain && (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)) {
    OpenItem(true);
    pEvent->accept();
    return;
  }
  if (bPlain && pEvent->key() == Qt::Key_Delete) {
    // With nothing selected the key ends here and the base class does not see it.
    if (!SelectedItem()) {
      pEvent->accept();
      return;
    }
    OnEditDelete();
  }
  QTreeWidget::keyPressEvent(pEvent);
}

void CTreeViewProc::OnEditDelete() {
  // Goes through OnCommand and not straight to the handler, so the delete runs only if its command
  // is enabled.
  if (const int nDelete = DeleteCommandOf(ItemKind(SelectedItem()))) OnCommand(nDelete);
}

// ---------------------------------------------------------------- opening items

void CTreeViewProc::OpenItem(bool bEnter) {
  QTreeWidgetItem* pItem = SelectedItem();
  if (!pItem) return;
  switch (ItemKind(pItem)) {
    case KindMainProcedure:
    case KindSubProcedure:
      OpenProcedure(ProcedureOf(pItem));
      break;
    case KindCallNode:
      // A call node is resolved by its text, the name of the procedure it calls, with the node
      // itself as the place to search from. If no such procedure is found, nothing opens.
      if (CVTRProcedure* pProcedure = FindSubProcedure(ItemText(pItem), pItem)) OpenProcedure(pProcedure);
      break;
    case KindGroup: OnCommand(kTreeGroupProperties); break;
    case KindRole: OnCommand(kTreeRoleProperties); break;
    case KindGroupsFolder:
      // Enter on the folder adds a group; a double-click does not, as it already expands or
      // collapses the folder.
      if (bEnter) OnCommand(kTreeNewGroup);
      break;
    case KindRolesFolder:
      if (bEnter) OnCommand(kTreeNewRole);
      break;
    default:
      break;
  }
}

// Opens a window for a closed procedure or activates the one it has. Does nothing without a
// procedure or a frame.
void CTreeViewProc::OpenProcedure(CVTRProcedure* pProcedure) {
  if (!pProcedure || !m_pMainFrame) return;
  if (pProcedure->m_bClosed) {
    CVantrelApp* pApp = m_pMainFrame->App();
    CVantrelDoc* pDoc = pApp ? pApp->NewProcedureDocument(pProcedure->m_strName) : nullptr;
    // The procedure is still marked closed at this point, so a failed attempt changes nothing and
    // the next one starts afresh.
    if (!pDoc) return;
    // Document and flag are set before AttachProcedure, so whatever that call runs finds the
    // procedure already open and linked to its document.
    pProcedure->m_pDocument = pDoc;
    pProcedure->m_bClosed = false;
    pDoc->AttachProcedure(pProcedure, false);
    return;
  }
  // Its window is open: bring it to the front. Only pointers are compared, so a document
  // that is gone is never reached.
  QMdiArea* pArea = m_pMainFrame->MdiArea();
  if (!pArea || !pProcedure->m_pDocument) return;
  for (QMdiSubWindow* pSub : pArea->subWindowList()) {
    auto* pChild = qobject_cast<CChildFrame*>(pSub);
    // qobject_cast gives null for a subwindow that is not a CChildFrame, and such a window is
    // passed over. If no window matches, the active one stays as it is.
    if (pChild && pChild->GetDocument() == pProcedure->m_pDocument) {
      pArea->setActiveSubWindow(pChild);
      return;
    }
  }
}

// ---------------------------------------------------------------- this tree's operations

VTRDBase* CTreeViewProc::SelectedRecord(std::initializer_list<int> arrKinds) const {
  QTreeWidgetItem* pItem = SelectedItem();
  const int nKind = ItemKind(pItem);
  // This test protects the casts below: an item's object has the class that goes with its kind,
  // and a kind the caller did not ask for ends here with null.
  if (std::find(arrKinds.begin(), arrKinds.end(), nKind) == arrKinds.end()) return nullptr;
  CVTRObject* pObject = ItemObject(pItem);
  switch (nKind) {
    // Each class has an m_pRecord of its own record type, so the object is cast to its class first
    // and the record is returned as the common base.
    case KindWorkspace: return static_cast<CVTRWorkspace*>(pObject)->m_pRecord;
    case KindProject: return static_cast<CVTRProject*>(pObject)->m_pRecord;
    case KindMainProcedure:
    case KindSubProcedure: return static_cast<CVTRProcedure*>(pObject)->m_pRecord;
    // Groups and roles give null even when the caller lists their kinds.
    default: return nullptr;
  }
}

void CTreeViewProc::OnCheckWorkspace() {
  if (VTRDBase* pRecord = SelectedRecord({KindWorkspace})) m_pMainFrame->CheckRecord(pRecord);
}

void CTreeViewProc::OnCheckProject() {
  if (VTRDBase* pRecord = SelectedRecord({KindProject})) m_pMainFrame->CheckRecord(pRecord);
}

void CTreeViewProc::OnCheckProcedure() {
  // Both check ids, for main and for sub-procedures, arrive here, so both kinds are accepted.
  if (VTRDBase* pRecord = SelectedRecord({KindMainProcedure, KindSubProcedure})) m_pMainFrame->CheckRecord(pRecord);
}

void CTreeViewProc::OnSortChildren() {
  // Only the tree's order changes; the records keep theirs.
  SortChildrenByText(SelectedItem());
}

void CTreeViewProc::OnFetchProject() {
  // Runs the same frame command whose state OnCmdMsg asks for, so the entry's greying and its
  // effect stay in step.
  if (m_pMainFrame) m_pMainFrame->OnCommand(kToolsFetch);
}
