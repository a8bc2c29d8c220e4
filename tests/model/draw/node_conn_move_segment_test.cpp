/*
 * Checks what dragging one leg of a route does to its shape. RunCase lays a route between two
 * nodes, calls MoveSegment once with a pointer position and a leg number, then compares the route
 * type and its copy, the points, the grabbed point and the end offsets. Depending on where the
 * pointer lies relative to the two nodes, the leg slides, is held at an edge or turns the route
 * into another type. The last two tests call MoveSegment repeatedly on one connection, since they
 * check the grabbed point and the caption carried from call to call.
 */
#include <gtest/gtest.h>

#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

using test::Points;
using test::Scene;

// The from node is always at (1000, -1000): L1 1000, T1 -1000, R1 1480, B1 -1480,
// cx1 1240, cy1 -1240. Each to node is given by its top-left corner; it is 480 square too.
struct Case {
  const char* name;
  LPoint to;
  int type;
  Points route;
  // 0 is the first leg, 1 the end leg and 2 the middle. A straight line or an L has no separate
  // middle, so there 2 moves the same leg as 0.
  int part;
  // Only the coordinate across the dragged leg counts, y for a level leg and x for an upright one,
  // so the rows leave the other at 0.
  LPoint pointer;
  int wantType;
  Points want;
  // After a change of type the grab follows the dragged leg into the new shape: 3 if it has become
  // the end leg of an L, otherwise 1. A Z's middle dragged to x 3000 becomes the upright end leg
  // of type 4, hence 3. Rows that keep their type expect the grab to stay unset.
  int wantGrab;  // index of the grabbed point after the call; -1: none
};

void RunCase(const Case& c) {
  Scene s({1000, -1000}, c.to);
  s.Route(c.type, c.route);
  auto dc = test::TwipsSurface();
  s.conn.MoveSegment(c.pointer, c.part, dc.get());
  EXPECT_EQ(s.conn.m_nRouteType, c.wantType) << c.name;
  EXPECT_EQ(s.conn.m_nRouteType2, c.wantType) << c.name;
  EXPECT_EQ(s.RoutePoints(), c.want) << c.name;
  LPoint* wantGrabbed = c.wantGrab < 0 ? nullptr : s.conn.GetPoint(c.wantGrab);
  EXPECT_EQ(s.conn.m_pGrabbed, wantGrabbed) << c.name;
  // Both ends are re-anchored on their nodes.
  const LRect a = s.from.GetRect(), t = s.to.GetRect();
  if (c.wantType != RouteFree && c.wantType != RouteCentreBend) {
    EXPECT_EQ(s.conn.m_ptBeginOffset, (c.want.front() - LPoint{a.right, a.top})) << c.name;
    EXPECT_EQ(s.conn.m_ptEndOffset, (c.want.back() - LPoint{t.right, t.top})) << c.name;
  }
}

const Points kStraight{{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}};   // to (3000, -1000)
// The to node spans -1300 to -1780, so it shares only -1300 to -1480 with the from node; -1390 is
// the middle of that band.
const Points kStraightLow{{1480, -1390}, {1480, -1390}, {3000, -1390}, {3000, -1390}};  // to (3000, -1300)
const Points kVertical{{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}};   // to (1000, -3000)
const Points kL3{{1240, -1480}, {1240, -1480}, {1240, -3240}, {2000, -3240}};         // to (2000, -3000)
const Points kL4{{1480, -1240}, {1480, -1240}, {3240, -1240}, {3240, -3000}};         // to (3000, -3000)
const Points kZ5{{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}};         // to (3000, -3000)
// The node centres are only 100 apart in height, -1240 and -1340, so either outer leg can be
// dragged level with the other and still meet both nodes.
const Points kZ5Level{{1480, -1240}, {2240, -1240}, {2240, -1340}, {3000, -1340}};    // to (3000, -1100)
const Points kZ6{{1240, -1480}, {1240, -2240}, {3240, -2240}, {3240, -3000}};         // to (3000, -3000)
const Points kB7{{1240, -1000}, {1240, -500}, {3240, -500}, {3240, -1200}};           // to (3000, -1200)
const Points kB8{{1480, -1240}, {4000, -1240}, {4000, -1440}, {3480, -1440}};         // to (3000, -1200)

