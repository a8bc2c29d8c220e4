#pragma once
// Editing the graph view in tests: procedures of tasks placed on a grid, the pointer and
// keys as a user gives them (real Qt events on the view's window, in logical units), and
// what a route must satisfy to be attached to its tasks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/vantrel_doc.h"
#include "editor/graph/view_graph.h"
#include "model/archive/vtr_archive.h"
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "model/draw/painter_surface.h"
#include "tests/editor/support/procedure_window.h"
#include "tests/model/objects/object_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr::test {

// The ForwardType a task of the kind has.
inline std::int32_t ForwardOfKind(int nKind) {
  switch (nKind) {
    case kNodeStraight: case kNodeStraightReview: case kNodeStraightCountersign: return ForwardStraight;
    case kNodeBranch: case kNodeBranchReview: case kNodeBranchCountersign: return ForwardBranch;
    case kNodeParallel: case kNodeParallelReview: case kNodeParallelCountersign: return ForwardParallel;
    case kNodeSubFlow: return ForwardSubFlow;
    case kNodeAuxFlow: return ForwardSupplement;
    case kNodeJoin: return ForwardJoin;
    case kNodeFork: return ForwardFork;
    default: return ForwardNone;
  }
}

// A task of the kind with its ForwardType, named after its id.
inline VTRTask* Task(VTRProcedure& proc, int nKind, std::int32_t nID, LPoint pos) {
  VTRTask* pTask = AddTask(proc, nKind, nID, pos, "t" + std::to_string(nID));
  pTask->SetInt("ForwardType", ForwardOfKind(nKind));
  pTask->SetString("Desc", "desc" + std::to_string(nID));
  return pTask;
}

inline std::unique_ptr<VTRProcedure> EmptyProcedure(const std::string& strName = "P") {
  auto pRec = std::make_unique<VTRProcedure>();
  pRec->SetString("Name", strName);
  pRec->SetInt("CurTaskID", 10);
  pRec->SetInt("CurFlowID", 1);
  return pRec;
}

// The whole procedure in its archive form, as a snapshot takes it.
inline std::string ArchiveOf(CVTRProcedure& proc) {
  VTRArchive ar;
  proc.Serialize(ar);
  return ar.TakeBytes();
}

