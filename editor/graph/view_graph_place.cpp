// The graph view's new objects and property dialogs: a task or label dropped from the flow
// bar, a flow at the end of a connection line under the connection rules, and the
// dialogs of tasks, flows, labels and the procedure.
#include <cstdint>

#include <QMdiSubWindow>

#include "editor/common/main_frame_link.h"
#include "editor/dialogs/flow_property_sheet.h"
#include "editor/dialogs/join_task_dlg.h"
#include "editor/dialogs/label_dlg.h"
#include "editor/dialogs/proc_prop_dlg.h"
#include "editor/dialogs/split_dlg.h"
#include "editor/dialogs/sub_flow_prop_dlg.h"
#include "editor/dialogs/task_property_sheet.h"
#include "editor/document/vantrel_doc.h"
#include "editor/graph/client_dc.h"
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "model/records/vtr_procedure.h"
#include "platform/codepage.h"
#include "platform/ui_text.h"

using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::CNodeLabel;
using vtr::LPoint;
using vtr::LRect;
using vtr::Mid;

namespace {

// The flow bar's tools in bar order; each has two indices, its button and the separator
// after it.
constexpr int kToolCount = 9;
// The label is the last tool and makes no task, so kTools ends just before it. DropNewObject has
// to finish with this index before it reads the table, or it would read past the end.
constexpr int kLabelTool = 8;

// ProcedureName and Text replace the new node's text; NodeDefault leaves whatever text the node
// was constructed with.
enum class ToolCaption { ProcedureName, NodeDefault, Text };
struct Tool {
  std::int32_t nKind;
  std::int32_t nForwardType;
  ToolCaption caption;
  const char* pszCaption;  // UTF-8, for ToolCaption::Text
};
// Rows are found by position, so their order must stay that of the bar. Row 0 must remain the
// start task, because DropNewObject tests index 0 for the rule of one start.
constexpr Tool kTools[kLabelTool] = {
    {kNodeStart, ForwardNone, ToolCaption::ProcedureName, nullptr},
    {kNodeEnd, ForwardNone, ToolCaption::NodeDefault, nullptr},
    {kNodeStraight, ForwardStraight, ToolCaption::NodeDefault, nullptr},
    {kNodeBranch, ForwardBranch, ToolCaption::NodeDefault, nullptr},
    {kNodeFork, ForwardFork, ToolCaption::Text, "并发"},
    {kNodeJoin, ForwardJoin, ToolCaption::Text, "汇合"},
    // A task that calls a sub procedure is named by its dialog.
    {kNodeSubFlow, ForwardSubFlow, ToolCaption::Text, ""},
    {kNodeAuxFlow, ForwardSupplement, ToolCaption::Text, ""},
};

// The sum is made in 64 bits because adding 1 to the largest 32-bit value would overflow a signed
// int.
std::int32_t NextId(std::int32_t n) { return vtr::Wrap(std::int64_t{n} + 1); }

}  // namespace

// Both texts are converted once, at the first call, and live until the program ends, so the
// returned reference stays valid.
const std::string& CVTRViewGraph::FlowTypeText(bool bAux) {
  static const std::string s_main = vtr::Cp("主流");
  static const std::string s_aux = vtr::Cp("辅流");
  return bAux ? s_aux : s_main;
}

// A node and its record are paired by position alone: the third node in the graph list belongs to
// GetTask(2). Code that adds, removes or reorders one list must do the same to the other, or edits
// land on the wrong task. A node outside the list, or a record list that is too short, gives null.
VTRTask* CVTRViewGraph::TaskRecord(const CNodeGraph* pTask) const {
  VTRProcedure* pRecord = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pRecord || !pTask) return nullptr;
  const int nIndex = m_pDoc->GetGraphList()->IndexOf(pTask);
  return nIndex >= 0 && nIndex < pRecord->GetTaskCount() ? pRecord->GetTask(nIndex) : nullptr;
}

// Flows are paired with their records by position too, so the connection list and the procedure's
// flows must keep the same order.
VTRFlow* CVTRViewGraph::FlowRecord(const CNodeConn* pFlow) const {
  VTRProcedure* pRecord = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pRecord || !pFlow) return nullptr;
  const int nIndex = m_pDoc->GetConnList()->IndexOf(pFlow);
  return nIndex >= 0 && nIndex < pRecord->GetFlowCount() ? pRecord->GetFlow(nIndex) : nullptr;
}

