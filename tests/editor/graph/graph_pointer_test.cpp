// The pointer and keyboard on the graph view: selecting, dragging tasks with their flows,
// flow handles, captions and labels, the arrow keys, the canvas a move grows, the hover
// text and what the focus does to the selection.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/graph/graph_fixtures.h"

namespace {

using vtr::Cp;
using vtr::LPoint;
using vtr::test::Attached;
using vtr::test::GraphWindow;
using vtr::test::Task;

// Three tasks, from, middle and to, joined from -> middle -> to by two flows of one route
// type laid out as that type lays them.
struct RouteCase {
  // Each list holds the start, two bends and end of one flow: in leads to the middle task, out
  // leads away from it. The ends have to agree with the task positions, or the flows would not be
  // attached to begin with.
  int nType;
  LPoint from, middle, to;
  std::vector<LPoint> in, out;
};
// Rows are also picked by index: the handle test takes row 4, the type 5 route. Its first flow
// leaves the right side at x = 1980 and enters the left side at 4500, which puts the upright leg
// at (1980 + 4500) / 2 = 3240. Sides are met at half height, 240 below the task's top.
const RouteCase kRouteCases[] = {
    {1, {1500, -3000}, {4500, -3000}, {7500, -3000},
     {{1980, -3240}, {1980, -3240}, {4500, -3240}, {4500, -3240}},
     {{4980, -3240}, {4980, -3240}, {7500, -3240}, {7500, -3240}}},
    {2, {4500, -1000}, {4500, -3500}, {4500, -6000},
     {{4740, -1480}, {4740, -1480}, {4740, -3500}, {4740, -3500}},
     {{4740, -3980}, {4740, -3980}, {4740, -6000}, {4740, -6000}}},
    {3, {1500, -1000}, {4500, -4000}, {7500, -1000},
     {{1740, -1480}, {1740, -1480}, {1740, -4240}, {4500, -4240}},
     {{4740, -4000}, {4740, -4000}, {4740, -1240}, {7500, -1240}}},
    {4, {1500, -1000}, {4500, -4000}, {7500, -1000},
     {{1980, -1240}, {1980, -1240}, {4740, -1240}, {4740, -4000}},
     {{4980, -4240}, {4980, -4240}, {7740, -4240}, {7740, -1480}}},
    {5, {1500, -1000}, {4500, -4000}, {7500, -1000},
     {{1980, -1240}, {3240, -1240}, {3240, -4240}, {4500, -4240}},
     {{4980, -4240}, {6240, -4240}, {6240, -1240}, {7500, -1240}}},
    {6, {1500, -1000}, {4500, -4000}, {1500, -7000},
     {{1740, -1480}, {1740, -2740}, {4740, -2740}, {4740, -4000}},
     {{4740, -4480}, {4740, -5740}, {1740, -5740}, {1740, -7000}}},
    {7, {1500, -3000}, {4500, -3000}, {7500, -3000},
     {{1740, -3000}, {1740, -2000}, {4740, -2000}, {4740, -3000}},
     {{4740, -3480}, {4740, -4500}, {7740, -4500}, {7740, -3480}}},
    {8, {4500, -1000}, {4500, -3500}, {4500, -6000},
     {{4980, -1240}, {5800, -1240}, {5800, -3740}, {4980, -3740}},
     {{4500, -3740}, {3800, -3740}, {3800, -6240}, {4500, -6240}}},
    {11, {1500, -1000}, {4500, -4000}, {7500, -1000},
     {{1740, -1240}, {3000, -2000}, {4740, -4240}, {4740, -4240}},
     {{4740, -4240}, {6000, -2000}, {7740, -1240}, {7740, -1240}}},
};

// AddFlow returns the flow's record, so the type can be set on it before a window is built from
// the procedure. The drag test first asserts that the view's flows took that type over.
std::unique_ptr<VTRProcedure> RouteProcedure(const RouteCase& c) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeBranch, 10, c.from);
  Task(*pRec, kNodeBranch, 11, c.middle);
  Task(*pRec, kNodeBranch, 12, c.to);
  vtr::test::AddFlow(*pRec, 10, 11, c.in)->SetInt("LineType", c.nType);
  vtr::test::AddFlow(*pRec, 11, 12, c.out)->SetInt("LineType", c.nType);
  return pRec;
}

