#pragma once
// The document of one procedure window: it points at the procedure object it shows (owned
// by the project or by the main frame), carries the graph's canvas, and keeps an undo ring
// of complete snapshots in archive form. Views learn of changes through ViewsUpdated.
#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "model/objects/cvtr_procedure.h"

class CVTRViewGraph;

class CVantrelDoc : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultCanvasWidth = 30000;
  static constexpr int kDefaultCanvasHeight = 40000;
  // 20 steps back, plus the slot of the state shown now.
  static constexpr int kUndoSlots = 21;
  static constexpr int kMaxUndo = kUndoSlots - 1;

  explicit CVantrelDoc(QObject* pParent = nullptr);

  bool OnNewDocument();
  // Binds the document to its procedure and takes the first snapshot.
  void AttachProcedure(CVTRProcedure* pProcedure, bool bStandAlone);
  void SaveUndoSnapshot();
  // A snapshot that cannot be loaded leaves the procedure, and the counts, as they were.
  void Undo();
  void Redo();
  // A rename made outside this window (in the tree) goes into every snapshot of the ring
  // as well, through the function that renamed the procedure's record: no undo or redo
  // then brings back a name that no longer exists. A snapshot that does not decode stays.
  void RenameInUndoHistory(const std::function<void(VTRProcedure&)>& fnRename);
  void ResetCanvasSize();
  // Marks the procedure closed and lets go of it.
  void OnCloseDocument();

  CVTRProcedure* GetProcedure() const { return m_pProcedure; }
  VTRProcedure* GetModelProcedure() const { return m_pProcedure ? m_pProcedure->m_pRecord : nullptr; }
  vtr::CGraphList* GetGraphList() const { return m_pProcedure ? &m_pProcedure->m_graphList : nullptr; }
  vtr::CConnList* GetConnList() const { return m_pProcedure ? &m_pProcedure->m_connList : nullptr; }
  vtr::CLabelList* GetLabelList() const { return m_pProcedure ? &m_pProcedure->m_labelList : nullptr; }

  int m_nCanvasWidth = kDefaultCanvasWidth;
  int m_nCanvasHeight = kDefaultCanvasHeight;
  bool* m_pProcClosed = nullptr;
  bool m_bStandAlone = false;
  CVTRViewGraph* m_pGraphView = nullptr;
  std::array<std::string, kUndoSlots> m_arrUndoFiles;
  int m_nUndoIndex = -1;
  int m_nUndoCount = -1;
  int m_nRedoCount = -1;
  CVTRProcedure* m_pProcedure = nullptr;  // not owned

 signals:
  // UpdateAllViews with no sender: every view refreshes from the model.
  void ViewsUpdated();
  // The drawing objects were made anew (attach, undo, redo): pointers to the old ones are
  // dangling. Sent before ViewsUpdated.
  void DrawingRebuilt();
  // The procedure shows another name: its properties renamed it, or an undo or redo
  // brought back a snapshot of another name. Whatever shows the name follows it.
  void NameChanged();

 private:
  bool LoadSlot(int nIndex);
  // The slot loaded and made the one shown; false (nothing changed) when it does not load.
  bool ShowSlot(int nIndex);
};
