#pragma once
// What the procedure editor needs of the main frame. The editor never includes a shell
// header: CMainFrame implements this, and every child frame and view is given it when
// it is made. Texts bound for the model are code page 936 bytes; status texts are
// already user-interface text.
#include <QString>
#include <string>

class CCmdUI;
class CVantrelDoc;
class CVTRObject;
class CVTRProcedure;
class VTRProject;

class IMainFrameLink {
 public:
  virtual ~IMainFrameLink() = default;

  // Marks the open workspace or project modified; bUpdate also refreshes the other views.
  virtual void SetModified(bool bUpdate) = 0;
  // The same for the stand-alone procedure shown by pDoc.
  virtual void MarkProcedureModified(CVantrelDoc* pDoc, bool bUpdate) = 0;
  virtual void SetStatusText(const QString& strText, int nPane = 0) = 0;

  // A stand-alone procedure's window is closing. False keeps the window open (its save
  // was cancelled or failed); true lets it close, the procedure being gone then.
  virtual bool OnProcedureViewClosed(CVantrelDoc* pDoc) = 0;

  // The workspace bar, which printing hides and shows again.
  virtual bool IsWorkspaceBarVisible() const = 0;
  virtual void ShowWorkspaceBar(bool bShow) = 0;

  // The procedure shows another name: its tree item follows.
  virtual void RenameTreeItem(CVTRObject* pObject, const std::string& strName) = 0;
  // An edit in the procedure's window (its properties, an Undo or Redo) renamed it from
  // strOld: the rename reaches everything that names it, as a rename in the tree does.
  virtual void CarryProcedureRename(CVTRProcedure* /*pProcedure*/, const std::string& /*strOld*/) {}
  // Whether another procedure of pProcedure's project has the name, which is then said;
  // a frame without a tree, and a procedure of no project, have no names taken.
  virtual bool IsProcedureNameTaken(const CVTRProcedure* /*pProcedure*/, const std::string& /*strName*/) {
    return false;
  }

  // The workspace tree, for the graph view's copy, cut, paste and Delete. The defaults
  // serve a frame without a tree.
  // True while the tree has the keyboard focus: copy, cut and paste are then the tree's.
  virtual bool IsTreeFocused() const { return false; }
  // The tree's own routing of a command (run it when pUI is null, else its state).
  virtual bool TreeCmdMsg(int /*nID*/, CCmdUI* /*pUI*/) { return false; }
  // Delete pressed with nothing selected in the graph: the tree, when there is one, gets
  // the key and deletes its selected item.
  virtual void SendDeleteKeyToTree() {}
  // An edit, an Undo or a Redo changed what a procedure of pProject calls: the tree's call
  // marks and call nodes follow.
  virtual void UpdateSubProcedureMarks(VTRProject* /*pProject*/) {}

  // The table view's settings texts; a null key is the application's own key.
  virtual bool ReadRegString(const char* pszKey, const std::string& strName,
                             std::string& strValue) = 0;
  virtual bool WriteRegString(const char* pszKey, const std::string& strName,
                              const std::string& strValue) = 0;
};