TEST(GraphDrag, ADraggedTaskKeepsBothItsFlowsAttachedAndRoutedWhateverTheirType) {
  // Each drag goes through several steps; the pointer keeps its place on the task.
  const LPoint moves[] = {{2000, -1500}, {-3000, 2000}, {600, 2500}, {-1200, -3300}, {35, -20}};
  // The five drags build on one another, so later ones start from routes already changed by
  // earlier ones. With the middle task at y = -3000, the third drag ends at -3000 - 1500 + 2000 +
  // 2500 = 0, the top edge of the drawing, which leaves no room for a larger upward move.
  for (const RouteCase& c : kRouteCases) {
    SCOPED_TRACE("route type " + std::to_string(c.nType));
    GraphWindow w(RouteProcedure(c));
    ASSERT_EQ(w.Conn(0)->m_nRouteType, c.nType) << "the fixture keeps its type";
    ASSERT_EQ(w.Conn(1)->m_nRouteType, c.nType);
    vtr::CNodeGraph* pMiddle = w.Node(1);
    int nDrags = 0;
    for (const LPoint& d : moves) {
      const LPoint grip = GraphWindow::Grip(pMiddle);
      const LPoint offset = grip - pMiddle->m_ptPos;
      w.input.Move(grip);
      w.input.Press(grip);
      for (int i = 1; i <= 3; ++i) {
        // Multiplying before dividing makes the last step land on d exactly: for 35 the steps are
        // 11, 23 and 35. The flows are checked at each step because the rerouting has to keep up
        // during the drag, not just at its end.
        w.input.Move(grip + LPoint{d.x * i / 3, d.y * i / 3});
        EXPECT_TRUE(Attached(*w.Conn(0))) << "step " << i;
        EXPECT_TRUE(Attached(*w.Conn(1))) << "step " << i;
      }
      w.input.Release(grip + d);
      ++nDrags;
      // Pixels are 15 twips: the task lands within one of where the pointer put it.
      const LPoint moved = pMiddle->m_ptPos - (grip + d - offset);
      EXPECT_LE(std::abs(moved.x), 15);
      EXPECT_LE(std::abs(moved.y), 15);
      EXPECT_TRUE(Attached(*w.Conn(0))) << "after a drag by " << d;
      EXPECT_TRUE(Attached(*w.Conn(1))) << "after a drag by " << d;
      EXPECT_FALSE(pMiddle->m_bGrabbed);
    }
    // Three moves and a release make a single step, so five drags give five.
    EXPECT_EQ(w.Undos(), nDrags);
    // The records follow at the snapshot.
    EXPECT_EQ(w.Record()->GetTask(1)->GetInt("ptAtX"), pMiddle->m_ptPos.x);
    // Compared with the flow's present type, not with c.nType, so the check holds for the copy
    // into the record even where a drag has changed the type.
    EXPECT_EQ(w.Record()->GetFlow(0)->GetInt("LineType"), w.Conn(0)->m_nRouteType);
  }
}