// Null for a stand-alone document even if its procedure has a parent; the task dialogs receive
// that null as their project.
VTRProject* CVTRViewGraph::ProjectRecord() const {
  VTRProcedure* pRecord = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  return pRecord && !m_pDoc->m_bStandAlone ? pRecord->m_pParent : nullptr;
}

// ---------------------------------------------------------------------------------------
// Placing

void CVTRViewGraph::DropNewObject(int nTool, const QPoint& ptScreen) {
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pProc || nTool < 0 || nTool >= 2 * kToolCount) return;
  const int nIndex = nTool / 2;
  // A procedure has one start task at most.
  if (nIndex == 0 && m_pDoc->GetGraphList()->HasStartNode()) return;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(viewport()->mapFromGlobal(ptScreen));

  if (nIndex == kLabelTool) {
    // The record takes the label's text, place and font at the snapshot.
    pProc->AddLabel(new VTRLabel);
    m_pDoc->GetLabelList()->AddTail(new CNodeLabel(&pt));
    viewport()->update();
    SetModifiedAndSnapshot(true);
    return;
  }

  const Tool& tool = kTools[nIndex];
  auto* pNode = new CNodeGraph(tool.nKind, &pt);
  if (tool.caption == ToolCaption::ProcedureName)
    pNode->m_strText = pProc->GetString("Name");
  else if (tool.caption == ToolCaption::Text)
    pNode->m_strText = vtr::Cp(tool.pszCaption);
  auto* pTask = new VTRTask;
  pTask->SetInt("ForwardType", tool.nForwardType);
  pTask->m_pos.x = pt.x;
  pTask->m_pos.y = pt.y;
  pTask->m_size.cx = pNode->m_nWidth;
  pTask->m_size.cy = pNode->m_nHeight;
  pTask->SetString("Name", pNode->m_strText);
  pTask->SetString("Desc", pNode->m_strText);
  pTask->SetString("ProcName", pProc->GetString("Name"));
  pTask->SetInt("TaskID", pProc->TakeTaskID(tool.nKind));
  pTask->SetInt("DIBID", tool.nKind);
  m_pDoc->GetGraphList()->AddTail(pNode);
  pProc->AddTask(pTask);
  // The first drawing measures the picture.
  pNode->Draw(dc.get());
  viewport()->update();
  SetModifiedAndSnapshot(true);
}

// ---------------------------------------------------------------------------------------
// Connecting

bool CVTRViewGraph::CanConnect(const CNodeGraph* pFrom, const CNodeGraph* pTo) const {
  if (!pFrom || !pTo || !m_pDoc || !m_pDoc->GetConnList()) return false;
  // Nothing may leave an end task or enter a start task, whatever flows exist already.
  if (pFrom->m_nKind == kNodeEnd || pTo->m_nKind == kNodeStart) return false;
  // A node without a record counts as ForwardNone, so the rules that depend on a forward type
  // don't hold it back.
  const auto ForwardOf = [this](const CNodeGraph* pNode) {
    const VTRTask* pTask = TaskRecord(pNode);
    return pTask ? pTask->GetInt("ForwardType") : ForwardNone;
  };
  const std::int32_t nFrom = ForwardOf(pFrom);
  const std::int32_t nTo = ForwardOf(pTo);
  // The remaining rules compare the wanted flow with those already drawn, so a task's first exit
  // passes them unless the target refuses another entry. A second flow between the same two tasks
  // is refused in the same direction; one running back is not refused for that reason.
  for (const CNodeConn* pFlow : *m_pDoc->GetConnList()) {
    if (pFlow->m_pFrom == pFrom) {
      if (pFlow->m_pTo == pTo) return false;
      if (pFrom->m_nKind == kNodeStart) return false;
      if (nFrom == ForwardSubFlow || nFrom == ForwardSupplement || nFrom == ForwardJoin) return false;
      // A 直流 task has one exit, not counting exits to 辅流 tasks.
      if (nFrom == ForwardStraight && ForwardOf(pFlow->m_pTo) != ForwardSupplement && nTo != ForwardSupplement)
        return false;
    }
    // A ForwardSupplement task takes one incoming flow, no matter which task it comes from.
    if (pFlow->m_pTo == pTo && nTo == ForwardSupplement) return false;
  }
  return true;
}

