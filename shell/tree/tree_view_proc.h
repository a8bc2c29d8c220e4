#pragma once
// The workspace tree: the open workspace or project as a hierarchy of items in the
// workspace bar's tab "工作空间". Every item stands for one document object and shows the
// picture of its kind; procedures list the procedures they call as call nodes, and sub
// procedures are marked by whether anything calls them. The tree owns the root object
// (a workspace, or a project opened alone) and the call-node objects; items own nothing.
//
// Right clicks open the context menu of the item's kind; its entries come back through
// OnCommand and go to the operation of their id. Double-click and Enter open procedures.
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/common/cmd_target.h"
#include "model/objects/cvtr_group.h"
#include "shell/dialogs/entry_dialog_owner.h"

class CMainFrame;
class CVTRObject;
class CVTRProcedure;
class CVTRProject;
class CVTRWorkspace;
class QMenu;
class VTRDBase;
class VTRGroup;
class VTRProcedure;
class VTRProject;
class VTRRole;

class CTreeViewProc : public QTreeWidget, public CCmdTarget, public IEntryDialogOwner {
  Q_OBJECT

 public:
  // The pictures of bitmap 109, in strip order.
  enum TreeImage {
    kImageWorkspace = 0,
    kImageProject = 1,
    kImageProcedure = 2,
    kImageFolder = 3,
    kImageFolderOpen = 4,
    kImageRole = 5,
    kImageGroup = 6,
    kImageCalled = 7,
    kImageNotCalled = 8,
  };
  // What an item carries besides its text: the document object, the item's text as model
  // bytes (compared exactly, as the tree compares names), and its two picture numbers.
  enum ItemRole {
    kObjectData = Qt::UserRole,
    kModelTextData,
    kImageData,
    kSelectedImageData,
  };
  // Call nodes stop being made past this many in one tree: a project whose procedures call
  // each other in many ways would otherwise grow the tree without bound.
  static constexpr std::size_t kMaxCallNodes = 50000;

  // Registers itself as the frame's tree.
  explicit CTreeViewProc(CMainFrame* pMainFrame, QWidget* pParent = nullptr);
  ~CTreeViewProc() override;

  // ---- building (each insert puts the new item after its last sibling)
  QTreeWidgetItem* InsertProjectItem(CVTRProject* pProject);
  QTreeWidgetItem* InsertProcedureItem(CVTRProject* pProject, VTRProcedure* pRecord);
  QTreeWidgetItem* InsertGroupItem(CVTRProject* pProject, VTRGroup* pRecord);
  QTreeWidgetItem* InsertRoleItem(CVTRProject* pProject, VTRRole* pRecord);
  void InsertCallNodes(VTRProcedure* pRecord, QTreeWidgetItem* pItem);
  // The project's items from its record, which a file, an import or a paste gave and which
  // takes the name rule first (name_rule.h); true when the rule changed it. A project open
  // alone is then modified, and only then.
  bool LoadProject(CVTRProject* pProject);
  // The whole tree from m_pWorkspace's record; it is modified when the rule changed it.
  void LoadWorkspace();