// A move to a point outside is ignored rather than clamped, so the task keeps its last accepted
// position exactly, and the drag stays alive until the button goes up.
TEST(GraphDrag, APointerOutsideTheDrawingOrTheWindowFreezesTheTask) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {3000, -3000});
  GraphWindow w(std::move(pRec));
  vtr::CNodeGraph* pTask = w.Node(0);
  const LPoint grip = GraphWindow::Grip(pTask);
  w.input.Move(grip);
  w.input.Press(grip);
  w.input.Move(grip + LPoint{600, -600});
  const LPoint accepted = pTask->m_ptPos;
  const QRect rc = w.View()->viewport()->rect();
  // One point beyond each edge: left of x = 0, above y = 0, then 20 pixels past the right and the
  // bottom of the viewport, turned into twips at 15 to the pixel. The last two count on an
  // unscrolled view, where viewport and drawing share their origin.
  for (LPoint outside : {LPoint{-300, -3000}, LPoint{3000, 300}, LPoint{(rc.width() + 20) * 15, -3000},
                         LPoint{3000, -(rc.height() + 20) * 15}}) {
    w.input.Move(outside);
    EXPECT_EQ(pTask->m_ptPos, accepted) << outside;
  }
  w.input.Move(grip + LPoint{1200, -1200});
  EXPECT_NE(pTask->m_ptPos, accepted) << "back inside, the drag goes on";
  // Letting go outside still ends the drag, and the whole of it is one step.
  w.input.Release({-300, -3000});
  EXPECT_EQ(w.Undos(), 1);
}

TEST(GraphDrag, AMoveBeyondTheCanvasGrowsItAtOnce) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {28500, -3000});
  GraphWindow w(std::move(pRec));
  CVTRViewGraph* pView = w.View();
  // Brings the task into the window first, because a pointer outside it would freeze the drag.
  pView->ScrollToDevicePosition(QPoint(100000, 0));  // the right end of the canvas
  vtr::CNodeGraph* pTask = w.Node(0);
  const LPoint grip = GraphWindow::Grip(pTask);
  w.input.Move(grip);
  w.input.Press(grip);
  w.input.Move(grip + LPoint{1200, 0});
  // The task's right edge goes from 28980 to about 30180, so the canvas comes to about 31180 with
  // its margin of 1000. The check stands before the release because the growth belongs to the move
  // itself.
  EXPECT_EQ(w.m_pDoc->m_nCanvasWidth, pTask->GetRect().right + 1000);
  EXPECT_EQ(pView->m_totalLog.cx, w.m_pDoc->m_nCanvasWidth);
  w.input.Release(grip + LPoint{1200, 0});
}

// Selecting and dragging are separate: a press may select, add or toggle, but the drag that
// follows takes just the task that was pressed, whatever else is selected.
TEST(GraphSelect, ClicksSelectAndCtrlTogglesWhileOnlyTheTaskUnderThePointerMoves) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500});
  Task(*pRec, kNodeStraight, 11, {4500, -1500});
  vtr::test::AddFlow(*pRec, 10, 11, {{1980, -1740}, {1980, -1740}, {4500, -1740}, {4500, -1740}})->SetInt("LineType", 1);
  vtr::test::AddLabel(*pRec, Cp("说明"), {3000, -4500});
  GraphWindow w(std::move(pRec));
  vtr::CNodeGraph* pA = w.Node(0);
  vtr::CNodeGraph* pB = w.Node(1);
  vtr::CNodeConn* pFlow = w.Conn(0);
  vtr::CNodeLabel* pLabel = w.Label(0);

  // A click without a move is a drag that ends at once: it selects, marks and snapshots.
  w.input.Click(GraphWindow::Grip(pA));
  EXPECT_TRUE(pA->m_bSelected);
  EXPECT_EQ(w.Undos(), 1);
  EXPECT_EQ(w.m_link.m_arrModified, std::vector<bool>{false});
  w.input.Click(GraphWindow::Grip(pB), Qt::ControlModifier);
  EXPECT_TRUE(pA->m_bSelected && pB->m_bSelected);
  // A plain click on the flow's line selects it alone.
  w.input.Click({3000, -1840});  // near the line, not on its handle
  // The line runs at y = -1740, so a click 100 twips below it still counts as a hit.
  EXPECT_TRUE(pFlow->m_bSelected);
  EXPECT_FALSE(pA->m_bSelected || pB->m_bSelected);
  EXPECT_EQ(w.Undos(), 2) << "a click on a line starts no drag";
  w.input.Click(pLabel->GetTextAnchor() + LPoint{0, -60}, Qt::ControlModifier);
  EXPECT_TRUE(pFlow->m_bSelected && pLabel->m_bSelected);
  w.input.Click({9000, -7000});
  EXPECT_FALSE(pFlow->m_bSelected || pLabel->m_bSelected);

  // Ctrl on a selected task deselects it, and it is still the one dragged.
  w.View()->OnCmdMsg(vtr::cmd::kEditSelectAll, nullptr);
  EXPECT_TRUE(pA->m_bSelected && pB->m_bSelected && pFlow->m_bSelected && pLabel->m_bSelected);
  const LPoint aBefore = pA->m_ptPos, bBefore = pB->m_ptPos;
  // B is still selected here and must stay put all the same. The drag is purely vertical, so A's x
  // has to come out exactly unchanged.
  w.input.Drag(GraphWindow::Grip(pA), GraphWindow::Grip(pA) + LPoint{0, -1500}, 3, Qt::ControlModifier);
  EXPECT_FALSE(pA->m_bSelected);
  EXPECT_EQ(pA->m_ptPos.x, aBefore.x);
  EXPECT_NE(pA->m_ptPos.y, aBefore.y);
  EXPECT_EQ(pB->m_ptPos, bBefore);
  EXPECT_TRUE(Attached(*pFlow));
}