// The low two bits pick the route's shape, 4 means the target lies to the left and 8 that it lies
// below (y up). For a 80 by 40 origin at (100, -100) and a target at (300, -400), dx is 200 and dy
// is -300: 8 for below plus 2 for the greater height difference gives 10.
int CVTRViewGraph::FlowDirectionCode(LPoint ptFrom, LPoint ptTo, int nWidth, int nHeight) {
  const std::int64_t dx = std::int64_t{ptTo.x} - ptFrom.x;
  const std::int64_t dy = std::int64_t{ptTo.y} - ptFrom.y;
  int nCode = 0;
  if (ptTo.x < ptFrom.x) nCode += 4;
  if (ptTo.y < ptFrom.y) nCode += 8;
  // The width test comes first, so centres close in both directions, or equal ones, count as one
  // above the other.
  if (vtr::Abs64(dx) <= nWidth / 2)
    nCode += 3;
  else if (vtr::Abs64(dy) <= nHeight / 2)
    nCode += 0;
  else if (vtr::Abs64(dx) < vtr::Abs64(dy))
    nCode += 2;
  else
    nCode += 1;
  return nCode;
}

// Each shape yields four points, the first two equal, so the route has a bend lying on its begin
// point. The limits for the straight shapes come from the origin's size, not the target's.
int CVTRViewGraph::NewFlowRoute(const LRect& O, const LRect& T, std::vector<LPoint>& points) {
  const LPoint oc = CentreOf(O), tc = CentreOf(T);
  const int nWidth = static_cast<int>(std::int64_t{O.right} - O.left);
  const int nHeight = static_cast<int>(std::int64_t{O.top} - O.bottom);
  const int nCode = FlowDirectionCode(oc, tc, nWidth, nHeight);
  const bool bLeft = (nCode & 4) != 0;
  const bool bBelow = (nCode & 8) != 0;
  switch (nCode & 3) {
    case 0: {
      // Side by side: straight across at the middle of their vertical overlap.
      const std::int32_t y = O.bottom < T.bottom ? Mid(O.top, T.bottom) : Mid(O.bottom, T.top);
      // With O from -100 down to -140 and T from -110 down to -150, y is the middle of -140 and
      // -110, that is -125. The line then runs between the two sides that face each other.
      const LPoint b{bLeft ? O.left : O.right, y}, e{bLeft ? T.right : T.left, y};
      points = {b, b, e, e};
      return vtr::RouteHorizontal;
    }
    case 3: {
      // With O spanning 100 to 180 and T spanning 120 to 200, x is the middle of 180 and 120, that
      // is 150.
      const std::int32_t x = O.left < T.left ? Mid(O.right, T.left) : Mid(O.left, T.right);
      const LPoint b{x, bBelow ? O.bottom : O.top}, e{x, bBelow ? T.top : T.bottom};
      points = {b, b, e, e};
      return vtr::RouteVertical;
    }
    case 1: {
      // The route leaves at the origin's centre x and turns at the target's centre height: from
      // centre (100, -100) to centre (400, -250) the bend is at (100, -250).
      const LPoint b{oc.x, bBelow ? O.bottom : O.top};
      points = {b, b, {oc.x, tc.y}, {bLeft ? T.right : T.left, tc.y}};
      return vtr::RouteVertThenHorz;
    }
    default: {
      // The mirror of case 1: out through the side at the origin's centre height, then up or down
      // at the target's centre x.
      const LPoint b{bLeft ? O.left : O.right, oc.y};
      points = {b, b, {tc.x, oc.y}, {tc.x, bBelow ? T.top : T.bottom}};
      return vtr::RouteHorzThenVert;
    }
  }
}

