/*
 * Moves a procedure between its drawing objects, its record and its archive form. On the way out,
 * SyncToModel brings the drawing's geometry into the record and StoreProcedureForm writes the
 * record. On the way in, LoadProcedureForm reads a whole form into a fresh record, and TakeForm
 * hands its contents to the record the object keeps and rebuilds the drawing. Load and store
 * functions share one byte order, so a change to one needs the same change in the other.
 */
#include "model/objects/cvtr_procedure.h"

#include <memory>

#include "model/archive/vtr_archive.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/name_rule.h"
#include "platform/codepage.h"

CVTRProcedure::CVTRProcedure(const std::string& strName, bool bIsSub)
    : CVTRObject(bIsSub ? KindSubProcedure : KindMainProcedure), m_strName(strName) {
  m_pRecord = new VTRProcedure;
  m_pRecord->SetInt("isSub", bIsSub ? 1 : 0);
  m_pRecord->SetInt("InBasketMode", InBasketRole);
  m_pRecord->SetString("Name", strName);
}

CVTRProcedure::CVTRProcedure(bool bIsSub) : CVTRObject(bIsSub ? KindSubProcedure : KindMainProcedure) {}

void CVTRProcedure::DeleteDrawObjects() {
  m_graphList.DeleteAll();
  m_connList.DeleteAll();
  m_labelList.DeleteAll();
}

void CVTRProcedure::FreeContents() {
  DeleteDrawObjects();
  delete m_pRecord;
  m_pRecord = nullptr;
  m_strPath.clear();
  m_strName.clear();
}

void CVTRProcedure::ClearAll() {
  DeleteDrawObjects();
  if (!m_pRecord) return;
  m_pRecord->DeleteFlows();
  m_pRecord->DeleteTasks();
  m_pRecord->DeleteLabels();
}

bool CVTRProcedure::SaveToFile(const std::string& strPath) {
  return SaveObjectFile(*this, m_strPath, strPath, FileProcedure, m_pRecord, [this] { SyncToModel(); });
}

// The proposed file name comes from the record, not from m_strName: a record named "Order"
// proposes "Order.vqf", and with no record the proposal is just ".vqf".
bool CVTRProcedure::SaveAs(bool* pbCancelled) {
  SyncToModel();
  const std::string strName = m_pRecord ? m_pRecord->GetString("Name") : std::string();
  std::string strPath = AskSavePath("vqf", strName + ".vqf", "Vantrel Procedure(*.vqf)|*.vqf||");
  if (pbCancelled) *pbCancelled = strPath.empty();
  return !strPath.empty() && SaveToFile(strPath);
}

void CVTRProcedure::SetStartEndNames(const std::string& strName) {
  for (vtr::CNodeGraph* pNode : m_graphList)
    if (pNode->m_nKind == vtr::NodeStart || pNode->m_nKind == vtr::NodeEnd) pNode->m_strText = strName;
}

void CVTRProcedure::TakeName(const std::string& strName) {
  m_strName = strName;
  if (m_pRecord) m_pRecord->TakeName(strName);
  SetStartEndNames(strName);
}

void CVTRProcedure::RenameSubFlowNodes(const std::string& strOld, const std::string& strNew, bool bMatchCase) {
  for (vtr::CNodeGraph* pNode : m_graphList) {
    if (pNode->m_nKind != vtr::NodeSubFlow && pNode->m_nKind != vtr::NodeAuxFlow) continue;
    if (bMatchCase ? pNode->m_strText == strOld : vtr::StrEqualNoCase(pNode->m_strText, strOld))
      pNode->m_strText = strNew;
  }
}

// ---- The archive forms of the procedure and its tasks, flows and labels ----