  // ---- lookups and updates
  // The item under which a group of the dotted name belongs, from the groups folder or a
  // group item; null when a parent is missing.
  QTreeWidgetItem* FindGroupParentItem(QTreeWidgetItem* pStart, const std::string& strName) const;
  // The item of a group of the whole name (of that group object, when given) in the groups
  // folder of pInFolder (the folder or any group item in it); null when there is none.
  QTreeWidgetItem* FindGroupItem(QTreeWidgetItem* pInFolder, const std::string& strFullName,
                                 const CVTRGroup* pGroup = nullptr) const;
  // A group's whole name, held by its object, its record and the folder's index of its
  // item (pItem may be null); the item's text is the caller's.
  static void SetGroupName(CVTRGroup* pGroup, QTreeWidgetItem* pItem, const std::string& strFullName);
  // What the item of a group of the whole name shows under pParent: its last segment, or
  // the whole path when it stands in the groups folder without its parent's item.
  static std::string GroupItemText(const QTreeWidgetItem* pParent, const std::string& strFullName);
  // The project item and object that hold a main or sub procedure; null for a procedure
  // the tree does not show.
  QTreeWidgetItem* ProjectItemOfProcedure(const CVTRProcedure* pProcedure) const;
  CVTRProject* ProjectOfProcedure(const CVTRProcedure* pProcedure) const;
  // The sub procedure of the item's project whose name is strName, or null.
  CVTRProcedure* FindSubProcedure(const std::string& strName, QTreeWidgetItem* pItem) const;
  // An edit in a window of a procedure of pProject changed what it calls: SyncCalls.
  void UpdateSubProcedureMarks(VTRProject* pProject);
  // The call marks and call nodes of the project item follow what its procedures' tasks
  // call now, each call finding its procedure as calls do (ignoring case): every sub
  // procedure is marked by whether a call finds it, and the call nodes are what a fresh
  // load would show, the nodes that still stand being kept with their branches. Every
  // road that changes a call or a procedure's name ends here.
  void SyncCalls(QTreeWidgetItem* pProjectItem);
  void SetItemTextByData(CVTRObject* pObject, const std::string& strText);
  bool SetTextOfDataItem(QTreeWidgetItem* pStart, CVTRObject* pObject, const std::string& strText);
  // Closes every procedure window, deletes what the tree owns and empties it.
  void ClearTree();

  // ---- File/New
  // A new project file of its own (or in the open workspace); false on Cancel, a wrong
  // extension, or a project already open alone ("无法创建工程！").
  bool NewProjectFile();
  // A new workspace file with its default project "工程1".
  bool NewWorkspaceFile();

  // ---- files: a file of the kind, picked by the user, read whole into the project of
  // the item; another kind or a file read in part is refused and changes nothing.
  void ImportProcedure(QTreeWidgetItem* pProjectItem);
  // A project record imported or pasted into the open workspace, shown as its last
  // project; beside a project of its name it is named as a pasted copy is.
  void AddWorkspaceProject(std::unique_ptr<VTRProject> pRecord);
  void ImportGroups(QTreeWidgetItem* pProjectItem);
  void ImportRoles(QTreeWidgetItem* pProjectItem);

  // ---- items
  // How many times the items' own data (object, model text, pictures) has been read in
  // this run: how much of the tree the operations in between walked.
  static std::uint64_t ItemReadCount();
  static CVTRObject* ItemObject(const QTreeWidgetItem* pItem);
  static int ItemKind(const QTreeWidgetItem* pItem);  // 0 for no item
  static std::string ItemText(const QTreeWidgetItem* pItem);
  void SetItemText(QTreeWidgetItem* pItem, const std::string& strText);
  void SetItemImage(QTreeWidgetItem* pItem, int nImage, int nSelectedImage);
  QTreeWidgetItem* SelectedItem() const;
  // The nearest item at or above pItem whose object is a project.
  static QTreeWidgetItem* ProjectItemOf(QTreeWidgetItem* pItem);
  // The first child of pItem whose object has the kind, or null.
  static QTreeWidgetItem* FindChildOfKind(QTreeWidgetItem* pItem, int nKind);
  // The project object of a project item; null for any other item.
  static CVTRProject* ProjectOf(const QTreeWidgetItem* pProjectItem);
  // The procedure object of a main or sub procedure item; null for any other item.
  static CVTRProcedure* ProcedureOf(const QTreeWidgetItem* pItem);

