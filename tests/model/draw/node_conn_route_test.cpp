/*
 * Checks how a connector between two nodes is laid out, captioned, hit and dragged, with y growing
 * upward so that lower points are more negative. A scene places two nodes and sets a route, a call
 * such as SetLineStyle or MoveCaption changes the connector, and the test then reads its fields
 * and the operations logged by a recording surface. A style is what the caller asks for, while a
 * route type is what the connector stores, and separate tests cover the way there and back. In the
 * caption tests m_ptPos is the point on the route, and the text hangs at an offset from it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

using test::Points;
using test::Scene;
using OpKind = CRecordingSurface::OpKind;

// Node rectangles below: a node at (x, y) spans (x, y, x + 480, y - 480).
TEST(CNodeConn, LineStylesLayRoutesOutBetweenTwoNodes) {
  // The style alone does not fix the type. Nodes at the same height are joined straight as type 1
  // under styles 1 and 2, and stacked ones as type 2 under style 2. Otherwise the side on which
  // the to node lies decides between the L shapes: 3 is a vertical leg and then a horizontal one,
  // 4 the reverse.
  struct Case {
    const char* name;
    LPoint from, to;
    int style;
    int type;
    Points points;
  };
  // A route that no layout rule would yield, so a style that cannot apply is seen to leave the
  // points alone.
  const Points before{{1, -1}, {2, -2}, {3, -3}, {4, -4}};
  // A straight route takes the middle of the shared span: nodes at y -1000 and -1100 share -1100
  // to -1480, so it runs at -1290. An L uses centres, such as x 1000 + 240 = 1240 and y -3000 -
  // 240 = -3240. The style 3 fold between sides 1480 and 3000 turns at 2240. Simpler shapes still
  // hold four points by repeating an end: types 1 to 4 double the first point, and types 1, 2 and
  // 11 the last.
  const Case cases[] = {
      {"same height, style 1: straight at the middle of the overlap", {1000, -1000}, {3000, -1100}, 1, 1,
       {{1480, -1290}, {1480, -1290}, {3000, -1290}, {3000, -1290}}},
      {"same height, style 2 alike", {1000, -1000}, {3000, -1100}, 2, 1,
       {{1480, -1290}, {1480, -1290}, {3000, -1290}, {3000, -1290}}},
      {"same height, to node on the left", {3000, -1100}, {1000, -1000}, 1, 1,
       {{3000, -1290}, {3000, -1290}, {1480, -1290}, {1480, -1290}}},
      {"stacked: straight vertical", {1000, -1000}, {1100, -3000}, 2, 2,
       {{1290, -1480}, {1290, -1480}, {1290, -3000}, {1290, -3000}}},
      {"style 1, to node right and lower: into its left side", {1000, -1000}, {3000, -3000}, 1, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -3240}, {3000, -3240}}},
      {"style 1, to node left: out of the from node's left side", {3000, -1000}, {1000, -3000}, 1, 4,
       {{3000, -1240}, {3000, -1240}, {1240, -1240}, {1240, -3000}}},
      {"style 1, to node higher", {3000, -3000}, {1000, -1000}, 1, 4,
       {{3000, -3240}, {3000, -3240}, {1240, -3240}, {1240, -1480}}},
      {"style 2, to node right: out of the right side", {1000, -1000}, {3000, -3000}, 2, 4,
       {{1480, -1240}, {1480, -1240}, {3240, -1240}, {3240, -3000}}},
      {"style 2, to node left: into its right side", {3000, -1000}, {1000, -3000}, 2, 3,
       {{3240, -1480}, {3240, -1480}, {3240, -3240}, {1480, -3240}}},
      {"style 3 to the right", {1000, -1000}, {3000, -3000}, 3, 5,
       {{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}}},
      {"style 3 to the left", {3000, -1000}, {1000, -3000}, 3, 5,
       {{3000, -1240}, {2240, -1240}, {2240, -3240}, {1480, -3240}}},
      {"style 3 with overlapping x spans changes nothing", {1000, -1000}, {1100, -3000}, 3, 9, before},
      {"style 4 downward", {1000, -1000}, {3000, -3000}, 4, 6,
       {{1240, -1480}, {1240, -2240}, {3240, -2240}, {3240, -3000}}},
      {"style 4 upward", {1000, -3000}, {3000, -1000}, 4, 6,
       {{1240, -3000}, {1240, -2240}, {3240, -2240}, {3240, -1480}}},
      {"style 4 with overlapping y spans changes nothing", {1000, -1000}, {3000, -1100}, 4, 9, before},
      {"style 5: centre to centre", {1000, -1000}, {3000, -3000}, 5, 11,
       {{1240, -1240}, {2240, -2240}, {3240, -3240}, {3240, -3240}}},
      {"no such style", {1000, -1000}, {3000, -3000}, 7, 9, before},
  };
  for (const Case& c : cases) {
    Scene s(c.from, c.to);
    // Starting from a free route means a layout that applies has to change the type as well as the
    // points.
    s.Route(RouteFree, before);
    auto dc = test::TwipsSurface();
    s.conn.SetLineStyle(dc.get(), c.style);
    EXPECT_EQ(s.conn.m_nRouteType, c.type) << c.name;
    EXPECT_EQ(s.conn.m_nRouteType2, c.type) << c.name;
    EXPECT_EQ(s.RoutePoints(), c.points) << c.name;
    // End offsets are measured from the top-right corner of each node. In the first row the begin
    // offset is (1480, -1290) - (1480, -1000) = (0, -290) and the end offset (3000, -1290) -
    // (3480, -1100) = (-480, -190). Refused styles place no ends, so they are left out.
    if (c.type != RouteFree) {
      const LRect a = s.from.GetRect(), t = s.to.GetRect();
      EXPECT_EQ(s.conn.m_ptBeginOffset, (c.points.front() - LPoint{a.right, a.top})) << c.name;
      EXPECT_EQ(s.conn.m_ptEndOffset, (c.points.back() - LPoint{t.right, t.top})) << c.name;
      // Style 2 between nodes at the same height stores type 1, which reads back as style 1.
      EXPECT_EQ(s.conn.GetLineStyle(), c.style == 2 && c.type == 1 ? 1 : c.style) << c.name;
    }
    // Redrawn with both end nodes, and the old caption place repainted.
    EXPECT_EQ(dc->OpsOf(OpKind::Image).size(), 2u) << c.name;
    // Fatal, because the next line indexes the first entry. Refused styles run through here too,
    // so they must repaint even though the route stays as it was.
    ASSERT_EQ(dc->OpsOf(OpKind::Invalidate).size(), 1u) << c.name;
    EXPECT_TRUE(dc->OpsOf(OpKind::Invalidate)[0].bErase) << c.name;
  }
}

// A wide, flat from node (600 x 300) and a narrow, tall to node (300 x 600): the rules
// take each node's own sides and centre, and the folds' middles come from the from node's
// far side and the to node's near side, not from the gap between them.
TEST(CNodeConn, LineStylesBetweenNodesOfUnequalSizes) {
  // Equal squares cannot tell some rules apart. With 480 squares, style 3 to the left gives (3480
  // + 1000) / 2 = 2240, the same as the middle of the gap, (3000 + 1480) / 2. Here it gives (4600
  // + 1000) / 2 = 2800, while the gap's middle would be 2650.
  struct Case {
    const char* name;
    LPoint from, to;
    int style, type;
    Points points;
  };
  // In the straight down row x 1250 is the mean of the from node's left 1000 and the to node's
  // right 1500. Style 4 folds at (-1000 - 3600) / 2 = -2300. Style 5 starts at (1000 + 300, -1000
  // - 300), which for this flat node lies on its bottom edge.
  const Case cases[] = {
      {"straight across", {1000, -1000}, {3000, -1100}, 1, 1,
       {{1600, -1200}, {1600, -1200}, {3000, -1200}, {3000, -1200}}},
      {"straight down", {1000, -1000}, {1200, -3000}, 2, 2,
       {{1250, -1300}, {1250, -1300}, {1250, -3000}, {1250, -3000}}},
      {"style 1: down from the bottom, into the left side", {1000, -1000}, {3000, -3000}, 1, 3,
       {{1300, -1300}, {1300, -1300}, {1300, -3300}, {3000, -3300}}},
      {"style 2: out of the right side, into the top", {1000, -1000}, {3000, -3000}, 2, 4,
       {{1600, -1150}, {1600, -1150}, {3150, -1150}, {3150, -3000}}},
      {"style 3 to the right", {1000, -1000}, {3000, -3000}, 3, 5,
       {{1600, -1150}, {2300, -1150}, {2300, -3300}, {3000, -3300}}},
      {"style 3 to the left: the middle still from R1 and L2", {4000, -1000}, {1000, -3000}, 3, 5,
       {{4000, -1150}, {2800, -1150}, {2800, -3300}, {1300, -3300}}},
      {"style 4 downward: the middle from T1 and B2", {1000, -1000}, {3000, -3000}, 4, 6,
       {{1300, -1300}, {1300, -2300}, {3150, -2300}, {3150, -3000}}},
      {"style 5: centres as the top minus half the width", {1000, -1000}, {3000, -3000}, 5, 11,
       {{1300, -1300}, {2225, -2225}, {3150, -3150}, {3150, -3150}}},
  };
  for (const Case& c : cases) {
    Scene s(c.from, {600, 300}, c.to, {300, 600});
    s.Route(RouteFree, {{1, -1}, {2, -2}, {3, -3}, {4, -4}});
    auto dc = test::TwipsSurface();
    s.conn.SetLineStyle(dc.get(), c.style);
    EXPECT_EQ(s.conn.m_nRouteType, c.type) << c.name;
    EXPECT_EQ(s.RoutePoints(), c.points) << c.name;
  }
}

// SetLineStyle places the caption again only when the layout changes. The nodes lie diagonally, so
// all five styles can be laid out between them.
TEST(CNodeConn, ChoosingTheLayoutARouteHasKeepsItsCaption) {
  for (int nStyle = 1; nStyle <= 5; ++nStyle) {
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(RouteFree, {{1, -1}, {2, -2}, {3, -3}, {4, -4}});
    auto dc = test::TwipsSurface();
    s.conn.SetLineStyle(dc.get(), nStyle);
    const Points laidOut = s.RoutePoints();
    const int nType = s.conn.m_nRouteType;
    // The user drags the caption away, then picks the same style again.
    s.conn.m_ptTextOffset = {777, -555};
    // The base point is moved as well as the offset, so that recomputing either one would show.
    s.conn.m_ptPos += LPoint{10, 10};
    const LPoint pos = s.conn.m_ptPos;
    s.conn.SetLineStyle(dc.get(), nStyle);
    EXPECT_EQ(s.RoutePoints(), laidOut) << nStyle;
    EXPECT_EQ(s.conn.m_nRouteType, nType) << nStyle;
    EXPECT_EQ(s.conn.m_ptTextOffset, (LPoint{777, -555})) << nStyle;
    EXPECT_EQ(s.conn.m_ptPos, pos) << nStyle;
    // Another layout places it anew.
    s.conn.SetLineStyle(dc.get(), nStyle == 5 ? 1 : 5);
    EXPECT_NE(s.conn.m_ptTextOffset, (LPoint{777, -555})) << nStyle;
  }
}

TEST(CNodeConn, LineStyleOfEachRouteType) {
  // Styles 1 and 2 both produce types 3 and 4, so the direction of the horizontal leg settles
  // which was meant. Type 3 ending rightward, x 0 to 20, is style 1 and leftward is style 2; type
  // 4 starting leftward is style 1 and rightward is style 2. A type 3 route of three points has no
  // such leg to read and gives -1, meaning no style.
  struct Case {
    int type;
    Points points;
    int style;
  };
  const Points any{{0, 0}, {10, 0}, {10, -10}, {20, -10}};
  const Case cases[] = {
      {1, any, 1}, {2, any, 2},
      {3, {{0, 0}, {0, 0}, {0, -10}, {20, -10}}, 1}, {3, {{20, 0}, {20, 0}, {20, -10}, {0, -10}}, 2},
      {4, {{20, 0}, {20, 0}, {0, 0}, {0, -10}}, 1}, {4, {{0, 0}, {0, 0}, {20, 0}, {20, -10}}, 2},
      {5, any, 3}, {8, any, 3}, {6, any, 4}, {7, any, 4}, {11, any, 5}, {9, any, -1}, {0, any, -1},
      {3, {{0, 0}, {0, 0}, {0, -10}}, -1},
  };
  for (const Case& c : cases) {
    // The nodes are the same for each row, so the answer can only come from the type and the
    // points.
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(c.type, c.points);
    EXPECT_EQ(s.conn.GetLineStyle(), c.style) << c.type;
  }
}

TEST(CNodeConn, CaptionPlacementByRouteType) {
  // h is half the caption's height in pixels: 178 twips are 12 pixels at 96 dpi.
  struct Case {
    const char* name;
    int type;
    Points points;
    LPoint base;
    LPoint offset;
    int segment;
  };
  // The base is the middle of the chosen segment, with offset 250 at a horizontal one and h = 12 /
  // 2 = 6 at a vertical one. In the rows where an L's first leg wins, both legs are 1760 long, for
  // instance x 1240 to 3000 and y -1480 to -3240, so those rows also fix the tie: equal legs go to
  // the first. The centre bend uses its second point itself, not a midpoint.
  const Case cases[] = {
      {"horizontal", 1, {{1480, -1290}, {1480, -1290}, {3000, -1290}, {3000, -1290}}, {2240, -1290}, {0, 250}, 0},
      {"vertical", 2, {{1290, -1480}, {1290, -1480}, {1290, -3000}, {1290, -3000}}, {1290, -2240}, {0, 6}, 0},
      {"3, long horizontal leg", 3, {{1240, -1480}, {1240, -1480}, {1240, -2000}, {3000, -2000}}, {2120, -2000}, {0, 250}, 1},
      {"3, long vertical leg", 3, {{1240, -1480}, {1240, -1480}, {1240, -3240}, {3000, -3240}}, {1240, -2360}, {0, 6}, 0},
      {"4, long vertical leg", 4, {{1480, -1240}, {1480, -1240}, {2000, -1240}, {2000, -3000}}, {2000, -2120}, {0, 6}, 1},
      {"4, long horizontal leg", 4, {{1480, -1240}, {1480, -1240}, {3240, -1240}, {3240, -3000}}, {2360, -1240}, {0, 250}, 0},
      {"horizontal Z", 5, {{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}}, {2240, -2240}, {0, 6}, 1},
      {"horizontal bracket", 8, {{1480, -1240}, {4000, -1240}, {4000, -1440}, {3480, -1440}}, {4000, -1340}, {0, 6}, 1},
      {"vertical Z", 6, {{1240, -1480}, {1240, -2240}, {3240, -2240}, {3240, -3000}}, {2240, -2240}, {0, 250}, 1},
      {"vertical bracket", 7, {{1240, -1000}, {1240, -500}, {3240, -500}, {3240, -1000}}, {2240, -500}, {0, 250}, 1},
      {"centre bend", 11, {{1240, -1240}, {2000, -1500}, {3240, -3240}, {3240, -3240}}, {2000, -1500}, {0, 250}, 0},
      {"free route keeps its caption", 9, {{1, -1}, {2, -2}, {3, -3}, {4, -4}}, {77, -77}, {-1, -1}, 2},
  };
  for (const Case& c : cases) {
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(c.type, c.points);
    s.conn.m_strText = "AB";
    s.conn.m_ptPos = {77, -77};
    // No row that places the caption expects segment 2, so a missing write shows up; the free
    // route must hand it back unchanged.
    s.conn.m_nCaptionSegment = 2;
    auto dc = test::TwipsSurface();
    s.conn.CalcCaptionPos(dc.get(), false);  // a new caption is placed without force
    EXPECT_EQ(s.conn.m_ptPos, c.base) << c.name;
    EXPECT_EQ(s.conn.m_ptTextOffset, c.offset) << c.name;
    EXPECT_EQ(s.conn.m_nCaptionSegment, c.segment) << c.name;
  }
  // A caption placed once stays without force, and moves with it.
  Scene s({1000, -1000}, {3000, -3000});
  s.Route(1, {{1480, -1290}, {1480, -1290}, {3000, -1290}, {3000, -1290}});
  s.conn.m_ptPos = {5, -5};
  // A caption still at the starting offset (-1, -1) is placed without force. Here only x is -1,
  // which does not count as new, so the caption stays until it is forced.
  s.conn.m_ptTextOffset = {-1, 30};
  auto dc = test::TwipsSurface(192);
  s.conn.CalcCaptionPos(dc.get(), false);
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{5, -5}));
  s.conn.CalcCaptionPos(dc.get(), true);
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{2240, -1290}));
}

TEST(CNodeConn, NearestSegmentByMidpoints) {
  // Segment numbers depend on the type. A Z counts its three lines in order, an L counts P1-P2 as
  // 0 and P2-E as 1, and a straight route has only 0. Hence (2620, -3240) gives 1 for type 3 and 0
  // for type 1 on the same four points.
  struct Case {
    int type;
    LPoint pt;
    int segment;
  };
  // Z route: segment midpoints (1860, -1240), (2240, -2240), (2620, -3240).
  const Points z{{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}};
  // The tie point (2050, -1740) is 190 across and 500 along y from both the first and the second
  // midpoint.
  const Case cases[] = {
      {5, {1860, -1300}, 0}, {5, {2300, -2000}, 1}, {5, {2700, -3000}, 2},
      {5, {2050, -1740}, 0},  // as near to 0 as to 1: the lower number
      {3, {2620, -3240}, 1},  // L: P2-E against P1-P2
      {3, {2240, -1740}, 0},  // nearer the middle of P1-P2
      {1, {2620, -3240}, 0},
  };
  for (const Case& c : cases) {
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(c.type, z);
    EXPECT_EQ(s.conn.NearestSegment(c.pt), c.segment) << c.type << " " << c.pt;
  }
  // Coordinates at the ends of the 32-bit range do not overflow.
  Scene s({1000, -1000}, {3000, -3000});
  // The point lies 2 * big and big away from the middle of segment 1. The squares add up to about
  // 5 * 2^62, which is too large even for a 64-bit integer.
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  s.Route(5, {{-big, big}, {big, big}, {big, -big}, {-big, -big}});
  EXPECT_EQ(s.conn.NearestSegment({-big, -big}), 2);
}

TEST(CNodeConn, DraggingACaptionAcrossSegmentsNeverJumps) {
  Scene s({1000, -1000}, {3000, -3000});
  s.Route(5, {{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}});
  s.conn.m_ptPos = {1860, -1240};  // on segment 0
  s.conn.m_ptTextOffset = {0, 250};
  s.conn.m_nCaptionSegment = 0;
  // The grab offset is taken from the base point on the route, not from the text: (1870, -1000) -
  // (1860, -1240) = (10, 240).
  s.conn.Grab({1870, -1000});
  const LPoint anchorBefore = s.conn.GetTextAnchor();
  // The pointer moves by (830, -2100), but the base jumps by (760, -2000) to the middle of segment
  // 2. The text offset has to absorb the remaining (70, -100) for the caption to stay under the
  // pointer.
  s.conn.MoveCaption({2700, -3100});  // now nearest to segment 2
  EXPECT_EQ(s.conn.m_nCaptionSegment, 2);
  EXPECT_EQ(s.conn.m_ptPos, (LPoint{2620, -3240}));
  // The caption moved by the pointer's displacement only.
  EXPECT_EQ(s.conn.GetTextAnchor(), anchorBefore + (LPoint{2700, -3100} - LPoint{1870, -1000}));
  // The grab offset is renewed against the new base, here (80, 140), as a fresh grab at this
  // pointer would set it.
  EXPECT_EQ(s.conn.m_ptGrabOffset, (LPoint{2700, -3100} - LPoint{2620, -3240}));

  // Without a grab the point becomes the text offset.
  s.conn.m_bGrabbed = false;
  s.conn.MoveCaption({12, -34});
  EXPECT_EQ(s.conn.m_ptTextOffset, (LPoint{12, -34}));
}

TEST(CNodeConn, RoutesOfFewerThanFourPointsAreLeftAlone) {
  // A full route has four points, so each call below must cope with fewer. Where a result is
  // ignored, the check is only that the call returns without reading past the end.
  for (int n : {0, 1, 2, 3}) {
    for (int type : {1, 3, 5, 7, 9, 11}) {
      Scene s({1000, -1000}, {3000, -3000});
      Points points;
      for (int i = 0; i < n; ++i) points.push_back({1500 + 100 * i, -1200 - 100 * i});
      s.Route(type, points);
      s.conn.m_ptPos = {5, -5};
      auto dc = test::TwipsSurface();
      // Even a forced placement has to leave m_ptPos at (5, -5).
      s.conn.CalcCaptionPos(dc.get(), true);
      s.conn.NearestSegment({1500, -1200});
      s.conn.Grab({0, 0});
      s.conn.MoveCaption({1600, -1300});
      s.conn.MoveSegment({2000, -2000}, 2, dc.get());
      s.conn.MoveSegment({2000, -2000}, 0, dc.get());
      s.conn.FollowNodeMove(0, dc.get());
      s.conn.FollowNodeMove(1, dc.get());
      // These nodes suit both styles, so only the short point list keeps the route from being
      // replaced.
      s.conn.SetLineStyle(dc.get(), 1);
      s.conn.SetLineStyle(dc.get(), 5);
      s.conn.m_bSelected = true;
      s.conn.Draw(dc.get(), ConnDrawNormal, false, false);
      s.conn.HitTest({1500, -1200});
      CConnList list;
      // The list is declared after the scene, so it is destroyed before the connector it points
      // to.
      list.AddTail(&s.conn);
      list.HitHandle({1500, -1200});
      EXPECT_EQ(s.RoutePoints(), points) << n << " points, type " << type;
      EXPECT_EQ(s.conn.m_nRouteType, type);
      EXPECT_EQ(s.conn.m_ptPos, (LPoint{5, -5}));
    }
  }
}

}  // namespace
}  // namespace vtr
