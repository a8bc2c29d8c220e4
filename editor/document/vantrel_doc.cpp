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
  m_nUndoIndex = m_nUndoCount = m_nRedoCount = -1;
  SaveUndoSnapshot();
  emit DrawingRebuilt();
  emit ViewsUpdated();
}

void CVantrelDoc::SaveUndoSnapshot() {
  if (!m_pProcedure) return;
  const int nIndex = m_nUndoIndex == kMaxUndo ? 0 : m_nUndoIndex + 1;
  VTRArchive ar;
  // Snapshots of one procedure differ little in size.
  if (m_nUndoIndex >= 0) ar.Reserve(m_arrUndoFiles[m_nUndoIndex].size() + 256);
  m_pProcedure->Serialize(ar);
  m_nUndoIndex = nIndex;
  m_arrUndoFiles[nIndex] = ar.TakeBytes();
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

bool CVantrelDoc::ShowSlot(int nIndex) {
  const std::string strName = m_pProcedure->m_strName;
  if (!LoadSlot(nIndex)) return false;
  m_nUndoIndex = nIndex;
  emit DrawingRebuilt();
  emit ViewsUpdated();
  if (m_pProcedure->m_strName != strName) emit NameChanged();
  return true;
}

void CVantrelDoc::Undo() {
  if (!m_pProcedure || m_nUndoCount <= 0) return;
  if (!ShowSlot(m_nUndoIndex == 0 ? kMaxUndo : m_nUndoIndex - 1)) return;
  --m_nUndoCount;
  ++m_nRedoCount;
}

void CVantrelDoc::Redo() {
  if (!m_pProcedure || m_nRedoCount <= 0) return;
  if (!ShowSlot(m_nUndoIndex == kMaxUndo ? 0 : m_nUndoIndex + 1)) return;
  ++m_nUndoCount;
  --m_nRedoCount;
}

void CVantrelDoc::RenameInUndoHistory(const std::function<void(VTRProcedure&)>& fnRename) {
  if (!m_pProcedure) return;
  // The slots that Undo and Redo can reach, the one shown now among them.
  for (int k = -m_nUndoCount; k <= m_nRedoCount; ++k) {
    std::string& strSlot = m_arrUndoFiles[static_cast<std::size_t>((m_nUndoIndex + k + kUndoSlots) % kUndoSlots)];
    std::unique_ptr<VTRProcedure> pRecord;
    try {
      VTRArchive in(strSlot);
      pRecord = LoadProcedureForm(in);
    } catch (const VTRArchiveError&) {
      continue;
    }
    // Records alone: no drawing is built, so the snapshot keeps its geometry byte for byte.
    fnRename(*pRecord);
    VTRArchive out;
    StoreProcedureForm(out, *pRecord);
    strSlot = out.TakeBytes();
  }
}

void CVantrelDoc::OnCloseDocument() {
  if (m_pProcedure && m_pProcClosed) *m_pProcClosed = true;
  m_pProcedure = nullptr;
}