  // ---- commands
  // A context-menu entry or an Edit command routed here: true when this tree knows it
  // (with pUI, its state is filled in; without, it runs).
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;
  // Runs the entry with the id when it is enabled; true when it ran.
  bool OnCommand(int nID);
  // The right click at a point of the viewport: select and show the kind's menu.
  void OnRclick(const QPoint& ptViewport);
  // Double-click (false) or Enter (true) on the selected item.
  void OpenItem(bool bEnter);
  // The Del key and Edit/Delete on the selected item.
  void OnEditDelete();
  // Whether the clipboard holds data of the named format.

  // ---- adding, deleting and properties (each on the selected item)
  // A new main or sub procedure of the project item, through the procedure dialog; it opens
  // in its own window with its start and end nodes.
  void NewProcedure(QTreeWidgetItem* pProjectItem, bool bSub);
  // IEntryDialogOwner: the dialogs' calls back, for m_hProjectItem and m_hParentGroupItem
  // (add mode) or the selected item (edit mode).
  bool AddGroup(CGroupDlg& dlg) override;
  bool AddRole(CRoleDlg& dlg) override;
  bool IsGroupNameTaken(const std::string& strName) override;
  bool IsRoleNameTaken(const std::string& strName) override;
  // The one rule of each kind for a new or changed name: whether an entry of the list
  // other than pSelf (null for a new entry) has it, which is then said. A group goes by
  // its whole dotted name; names compare as their kind's rule says (entry_names.h).
  bool IsProjectNameTaken(const std::string& strName, const CVTRProject* pSelf);
  bool IsProcedureNameTaken(const CVTRProject& project, const std::string& strName, const CVTRProcedure* pSelf);
  bool IsGroupNameTaken(const CVTRProject& project, const std::string& strFullName, const CVTRGroup* pSelf);
  bool IsRoleNameTaken(const CVTRProject& project, const std::string& strName, const CVTRRole* pSelf);
  // Each asks first; false when nothing was deleted.
  bool DeleteProject();
  bool DeleteProcedure(bool bSub);
  bool DeleteGroup();
  // The group item and everything below it, deepest first, from the items, the objects and
  // the project record's list.
  void DeleteGroupTree(CVTRProject* pProject, QTreeWidgetItem* pItem);
  bool DeleteRole();

  // ---- renames carried into the project of the selected item
  // The change made to the record of every procedure in the project's folders and carried
  // into the undo history of each open window; a window whose record it changed (fnChange
  // true) shows it. pExcept's history is left as it is (a rename made in its own window).
  void ChangeProcedures(QTreeWidgetItem* pProjectItem, const std::function<bool(VTRProcedure&)>& fnChange,
                        const CVTRProcedure* pExcept = nullptr);
  void RenameGroupReferences(const std::string& strOld, const std::string& strNew);
  // Every sub-group of the renamed group of the item, wherever it stands in the group list,
  // takes the group's new full name in place of the old one as its prefix.
  void RenameChildGroups(QTreeWidgetItem* pItem, const std::string& strOld, const std::string& strNew);
  // What a procedure's rename from strOld to its name now reaches, whichever road renamed
  // it (its tree properties, its canvas, an Undo in its window): in every procedure of its
  // project the tasks and nodes that call it, the call nodes of the tree, and the undo
  // history of each open window; the renamed procedure's own history only when bOwnHistory
  // (a rename made outside its window, which no Undo there takes back).
  void CarryProcedureRename(CVTRProcedure& renamed, const std::string& strOld, bool bOwnHistory);
  void RenameRoleReferences(const std::string& strOld, const std::string& strNew);

  // ---- the list-editing dialog of a groups (mode 1) or roles (mode 2) folder
  void EditList(QTreeWidgetItem* pProjectItem, QTreeWidgetItem* pFolder, int nMode);