namespace {

// The fewest bytes of each form, for checking the counts before anything is made.
std::size_t MinTaskForm() { return MinAttributeBytes(TaskSchema()); }
// The 4 bytes are the point count, which StoreFlow writes even for a flow with no points.
std::size_t MinFlowForm() { return MinAttributeBytes(FlowSchema()) + 4; }
std::size_t MinLabelForm() { return MinAttributeBytes(LabelSchema()); }

// Copies what a form carries (each slot's field of its row's type) between two records of
// the same class.
void CopyAttributes(const VTRDBase& from, VTRDBase& to) {
  // Stops at the shorter of the two records; a slot that is neither integer nor string keeps what
  // `to` already holds.
  for (std::int32_t i = 0; i < to.m_nAttrCount && i < from.m_nAttrCount; ++i) {
    if (to.m_pSchema[i].type == AttrInt)
      to.m_pValues[i].nValue = from.m_pValues[i].nValue;
    else if (to.m_pSchema[i].type == AttrString)
      to.m_pValues[i].strValue = from.m_pValues[i].strValue;
  }
}

void StoreFlow(VTRArchive& ar, VTRFlow& flow) {
  SerializeAttributes(ar, flow);
  ar << flow.GetPointCount();
  for (std::int32_t i = 0; i < flow.GetPointCount(); ++i) ar << flow.GetPoint(i)->x << flow.GetPoint(i)->y;
}

std::unique_ptr<VTRTask> LoadTask(VTRArchive& ar) {
  auto p = std::make_unique<VTRTask>();
  SerializeAttributes(ar, *p);
  return p;
}

std::unique_ptr<VTRFlow> LoadFlow(VTRArchive& ar) {
  auto p = std::make_unique<VTRFlow>();
  SerializeAttributes(ar, *p);
  // 8 is the fewest bytes one point takes, an x and a y.
  const std::int32_t nPoints = ar.ReadCount(8);
  for (std::int32_t i = 0; i < nPoints; ++i) {
    auto pt = std::make_unique<VTRPoint>();
    ar >> pt->x >> pt->y;
    p->AddPoint(pt.release());
  }
  return p;
}

std::unique_ptr<VTRLabel> LoadLabel(VTRArchive& ar) {
  auto p = std::make_unique<VTRLabel>();
  SerializeAttributes(ar, *p);
  return p;
}

}  // namespace

// The 12 bytes are the three 4-byte counts of tasks, flows and labels, present even when all are
// zero.
std::size_t MinProcedureForm() { return MinAttributeBytes(ProcedureSchema()) + 12; }

std::unique_ptr<VTRProcedure> LoadProcedureFormAttributes(VTRArchive& ar) {
  auto pFresh = std::make_unique<VTRProcedure>();
  SerializeAttributes(ar, *pFresh);
  return pFresh;
}

std::unique_ptr<VTRProcedure> LoadProcedureForm(VTRArchive& ar) {
  std::unique_ptr<VTRProcedure> pFresh = LoadProcedureFormAttributes(ar);
  std::int32_t nTasks = 0, nFlows = 0, nLabels = 0;
  ar >> nTasks >> nFlows >> nLabels;
  // Has to come before the casts below: -1 would turn into 2^64 - 1, and the sum could then wrap
  // round to a small figure that passes the check.
  if (nTasks < 0 || nFlows < 0 || nLabels < 0) throw VTRArchiveError("archive: negative count");
  // Adds up the least that the counted records can take: 3 tasks, 2 flows and 1 label need 3 *
  // MinTaskForm() + 2 * MinFlowForm() + MinLabelForm() bytes. A huge count in a short archive is
  // thus refused before the loops make a single record.
  ar.RequireLeft(std::uint64_t(nTasks) * MinTaskForm() + std::uint64_t(nFlows) * MinFlowForm() +
                 std::uint64_t(nLabels) * MinLabelForm());
  for (std::int32_t i = 0; i < nTasks; ++i) pFresh->AddTask(LoadTask(ar).release());
  for (std::int32_t i = 0; i < nFlows; ++i) pFresh->AddFlow(LoadFlow(ar).release());
  for (std::int32_t i = 0; i < nLabels; ++i) pFresh->AddLabel(LoadLabel(ar).release());
  return pFresh;
}

// Writes the record as it stands, so a caller with live drawing objects has to sync them first, as
// Serialize does. The three counts go ahead of the records because the loader checks them
// together.
void StoreProcedureForm(VTRArchive& ar, VTRProcedure& record) {
  SerializeAttributes(ar, record);
  ar << record.GetTaskCount() << record.GetFlowCount() << record.GetLabelCount();
  for (std::int32_t i = 0; i < record.GetTaskCount(); ++i) SerializeAttributes(ar, *record.GetTask(i));
  for (std::int32_t i = 0; i < record.GetFlowCount(); ++i) StoreFlow(ar, *record.GetFlow(i));
  for (std::int32_t i = 0; i < record.GetLabelCount(); ++i) SerializeAttributes(ar, *record.GetLabel(i));
}

