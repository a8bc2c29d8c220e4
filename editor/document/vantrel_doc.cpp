/*
 * Keeps the undo history of one attached procedure as serialized snapshots in a ring of slots.
 * Undo and Redo load a neighbouring slot into the live procedure. Changes passed to
 * CarryIntoUndoHistory are not undone: each slot records how many it already contains, and the
 * later ones are replayed when it is loaded.
 */
#include "editor/document/vantrel_doc.h"

#include <algorithm>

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
  // From -1 the first snapshot brings the index and undo count to 0: one state held, nothing to
  // undo.
  m_nUndoIndex = m_nUndoCount = m_nRedoCount = -1;
  m_arrCarried.clear();
  m_nCarriedBase = 0;
  SaveUndoSnapshot();
  emit DrawingRebuilt();
  emit ViewsUpdated();
}

void CVantrelDoc::SaveUndoSnapshot() {
  if (!m_pProcedure) return;
  // Slots run from 0 to kMaxUndo inclusive, one more than the possible undo steps, because the
  // current state occupies a slot too.
  const int nIndex = m_nUndoIndex == kMaxUndo ? 0 : m_nUndoIndex + 1;
  VTRArchive ar;
  // Snapshots of one procedure differ little in size.
  if (m_nUndoIndex >= 0) ar.Reserve(m_arrUndoFiles[m_nUndoIndex].size() + 256);
  m_pProcedure->Serialize(ar);
  m_nUndoIndex = nIndex;
  m_arrUndoFiles[nIndex] = ar.TakeBytes();
  m_arrSlotCarried[nIndex] = CarriedCount();
  m_nRedoCount = 0;
  if (m_nUndoCount < kMaxUndo) ++m_nUndoCount;

  // Changes that every slot Undo can still reach has already are done with.
  std::uint64_t nOldest = CarriedCount();
  for (int k = -m_nUndoCount; k <= 0; ++k) nOldest = std::min(nOldest, m_arrSlotCarried[StepSlot(k)]);
  // Carried changes are numbered from m_nCarriedBase: with base 2 and nOldest 4, the first two are
  // dropped and the base becomes 4.
  m_arrCarried.erase(m_arrCarried.begin(), m_arrCarried.begin() + static_cast<std::ptrdiff_t>(nOldest - m_nCarriedBase));
  m_nCarriedBase = nOldest;
}

void CVantrelDoc::CatchUp(int nIndex, VTRProcedure& record) const {
  for (std::uint64_t n = m_arrSlotCarried[nIndex]; n < CarriedCount(); ++n) m_arrCarried[n - m_nCarriedBase](record);
}

bool CVantrelDoc::LoadSlot(int nIndex) {
  std::unique_ptr<VTRProcedure> pFresh;
  try {
    VTRArchive ar(m_arrUndoFiles[nIndex]);
    // Loading into a separate object leaves the live procedure untouched if the archive is bad.
    pFresh = LoadProcedureForm(ar);
  } catch (const VTRArchiveError&) {
    return false;
  }
  CatchUp(nIndex, *pFresh);
  m_pProcedure->TakeForm(std::move(pFresh));
  return true;
}

bool CVantrelDoc::ShowSlot(int nIndex) {
  // A copy is needed, since LoadSlot replaces the name.
  const std::string strName = m_pProcedure->m_strName;
  if (!LoadSlot(nIndex)) return false;
  m_nUndoIndex = nIndex;
  emit DrawingRebuilt();
  emit ViewsUpdated();
  if (m_pProcedure->m_strName != strName) emit NameChanged();
  return true;
}

bool CVantrelDoc::Undo() {
  if (!m_pProcedure || m_nUndoCount <= 0) return false;
  if (!ShowSlot(StepSlot(-1))) return false;
  --m_nUndoCount;
  ++m_nRedoCount;
  return true;
}

bool CVantrelDoc::Redo() {
  if (!m_pProcedure || m_nRedoCount <= 0) return false;
  if (!ShowSlot(StepSlot(1))) return false;
  ++m_nUndoCount;
  --m_nRedoCount;
  return true;
}

std::string CVantrelDoc::StepName(bool bRedo) const {
  if (!m_pProcedure) return std::string();
  if ((bRedo ? m_nRedoCount : m_nUndoCount) <= 0) return m_pProcedure->m_strName;
  const int nIndex = StepSlot(bRedo ? 1 : -1);
  std::unique_ptr<VTRProcedure> pAttributes;
  try {
    VTRArchive ar(m_arrUndoFiles[static_cast<std::size_t>(nIndex)]);
    pAttributes = LoadProcedureFormAttributes(ar);
  } catch (const VTRArchiveError&) {
    return m_pProcedure->m_strName;
  }
  // A carried change may affect the name, so it is replayed here as in LoadSlot.
  CatchUp(nIndex, *pAttributes);
  return pAttributes->GetString("Name");
}

void CVantrelDoc::CarryIntoUndoHistory(std::function<void(VTRProcedure&)> fnChange) {
  if (m_pProcedure) m_arrCarried.push_back(std::move(fnChange));
}

void CVantrelDoc::OnCloseDocument() {
  // The flag lies inside the procedure, which must therefore still exist here. A second call does
  // nothing.
  if (m_pProcedure && m_pProcClosed) *m_pProcClosed = true;
  m_pProcedure = nullptr;
}