  // ---- the clipboard: the object's archive form under the format's name
  static constexpr const char* kFormatWorkspace = "fmt_ws";
  static constexpr const char* kFormatProject = "fmt_proj";
  static constexpr const char* kFormatProcedure = "fmt_proc";
  static constexpr const char* kFormatGroup = "fmt_group";
  static constexpr const char* kFormatRole = "fmt_role";
  // Replaces the whole clipboard content.
  static void CopyToClipboard(CVTRObject* pObject, const char* pszFormat);
  // Reads the format's payload into the object. False when the format is absent, or when
  // the payload does not decode, which is said; the object is then as it was.
  static bool PasteFromClipboard(CVTRObject& object, const char* pszFormat);
  // "new" pastes take the project's (or the workspace's) item, "over" pastes the target's.
  void PasteProject(QTreeWidgetItem* pWorkspaceItem);
  void PasteMainProcedure(QTreeWidgetItem* pProjectItem);
  void PasteSubProcedure(QTreeWidgetItem* pProjectItem);
  void PasteGroup(QTreeWidgetItem* pItem);
  void PasteRole(QTreeWidgetItem* pItem);
  // One entry of a context menu (defined with the menus).
  struct MenuEntry;

  CVTRWorkspace* m_pWorkspace = nullptr;  // owned
  CVTRProject* m_pProject = nullptr;      // owned
  CMainFrame* m_pMainFrame = nullptr;
  QTreeWidgetItem* m_hProjectItem = nullptr;
  QTreeWidgetItem* m_hParentGroupItem = nullptr;
  QMenu* m_menuPopup = nullptr;
  std::vector<CVTRObject*> m_arrCallNodes;  // owned