TEST(GraphDrag, HandlesCaptionsAndLabelsFollowThePointer) {
  const RouteCase& z = kRouteCases[4];  // a Z between two tasks
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeBranch, 10, z.from);
  Task(*pRec, kNodeBranch, 11, z.middle);
  VTRFlow* pRecFlow = vtr::test::AddFlow(*pRec, 10, 11, z.in);
  pRecFlow->SetInt("LineType", 5);
  pRecFlow->SetString("Desc", Cp("同意"));
  vtr::test::AddLabel(*pRec, Cp("说明"), {7000, -6000});
  GraphWindow w(std::move(pRec));
  vtr::CNodeConn* pFlow = w.Conn(0);

  // The Z's middle leg, dragged sideways, moves along.
  w.input.Drag({3240, -2800}, {2700, -2800});
  EXPECT_TRUE(pFlow->m_bSelected);
  EXPECT_EQ(pFlow->m_nRouteType, 5);
  // The leg moves left by 540 from x = 3240. Both bends take the same x, which keeps the leg
  // upright while the ends stay on their tasks.
  EXPECT_NEAR(pFlow->m_pBend1->x, 2700, 15);
  EXPECT_EQ(pFlow->m_pBend2->x, pFlow->m_pBend1->x);
  EXPECT_TRUE(Attached(*pFlow));
  EXPECT_EQ(w.Undos(), 1);

  // The caption follows the pointer by its displacement.
  w.View()->DeselectAll();
  const LPoint anchor = pFlow->GetTextAnchor();
  const LPoint grip = anchor + LPoint{0, -60};
  w.input.Drag(grip, grip + LPoint{300, -450});
  // The selection was cleared before the drag, so this shows that grabbing the caption selects its
  // flow.
  EXPECT_TRUE(pFlow->m_bSelected);
  const LPoint moved = pFlow->GetTextAnchor() - anchor;
  EXPECT_NEAR(moved.x, 300, 15);
  EXPECT_NEAR(moved.y, -450, 15);
  EXPECT_FALSE(pFlow->m_bGrabbed);
  EXPECT_EQ(w.Undos(), 2);

  // A label's text moves; its anchor stays. Its text never leaves the drawing.
  vtr::CNodeLabel* pLabel = w.Label(0);
  const LPoint pos = pLabel->m_ptPos;
  const LPoint text = pLabel->GetTextAnchor() + LPoint{0, -60};
  w.input.Drag(text, text + LPoint{-1500, 900});
  EXPECT_EQ(pLabel->m_ptPos, pos);
  EXPECT_NEAR(pLabel->m_ptTextOffset.x, -1500, 15);
  EXPECT_NEAR(pLabel->m_ptTextOffset.y, 900, 15);
  const LPoint before = pLabel->m_ptTextOffset;
  // A single step jumps straight past the top edge. With more steps, the moves in between would
  // still lie inside the drawing and be accepted, and the offset would no longer equal the saved
  // one.
  w.input.Drag(pLabel->GetTextAnchor() + LPoint{0, -60}, {6000, 300}, 1);
  EXPECT_LT(pLabel->GetTextAnchor().y, 0);
  EXPECT_EQ(pLabel->m_ptTextOffset, before) << "the move past the top edge was refused";
  // The leg, the caption and two label drags: the one whose move was refused counts as a step too.
  EXPECT_EQ(w.Undos(), 4);
}

