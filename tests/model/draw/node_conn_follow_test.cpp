/*
 * Checks how a connection's route adapts when one of its two nodes has moved. RunCase lays a
 * route, changes one node's m_ptPos and calls FollowNodeMove for that end, then compares the route
 * type and its copy, the points and the end offsets. The node has to move after Route and before
 * FollowNodeMove, because the offsets kept from the old place tell where the line touched the
 * node. The tables cover straight lines, Ls, Zs and brackets; two further tests cover a move there
 * and back, and centre routes.
 */
#include <gtest/gtest.h>

#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

using test::Points;
using test::Scene;

// Both nodes start where the route was laid out (its end offsets are taken there); then
// one of them moves and the connection follows that end.
struct Case {
  const char* name;
  LPoint from, to;
  int type;
  Points route;
  // 0 moves the from node, 1 the to node; the same number goes to FollowNodeMove.
  int end;
  LPoint movedTo;
  // 1 is a level line and 2 an upright one; 3 is an L that starts upright and 4 one that starts
  // level; 5 and 6 are Zs with an upright and a level middle; 7 and 8 are brackets with a level
  // and an upright middle.
  int wantType;
  Points want;
};

void RunCase(const Case& c) {
  Scene s(c.from, c.to);
  s.Route(c.type, c.route);
  LPoint* grabbed = s.conn.GetPoint(2);
  // Preset so that the check after the move can show that following a node neither clears nor
  // replaces the grab.
  s.conn.m_pGrabbed = grabbed;
  (c.end == 0 ? s.from : s.to).m_ptPos = c.movedTo;
  auto dc = test::TwipsSurface();
  s.conn.FollowNodeMove(c.end, dc.get());
  EXPECT_EQ(s.conn.m_nRouteType, c.wantType) << c.name;
  EXPECT_EQ(s.conn.m_nRouteType2, c.wantType) << c.name;
  EXPECT_EQ(s.RoutePoints(), c.want) << c.name;
  EXPECT_EQ(s.conn.m_pGrabbed, grabbed) << c.name;  // left alone
  if (c.wantType != RouteCentreBend) {
    const LRect a = s.from.GetRect(), t = s.to.GetRect();
    // Offsets run from the node's top right corner and are taken again after the move. A begin at
    // (1480, -1240) on a node whose corner is (1480, -1000) gives (0, -240).
    EXPECT_EQ(s.conn.m_ptBeginOffset, (c.want.front() - LPoint{a.right, a.top})) << c.name;
    EXPECT_EQ(s.conn.m_ptEndOffset, (c.want.back() - LPoint{t.right, t.top})) << c.name;
  }
}

// These three lines differ only in height: along the nodes' top edges, along their bottom edges
// and through their centres. An end on an edge makes the route bend when the node leaves, an end
// strictly inside does not.
const Points kStraightTop{{1480, -1000}, {1480, -1000}, {3000, -1000}, {3000, -1000}};
const Points kStraightBottom{{1480, -1480}, {1480, -1480}, {3000, -1480}, {3000, -1480}};
const Points kStraightMid{{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}};
const Points kVerticalLeft{{1000, -1480}, {1000, -1480}, {1000, -3000}, {1000, -3000}};
const Points kL3{{1240, -1480}, {1240, -1480}, {1240, -3240}, {3000, -3240}};
const Points kL4{{1480, -1240}, {1480, -1240}, {3240, -1240}, {3240, -3000}};
const Points kZ5{{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}};
const Points kZ6{{1240, -1480}, {1240, -2240}, {3240, -2240}, {3240, -3000}};
const Points kB7{{1240, -1000}, {1240, -500}, {3240, -500}, {3240, -1200}};  // over the tops