TEST(MoveSegment, StraightRoutes) {
  // The nodes' heights decide. Level with both, the line just slides; clear of both, it becomes a
  // bracket on that side, starting and ending at the node centres x 1240 and 3240. With the lower
  // to node, -1150 meets only the from node and gives an L down into the other's top, while -1600
  // meets only the to node and gives an L out of the from node's bottom.
  const Case cases[] = {
      {"1 within both heights: the line moves", {3000, -1000}, 1, kStraight, 2, {0, -1100}, 1,
       {{1480, -1100}, {1480, -1100}, {3000, -1100}, {3000, -1100}}, -1},
      {"1 above both: a bracket over their tops", {3000, -1000}, 1, kStraight, 2, {0, -500}, 7,
       {{1240, -1000}, {1240, -500}, {3240, -500}, {3240, -1000}}, 1},
      {"1 below both: a bracket under their bottoms", {3000, -1000}, 1, kStraight, 2, {0, -2000}, 7,
       {{1240, -1480}, {1240, -2000}, {3240, -2000}, {3240, -1480}}, 1},
      {"1 level with the from node only, to node lower", {3000, -1300}, 1, kStraightLow, 2, {0, -1150}, 4,
       {{1480, -1150}, {1480, -1150}, {3240, -1150}, {3240, -1300}}, 1},
      {"1 level with the to node only", {3000, -1300}, 1, kStraightLow, 2, {0, -1600}, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -1600}, {3000, -1600}}, 3},
      {"2 within both widths", {1000, -3000}, 2, kVertical, 2, {1100, 0}, 2,
       {{1100, -1480}, {1100, -1480}, {1100, -3000}, {1100, -3000}}, -1},
      {"2 right of both: a bracket beside them", {1000, -3000}, 2, kVertical, 2, {2000, 0}, 8,
       {{1480, -1240}, {2000, -1240}, {2000, -3240}, {1480, -3240}}, 1},
      {"2 left of both", {1000, -3000}, 2, kVertical, 0, {500, 0}, 8,
       {{1000, -1240}, {500, -1240}, {500, -3240}, {1000, -3240}}, 1},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(MoveSegment, LRoutes) {
  // For the type 3 rows the from node spans x 1000 to 1480 and the to node 2000 to 2480. The first
  // leg slides at 1300, becomes the middle of a Z at 1700 in the gap, and the middle of a bracket
  // at 500 on the far side. The end leg follows the same pattern in height: -3100 slides, -2000
  // lies in the gap and -4000 passes the to node's bottom. Type 4 mirrors this with the axes
  // swapped.
  const Case cases[] = {
      {"3 first leg within the from node", {2000, -3000}, 3, kL3, 0, {1300, 0}, 3,
       {{1300, -1480}, {1300, -1480}, {1300, -3240}, {2000, -3240}}, -1},
      {"3 first leg into the to node's width: straight, bottom to top", {2000, -3000}, 3, kL3, 0, {2100, 0}, 2,
       {{2100, -1480}, {2100, -1480}, {2100, -3000}, {2100, -3000}}, 1},
      {"3 first leg between the nodes: a Z", {2000, -3000}, 3, kL3, 2, {1700, 0}, 5,
       {{1480, -1240}, {1700, -1240}, {1700, -3240}, {2000, -3240}}, 1},
      {"3 first leg away from the to node: a bracket", {2000, -3000}, 3, kL3, 0, {500, 0}, 8,
       {{1000, -1240}, {500, -1240}, {500, -3240}, {2000, -3240}}, 1},
      {"3 end leg within the to node", {2000, -3000}, 3, kL3, 1, {0, -3100}, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -3100}, {2000, -3100}}, -1},
      {"3 end leg below the to node: a bracket", {2000, -3000}, 3, kL3, 1, {0, -4000}, 7,
       {{1240, -1480}, {1240, -4000}, {2240, -4000}, {2240, -3480}}, 1},
      {"3 end leg level with the from node: straight", {2000, -3000}, 3, kL3, 1, {0, -1200}, 1,
       {{1480, -1200}, {1480, -1200}, {2000, -1200}, {2000, -1200}}, 1},
      {"3 end leg between the nodes: a vertical Z", {2000, -3000}, 3, kL3, 1, {0, -2000}, 6,
       {{1240, -1480}, {1240, -2000}, {2240, -2000}, {2240, -3000}}, 1},
      {"4 first leg within the from node", {3000, -3000}, 4, kL4, 0, {0, -1100}, 4,
       {{1480, -1100}, {1480, -1100}, {3240, -1100}, {3240, -3000}}, -1},
      {"4 first leg between the nodes: a vertical Z", {3000, -3000}, 4, kL4, 2, {0, -2000}, 6,
       {{1240, -1480}, {1240, -2000}, {3240, -2000}, {3240, -3000}}, 1},
      {"4 end leg within the to node", {3000, -3000}, 4, kL4, 1, {3100, 0}, 4,
       {{1480, -1240}, {1480, -1240}, {3100, -1240}, {3100, -3000}}, -1},
      {"4 end leg into the from node's width: straight", {3000, -3000}, 4, kL4, 1, {1200, 0}, 2,
       {{1200, -1480}, {1200, -1480}, {1200, -3000}, {1200, -3000}}, 1},
      {"4 end leg between the nodes: a Z", {3000, -3000}, 4, kL4, 1, {2000, 0}, 5,
       {{1480, -1240}, {2000, -1240}, {2000, -3240}, {3000, -3240}}, 1},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(MoveSegment, ZRoutesAndBrackets) {
  // Edges count as part of a node: a Z's middle at x 3000 already lies on the to node. Outer legs
  // can be held instead, so a pointer at -500 leaves the first leg at the from node's top, -1000.
  // In the type 7 rows the nodes span -1000 to -1480 and -1200 to -1680: -1300 meets both and
  // gives a straight line, -1100 and -1600 meet one each and give the two Ls. The type 8 middle
  // ignores 2000, between the nodes, but follows the pointer to 4500, beyond both.
  const Case cases[] = {
      {"5 middle onto the from node: an L from its bottom", {3000, -3000}, 5, kZ5, 2, {1300, 0}, 3,
       {{1300, -1480}, {1300, -1480}, {1300, -3240}, {3000, -3240}}, 1},
      {"5 middle between the nodes", {3000, -3000}, 5, kZ5, 2, {2500, 0}, 5,
       {{1480, -1240}, {2500, -1240}, {2500, -3240}, {3000, -3240}}, -1},
      {"5 middle onto the to node's left edge: an L, E grabbed", {3000, -3000}, 5, kZ5, 2, {3000, 0}, 4,
       {{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -3000}}, 3},
      {"5 first leg held within the from node", {3000, -3000}, 5, kZ5, 0, {0, -500}, 5,
       {{1480, -1000}, {2240, -1000}, {2240, -3240}, {3000, -3240}}, -1},
      {"5 first leg exactly level with E: straight", {3000, -1100}, 5, kZ5Level, 0, {0, -1340}, 1,
       {{1480, -1340}, {1480, -1340}, {3000, -1340}, {3000, -1340}}, 1},
      {"5 end leg exactly level with B: straight", {3000, -1100}, 5, kZ5Level, 1, {0, -1240}, 1,
       {{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}}, 1},
      {"6 end leg left of the to node stops at its left edge", {3000, -3000}, 6, kZ6, 1, {2000, 0}, 6,
       {{1240, -1480}, {1240, -2240}, {3000, -2240}, {3000, -3000}}, -1},
      {"6 end leg right of it stops at its right edge", {3000, -3000}, 6, kZ6, 1, {4000, 0}, 6,
       {{1240, -1480}, {1240, -2240}, {3480, -2240}, {3480, -3000}}, -1},
      {"6 middle above the from node's bottom: an L", {3000, -3000}, 6, kZ6, 2, {0, -1200}, 4,
       {{1480, -1200}, {1480, -1200}, {3240, -1200}, {3240, -3000}}, 1},
      {"6 middle below the to node's top: an L, E grabbed", {3000, -3000}, 6, kZ6, 2, {0, -3200}, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -3200}, {3000, -3200}}, 3},
      {"7 middle above both", {3000, -1200}, 7, kB7, 2, {0, -300}, 7,
       {{1240, -1000}, {1240, -300}, {3240, -300}, {3240, -1200}}, -1},
      {"7 middle level with both: straight", {3000, -1200}, 7, kB7, 2, {0, -1300}, 1,
       {{1480, -1300}, {1480, -1300}, {3000, -1300}, {3000, -1300}}, 1},
      {"7 middle level with the from node only: an L", {3000, -1200}, 7, kB7, 2, {0, -1100}, 4,
       {{1480, -1100}, {1480, -1100}, {3240, -1100}, {3240, -1200}}, 1},
      {"7 middle level with the to node only: an L, E grabbed", {3000, -1200}, 7, kB7, 2, {0, -1600}, 3,
       {{1240, -1000}, {1240, -1000}, {1240, -1600}, {3000, -1600}}, 3},
      {"7 first leg with disjoint widths is held to the from node", {3000, -1200}, 7, kB7, 0, {1800, 0}, 7,
       {{1480, -1000}, {1480, -500}, {3240, -500}, {3240, -1200}}, -1},
      {"8 middle between the nodes does not move", {3000, -1200}, 8, kB8, 2, {2000, 0}, 8, kB8, -1},
      {"8 middle beyond both", {3000, -1200}, 8, kB8, 2, {4500, 0}, 8,
       {{1480, -1240}, {4500, -1240}, {4500, -1440}, {3480, -1440}}, -1},
      {"8 middle over the from node only: an L from its top", {3000, -1200}, 8, kB8, 2, {1200, 0}, 3,
       {{1200, -1000}, {1200, -1000}, {1200, -1440}, {3480, -1440}}, 1},
      {"8 first leg inside the band: straight", {3000, -1200}, 8, kB8, 0, {0, -1300}, 1,
       {{1480, -1300}, {1480, -1300}, {3000, -1300}, {3000, -1300}}, 1},
      {"8 first leg outside the band follows freely", {3000, -1200}, 8, kB8, 0, {0, -800}, 8,
       {{1480, -800}, {4000, -800}, {4000, -1440}, {3480, -1440}}, -1},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(MoveSegment, FreeAndCentreRoutesAndTheGrabbedPoint) {
  const Points free{{1480, -1240}, {2000, -1500}, {2500, -1800}, {3000, -1240}};
  // Type 9: the grabbed point follows the pointer and carries the caption; without one
  // nothing happens.
  {
    Scene s({1000, -1000}, {3000, -1000});
    s.Route(RouteFree, free);
    // The route types in this test are moved with a null surface; the rows that reshape a route
    // get a real one.
    s.conn.MoveSegment({5000, -5000}, 2, nullptr);
    EXPECT_EQ(s.RoutePoints(), free);
    s.conn.m_pGrabbed = s.conn.GetPoint(2);
    s.conn.MoveSegment({5000, -5000}, 2, nullptr);
    EXPECT_EQ(*s.conn.GetPoint(2), (LPoint{5000, -5000}));
    EXPECT_EQ(s.conn.m_ptPos, (LPoint{5000, -5000}));
  }
  // Type 11: without a grabbed point the bend is taken as grabbed.
  {
    Scene s({1000, -1000}, {3000, -3000});
    // The ends start away from the node centres on purpose: parts 0 and 1 then show that each puts
    // its end at its node's centre, (1240, -1240) or (3240, -3240), whatever the pointer says.
    s.Route(RouteCentreBend, {{1, -1}, {2000, -1500}, {3, -3}, {3, -3}});
    s.conn.MoveSegment({2500, -2000}, 2, nullptr);
    EXPECT_EQ(s.conn.m_pGrabbed, s.conn.m_pBend1);
    EXPECT_EQ(*s.conn.m_pBend1, (LPoint{2500, -2000}));
    EXPECT_EQ(s.conn.m_ptPos, (LPoint{2500, -2000}));
    s.conn.MoveSegment({0, 0}, 0, nullptr);
    EXPECT_EQ(*s.conn.GetBeginPoint(), (LPoint{1240, -1240}));
    s.conn.MoveSegment({0, 0}, 1, nullptr);
    EXPECT_EQ(*s.conn.GetLastPoint(), (LPoint{3240, -3240}));
    EXPECT_EQ(s.conn.m_nRouteType, RouteCentreBend);
  }
  // Type 0 is left alone.
  {
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(RouteNone, free);
    s.conn.MoveSegment({0, 0}, 2, nullptr);
    EXPECT_EQ(s.RoutePoints(), free);
  }
}