// What the clipboard holds in the format, "<none>" when it holds nothing of it.
inline std::string ClipboardBytes(const char* pszFormat) {
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  if (!pData || !pData->hasFormat(pszFormat)) return "<none>";
  const QByteArray bytes = pData->data(pszFormat);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void SetClipboard(const char* pszFormat, const std::string& bytes) {
  auto* pData = new QMimeData;
  pData->setData(pszFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(pData);
}

// Each end of the route lies on its task's picture (its border or, for a centre route,
// inside), and every segment runs along an axis unless the route is a centre route.
inline ::testing::AssertionResult Attached(const CNodeConn& conn) {
  if (!conn.HasRoute()) return ::testing::AssertionFailure() << "no route";
  const LPoint b = *conn.GetBeginPoint(), e = *conn.GetLastPoint();
  if (!conn.m_pFrom->GetRect().ContainsOrOnUp(b))
    return ::testing::AssertionFailure() << "begin " << b << " off its task at " << conn.m_pFrom->m_ptPos;
  if (!conn.m_pTo->GetRect().ContainsOrOnUp(e))
    return ::testing::AssertionFailure() << "end " << e << " off its task at " << conn.m_pTo->m_ptPos;
  if (conn.m_nRouteType != RouteCentreBend) {
    for (int i = 1; i < conn.GetPointCount(); ++i) {
      const LPoint p = *conn.GetPoint(i - 1), q = *conn.GetPoint(i);
      if (p.x != q.x && p.y != q.y)
        return ::testing::AssertionFailure() << "slanting segment " << p << " " << q << " type " << conn.m_nRouteType;
    }
  }
  return ::testing::AssertionSuccess();
}

// The pointer and keys on a graph view, at logical points.
class GraphInput {
 public:
  explicit GraphInput(CVTRViewGraph* pView) : m_pView(pView) {}

  // Where a logical point shows in the view's window.
  QPoint Device(LPoint pt) const { return ViewPoint(m_pView, pt); }

  void Press(LPoint pt, Qt::KeyboardModifiers mods = {}) {
    m_buttons |= Qt::LeftButton;
    Send(QEvent::MouseButtonPress, pt, Qt::LeftButton, mods);
  }
  void Move(LPoint pt, Qt::KeyboardModifiers mods = {}) { Send(QEvent::MouseMove, pt, Qt::NoButton, mods); }
  void Release(LPoint pt, Qt::KeyboardModifiers mods = {}) {
    m_buttons &= ~Qt::LeftButton;
    Send(QEvent::MouseButtonRelease, pt, Qt::LeftButton, mods);
  }
  void Click(LPoint pt, Qt::KeyboardModifiers mods = {}) {
    Press(pt, mods);
    Release(pt, mods);
  }
  void DoubleClick(LPoint pt) {
    Click(pt);
    m_buttons |= Qt::LeftButton;
    Send(QEvent::MouseButtonDblClick, pt, Qt::LeftButton, {});
    Release(pt);
  }
  void RightClick(LPoint pt, Qt::KeyboardModifiers mods = {}) {
    m_buttons |= Qt::RightButton;
    Send(QEvent::MouseButtonPress, pt, Qt::RightButton, mods);
    m_buttons &= ~Qt::RightButton;
    Send(QEvent::MouseButtonRelease, pt, Qt::RightButton, mods);
  }
  // A press at one point, moves in steps and the release at another.
  void Drag(LPoint from, LPoint to, int nSteps = 4, Qt::KeyboardModifiers mods = {}) {
    Move(from, mods);
    Press(from, mods);
    for (int i = 1; i <= nSteps; ++i)
      Move(LPoint{from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps}, mods);
    Release(to, mods);
  }
  void Key(int nKey) {
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(m_pView, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier);
    QApplication::sendEvent(m_pView, &release);
  }

 private:
  void Send(QEvent::Type type, LPoint pt, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QWidget* pViewport = m_pView->viewport();
    const QPoint pos = Device(pt);
    QMouseEvent event(type, QPointF(pos), QPointF(pViewport->mapToGlobal(pos)), button, m_buttons, mods);
    QApplication::sendEvent(pViewport, &event);
  }

  CVTRViewGraph* m_pView;
  Qt::MouseButtons m_buttons;
};

// A procedure window with its view's input and shorthands for its objects.
struct GraphWindow : ProcedureWindow {
  explicit GraphWindow(std::unique_ptr<VTRProcedure> pRecord, bool bStandAlone = false,
                       FakeMainFrameLink* pLink = nullptr, QMdiArea* pArea = nullptr)
      : ProcedureWindow(std::move(pRecord), bStandAlone, QSize(800, 600), pLink, pArea), input(View()) {
    // Menus are built and inspected, never left open.
    View()->m_fnShowMenu = [this](QMenu*, const QPoint& pt) { m_arrMenuAt.push_back(pt); };
  }

  VTRProcedure* Record() const { return m_pProc->m_pRecord; }
  CNodeGraph* Node(int n) const { return m_pDoc->GetGraphList()->GetAt(n); }
  CNodeConn* Conn(int n) const { return m_pDoc->GetConnList()->GetAt(n); }
  CNodeLabel* Label(int n) const { return m_pDoc->GetLabelList()->GetAt(n); }
  int Tasks() const { return m_pDoc->GetGraphList()->GetCount(); }
  int Flows() const { return m_pDoc->GetConnList()->GetCount(); }
  int Undos() const { return m_pDoc->m_nUndoCount; }
  // Points of a node: its picture's centre, its connect zone and a point outside both.
  static LPoint Centre(const CNodeGraph* p) { return CentreOf(p->GetRect()); }
  static LPoint Zone(const CNodeGraph* p) {
    const LRect rc = p->GetRect();
    return {rc.right - (rc.right - rc.left) / 6, rc.bottom + (rc.top - rc.bottom) / 6};
  }
  // The upper-left quarter of the picture: a drag starts there, never a connection.
  static LPoint Grip(const CNodeGraph* p) {
    const LRect rc = p->GetRect();
    return {rc.left + (rc.right - rc.left) / 4, rc.top - (rc.top - rc.bottom) / 4};
  }
  // A tool of the flow bar dropped at the point, as the main frame hands it on.
  void Drop(int nTool, LPoint pt) {
    View()->DropNewObject(nTool, View()->viewport()->mapToGlobal(input.Device(pt)));
  }
  // A connection line by the mouse from one task's connect zone to another task.
  void Connect(const CNodeGraph* pFrom, const CNodeGraph* pTo) {
    input.Move(Zone(pFrom));
    input.Press(Zone(pFrom));
    input.Move(Centre(pTo));
    input.Release(Centre(pTo));
  }
  QAction* MenuItem(int nID) const {
    for (QAction* pAction : View()->m_menuPopup->actions())
      if (pAction->objectName() == QString::number(nID)) return pAction;
    for (QAction* pAction : View()->m_menuSub->actions())
      if (pAction->objectName() == QString::number(nID)) return pAction;
    return nullptr;
  }

  GraphInput input;
  std::vector<QPoint> m_arrMenuAt;
};

}  // namespace vtr::test
