#pragma once
// The document of one procedure window: it points at the procedure object it shows (owned
// by the project or by the main frame), carries the graph's canvas, and keeps an undo ring
// of complete snapshots in archive form. Views learn of changes through ViewsUpdated.
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // True when the step was shown.
  bool Undo();
  bool Redo();
  // The name the procedure would show after an Undo (bRedo: a Redo); its name now when
  // there is no such step or its snapshot does not decode.
  std::string StepName(bool bRedo) const;
  // A change made outside this window (a rename in the tree, the tree's properties) goes
  // into every snapshot of the ring as well, through the function that made it to the
  // procedure's record: no undo or redo then brings back what no longer exists. Each
  // snapshot takes the changes made since it was taken when it is shown, so carrying one
  // costs nothing however long the history is.
  void CarryIntoUndoHistory(std::function<void(VTRProcedure&)> fnChange);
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
  // How many carried changes had been made when each slot was taken, and the changes that
  // a reachable slot still lacks (the first of them is change number m_nCarriedBase).
  std::array<std::uint64_t, kUndoSlots> m_arrSlotCarried{};
  std::vector<std::function<void(VTRProcedure&)>> m_arrCarried;
  std::uint64_t m_nCarriedBase = 0;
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
  // The slot a step back (-1) or forward (+1) of the one shown.
  int StepSlot(int nStep) const { return (m_nUndoIndex + nStep + kUndoSlots) % kUndoSlots; }
  // The carried changes made since the slot was taken, made to its records.
  void CatchUp(int nIndex, VTRProcedure& record) const;
  std::uint64_t CarriedCount() const { return m_nCarriedBase + m_arrCarried.size(); }
  // The slot loaded and made the one shown; false (nothing changed) when it does not load.
  bool ShowSlot(int nIndex);
};