TEST(MoveSegment, CaptionIsReseatedOnAdjustAndPlacedAfreshOnReshape) {
  Scene s({1000, -1000}, {3000, -1000});
  s.Route(RouteHorizontal, kStraight);
  s.conn.m_strText = "F";
  s.conn.m_ptPos = {2240, -1240};
  s.conn.m_ptTextOffset = {30, 400};
  auto dc = test::TwipsSurface();
  // The type stays the same, so the caption shifts with the line from -1240 to -1100 and keeps its
  // own offset.
  s.conn.MoveSegment({0, -1100}, 2, dc.get());
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{2240, -1100}));
  EXPECT_EQ(s.conn.m_ptTextOffset, (LPoint{30, 400}));
  // Starts from the line that the previous call left at -1100. At -500 it is above both nodes and
  // becomes a bracket, so the caption is seated anew at the middle of the level leg, halfway from
  // 1240 to 3240, and the offset (30, 400) gives way to (0, 250).
  s.conn.MoveSegment({0, -500}, 2, dc.get());
  EXPECT_EQ(s.conn.m_nRouteType, RouteVertBracket);
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{2240, -500}));
  EXPECT_EQ(s.conn.m_ptTextOffset, (LPoint{0, 250}));
  EXPECT_EQ(s.conn.m_nCaptionSegment, 1);
}

}  // namespace
}  // namespace vtr