// ---- the keyboard -----------------------------------------------------------------------

TEST(GraphKeys, ArrowsMoveAMixedSelectionAndNeverScroll) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500});
  Task(*pRec, kNodeStraight, 11, {4500, -1500});
  Task(*pRec, kNodeStraight, 12, {4500, -4500});
  vtr::test::AddFlow(*pRec, 10, 11, {{1980, -1740}, {1980, -1740}, {4500, -1740}, {4500, -1740}})->SetInt("LineType", 1);
  vtr::test::AddFlow(*pRec, 11, 12, {{4740, -1980}, {4740, -1980}, {4740, -4500}, {4740, -4500}})->SetInt("LineType", 2);
  vtr::test::AddLabel(*pRec, Cp("说明"), {7000, -6000});
  // A far task makes the canvas larger than the window: there is something to scroll.
  Task(*pRec, kNodeStraight, 13, {60000, -60000});
  GraphWindow w(std::move(pRec));
  CVTRViewGraph* pView = w.View();
  pView->setFocus();
  const QPoint ptScroll = pView->GetDeviceScrollPosition();
  // Node 2 and the flow leading to it stay unselected, to show that the task keeps still while its
  // flow is rerouted all the same when the other end moves.
  for (vtr::CDrawObj* pObj : std::initializer_list<vtr::CDrawObj*>{w.Node(0), w.Node(1), w.Conn(0), w.Label(0)})
    pObj->m_bSelected = true;
  const LPoint a = w.Node(0)->m_ptPos, b = w.Node(1)->m_ptPos, c = w.Node(2)->m_ptPos;
  const LPoint text = w.Label(0)->m_ptTextOffset;

  w.input.Key(Qt::Key_Right);
  w.input.Key(Qt::Key_Down);
  // A key moves by 50 twips, which is no whole number of 15 twip pixels, so the result matches
  // exactly only if the move is reckoned in drawing units.
  EXPECT_EQ(w.Node(0)->m_ptPos, (a + LPoint{50, -50}));
  EXPECT_EQ(w.Node(1)->m_ptPos, (b + LPoint{50, -50}));
  EXPECT_EQ(w.Node(2)->m_ptPos, c) << "not selected";
  EXPECT_EQ(w.Label(0)->m_ptTextOffset, (text + LPoint{50, -50}));
  EXPECT_EQ(w.Label(0)->m_ptPos, (LPoint{7000, -6000}));
  EXPECT_TRUE(Attached(*w.Conn(0)));
  EXPECT_TRUE(Attached(*w.Conn(1)));
  // 240 is half the task's height: from -1500 the key takes the top to -1550, and the line runs at
  // -1790.
  EXPECT_EQ(w.Conn(0)->m_pBend1->y, w.Node(0)->m_ptPos.y - 240) << "straight between the moved tasks";
  EXPECT_EQ(pView->GetDeviceScrollPosition(), ptScroll);
  EXPECT_EQ(w.Undos(), 2);
  EXPECT_EQ(w.m_link.m_arrModified, (std::vector<bool>{false, false}));

  // The move commands are the keys'.
  pView->OnCmdMsg(vtr::cmd::kMoveUp, nullptr);
  pView->OnCmdMsg(vtr::cmd::kMoveLeft, nullptr);
  // Up and left take back the two keys pressed before, so the node is at its starting point again.
  // The next check of node 0 counts from there.
  EXPECT_EQ(w.Node(0)->m_ptPos, a);

  // A task that would leave the window stays; the others move. Nothing selected still
  // adds a step.
  w.Node(2)->m_bSelected = true;
  const QRect rc = pView->viewport()->rect();
  // The left edge is put 2 pixels, or 30 twips, inside the window's right edge, so one step of 50
  // would carry it out.
  w.Node(2)->m_ptPos = {(rc.width() - 2) * 15, -4500};
  const LPoint edge = w.Node(2)->m_ptPos;
  w.input.Key(Qt::Key_Right);
  EXPECT_EQ(w.Node(2)->m_ptPos, edge);
  EXPECT_EQ(w.Node(0)->m_ptPos, (a + LPoint{50, 0}));
  pView->DeselectAll();
  const int nBefore = w.Undos();
  w.input.Key(Qt::Key_Up);
  EXPECT_EQ(w.Undos(), nBefore + 1);
}