 protected:
  bool event(QEvent* pEvent) override;
  bool viewportEvent(QEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

 private:
  // The column is as wide as the widest name, measured once the changes of a turn are
  // done: measuring at every change would make renaming many groups slow.
  void RequestColumnWidth();
  void FitColumnWidth();
  bool m_bColumnWidthPending = false;

  using Handler = void (CTreeViewProc::*)();
  static Handler FindHandler(int nID);

  // At the end of pParent's children, or at nIndex among them.
  QTreeWidgetItem* NewItem(QTreeWidgetItem* pParent, CVTRObject* pObject, const std::string& strText,
                           int nImage, int nSelectedImage, int nIndex = -1);
  // The project item, top-level or in the workspace, whose project matches; null for none.
  QTreeWidgetItem* FindProjectItem(const std::function<bool(const CVTRProject&)>& fnMatch) const;
  // The item of the project, found the way every insert finds it; null (after showing
  // pszFailure, when given) when it is not where it should be.
  QTreeWidgetItem* LocateProjectItem(CVTRProject* pProject, const char* pszFailure);
  // While one lives, the call nodes of the procedures inserted wait, and the outermost one
  // builds them as it ends: level by level across all of them, so that the limit on call
  // nodes never lets one procedure's deep calls crowd out another's direct ones.
  class CallNodeBatch {
   public:
    explicit CallNodeBatch(CTreeViewProc& tree) : m_tree(tree), m_bOuter(!tree.m_bDeferCallNodes) {
      tree.m_bDeferCallNodes = true;
    }
    ~CallNodeBatch() {
      if (!m_bOuter) return;
      m_tree.m_bDeferCallNodes = false;
      m_tree.BuildPendingCallNodes();
    }
    CallNodeBatch(const CallNodeBatch&) = delete;
    CallNodeBatch& operator=(const CallNodeBatch&) = delete;

   private:
    CTreeViewProc& m_tree;
    bool m_bOuter;
  };
  // A procedure item or call node whose calls are still to be shown, with the entry of the
  // node above it (kNoEntry for a procedure item) and how many procedures its path holds.
  struct PendingCalls {
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
    VTRProcedure* pRecord;
    QTreeWidgetItem* pItem;
    std::size_t nAbove;
    std::size_t nDepth;
  };
  // Shows the calls of the pending entries, keeping the nodes that stand where they
  // should and removing the rest.
  void BuildPendingCallNodes();
  // The call nodes from the item's nChild-th child on, with their branches, are taken out
  // of the tree; their objects are deleted at the end of BuildPendingCallNodes.
  void RemoveCallNodes(QTreeWidgetItem* pItem, int nChild);
  void RemoveCallNode(QTreeWidgetItem* pTaken);
  void SortChildrenByText(QTreeWidgetItem* pItem);
  // "*", "***", "+" and "+++", the groups every new project starts with.
  void AddPredefinedGroups(CVTRProject* pProject);
  void MarkModified();
  void ClearPopupMenu();
  void FillPopupMenu(int nKind, const std::string& strItemText);
  bool IsEntryGreyed(const MenuEntry& entry, const std::string& strItemText);
  void OpenProcedure(CVTRProcedure* pProcedure);
  // The record a check of the selected item runs on, when the item is of the kind.
  VTRDBase* SelectedRecord(std::initializer_list<int> arrKinds) const;

  // A procedure object's item at the end of the folder, with its mark and its call nodes.
  QTreeWidgetItem* AddProcedureItem(QTreeWidgetItem* pFolder, CVTRProject* pProject, CVTRProcedure* pProcedure);
  // A group object's item at its dotted place below the groups folder.
  QTreeWidgetItem* PlaceGroupItem(QTreeWidgetItem* pFolder, CVTRGroup* pGroup);
  // Closes the procedure's window, when it has one; false when the window stays.
  bool CloseProcedureWindow(CVTRProcedure* pProcedure);
  // The open windows of the project's procedures show their records again.
  void RefreshProcedureWindows(QTreeWidgetItem* pProjectItem);
  void PasteProcedure(QTreeWidgetItem* pProjectItem, bool bSub);
  void PasteNewGroup(QTreeWidgetItem* pProjectItem);
  void PasteOverGroup(QTreeWidgetItem* pTarget);
  void PasteNewRole(QTreeWidgetItem* pProjectItem);
  void PasteOverRole(QTreeWidgetItem* pTarget);
  void CopySelected(std::initializer_list<int> arrKinds, const char* pszFormat);

  // Operations of this tree's own commands.
  void OnNewProject();
  void OnNewProcedure();
  void OnNewGroup();
  void OnNewRole();
  void OnDeleteProject() { DeleteProject(); }
  void OnDeleteMainProcedure() { DeleteProcedure(false); }
  void OnDeleteSubProcedure() { DeleteProcedure(true); }
  void OnDeleteGroup() { DeleteGroup(); }
  void OnDeleteRole() { DeleteRole(); }
  void OnWorkspaceProperties();
  void OnProjectProperties();
  void OnProcedureProperties();
  void OnGroupProperties();
  void OnRoleProperties();
  void OnEditList();
  void OnCopyProject();
  void OnCutProject();
  void OnCopyProcedure();
  void OnCutProcedure();
  void OnCopyGroup();
  void OnCutGroup();
  void OnCopyRole();
  void OnCutRole();
  void OnPasteProject();
  void OnPasteProcedure();
  void OnPasteGroup();
  void OnPasteRole();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnCheckWorkspace();
  void OnCheckProject();
  void OnCheckProcedure();
  void OnSortChildren();
  void OnFetchProject();

  // The files and the server (tree_files.cpp).
  // The selected item's object when the item is of one of the kinds, else null.
  CVTRObject* SelectedObjectOf(std::initializer_list<int> arrKinds) const;
  void OnImportProcedure();
  void OnImportProject();
  void OnImportGroups();
  void OnImportRoles();
  void OnExportProcedure();
  void OnExportProject();
  void OnExportGroups();
  void OnExportRoles();
  void OnSubmitProject();

  // Set while a project is loaded: the folders are sorted once at its end.
  bool m_bLoading = false;
  bool m_bDeferCallNodes = false;
  std::vector<PendingCalls> m_arrPendingCalls;
  std::vector<CVTRObject*> m_arrRemovedCallNodes;
};
