// The graph view's undo and redo over the document's ring, and its clipboard: one task
// ("fmt_task") or one flow ("fmt_flow") in the archive form, byte for byte, so that it can
// be pasted into another procedure window or program.
//
// A payload on the clipboard is outside input: it is decoded into a scratch record first,
// and only a payload that decodes whole, as something a copy can give, changes anything.
#include <memory>

#include "editor/common/format_clipboard.h"
#include "editor/common/main_frame_link.h"
#include "editor/document/vantrel_doc.h"
#include "editor/graph/client_dc.h"
#include "model/archive/vtr_archive.h"
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/records/vtr_procedure.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::LPoint;

namespace {

inline constexpr const char* kMsgSelectOneFlow = "必须选中一个流！";
inline constexpr const char* kMsgOverwriteTask = "是否确定覆盖当前任务？";
inline constexpr const char* kMsgOverwriteFlow = "是否确定覆盖当前流？";
inline constexpr const char* kMsgBadPayload = "剪贴板中的数据不能识别，没有粘贴。";

// A procedure of one empty task or flow, for decoding a payload with the procedure's own
// forms.
std::unique_ptr<CVTRProcedure> ScratchProcedure() {
  auto pScratch = std::make_unique<CVTRProcedure>(false);
  pScratch->m_pRecord = new VTRProcedure;
  return pScratch;
}

// The task a payload holds, or null when it is short, damaged or not a task a copy gives:
// a start task is never copied, and a kind without a picture is no task of this program.
std::unique_ptr<VTRTask> DecodeTask(const std::string& strPayload) {
  std::unique_ptr<CVTRProcedure> pScratch = ScratchProcedure();
  pScratch->m_pRecord->AddTask(new VTRTask);
  try {
    VTRArchive ar(strPayload);
    pScratch->SerializeTask(0, ar);
  } catch (const VTRArchiveError&) {
    return nullptr;
  }
  std::unique_ptr<VTRTask> pTask(pScratch->m_pRecord->GetTask(0));
  pScratch->m_pRecord->RemoveTask(0);
  pTask->m_pParent = nullptr;
  const std::int32_t nKind = pTask->GetInt("DIBID");
  if (!vtr::IsValidNodeKind(nKind) || nKind == kNodeStart) return nullptr;
  return pTask;
}

bool DecodesAsFlow(const std::string& strPayload) {
  std::unique_ptr<CVTRProcedure> pScratch = ScratchProcedure();
  pScratch->m_pRecord->AddFlow(new VTRFlow);
  try {
    VTRArchive ar(strPayload);
    pScratch->SerializeFlow(0, ar);
  } catch (const VTRArchiveError&) {
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Undo and redo

void CVTRViewGraph::StepUndo(bool bRedo) {
  // The gesture's objects would go with the drawing.
  if (!m_pDoc || !m_pDoc->GetProcedure() || IsGestureActive()) return;
  if ((bRedo ? m_pDoc->m_nRedoCount : m_pDoc->m_nUndoCount) <= 0) return;
  CVTRProcedure* pProcedure = m_pDoc->GetProcedure();
  const std::string strOld = pProcedure->m_strName;
  const bool bInProject = !m_pDoc->m_bStandAlone && m_pMainFrame;
  const std::string strStep = m_pDoc->StepName(bRedo);
  if (bInProject && strStep != strOld && m_pMainFrame->IsProcedureNameTaken(pProcedure, strStep)) return;
  if (!(bRedo ? m_pDoc->Redo() : m_pDoc->Undo())) return;
  if (bInProject && pProcedure->m_strName != strOld) m_pMainFrame->CarryProcedureRename(pProcedure, strOld);
  // The step is a change to the file as much as the edit it takes back or makes again.
  MarkOwnerModified(false);
  FollowCalls();
}

// ---------------------------------------------------------------------------------------
// Copy and cut

bool CVTRViewGraph::CopyTaskToClipboard(CNodeGraph* pTask) {
  CVTRProcedure* pProcedure = m_pDoc ? m_pDoc->GetProcedure() : nullptr;
  if (!pProcedure || !pTask || pTask->m_nKind == vtr::NodeStart) return false;
  const int nIndex = m_pDoc->GetGraphList()->IndexOf(pTask);
  if (nIndex < 0 || !TaskRecord(pTask)) return false;
  // The record carries the node's place and kind.
  pProcedure->SyncToModel();
  VTRArchive ar;
  pProcedure->SerializeTask(nIndex, ar);
  vtr::PutOnClipboard(kFmtTask, ar.TakeBytes());
  return true;
}

bool CVTRViewGraph::CopyFlowToClipboard(CNodeConn* pFlow) {
  CVTRProcedure* pProcedure = m_pDoc ? m_pDoc->GetProcedure() : nullptr;
  if (!pProcedure || !pFlow || !FlowRecord(pFlow)) return false;
  pProcedure->SyncToModel();
  VTRArchive ar;
  pProcedure->SerializeFlow(m_pDoc->GetConnList()->IndexOf(pFlow), ar);
  vtr::PutOnClipboard(kFmtFlow, ar.TakeBytes());
  return true;
}

void CVTRViewGraph::OnEditCopy() {
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  // A selected start task is never copied, and the copy does not fall back to a flow.
  if (CNodeGraph* pTask = FirstSelectedTask())
    CopyTaskToClipboard(pTask);
  else if (CNodeConn* pFlow = FirstSelectedFlow())
    CopyFlowToClipboard(pFlow);
}

// Cut deletes what it copied, and nothing that was not copied.
void CVTRViewGraph::CutTask(CNodeGraph* pTask) {
  if (IsGestureActive()) return;
  if (CopyTaskToClipboard(pTask)) DeleteTask(pTask);
}

void CVTRViewGraph::OnEditCut() {
  if (!m_pDoc || !m_pDoc->GetGraphList() || IsGestureActive()) return;
  if (CNodeGraph* pTask = FirstSelectedTask()) {
    CutTask(pTask);
  } else if (CNodeConn* pFlow = FirstSelectedFlow()) {
    if (CopyFlowToClipboard(pFlow)) DeleteFlow(pFlow);
  }
}

// ---------------------------------------------------------------------------------------
// Paste

void CVTRViewGraph::OnEditPaste() {
  if (!m_pDoc || !m_pDoc->GetModelProcedure() || IsGestureActive()) return;
  // Another program may have changed the clipboard since a menu was built.
  if (const auto task = vtr::ClipboardPayload(kFmtTask))
    PasteTask(*task);
  else if (const auto flow = vtr::ClipboardPayload(kFmtFlow))
    PasteFlow(*flow);
}

void CVTRViewGraph::PasteTask(const std::string& strPayload) {
  VTRProcedure* pProc = m_pDoc->GetModelProcedure();
  CNodeGraph* pTarget = nullptr;
  int nSelected = 0;
  for (CNodeGraph* pNode : *m_pDoc->GetGraphList()) {
    if (!pNode->m_bSelected) continue;
    if (!pTarget) pTarget = pNode;
    ++nSelected;
  }
  if (nSelected > 1) return;
  // The start task stays the start task.
  if (pTarget && pTarget->m_nKind == vtr::NodeStart) return;
  std::unique_ptr<VTRTask> pPasted = DecodeTask(strPayload);
  if (!pPasted) {
    vtr::MessageOk(kMsgBadPayload);
    return;
  }
  CClientDC dc(this);

  if (!pTarget) {
    // Every attribute but the id is the copy's; the id is a placed task's of its kind,
    // so that an end task is still one.
    pPasted->SetInt("TaskID", pProc->TakeTaskID(pPasted->GetInt("DIBID")));
    auto* pNode = new CNodeGraph;
    pNode->SetKind(pPasted->GetInt("DIBID"));
    pNode->m_ptPos = LPoint{pPasted->GetInt("ptAtX"), pPasted->GetInt("ptAtY")} + LPoint{kPasteOffset, -kPasteOffset};
    pNode->m_strText = pPasted->GetString("Name");
    pProc->AddTask(pPasted.release());
    m_pDoc->GetGraphList()->AddTail(pNode);
    pNode->Draw(dc.get());
    viewport()->update();
    SetModifiedAndSnapshot(true);
    return;
  }

  if (!vtr::AskYesNo(kMsgOverwriteTask)) return;
  // The target may have gone while the question was open.
  VTRTask* pRecord = TaskRecord(pTarget);
  if (!pRecord) return;
  const std::int32_t nOldID = pRecord->GetInt("TaskID");
  try {
    VTRArchive ar(strPayload);
    m_pDoc->GetProcedure()->SerializeTask(m_pDoc->GetGraphList()->IndexOf(pTarget), ar);
  } catch (const VTRArchiveError&) {
    return;  // it decoded once; bytes do not change
  }
  // An end task is one by its id: the target's id stays only when a task of the pasted
  // kind may have it, else the task takes one as a placed task of its kind does. The
  // copy's id is no id of this procedure's.
  pRecord->SetInt("TaskID", nOldID);
  const std::int32_t nKind = pRecord->GetInt("DIBID");
  const std::int32_t nID = IsTaskIDOfKind(nOldID, nKind) ? nOldID : pProc->TakeTaskID(nKind);
  pRecord->SetInt("TaskID", nID);
  if (nID != nOldID) {
    // Its flows stay attached, so their ends name the id it has now.
    for (CNodeConn* pConn : AttachedFlows(pTarget)) {
      VTRFlow* pFlow = FlowRecord(pConn);
      if (!pFlow) continue;
      if (pConn->m_pFrom == pTarget) pFlow->SetInt("PrevTaskID", nID);
      if (pConn->m_pTo == pTarget) pFlow->SetInt("NextTaskID", nID);
    }
  }
  pTarget->SetKind(nKind);
  pTarget->m_strText = pRecord->GetString("Name");
  // The record has the node's place again; its flows stay attached.
  m_pDoc->GetProcedure()->SyncToModel();
  viewport()->update();
  SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::PasteFlow(const std::string& strPayload) {
  if (m_pDoc->GetConnList()->CountSelected() != 1) {
    vtr::ShowMessage(vtr::Cp(kMsgSelectOneFlow), std::string(vtr::kAppTitle));
    return;
  }
  CNodeConn* pConn = FirstSelectedFlow();
  if (!DecodesAsFlow(strPayload)) {
    vtr::MessageOk(kMsgBadPayload);
    return;
  }
  if (!vtr::AskYesNo(kMsgOverwriteFlow)) return;
  VTRFlow* pFlow = FlowRecord(pConn);
  if (!pFlow) return;
  const std::int32_t nFlowID = pFlow->GetInt("FlowID");
  const std::int32_t nPrev = pFlow->GetInt("PrevTaskID");
  const std::int32_t nNext = pFlow->GetInt("NextTaskID");
  try {
    VTRArchive ar(strPayload);
    m_pDoc->GetProcedure()->SerializeFlow(m_pDoc->GetConnList()->IndexOf(pConn), ar);
  } catch (const VTRArchiveError&) {
    return;
  }
  pFlow->SetInt("FlowID", nFlowID);
  pFlow->SetInt("PrevTaskID", nPrev);
  pFlow->SetInt("NextTaskID", nNext);
  // The flow keeps its ends and its shape: the record's route is the connection's again.
  m_pDoc->GetProcedure()->SyncToModel();
  pConn->m_strText = FlowCaption(pFlow->GetString("SelectionCode"), pFlow->GetString("Desc"));
  // The line shows the pasted type, as the file will.
  pConn->m_nPen = pFlow->GetInt("Pen");
  if (pConn->m_ptTextOffset.x == -1 && pConn->m_ptTextOffset.y == -1) {
    CClientDC dc(this);
    pConn->CalcCaptionPos(dc.get(), false);
  }
  viewport()->update();
  SetModifiedAndSnapshot(true);
}