void CVTRProcedure::Serialize(VTRArchive& ar) {
  if (ar.IsStoring()) {
    SyncToModel();
    if (!m_pRecord) throw VTRArchiveError("archive: procedure without a record");
    StoreProcedureForm(ar, *m_pRecord);
    return;
  }

  // LoadProcedureForm finishes before TakeForm starts, so a throw while reading leaves record and
  // drawing untouched.
  TakeForm(LoadProcedureForm(ar));
}

void CVTRProcedure::TakeForm(std::unique_ptr<VTRProcedure> pFresh) {
  // The record itself stays (a project's list points at it), and so does its list of
  // called names.
  if (!m_pRecord) {
    m_pRecord = new VTRProcedure;
  }
  CopyAttributes(*pFresh, *m_pRecord);
  m_pRecord->DeleteTasks();
  m_pRecord->DeleteFlows();
  m_pRecord->DeleteLabels();
  for (std::int32_t i = 0; i < pFresh->GetTaskCount(); ++i) m_pRecord->AddTask(pFresh->GetTask(i));
  for (std::int32_t i = 0; i < pFresh->GetFlowCount(); ++i) m_pRecord->AddFlow(pFresh->GetFlow(i));
  for (std::int32_t i = 0; i < pFresh->GetLabelCount(); ++i) m_pRecord->AddLabel(pFresh->GetLabel(i));
  // Both records list the same children at this point. Free empties the fresh lists without
  // deleting; otherwise pFresh would delete the children on its way out and leave m_pRecord with
  // dead pointers.
  pFresh->m_tasks.Free();
  pFresh->m_flows.Free();
  pFresh->m_labels.Free();
  m_strName = m_pRecord->GetString("Name");
  BuildGraph(m_pRecord);
}

// An index out of range returns without reading or writing the archive. Storing does no sync, so a
// caller that wants the drawing's latest geometry in the form calls SyncToModel first; loading
// leaves the drawing objects as they were.
void CVTRProcedure::SerializeTask(int nIndex, VTRArchive& ar) {
  if (!m_pRecord || nIndex < 0 || nIndex >= m_pRecord->GetTaskCount()) return;
  VTRTask* pTask = m_pRecord->GetTask(nIndex);
  if (ar.IsStoring()) {
    SerializeAttributes(ar, *pTask);
    return;
  }
  // The form is read in full into a temporary, so a bad one throws before pTask changes. pTask
  // keeps its address, and pointers to it stay good.
  CopyAttributes(*LoadTask(ar), *pTask);
  vtr::TakeReferenceRule(*pTask);
}

void CVTRProcedure::SerializeFlow(int nIndex, VTRArchive& ar) {
  if (!m_pRecord || nIndex < 0 || nIndex >= m_pRecord->GetFlowCount()) return;
  VTRFlow* pFlow = m_pRecord->GetFlow(nIndex);
  if (ar.IsStoring()) {
    StoreFlow(ar, *pFlow);
    return;
  }
  std::unique_ptr<VTRFlow> pFresh = LoadFlow(ar);
  CopyAttributes(*pFresh, *pFlow);
  // The old points go only once the new flow has been read in full; the new ones are then handed
  // over as in TakeForm.
  pFlow->DeletePoints();
  for (std::int32_t i = 0; i < pFresh->GetPointCount(); ++i) pFlow->AddPoint(pFresh->GetPoint(i));
  pFresh->m_points.Free();
}

void CVTRProcedure::SerializeLabel(int nIndex, VTRArchive& ar) {
  if (!m_pRecord || nIndex < 0 || nIndex >= m_pRecord->GetLabelCount()) return;
  VTRLabel* pLabel = m_pRecord->GetLabel(nIndex);
  if (ar.IsStoring())
    SerializeAttributes(ar, *pLabel);
  else
    CopyAttributes(*LoadLabel(ar), *pLabel);
}