// ---- focus and the status bar -----------------------------------------------------------

TEST(GraphFocus, LeavingTheViewDeselectsButAPopupMenuDoesNot) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500});
  GraphWindow w(std::move(pRec));
  CVTRViewGraph* pView = w.View();
  pView->m_fnShowMenu = nullptr;  // the real popup
  w.input.Click(GraphWindow::Grip(w.Node(0)));
  // If the view had no focus to begin with, the last check would prove nothing about losing it.
  ASSERT_TRUE(pView->hasFocus());
  w.input.RightClick({6000, -6000});
  QApplication::processEvents();
  ASSERT_TRUE(pView->m_menuPopup->isVisible());
  EXPECT_TRUE(w.Node(0)->m_bSelected);
  pView->m_menuPopup->hide();
  QApplication::processEvents();
  EXPECT_TRUE(w.Node(0)->m_bSelected);

  // Declared after the window, so it is destroyed first and takes itself off its parent frame. In
  // the other order the frame would try to delete an object that lives on the stack.
  QLineEdit other(w.m_pFrame);
  other.show();
  other.setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(w.Node(0)->m_bSelected);
}

// Messages come from moves with the button down: the task gives its Desc, the flow its ApplMsg.
// The press falls on an empty spot, so no drag starts, and the last move, over nothing, adds no
// message.
TEST(GraphStatus, WhileTheButtonIsDownTheObjectUnderThePointerSpeaks) {
  auto pRec = vtr::test::EmptyProcedure();
  Task(*pRec, kNodeStraight, 10, {1500, -1500})->SetString("Desc", Cp("填写申请"));
  Task(*pRec, kNodeStraight, 11, {4500, -1500});
  VTRFlow* pFlow = vtr::test::AddFlow(*pRec, 10, 11, {{1980, -1740}, {1980, -1740}, {4500, -1740}, {4500, -1740}});
  pFlow->SetInt("LineType", 1);
  pFlow->SetString("ApplMsg", Cp("送审"));
  GraphWindow w(std::move(pRec));
  w.input.Move(GraphWindow::Grip(w.Node(0)));
  EXPECT_TRUE(w.m_link.m_arrStatus.empty()) << "no button down";
  w.input.Press({9000, -7000});
  w.input.Move(GraphWindow::Grip(w.Node(0)));
  // This point is 20 twips below the line at y = -1740, near enough to count as over the flow.
  w.input.Move({3000, -1760});
  w.input.Move({9000, -6000});
  w.input.Release({9000, -6000});
  EXPECT_EQ(w.m_link.m_arrStatus, (std::vector<QString>{QStringLiteral("0:填写申请"), QStringLiteral("0:送审")}));
}

}  // namespace
