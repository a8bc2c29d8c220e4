#pragma once
// The document objects: what the workspace tree, the main frame and the procedure windows
// hold. Each wraps one record (or, for the folders and call nodes, none).
#include <functional>
#include <string>

class VTRArchive;

// What an object is; also the tree item's node kind.
enum ObjectKind {
  KindWorkspace = 1,
  KindProject = 2,
  KindMainProcedure = 3,
  KindGroup = 4,
  KindRole = 5,
  KindMainFolder = 6,
  KindGroupsFolder = 7,
  KindRolesFolder = 8,
  KindSubProcedure = 9,
  KindSubFolder = 10,
  KindCallNode = 11,
};

class CVTRObject {
 public:
  explicit CVTRObject(int nKind = 0) : m_nKind(nKind) {}
  virtual ~CVTRObject() = default;
  CVTRObject(const CVTRObject&) = delete;
  CVTRObject& operator=(const CVTRObject&) = delete;

  // The archive form; folders, call nodes and the workspace carry nothing.
  virtual void Serialize(VTRArchive& ar);

  int m_nKind;
  bool m_bModified = false;
};

// The save file dialog of the document objects; the chosen path, or empty on Cancel.
std::string AskSavePath(const std::string& strDefaultExt, const std::string& strInitialName,
                        const std::string& strFilter);

// Says that a file could not be written: the one text of every road that saves or
// exports, so that no road lets a failure pass in silence.
void ShowSaveFailed();

// An export of a workspace, project, procedure or group or role list: its Save As dialog
// and its file. A file that could not be written is shown; a cancelled dialog is the
// user's choice and says nothing.
template <class T>
bool ExportObject(T& object) {
  bool bCancelled = false;
  if (object.SaveAs(&bCancelled)) return true;
  if (!bCancelled) ShowSaveFailed();
  return false;
}

// Adds a saved path to the recent-file list unless it lies in the temporary folder.
void NoteSavedPath(const std::string& strPath);

class VTRDBase;
// The save of a workspace, project or procedure object: the record file through the safe
// save path; `sync` copies the drawing objects into the records once the file is known to
// be makeable. On success the object takes the path, is no longer modified, and the path
// goes to the recent-file list. A failure changes neither path nor flag.
bool SaveObjectFile(CVTRObject& object, std::string& strObjectPath, const std::string& strPath,
                    int nFileKind, VTRDBase* pRecord, const std::function<void()>& sync);