// The from node 600 x 300, the to node 300 x 600: every rule reads each node's own
// rectangle and centre.
TEST(FollowNodeMove, NodesOfUnequalSizes) {
  const Case cases[] = {
      {"a line on the to node's top edge: an L into its top at its centre", {1000, -1000}, {3000, -1000}, 1,
       {{1600, -1000}, {1600, -1000}, {3000, -1000}, {3000, -1000}}, 1, {3000, -1500}, 4,
       {{1600, -1000}, {1600, -1000}, {3150, -1000}, {3150, -1500}}},
      {"a Z whose middle comes over the to node: an L", {1000, -1000}, {3000, -3000}, 5,
       {{1600, -1150}, {2300, -1150}, {2300, -3300}, {3000, -3300}}, 1, {2200, -3000}, 4,
       {{1600, -1150}, {1600, -1150}, {2350, -1150}, {2350, -3000}}},
      {"an L whose end leg comes level with the from node: straight", {1000, -1000}, {3000, -3000}, 3,
       {{1300, -1300}, {1300, -1300}, {1300, -3300}, {3000, -3300}}, 0, {1000, -3100}, 1,
       {{1600, -3300}, {1600, -3300}, {3000, -3300}, {3000, -3300}}},
      {"a vertical Z whose middle comes level with the from node: an L", {1000, -1000}, {3000, -3000}, 6,
       {{1300, -1300}, {1300, -2300}, {3150, -2300}, {3150, -3000}}, 0, {1000, -2200}, 4,
       {{1600, -2350}, {1300, -2350}, {3150, -2350}, {3150, -3000}}},
  };
  for (const Case& c : cases) {
    Scene s(c.from, {600, 300}, c.to, {300, 600});
    s.Route(c.type, c.route);
    (c.end == 0 ? s.from : s.to).m_ptPos = c.movedTo;
    auto dc = test::TwipsSurface();
    s.conn.FollowNodeMove(c.end, dc.get());
    EXPECT_EQ(s.conn.m_nRouteType, c.wantType) << c.name;
    EXPECT_EQ(s.RoutePoints(), c.want) << c.name;
  }
}

