// The graph view's context menus and the edits only they, the Delete key and the
// Properties command reach: converting a task's kind, a flow's type and line style, the
// two alignments, deleting tasks, flows and labels, and the Properties command.
#include <QAction>
#include <QIcon>
#include <QMenu>

#include "editor/common/format_clipboard.h"
#include "editor/common/main_frame_link.h"
#include "editor/document/vantrel_doc.h"
#include "editor/graph/client_dc.h"
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "model/objects/cvtr_procedure.h"
#include "model/records/vtr_procedure.h"
#include "platform/prompts.h"
#include "resources/command_ids.h"

using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::CNodeLabel;
using vtr::LPoint;
using namespace vtr::cmd;

namespace {

// Builds the graph view's right-click menu for whatever lies under the pointer or is selected, and
// carries out the chosen command. BuildContextMenu stores the menu's object in m_pMenuTask,
// m_pMenuFlow or m_pMenuLabel. Each item carries a command id that comes back through OnCommand,
// which passes the stored object, or else the selection, to an edit method. An edit changes the
// drawing object, its record or both, then repaints and calls SetModifiedAndSnapshot. Deleting
// relies on objects and records sharing the same index in their two lists, so both must be changed
// together.
inline constexpr const char* kMsgOneExitOnly = "直流只允许一个出口！";
inline constexpr const char* kMsgSeveralSelected = "有不止一个对象被选中！";

// 类型转换: the items in menu order, with the ForwardType each converts to.
struct Conversion {
  int nID;
  const char* pszCaption;
  std::int32_t nForwardType;
};
// BuildContextMenu makes the items from this table and OnCommand looks their ids up in it, so a
// new row brings both. ConvertTaskType also needs a case for its ForwardType, or the command ends
// there without a change.
constexpr Conversion kConversions[] = {
    {kCtxToStraight, "直流", ForwardStraight}, {kCtxToBranch, "分流", ForwardBranch},
    {kCtxToFork, "并发", ForwardFork},         {kCtxToJoin, "汇合", ForwardJoin},
    {kCtxToAuxFlow, "辅流", ForwardSupplement}, {kCtxToSubFlow, "子流", ForwardSubFlow},
};

// The line-style items, with their style and their marks' places in kLineStyleBitmaps.
struct StyleItem {
  int nID;
  const char* pszCaption;
  int nStyle;
  int nBitmap;  // the unchecked mark; the checked one follows it
};
constexpr StyleItem kStyleItems[] = {
    {kCtxHorizontalFold, "横折线", vtr::LineHorizontalFold, 4},
    {kCtxVerticalFold, "竖折线", vtr::LineVerticalFold, 6},
    {kCtxLeftCorner, "左角线", vtr::LineLeftCorner, 0},
    {kCtxRightCorner, "右角线", vtr::LineRightCorner, 2},
    {kCtxSingleFold, "单折线", vtr::LineSingleFold, 8},
};

// Null means the id is no line-style command; OnCommand then goes on to its switch.
const StyleItem* FindStyleItem(int nID) {
  for (const StyleItem& item : kStyleItems)
    if (item.nID == nID) return &item;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The menus

void CVTRViewGraph::ClearContextMenus() {
  // Both menus live on between right clicks, so last time's items must go before new ones are
  // added. The task and flow menus share this one submenu and set its title anew.
  m_menuSub->clear();
  // The submenu is the view's; only the popup's own items go.
  m_menuPopup->removeAction(m_menuSub->menuAction());
  m_menuPopup->clear();
}

// The command id is captured by value, so the item still works after the building call has
// returned. It is also the action's object name, by which an item can be found without its
// caption.
QAction* CVTRViewGraph::AddContextItem(QMenu* pMenu, int nID, const char* pszCaption, bool bEnabled) {
  QAction* pAction = pMenu->addAction(QString::fromUtf8(pszCaption));
  pAction->setObjectName(QString::number(nID));
  pAction->setEnabled(bEnabled);
  connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  return pAction;
}

namespace {

// A check mark on the one item that has it; the others show none, not an empty box.
void SetChecked(QAction* pAction, bool bChecked) {
  // Checkable comes first because Qt checks only checkable actions.
  pAction->setCheckable(bChecked);
  pAction->setChecked(bChecked);
}

}  // namespace

// Tries a task at the point, then a selected flow, then a label at the point, and otherwise builds
// the menu for the empty drawing. The result tells which one was built; MenuNone means that there
// is no graph and that both menus are empty.
CVTRViewGraph::ContextMenuKind CVTRViewGraph::BuildContextMenu(const QPoint& point) {
  // Cleared before anything can return, so a command never acts on the object of an earlier menu.
  m_pMenuTask = nullptr;
  m_pMenuFlow = nullptr;
  m_pMenuLabel = nullptr;
  ClearContextMenus();
  if (!m_pDoc || !m_pDoc->GetGraphList()) return MenuNone;
  CClientDC dc(this);
  const LPoint pt = dc.ToLogical(point);
  const bool bTaskOnClipboard = vtr::IsOnClipboard(kFmtTask);

  if (CNodeGraph* pTask = m_pDoc->GetGraphList()->HitTest(pt, nullptr)) {
    m_pMenuTask = pTask;
    const VTRTask* pRecord = TaskRecord(pTask);
    // Without a record the type falls back to ForwardNone, which has no row in kConversions.
    const std::int32_t nForward = pRecord ? pRecord->GetInt("ForwardType") : ForwardNone;
    // Start and end tasks get no conversion, copy, cut or paste items, but Delete below is offered
    // for them too.
    if (pTask->m_nKind != vtr::NodeStart && pTask->m_nKind != vtr::NodeEnd) {
      m_menuSub->setTitle(QStringLiteral("类型转换"));
      for (const Conversion& c : kConversions) {
        SetChecked(AddContextItem(m_menuSub, c.nID, c.pszCaption), nForward == c.nForwardType);
      }
      m_menuPopup->addMenu(m_menuSub);
      m_menuPopup->addSeparator();
      AddContextItem(m_menuPopup, kCtxTaskCopy, "拷贝       (Ctrl+C)");
      AddContextItem(m_menuPopup, kCtxTaskCut, "剪切       (Ctrl+X)");
      AddContextItem(m_menuPopup, kCtxTaskPaste, "粘贴       (Ctrl+V)", bTaskOnClipboard);
    }
    AddContextItem(m_menuPopup, kCtxTaskDelete, "删除");
    // Aligning moves the other selected tasks to this one, so it is offered only when this task is
    // part of the selection.
    if (pTask->m_bSelected) {
      m_menuPopup->addSeparator();
      AddContextItem(m_menuPopup, kCtxAlignHorizontally, "向此水平对齐");
      AddContextItem(m_menuPopup, kCtxAlignVertically, "向此垂直对齐");
    }
    m_menuPopup->addSeparator();
    AddContextItem(m_menuPopup, kCtxTaskProperties, "任务属性",
                   pTask->m_nKind != vtr::NodeEnd && pTask->m_nKind != vtr::NodeFork);
    return MenuTask;
  }

  // This asks for the selection, not the point: OnRButtonDown has already selected a flow whose
  // line or caption was hit. A flow selected earlier also brings up this menu when no task lies
  // under the pointer.
  if (CNodeConn* pFlow = FirstSelectedFlow()) {
    m_pMenuFlow = pFlow;
    const VTRFlow* pRecord = FlowRecord(pFlow);
    const std::string strType = pRecord ? pRecord->GetString("Type") : std::string();
    m_menuSub->setTitle(QStringLiteral("流类型转换"));
    SetChecked(AddContextItem(m_menuSub, kCtxMainFlow, "主流"), strType == FlowTypeText(false));
    SetChecked(AddContextItem(m_menuSub, kCtxAuxFlow, "辅流"), strType == FlowTypeText(true));
    m_menuPopup->addMenu(m_menuSub);
    m_menuPopup->addSeparator();
    AddContextItem(m_menuPopup, kCtxFlowDelete, "删除       (Del)");
    m_menuPopup->addSeparator();
    AddContextItem(m_menuPopup, kCtxFlowCopy, "拷贝       (Ctrl+C)");
    AddContextItem(m_menuPopup, kCtxFlowCut, "剪切       (Ctrl+X)");
    AddContextItem(m_menuPopup, kCtxFlowPaste, "粘贴       (Ctrl+V)");
    m_menuPopup->addSeparator();
    const int nStyle = pFlow->GetLineStyle();
    for (const StyleItem& item : kStyleItems) {
      if (item.nID == kCtxSingleFold) m_menuPopup->addSeparator();
      QAction* pItem = AddContextItem(m_menuPopup, item.nID, item.pszCaption);
      // The flag also picks the picture: the vertical fold, with nBitmap 6, shows bitmap 6 when
      // unchecked and 7 when checked.
      const bool bChecked = nStyle == item.nStyle;
      SetChecked(pItem, bChecked);
      // The pictures stand in for the check marks.
      const QPixmap& mark = LineStyleBitmap(item.nBitmap + (bChecked ? 1 : 0));
      if (!mark.isNull()) pItem->setIcon(QIcon(mark));
    }
    m_menuPopup->addSeparator();
    AddContextItem(m_menuPopup, kCtxFlowProperties, "流程属性");
    return MenuFlow;
  }

  if (CNodeLabel* pLabel = m_pDoc->GetLabelList()->HitTest(dc.get(), pt)) {
    m_pMenuLabel = pLabel;
    AddContextItem(m_menuPopup, kCtxLabelEdit, "编辑         ");
    AddContextItem(m_menuPopup, kCtxLabelFont, "字体         ");
    AddContextItem(m_menuPopup, kCtxLabelDelete, "删除    (Del)");
    return MenuLabel;
  }

  // No task is stored for this menu, so OnCommand falls back to the selection for copy, cut and
  // delete; they are enabled only if a task is selected.
  const bool bTaskSelected = FirstSelectedTask() != nullptr;
  AddContextItem(m_menuPopup, kCtxTaskCopy, "拷贝       (Ctrl+C)", bTaskSelected);
  AddContextItem(m_menuPopup, kCtxTaskCut, "剪切       (Ctrl+X)", bTaskSelected);
  AddContextItem(m_menuPopup, kCtxTaskPaste, "粘贴       (Ctrl+V)", bTaskOnClipboard);
  AddContextItem(m_menuPopup, kCtxTaskDelete, "删除", bTaskSelected);
  m_menuPopup->addSeparator();
  AddContextItem(m_menuPopup, kCtxExportProcedure, "导出主作业程序");
  AddContextItem(m_menuPopup, kCtxProcedureProperties, "主作业程序属性");
  return MenuEmpty;
}

void CVTRViewGraph::OnRButtonUp(unsigned, const QPoint& point) {
  if (BuildContextMenu(point) == MenuNone) return;
  // The point is relative to the viewport, while a popup is placed in screen coordinates.
  const QPoint ptScreen = viewport()->mapToGlobal(point);
  // A set m_fnShowMenu takes the place of the popup. QMenu::popup returns at once, before a choice
  // is made, which is why the menu's object is kept in members and not in locals.
  if (m_fnShowMenu)
    m_fnShowMenu(m_menuPopup, ptScreen);
  else
    m_menuPopup->popup(ptScreen);
}

// True means the id is known here, even if the command did nothing, as with a delete during a
// drag. False leaves the id to the caller.
bool CVTRViewGraph::OnCommand(int nID) {
  for (const Conversion& c : kConversions) {
    if (c.nID != nID) continue;
    // A task menu's command is for the task the menu was opened on.
    ConvertTaskType(m_pMenuTask ? m_pMenuTask : FirstSelectedTask(), c.nForwardType);
    return true;
  }
  if (const StyleItem* pItem = FindStyleItem(nID)) {
    SetFlowLineStyle(m_pMenuFlow, pItem->nStyle);
    return true;
  }
  switch (nID) {
    case kCtxTaskProperties:
      if (CNodeGraph* pTask = m_pMenuTask) {
        // Cleared before the editor opens, so the command does nothing if repeated without a new
        // menu; the other task commands then go by the selection.
        m_pMenuTask = nullptr;
        if (pTask->m_nKind == vtr::NodeStart)
          EditStartTaskProperties(pTask);
        else if (pTask->m_nKind != vtr::NodeEnd)
          EditTaskProperties(pTask);
      }
      return true;
    case kCtxTaskDelete:
      // The mouse handlers hold pointers to the objects of a running gesture until it ends, so
      // nothing may be deleted under them.
      if (IsGestureActive()) return true;
      DeleteTask(m_pMenuTask ? m_pMenuTask : FirstSelectedTask());
      return true;
    case kCtxTaskCopy:
      // From a task's menu only that task is copied, whatever else is selected; otherwise the
      // general edit command decides. Cut works the same way.
      if (m_pMenuTask)
        CopyTaskToClipboard(m_pMenuTask);
      else
        OnEditCopy();
      return true;
    case kCtxTaskCut:
      if (m_pMenuTask)
        CutTask(m_pMenuTask);
      else
        OnEditCut();
      return true;
    case kCtxFlowCopy: OnEditCopy(); return true;
    case kCtxFlowCut: OnEditCut(); return true;
    case kCtxTaskPaste:
    case kCtxFlowPaste: OnEditPaste(); return true;
    case kCtxFlowProperties: EditFlowProperties(m_pMenuFlow); return true;
    case kCtxFlowDelete:
      if (!IsGestureActive()) DeleteFlow(FirstSelectedFlow());
      return true;
    case kCtxAlignHorizontally: AlignHorizontally(); return true;
    case kCtxAlignVertically: AlignVertically(); return true;
    case kCtxLabelEdit: EditLabelText(m_pMenuLabel); return true;
    case kCtxLabelFont: EditLabelFont(m_pMenuLabel); return true;
    case kCtxLabelDelete:
      if (!IsGestureActive()) DeleteLabel(m_pMenuLabel ? m_pMenuLabel : FirstSelectedLabel());
      return true;
    case kCtxExportProcedure:
      if (m_pDoc && m_pDoc->GetProcedure()) ExportObject(*m_pDoc->GetProcedure());
      return true;
    case kCtxProcedureProperties:
      if (m_pDoc) EditProcedureProperties(m_pDoc->GetModelProcedure());
      return true;
    case kCtxMainFlow: SetFlowType(FirstSelectedFlow(), FlowTypeText(false)); return true;
    case kCtxAuxFlow: SetFlowType(FirstSelectedFlow(), FlowTypeText(true)); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------
// Conversions

void CVTRViewGraph::ConvertTaskType(CNodeGraph* pTask, int nForwardType) {
  VTRTask* pRecord = TaskRecord(pTask);
  // Start and end tasks have no kind to convert to.
  if (!pRecord || pTask->m_nKind == vtr::NodeStart || pTask->m_nKind == vtr::NodeEnd) return;
  // A straight task may have at most one outgoing flow. With two, the message appears and neither
  // record nor node has been touched; incoming flows do not count.
  if (nForwardType == ForwardStraight) {
    int nExits = 0;
    for (const CNodeConn* pFlow : *m_pDoc->GetConnList())
      if (pFlow->m_pFrom == pTask) ++nExits;
    if (nExits > 1) {
      vtr::MessageOk(kMsgOneExitOnly);
      return;
    }
  }
  // These modes pick the variant of a straight or branch node, and review wins: with CommentMode
  // and CycleMode both 1, ForwardStraight gives kNodeStraightReview. The other types have one kind
  // each.
  const bool bReview = pRecord->GetInt("CommentMode") != 0;
  const bool bCountersign = pRecord->GetInt("CycleMode") != 0;
  int nKind = -1;
  switch (nForwardType) {
    case ForwardStraight: nKind = bReview ? kNodeStraightReview : bCountersign ? kNodeStraightCountersign : kNodeStraight; break;
    case ForwardBranch: nKind = bReview ? kNodeBranchReview : bCountersign ? kNodeBranchCountersign : kNodeBranch; break;
    case ForwardSubFlow: nKind = kNodeSubFlow; break;
    case ForwardSupplement: nKind = kNodeAuxFlow; break;
    case ForwardJoin: nKind = kNodeJoin; break;
    case ForwardFork: nKind = kNodeFork; break;
    default: return;
  }
  // Record and node change together, after every early return: the menu's check mark reads
  // ForwardType, while other choices go by the node's kind.
  pRecord->SetInt("ForwardType", nForwardType);
  pTask->SetKind(nKind);
  viewport()->update();
  SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::SetFlowType(CNodeConn* pConn, const std::string& strType) {
  VTRFlow* pFlow = FlowRecord(pConn);
  if (!pFlow) return;
  // Only the auxiliary text gives the broken pen; any other type text gives the solid one.
  const bool bAux = strType == FlowTypeText(true);
  pFlow->SetString("Type", strType);
  // The pen is what the file keeps of the type.
  pFlow->SetInt("Pen", bAux ? PenBroken : PenSolid);
  pConn->m_nPen = bAux ? PenBroken : PenSolid;
  viewport()->update();
  SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::SetFlowLineStyle(CNodeConn* pConn, int nStyle) {
  if (!pConn || !m_pDoc) return;
  CClientDC dc(this);
  pConn->SetLineStyle(dc.get(), nStyle);
  viewport()->update();
  // False goes here, as for moves and alignment, with edits of the drawing alone; conversions and
  // deletions, which change records, pass true.
  SetModifiedAndSnapshot(false);
}

// ---------------------------------------------------------------------------------------
// Alignment on the task the menu was opened on

void CVTRViewGraph::AlignSelectedTasks(CNodeGraph* pRef, bool bVertical, vtr::CDrawSurface* pDC) {
  // Each selected task takes one coordinate from pRef and keeps its other one. With pRef at (100,
  // -200) and a task at (300, -50), horizontal alignment moves the task by (0, -150) to (300,
  // -200), and vertical by (-200, 0) to (100, -50).
  for (CNodeGraph* pTask : *m_pDoc->GetGraphList()) {
    if (!pTask->m_bSelected || pTask == pRef) continue;
    m_pCurTask = pTask;
    const LPoint ptTo =
        bVertical ? LPoint{pRef->m_ptPos.x, pTask->m_ptPos.y} : LPoint{pTask->m_ptPos.x, pRef->m_ptPos.y};
    // A task whose target falls outside the drawing or the visible area stays where it is.
    // Otherwise its attached flows follow in the same call.
    if (InDrawing(ptTo) && InClientArea(ptTo, pDC)) MoveTaskBy(pTask, ptTo - pTask->m_ptPos, pDC, AttachedFlows(pTask));
    viewport()->update();
    SetModifiedAndSnapshot(false);
  }
}

void CVTRViewGraph::AlignHorizontally() {
  CNodeGraph* pRef = m_pMenuTask;
  if (!pRef || !m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  AlignSelectedTasks(pRef, false, dc.get());
}

void CVTRViewGraph::AlignVertically() {
  CNodeGraph* pRef = m_pMenuTask;
  if (!pRef || !m_pDoc || !m_pDoc->GetGraphList()) return;
  CClientDC dc(this);
  // The tasks must move first, because the flows below are laid to the centres of their new
  // rectangles.
  AlignSelectedTasks(pRef, true, dc.get());
  // Flows between two selected tasks are laid onto the tasks' centres, as two handle
  // drags would lay them.
  for (CNodeConn* pConn : *m_pDoc->GetConnList()) {
    if (!pConn->m_bSelected || !pConn->HasRoute() || !pConn->m_pFrom->m_bSelected || !pConn->m_pTo->m_bSelected)
      continue;
    m_pCurFlow = pConn;
    const LPoint c1 = CentreOf(pConn->m_pFrom->GetRect());
    // The first move uses the point the flow already has grabbed, if any. Then the begin point is
    // grabbed and moved as part 0, and later the last point as part 1, the numbers PartOf gives to
    // these two points.
    if (InDrawing(c1) && pConn->m_pGrabbed) pConn->MoveSegment(c1, pConn->GetGrabbedPart(), dc.get());
    pConn->m_pGrabbed = pConn->GetBeginPoint();
    if (InDrawing(c1)) pConn->MoveSegment(c1, 0, dc.get());
    const LPoint c2 = CentreOf(pConn->m_pTo->GetRect());
    if (InDrawing(c2)) pConn->MoveSegment(c2, 0, dc.get());
    pConn->m_pGrabbed = pConn->GetLastPoint();
    if (InDrawing(c2)) pConn->MoveSegment(c2, 1, dc.get());
    // Ends the preview state, as releasing the button does after a handle drag.
    pConn->m_bPreview = false;
    viewport()->update();
    SetModifiedAndSnapshot(false);
  }
}

// ---------------------------------------------------------------------------------------
// Deleting

template <class Object, class Record>
void CVTRViewGraph::DeleteWithRecord(vtr::CDrawList<Object>& list, Object* pObj, VTRArray<Record*>& arrRecords) {
  // The object's position in the drawing list is also that of its record, so it must be found
  // before anything is removed. An object not in the list changes nothing.
  const int nIndex = list.IndexOf(pObj);
  if (nIndex < 0) return;
  // Must run while the object still exists; after the next line every pointer to it is dangling.
  ForgetObject(pObj);
  delete list.RemoveAt(nIndex);
  // If the record array is shorter than the list, only the drawing object goes.
  if (nIndex < arrRecords.GetSize()) {
    Record* pRecord = arrRecords[nIndex];
    // Taken out of the array before it is deleted, so the array never holds a dead pointer. Later
    // records move down by one, just as the objects did, and the indexes still match.
    arrRecords.RemoveAt(nIndex, 1);
    delete pRecord;
  }
  viewport()->update();
  SetModifiedAndSnapshot(true);
}

void CVTRViewGraph::DeleteFlow(CNodeConn* pConn) {
  // Without a model procedure there is no record array to keep in step, so nothing is deleted.
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (pProc && pConn) DeleteWithRecord(*m_pDoc->GetConnList(), pConn, pProc->m_flows);
}

void CVTRViewGraph::DeleteLabel(CNodeLabel* pLabel) {
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (pProc && pLabel) DeleteWithRecord(*m_pDoc->GetLabelList(), pLabel, pProc->m_labels);
}

void CVTRViewGraph::DeleteTask(CNodeGraph* pTask) {
  VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  // Checked before the flows go, so that a task not in the list does not cost any flows.
  if (!pProc || !pTask || m_pDoc->GetGraphList()->IndexOf(pTask) < 0) return;
  // Its flows first, each its own step.
  for (CNodeConn* pConn : AttachedFlows(pTask)) DeleteFlow(pConn);
  DeleteWithRecord(*m_pDoc->GetGraphList(), pTask, pProc->m_tasks);
}

// One press deletes one object: the first selected task with its flows, else the first selected
// flow, else a label. With two tasks selected, the second stays for the next press.
void CVTRViewGraph::OnEditClear() {
  if (!m_pDoc || !m_pDoc->GetGraphList() || m_bConnectZone || IsGestureActive()) return;
  if (CNodeGraph* pTask = FirstSelectedTask()) {
    DeleteTask(pTask);
  } else if (CNodeConn* pFlow = FirstSelectedFlow()) {
    DeleteFlow(pFlow);
  } else if (CNodeLabel* pLabel = FirstSelectedLabel()) {
    DeleteLabel(pLabel);
  } else if (m_pMainFrame && m_pMainFrame->IsWorkspaceBarVisible()) {
    m_pMainFrame->SendDeleteKeyToTree();
  }
}

// ---------------------------------------------------------------------------------------
// Properties

void CVTRViewGraph::OnObjectProperties() {
  if (!m_pDoc || !m_pDoc->GetGraphList()) return;
  int nTasks = 0;
  CNodeGraph* pTask = nullptr;
  for (CNodeGraph* p : *m_pDoc->GetGraphList()) {
    if (!p->m_bSelected) continue;
    if (!pTask) pTask = p;
    ++nTasks;
  }
  // Only tasks are counted here. One task selected along with several flows still opens the task's
  // properties, because flows are looked at only when no task is selected.
  if (nTasks > 1) {
    vtr::MessageOk(kMsgSeveralSelected);
    return;
  }
  if (pTask) {
    if (pTask->m_nKind == vtr::NodeStart)
      EditStartTaskProperties(pTask);
    else if (pTask->m_nKind != vtr::NodeEnd && pTask->m_nKind != vtr::NodeFork)
      EditTaskProperties(pTask);
    // Returns for end and fork tasks as well, which have no properties to open, rather than going
    // on to the flows.
    return;
  }
  const int nFlows = m_pDoc->GetConnList()->CountSelected();
  if (nFlows == 1) {
    EditFlowProperties(FirstSelectedFlow());
  } else if (nFlows == 0) {
    // Labels come last and are not counted: with several selected, the first one's text is edited.
    if (CNodeLabel* pLabel = FirstSelectedLabel()) EditLabelText(pLabel);
  } else {
    vtr::MessageOk(kMsgSeveralSelected);
  }
}