CNodeConn* CVTRViewGraph::CreateFlow(CNodeGraph* pTarget) {
  CNodeGraph* pOrigin = m_pConnectFrom;
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  // A line dropped back on its own task is refused here, since CanConnect doesn't compare the two
  // nodes. Refusals return before anything is allocated or changed.
  if (!pProc || !pOrigin || pTarget == pOrigin || !CanConnect(pOrigin, pTarget)) return nullptr;
  // Both records are needed because the flow's record names its ends by TaskID, not by pointer.
  const VTRTask* pFromTask = TaskRecord(pOrigin);
  const VTRTask* pToTask = TaskRecord(pTarget);
  if (!pFromTask || !pToTask) return nullptr;

  std::vector<LPoint> points;
  const int nType = NewFlowRoute(pOrigin->GetRect(), pTarget->GetRect(), points);
  auto* pConn = new CNodeConn;
  pConn->SetEnds(pOrigin, pTarget, points);
  pConn->m_nRouteType = pConn->m_nRouteType2 = nType;
  // The end offsets are set from the route's own first and last points, so SetEnds has to come
  // first.
  pConn->SetEndOffset(pConn->GetBeginPoint(), 0);
  pConn->SetEndOffset(pConn->GetLastPoint(), 1);
  // One auxiliary end is enough to make the whole flow auxiliary, in its pen as in its type text.
  const bool bAux = pOrigin->m_nKind == kNodeAuxFlow || pTarget->m_nKind == kNodeAuxFlow;
  pConn->m_nPen = bAux ? PenBroken : PenSolid;
  {
    // Its caption is placed on the route now, so that a description given later shows
    // there and the place survives the snapshot.
    CClientDC dc(this);
    pConn->CalcCaptionPos(dc.get(), true);
  }
  // The drawn flow goes in here and its record further down, both at the end of their lists. Until
  // AddFlow has run, FlowRecord can't find the record of this flow.
  m_pDoc->GetConnList()->AddTail(pConn);

  auto* pFlow = new VTRFlow;
  // The record gets its own copies of the points, including the doubled first one, so later moves
  // of the drawn route don't reach them by themselves.
  for (const LPoint& pt : points) pFlow->AddPoint(new VTRPoint(pt.x, pt.y));
  pFlow->SetInt("PrevTaskID", pFromTask->GetInt("TaskID"));
  pFlow->SetInt("NextTaskID", pToTask->GetInt("TaskID"));
  pFlow->SetString("ProcName", pProc->GetString("Name"));
  pFlow->SetString("Type", FlowTypeText(bAux));
  pFlow->SetInt("Pen", bAux ? PenBroken : PenSolid);
  pFlow->SetString("ApplMsg", std::string());
  const std::int32_t nFlowID = pProc->GetInt("CurFlowID");
  pFlow->SetInt("FlowID", nFlowID);
  pProc->SetInt("CurFlowID", NextId(nFlowID));
  pProc->AddFlow(pFlow);
  viewport()->update();
  SetModifiedAndSnapshot(true);
  return pConn;
}

// ---------------------------------------------------------------------------------------
// Property dialogs