TEST(FollowNodeMove, StraightRoutes) {
  // The edge touched before the move picks the side that is entered afterwards: a line along the
  // bottom edges goes into the moved node's bottom at -2480, although that node now lies below the
  // line. When the to node changes sides, both ends switch to the sides that face each other, x
  // 1000 and -520.
  const Case cases[] = {
      {"end on the to node's top edge: an L into its top", {1000, -1000}, {3000, -1000}, 1, kStraightTop, 1,
       {3000, -2000}, 4, {{1480, -1000}, {1480, -1000}, {3240, -1000}, {3240, -2000}}},
      {"end on its bottom edge: an L into its bottom", {1000, -1000}, {3000, -1000}, 1, kStraightBottom, 1,
       {3000, -2000}, 4, {{1480, -1480}, {1480, -1480}, {3240, -1480}, {3240, -2480}}},
      {"end strictly inside its height: the line stays", {1000, -1000}, {3000, -1000}, 1, kStraightMid, 1,
       {3000, -1100}, 1, kStraightMid},
      {"to node moved to the other side: ends to the facing sides", {1000, -1000}, {3000, -1000}, 1, kStraightMid, 1,
       {-1000, -1000}, 1, {{1000, -1240}, {1000, -1240}, {-520, -1240}, {-520, -1240}}},
      {"begin on the from node's top edge, from node moved", {1000, -1000}, {3000, -1000}, 1, kStraightTop, 0,
       {1000, -2000}, 3, {{1240, -1000 - 1000}, {1240, -2000}, {1240, -1000}, {3000, -1000}}},
      {"vertical, begin on the left edge, from node moved right", {1000, -1000}, {1000, -3000}, 2, kVerticalLeft, 0,
       {3000, -1000}, 4, {{3000, -1240}, {3000, -1240}, {1000, -1240}, {1000, -3000}}},
      {"vertical, end strictly inside the width", {1000, -1000}, {1000, -3000}, 2,
       {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}}, 1, {2000, -3000}, 2,
       {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(FollowNodeMove, LRoutes) {
  // An L becomes a straight line when the moved node covers the leg at the other end: a from node
  // spanning -3000 to -3480 covers the end leg at -3240. Otherwise the node's own leg moves with
  // it, so 200 to the right takes x 1240 to 1440.
  const Case cases[] = {
      {"3: from node level with the end leg: straight at E's height", {1000, -1000}, {3000, -3000}, 3, kL3, 0,
       {1000, -3000}, 1, {{1480, -3240}, {1480, -3240}, {3000, -3240}, {3000, -3240}}},
      {"3: from node moved aside: the first leg follows", {1000, -1000}, {3000, -3000}, 3, kL3, 0, {1200, -1000}, 3,
       {{1440, -1480}, {1440, -1480}, {1440, -3240}, {3000, -3240}}},
      {"3: to node under the first leg: straight down", {1000, -1000}, {3000, -3000}, 3, kL3, 1, {1100, -3000}, 2,
       {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}}},
      {"4: to node moved aside: the end leg follows", {1000, -1000}, {3000, -3000}, 4, kL4, 1, {3100, -3000}, 4,
       {{1480, -1240}, {1480, -1240}, {3340, -1240}, {3340, -3000}}},
      {"4: to node level with the first leg: straight", {1000, -1000}, {3000, -3000}, 4, kL4, 1, {3000, -1100}, 1,
       {{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(FollowNodeMove, ZRoutesAndBrackets) {
  // A node that comes under the middle of a Z turns it into an L, as when 2000 to 2480 covers x
  // 2240. A to node at x 500 puts both nodes left of the middle, which makes a bracket into its
  // right side at 980. In the two rows where the from node meets the middle, the second point
  // stays where it was and the L turns at the third.
  const Case cases[] = {
      {"5: to node under the middle: an L", {1000, -1000}, {3000, -3000}, 5, kZ5, 1, {2000, -3000}, 4,
       {{1480, -1240}, {1480, -1240}, {2240, -1240}, {2240, -3000}}},
      {"5: to node level with the first leg: straight into its facing side", {1000, -1000}, {3000, -3000}, 5, kZ5, 1,
       {3000, -1100}, 1, {{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}}},
      {"5: from node under the middle: P1 stays at B's old height", {1000, -1000}, {3000, -3000}, 5, kZ5, 0,
       {2000, -1000}, 3, {{2240, -1480}, {2240, -1240}, {2240, -3240}, {3000, -3240}}},
      {"5: to node across the middle: a bracket", {1000, -1000}, {3000, -3000}, 5, kZ5, 1, {500, -3000}, 8,
       {{1480, -1240}, {2240, -1240}, {2240, -3240}, {980, -3240}}},
      {"5: to node moved down a little: the end leg follows", {1000, -1000}, {3000, -3000}, 5, kZ5, 1, {3000, -3100}, 5,
       {{1480, -1240}, {2240, -1240}, {2240, -3340}, {3000, -3340}}},
      {"6: to node level with the middle: an L", {1000, -1000}, {3000, -3000}, 6, kZ6, 1, {3000, -2000}, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -2240}, {3000, -2240}}},
      {"6: to node under the first leg: straight", {1000, -1000}, {3000, -3000}, 6, kZ6, 1, {1100, -3000}, 2,
       {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}}},
      {"6: from node level with the middle: P1 stays on the leg where B was", {1000, -1000}, {3000, -3000}, 6, kZ6, 0,
       {1000, -2000}, 4, {{1480, -2240}, {1240, -2240}, {3240, -2240}, {3240, -3000}}},
      {"7: to node moved aside: the end leg follows, still a bracket", {1000, -1000}, {3000, -1200}, 7, kB7, 1,
       {3100, -1200}, 7, {{1240, -1000}, {1240, -500}, {3340, -500}, {3340, -1200}}},
      {"7: to node under the first leg: straight from the from node's bottom", {1000, -1000}, {3000, -1200}, 7, kB7,
       1, {1100, -3000}, 2, {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}}},
  };
  for (const Case& c : cases) RunCase(c);
}

// The bracket keeps the middle at x 2240, so moving the node back restores the very same points
// and not just the type.
TEST(FollowNodeMove, ABracketTurnsBackIntoAZ) {
  Scene s({1000, -1000}, {3000, -3000});
  s.Route(RouteHorzZ, kZ5);
  auto dc = test::TwipsSurface();
  s.to.m_ptPos = {500, -3000};
  s.conn.FollowNodeMove(1, dc.get());
  ASSERT_EQ(s.conn.m_nRouteType, RouteHorzBracket);
  s.to.m_ptPos = {3000, -3000};
  s.conn.FollowNodeMove(1, dc.get());
  EXPECT_EQ(s.conn.m_nRouteType, RouteHorzZ);
  EXPECT_EQ(s.RoutePoints(), kZ5);
}

TEST(FollowNodeMove, CentreRoutesOnlyMoveTheirEnds) {
  Scene s({1000, -1000}, {3000, -3000});
  const Points route{{1240, -1240}, {2000, -1500}, {3240, -3240}, {3240, -3240}};
  s.Route(RouteCentreBend, route);
  s.conn.m_ptPos = {2000, -1500};
  s.conn.m_ptTextOffset = {0, 250};
  const LPoint endOffset = s.conn.m_ptEndOffset;
  s.to.m_ptPos = {4000, -2000};
  // No surface is needed for a centre route. The moved end goes to the new node centre, (4000 +
  // 240, -2000 - 240), and the repeated third point goes with it, while the bend and the caption
  // on it stay.
  s.conn.FollowNodeMove(1, nullptr);
  EXPECT_EQ(s.RoutePoints(), (Points{{1240, -1240}, {2000, -1500}, {4240, -2240}, {4240, -2240}}));
  s.from.m_ptPos = {500, -500};
  s.conn.FollowNodeMove(0, nullptr);
  EXPECT_EQ(*s.conn.GetBeginPoint(), (LPoint{740, -740}));
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{2000, -1500}));
  EXPECT_EQ(s.conn.m_ptEndOffset, endOffset);
}

}  // namespace
}  // namespace vtr
