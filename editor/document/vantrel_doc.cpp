/*
 * Keeps the undo history as a ring of whole serialized procedures, where m_nUndoIndex marks the
 * slot equal to the state shown. SaveUndoSnapshot therefore belongs after a change, not before it.
 * Undo and Redo load the neighbouring slot and move one step between the two counts.
 */
#include "editor/document/vantrel_doc.h"

#include "model/archive/vtr_archive.h"

CVantrelDoc::CVantrelDoc(QObject* pParent) : QObject(pParent) {}

bool CVantrelDoc::OnNewDocument() {
  ResetCanvasSize();
  return true;
}

void CVantrelDoc::ResetCanvasSize() {
  m_nCanvasWidth = kDefaultCanvasWidth;
  m_nCanvasHeight = kDefaultCanvasHeight;
}

void CVantrelDoc::AttachProcedure(CVTRProcedure* pProcedure, bool bStandAlone) {
  m_pProcedure = pProcedure;
  m_pProcClosed = pProcedure ? &pProcedure->m_bClosed : nullptr;
  m_bStandAlone = bStandAlone;
  // Starting at -1 puts the first snapshot in slot 0 and raises the undo count to 0: nothing to
  // undo yet.
  m_nUndoIndex = m_nUndoCount = m_nRedoCount = -1;
  SaveUndoSnapshot();
  emit DrawingRebuilt();
  emit ViewsUpdated();
}

void CVantrelDoc::SaveUndoSnapshot() {
  if (!m_pProcedure) return;
  // After slot 20 comes slot 0, which overwrites the oldest state.
  const int nIndex = m_nUndoIndex == kMaxUndo ? 0 : m_nUndoIndex + 1;
  VTRArchive ar;
  m_pProcedure->Serialize(ar);
  m_nUndoIndex = nIndex;
  m_arrUndoFiles[nIndex] = ar.TakeBytes();
  // A new state ends the redo branch.
  m_nRedoCount = 0;
  if (m_nUndoCount < kMaxUndo) ++m_nUndoCount;
}

bool CVantrelDoc::LoadSlot(int nIndex) {
  try {
    VTRArchive ar(m_arrUndoFiles[nIndex]);
    m_pProcedure->Serialize(ar);  // replaces records and drawing objects only when whole
    return true;
  } catch (const VTRArchiveError&) {
    return false;
  }
}

void CVantrelDoc::Undo() {
  if (!m_pProcedure || m_nUndoCount <= 0) return;
  const int nIndex = m_nUndoIndex == 0 ? kMaxUndo : m_nUndoIndex - 1;
  if (!LoadSlot(nIndex)) return;
  m_nUndoIndex = nIndex;
  emit DrawingRebuilt();
  emit ViewsUpdated();
  --m_nUndoCount;
  ++m_nRedoCount;
}

void CVantrelDoc::Redo() {
  if (!m_pProcedure || m_nRedoCount <= 0) return;
  const int nIndex = m_nUndoIndex == kMaxUndo ? 0 : m_nUndoIndex + 1;
  if (!LoadSlot(nIndex)) return;
  m_nUndoIndex = nIndex;
  emit DrawingRebuilt();
  emit ViewsUpdated();
  ++m_nUndoCount;
  --m_nRedoCount;
}

void CVantrelDoc::OnCloseDocument() {
  // Clearing m_pProcedure below makes a second call harmless to the flag.
  if (m_pProcedure && m_pProcClosed) *m_pProcClosed = true;
  m_pProcedure = nullptr;
}