void CVTRViewGraph::EditTaskProperties(CNodeGraph* pNode) {
  VTRTask* pTask = TaskRecord(pNode);
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pTask || !pProc) return;
  VTRProject* pProject = ProjectRecord();
  const std::int32_t nForward = pTask->GetInt("ForwardType");
  bool bChanged = false;
  if (nForward == ForwardSubFlow || nForward == ForwardSupplement) {
    CSubFlowPropDlg dlg(this);
    dlg.m_nTaskKind = nForward;
    dlg.m_pProject = pProject;
    dlg.m_strName = pTask->GetString("Name");
    dlg.m_strDesc = pTask->GetString("Desc");
    dlg.m_strURL = pTask->GetString("URL");
    if (dlg.DoModal()) {
      pTask->SetString("Desc", dlg.m_strDesc);
      pTask->SetString("ProcName", dlg.m_strName);
      pTask->SetString("Name", dlg.m_strName);
      pTask->SetString("URL", dlg.m_strURL);
      pNode->m_strText = dlg.m_strName;
      bChanged = true;
    }
  } else if (nForward == ForwardJoin) {
    CJoinTaskDlg dlg(this);
    dlg.m_strName = pTask->GetString("Name");
    dlg.m_strDesc = pTask->GetString("Desc");
    dlg.m_nJoinMode = pTask->GetInt("JoinConfig");
    if (dlg.DoModal()) {
      pTask->SetString("Name", dlg.m_strName);
      pTask->SetString("Desc", dlg.m_strDesc);
      pTask->SetInt("JoinConfig", dlg.m_nJoinMode);
      pNode->m_strText = dlg.m_strName;
      bChanged = true;
    }
  } else if (nForward == ForwardFork) {
    CSplitDlg dlg(this);
    dlg.m_strName = pTask->GetString("Name");
    dlg.m_strDesc = pTask->GetString("Desc");
    dlg.m_nForkType = pTask->GetInt("FlowType");
    if (dlg.DoModal()) {
      pTask->SetString("Name", dlg.m_strName);
      pTask->SetString("Desc", dlg.m_strDesc);
      pTask->SetInt("FlowType", dlg.m_nForkType);
      pNode->m_strText = dlg.m_strName;
      bChanged = true;
    }
  } else {
    CClientDC dc(this);
    CTaskPropertySheet sheet(pProject, pTask, dc.get(), pNode, this);
    // The pages write the task and its node themselves, also on Apply.
    const bool bOK = sheet.DoModal();
    bChanged = bOK || sheet.WasApplied();
  }
  viewport()->update();
  if (bChanged) SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::EditFlowProperties(CNodeConn* pConn) {
  VTRFlow* pFlow = FlowRecord(pConn);
  if (!pFlow) return;
  CClientDC dc(this);
  CFlowPropertySheet sheet(pFlow, dc.get(), pConn, this);
  const bool bOK = sheet.DoModal();
  viewport()->update();
  if (bOK || sheet.WasApplied()) SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::EditProcedureProperties(VTRProcedure* pRecord) {
  CVTRProcedure* pProcedure = m_pDoc ? m_pDoc->GetProcedure() : nullptr;
  if (!pRecord || !pProcedure) return;
  CProcPropDlg dlg(this);
  dlg.LoadFrom(*pRecord);
  const bool bInProject = !m_pDoc->m_bStandAlone && m_pMainFrame;
  // A name another procedure of the project has is refused while the dialog stays open.
  if (bInProject)
    dlg.m_fnIsNameTaken = [this, pProcedure](const std::string& strName) {
      return m_pMainFrame->IsProcedureNameTaken(pProcedure, strName);
    };
  const std::string strOld = pProcedure->m_strName;
  if (!dlg.DoModal()) return;
  // Renamed from the name its record has, before the dialog's values overwrite it.
  pProcedure->TakeName(dlg.m_strName);
  dlg.SaveTo(*pRecord);
  pRecord->SetInt("isSub", dlg.m_bIsSub ? 1 : 0);
  if (dlg.m_strName != strOld) {
    if (bInProject) m_pMainFrame->CarryProcedureRename(pProcedure, strOld);
    emit m_pDoc->NameChanged();
  }
  viewport()->update();
  // The procedure's own values are data of the file like any other.
  SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::OnNameChanged() {
  CVTRProcedure* pProcedure = m_pDoc ? m_pDoc->GetProcedure() : nullptr;
  if (!pProcedure) return;
  for (QWidget* pParent = parentWidget(); pParent; pParent = pParent->parentWidget()) {
    if (auto* pWindow = qobject_cast<QMdiSubWindow*>(pParent)) {
      pWindow->setWindowTitle(vtr::toUi(pProcedure->m_strName));
      break;
    }
  }
  if (!m_pDoc->m_bStandAlone && m_pMainFrame) m_pMainFrame->RenameTreeItem(pProcedure, pProcedure->m_strName);
}

void CVTRViewGraph::EditStartTaskProperties(CNodeGraph* pStart) {
  VTRProcedure* pRecord = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pRecord) return;
  EditProcedureProperties(pRecord);
  // The caption is read back from the record, so after Cancel it simply gets the unchanged name
  // again.
  pStart->m_strText = pRecord->GetString("Name");
  viewport()->update();
}

void CVTRViewGraph::EditLabelText(CNodeLabel* pLabel) {
  if (!pLabel) return;
  CClientDC dc(this);
  CLabelDlg dlg(this);
  dlg.m_pDC = dc.get();
  dlg.m_pLabel = pLabel;
  dlg.m_strText = pLabel->m_strText;
  // The dialog's font button changes the label at once, whatever the dialog's end.
  const vtr::FontSpec fontBefore = pLabel->GetFontSpec();
  const vtr::ColorRef crBefore = pLabel->m_crText;
  const bool bOK = dlg.DoModal();
  if (bOK) pLabel->m_strText = dlg.m_strText;
  viewport()->update();
  // Cancel drops the typed text but not a font or colour already chosen, so a change in either is
  // enough for a snapshot.
  if (bOK || !(pLabel->GetFontSpec() == fontBefore) || pLabel->m_crText != crBefore) SetModifiedAndSnapshot(false);
}

void CVTRViewGraph::EditLabelFont(CNodeLabel* pLabel) {
  if (!pLabel) return;
  CClientDC dc(this);
  // A font choice that reports no success ends here, with neither repaint nor snapshot.
  if (!ChooseLabelFont(dc.get(), pLabel)) return;
  viewport()->update();
  SetModifiedAndSnapshot(false);
}
