/*
 * Checks how a connection between two nodes is drawn and how the pointer finds it. The drawing
 * tests lay a route on a Scene's connection, call Draw on a recording surface and compare the
 * operations, pens, colours and raster modes it kept; one paints real pixels instead. The hit
 * tests probe points just inside and just outside a tolerance, first on a single connection and
 * then through a CConnList, where order and selection decide between matches. HitHandle also
 * leaves its finding in the connection's m_pGrabbed, so the list tests read that field after the
 * call.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/draw/painter_surface.h"
#include "tests/model/draw/draw_fixtures.h"

namespace vtr {
namespace {

using test::Points;
using test::Scene;
using Op = CRecordingSurface::Op;
using OpKind = CRecordingSurface::OpKind;

std::vector<OpKind> Kinds(const CRecordingSurface& dc) {
  std::vector<OpKind> out;
  for (const Op& op : dc.Ops()) out.push_back(op.kind);
  return out;
}

// Joins the end points of the drawn lines, two per line, so a corner shared by two lines appears
// twice.
Points Lines(const CRecordingSurface& dc) {
  Points out;
  for (const Op& op : dc.OpsOf(OpKind::Line)) out.insert(out.end(), op.points.begin(), op.points.end());
  return out;
}

// A straight route still has four points: the second repeats the first and the third the last.
// Only the leg between them, x 1480 to 3000, has any length.
const Points kHorizontal{{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}};
const Points kZ{{1480, -1240}, {2240, -1240}, {2240, -3240}, {3000, -3240}};

// A kind of 140 at either end, or a pen of 1, is enough to make the line dotted; width and colour
// stay the same. One line is expected because legs of no length are not drawn.
TEST(CNodeConnDraw, PenIsDottedForAuxiliaryFlowsAndMarkedFlows) {
  struct Case {
    int fromKind, toKind, pen;
    PenStyle style;
  };
  const Case cases[] = {
      {136, 136, 0, PenStyle::Solid}, {140, 136, 0, PenStyle::Dot}, {136, 140, 0, PenStyle::Dot}, {136, 136, 1, PenStyle::Dot}};
  for (const Case& c : cases) {
    Scene s({1000, -1000}, {3000, -1000});
    s.from.m_nKind = c.fromKind;
    s.to.m_nKind = c.toKind;
    s.conn.m_nPen = c.pen;
    s.Route(RouteHorizontal, kHorizontal);
    auto dc = test::TwipsSurface();
    s.conn.Draw(dc.get(), ConnDrawNormal, false, false);
    const auto lines = dc->OpsOf(OpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, (PenSpec{c.style, 10, MakeRgb(125, 125, 125)}));
    EXPECT_EQ(lines[0].rop, RasterMode::CopyPen);
    EXPECT_EQ(dc->GetPen(), PenSpec{});
  }
}

TEST(CNodeConnDraw, ModesDecideColoursArrowHandlesAndCaption) {
  struct Case {
    const char* name;
    int mode;
    bool bSelected, bEraseCaption, bNoCaption;
    std::vector<OpKind> kinds;
    ColorRef crLine;
    RasterMode rop;
    ColorRef crCaption;  // of the text op, when there is one
  };
  const ColorRef grey = MakeRgb(125, 125, 125), bk = MakeRgb(250, 250, 240), blue = MakeRgb(0, 0, 255);
  using K = OpKind;
  // The caption is blue when plain and white when the connection is selected or the caption is
  // erased. Mode 2 wipes lines, arrow and handles in the background colour but still writes the
  // caption in white. A preview has no arrow, and a selected one loses its handles and caption
  // too. A caption colour of 0 marks rows without text.
  const Case cases[] = {
      {"normal", 1, false, false, false, {K::Line, K::FillPolygon, K::Text}, grey, RasterMode::CopyPen, blue},
      {"normal, selected", 1, true, false, false, {K::FillRect, K::Line, K::FillPolygon, K::Text}, grey,
       RasterMode::CopyPen, kWhite},
      {"normal, no caption", 1, false, false, true, {K::Line, K::FillPolygon}, grey, RasterMode::CopyPen, 0},
      {"normal, caption erased", 1, false, true, false, {K::Line, K::FillPolygon, K::Text}, grey,
       RasterMode::CopyPen, kWhite},
      {"erase", 2, true, false, false, {K::FillRect, K::Line, K::FillPolygon, K::Text}, bk, RasterMode::CopyPen,
       kWhite},
      {"preview", 3, false, false, false, {K::Line, K::Text}, grey, RasterMode::NotXorPen, blue},
      {"preview, selected: no handles, no caption", 3, true, false, false, {K::Line}, grey, RasterMode::NotXorPen, 0},
  };
  for (const Case& c : cases) {
    Scene s({1000, -1000}, {3000, -1000});
    s.Route(RouteHorizontal, kHorizontal);
    s.conn.m_strText = "F1";
    s.conn.m_ptPos = {2240, -1240};
    s.conn.m_ptTextOffset = {0, 250};
    s.conn.m_bSelected = c.bSelected;
    auto dc = test::TwipsSurface();
    dc->SetBkColor(bk);
    s.conn.Draw(dc.get(), c.mode, c.bEraseCaption, c.bNoCaption);
    EXPECT_EQ(Kinds(*dc), c.kinds) << c.name;
    for (const Op& op : dc->Ops()) {
      if (op.kind == OpKind::Line) {
        EXPECT_EQ(op.pen.cr, c.crLine) << c.name;
        EXPECT_EQ(op.rop, c.rop) << c.name;
      }
      if (op.kind == OpKind::FillPolygon) {
        EXPECT_EQ(op.cr, c.crLine) << c.name;
      }
      if (op.kind == OpKind::FillRect) {
        EXPECT_EQ(op.cr, c.mode == 2 ? bk : MakeRgb(32, 32, 128)) << c.name;
      }
      if (op.kind == OpKind::Text) {
        EXPECT_EQ(op.crText, c.crCaption) << c.name;
        // The caption is copied even in a preview, so Draw has to leave the inverting mode before
        // it writes the text.
        EXPECT_EQ(op.rop, RasterMode::CopyPen) << c.name;
      }
    }
    EXPECT_EQ(dc->GetRop2(), RasterMode::CopyPen) << c.name;
  }
}

// A handle reaches 50 to the left, to the right and above its point, and 90 below it: the corner
// (2240, -3240) gives x 2190 to 2290 and y -3190 to -3330. The route's end gets none, so four
// points make three handles.
TEST(CNodeConnDraw, HandlesAtEveryDrawnPointButTheLast) {
  Scene s({1000, -1000}, {3000, -3000});
  s.Route(RouteHorzZ, kZ);
  s.conn.m_bSelected = true;
  auto dc = test::TwipsSurface();
  s.conn.Draw(dc.get(), ConnDrawNormal, false, true);
  std::vector<LRect> handles;
  for (const Op& op : dc->OpsOf(OpKind::FillRect)) handles.push_back(op.rc);
  EXPECT_EQ(handles, (std::vector<LRect>{{1430, -1190, 1530, -1330}, {2190, -1190, 2290, -1330},
                                         {2190, -3190, 2290, -3330}}));
  // Repeated points get none.
  Scene straight({1000, -1000}, {3000, -1000});
  straight.Route(RouteHorizontal, kHorizontal);
  straight.conn.m_bSelected = true;
  auto dc2 = test::TwipsSurface();
  straight.conn.Draw(dc2.get(), ConnDrawNormal, false, true);
  EXPECT_EQ(dc2->OpsOf(OpKind::FillRect).size(), 1u);
}

// Where a line meets a node's bottom it stops 240 away from it, leaving room for the node's
// caption: a bottom at -1480 gives -1720.
TEST(CNodeConnDraw, LinesAndArrowsKeepClearOfTheCaptionBandAndShortLegs) {
  struct Case {
    const char* name;
    LPoint from, to;
    int type;
    Points route;
    Points lines;  // from, to of each line drawn
    // The tip comes first, then the two base corners. On an upright arrow they lie 200 back and 60
    // to each side, so the tip (1240, -3000) has corners at x 1300 and 1180, y -2800.
    Points arrow;
  };
  // In the short-leg row the last leg is 160 long, so the arrow moves to the leg before. Its tip
  // is the middle of that leg as stored, halfway from -1480 to -3240, which is -2360; measured
  // from the drawn start at -1720 it would be -2480. In the centre row the drawn ends are the
  // middles of two sides, not the corners where the diagonal leaves the nodes.
  const Case cases[] = {
      {"leaving a node's bottom: starts below its caption", {1000, -1000}, {1000, -3000}, 2,
       {{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}},
       {{1240, -1720}, {1240, -3000}},
       {{1240, -3000}, {1300, -2800}, {1180, -2800}}},
      {"entering a node's bottom: ends below its caption, and so does the arrow", {1000, -3000}, {1000, -1000}, 2,
       {{1240, -3000}, {1240, -3000}, {1240, -1480}, {1240, -1480}},
       {{1240, -3000}, {1240, -1720}},
       {{1240, -1720}, {1300, -1920}, {1180, -1920}}},
      {"a last leg shorter than 250: the arrow in the middle of the leg before", {1000, -1000}, {1400, -3000}, 3,
       {{1240, -1480}, {1240, -1480}, {1240, -3240}, {1400, -3240}},
       {{1240, -1720}, {1240, -3240}, {1240, -3240}, {1400, -3240}},
       {{1240, -2360}, {1300, -2160}, {1180, -2160}}},
      {"centre to centre: clipped at the node sides, a sloped arrow", {1000, -1000}, {3000, -3000}, 11,
       {{1240, -1240}, {2240, -2240}, {3240, -3240}, {3240, -3240}},
       {{1480, -1240}, {2240, -2240}, {2240, -2240}, {3240, -3000}},
       {{3240, -3000}, {3048, -2921}, {3113, -2836}}},
      {"points inside both overlapping nodes are not drawn and get no arrow", {1000, -1000}, {1200, -1200}, 1,
       {{1300, -1300}, {1300, -1300}, {1400, -1300}, {1400, -1300}}, {}, {}},
  };
  for (const Case& c : cases) {
    Scene s(c.from, c.to);
    s.Route(c.type, c.route);
    auto dc = test::TwipsSurface();
    s.conn.Draw(dc.get(), ConnDrawNormal, false, true);
    EXPECT_EQ(Lines(*dc), c.lines) << c.name;
    const auto arrows = dc->OpsOf(OpKind::FillPolygon);
    if (c.arrow.empty()) {
      EXPECT_TRUE(arrows.empty()) << c.name;
    } else {
      ASSERT_EQ(arrows.size(), 1u) << c.name;
      EXPECT_EQ(arrows[0].points, c.arrow) << c.name;
    }
  }
}

// Drawing with NotXorPen twice restores each pixel, but only if both passes cover exactly the same
// pixels. The dotted pen makes this stricter, because the dots must fall in the same places again.
TEST(CNodeConnDraw, APreviewDrawnTwiceLeavesTheScreenAsItWas) {
  Scene s({300, -300}, {2400, -2400});
  s.Route(RouteHorzZ, {{780, -540}, {1590, -540}, {1590, -2640}, {2400, -2640}});
  s.conn.m_nPen = 1;
  // At 96 dots per inch a pixel is 15 twips, so the route's end (2400, -2640) lands at pixel (160,
  // 176), inside the image.
  QImage image(220, 220, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage before = image.copy();
  QPainter painter(&image);
  CPainterSurface dc(painter, 96, 96);
  dc.SetTwipsMapping(96, 96, {0, 0});
  s.conn.Draw(&dc, ConnDrawPreview, false, false);
  painter.end();
  // Without this check a Draw that paints nothing would pass the comparison at the end.
  EXPECT_NE(image, before);
  painter.begin(&image);
  s.conn.Draw(&dc, ConnDrawPreview, false, false);
  painter.end();
  EXPECT_EQ(image, before);
}

// A hit must be less than 140 from the segment and strictly between its ends, so a point on an end
// misses. Centre routes differ: they are measured on the line as clipped at the node sides, and
// they reach past those ends by the same tolerance, so 3000 + 139 hits and 3140 does not.
TEST(CNodeConnHitTest, ToleranceOnEachSideOfEachSegment) {
  struct Case {
    const char* name;
    int type;
    Points route;
    LPoint pt;
    bool bHit;
  };
  const Points vertical{{1240, -1480}, {1240, -1480}, {1240, -3000}, {1240, -3000}};
  // Centre to centre between side-by-side nodes: drawn from x 1480 to 3000 at y -1240.
  const Points centre{{1240, -1240}, {2240, -1240}, {3240, -1240}, {3240, -1240}};
  const Case cases[] = {
      {"139 above a horizontal segment", 1, kHorizontal, {2000, -1101}, true},
      {"140 above", 1, kHorizontal, {2000, -1100}, false},
      {"139 below", 1, kHorizontal, {2000, -1379}, true},
      {"140 below", 1, kHorizontal, {2000, -1380}, false},
      {"just inside the first end", 1, kHorizontal, {1481, -1240}, true},
      {"on the first end", 1, kHorizontal, {1480, -1240}, false},
      {"on the last end", 1, kHorizontal, {3000, -1240}, false},
      {"139 right of a vertical segment", 2, vertical, {1379, -2000}, true},
      {"140 right", 2, vertical, {1380, -2000}, false},
      {"just inside the top end", 2, vertical, {1240, -1481}, true},
      {"on the top end", 2, vertical, {1240, -1480}, false},
      {"centre route: near its line", 11, centre, {2000, -1101}, true},
      {"centre route: 140 off", 11, centre, {2000, -1100}, false},
      {"centre route: 139 beyond its clipped end", 11, centre, {3139, -1240}, true},
      {"centre route: 140 beyond its end", 11, centre, {3140, -1240}, false},
      {"centre route: far along its line", 11, centre, {9000, -1240}, false},
      {"centre route: inside the from node, 139 from the side", 11, centre, {1341, -1240}, true},
      {"centre route: 140 from the side", 11, centre, {1340, -1240}, false},
  };
  for (const Case& c : cases) {
    Scene s({1000, -1000}, c.type == 2 ? LPoint{1000, -3000} : LPoint{3000, -1000});
    s.Route(c.type, c.route);
    EXPECT_EQ(s.conn.HitTest(c.pt), c.bHit) << c.name;
  }
  // Far-apart coordinates do not overflow the products.
  Scene s({1000, -1000}, {3000, -1000});
  // The coordinate differences reach 4294967294, too big for 32 bits, and the square of that
  // passes the signed 64-bit limit too. The line runs through the origin, so the point 1000 above
  // it is about 707 away and must miss.
  const std::int32_t big = 2147483647;
  s.Route(RouteFree, {{-big, big}, {big, -big}});
  EXPECT_TRUE(s.conn.HitTest({0, 0}));
  EXPECT_FALSE(s.conn.HitTest({0, 1000}));
}

TEST(CConnList, ASelectedConnectionWinsTheLineTest) {
  Scene a({1000, -1000}, {3000, -1000});
  Scene b({1000, -1000}, {3000, -1000});
  a.Route(RouteHorizontal, kHorizontal);
  b.Route(RouteHorizontal, kHorizontal);
  CConnList list;
  list.AddTail(&a.conn);
  list.AddTail(&b.conn);
  EXPECT_EQ(list.HitTest({2000, -1240}), &a.conn);
  b.conn.m_bSelected = true;
  EXPECT_EQ(list.HitTest({2000, -1240}), &b.conn);
  EXPECT_EQ(list.HitTest({2000, -2000}), nullptr);
  EXPECT_EQ(list.CountSelected(), 1);
}

// Handles use a tighter limit of 70, itself excluded. The grabbed index tells which leg was hit:
// in an L, 1 is the first leg and 3 the end leg; in a Z or bracket, 0 is the first, 1 the middle
// and 3 the end leg.
TEST(CConnList, HandleHitsByRouteTypeAndPart) {
  struct Case {
    const char* name;
    int type;
    Points route;
    LPoint pt;
    bool bSelected;
    int grabbed;  // index of the grabbed point; -1 none
  };
  const Points l3{{1240, -1480}, {1240, -1480}, {1240, -3240}, {3000, -3240}};
  const Points l4{{1480, -1240}, {1480, -1240}, {3240, -1240}, {3240, -3000}};
  const Points bracket{{1240, -1000}, {1240, -500}, {3240, -500}, {3240, -1000}};
  // At (1300, -3200) the pointer is 60 from the first leg and 40 from the end leg, so both match.
  // An unselected connection goes on to the first leg, which overwrites the grab; a selected one
  // stops at the end leg. A bend is tested on each axis by itself: (2069, -1569) hits with 69 on
  // both, though it is about 98 away in a straight line.
  const Case cases[] = {
      {"1: along the line", 1, kHorizontal, {2000, -1240 + 69}, false, 1},
      {"1: 70 off", 1, kHorizontal, {2000, -1240 + 70}, false, -1},
      {"3: the end leg", 3, l3, {2000, -3240 - 69}, false, 3},
      {"3: the first leg", 3, l3, {1240 + 69, -2000}, false, 1},
      {"3: at the corner the last part tried wins", 3, l3, {1300, -3200}, false, 1},
      {"3: at the corner a selected one stops at the first", 3, l3, {1300, -3200}, true, 3},
      {"3: an end point itself is not between", 3, l3, {1240, -1480}, false, -1},
      {"4: the end leg", 4, l4, {3240, -2000}, false, 3},
      {"4: the first leg", 4, l4, {2000, -1240}, false, 1},
      {"5: the first leg", 5, kZ, {2000, -1240}, false, 0},
      {"5: the end leg", 5, kZ, {2500, -3240}, false, 3},
      {"5: the middle", 5, kZ, {2240, -2000}, false, 1},
      {"7: the first leg", 7, bracket, {1240, -700}, false, 0},
      {"7: the middle", 7, bracket, {2000, -500}, false, 1},
      {"11: near the bend", 11, {{1240, -1240}, {2000, -1500}, {3240, -3240}, {3240, -3240}}, {2069, -1569}, false, 1},
      {"11: 70 from the bend", 11, {{1240, -1240}, {2000, -1500}, {3240, -3240}, {3240, -3240}}, {2070, -1500}, false, -1},
      // Routes without four points: the free kinds still offer their P1.
      {"11 of three points", 11, {{1240, -1240}, {2000, -1500}, {3240, -3240}}, {2000, -1500}, false, 1},
      {"9 of two points", 9, {{1240, -1240}, {2000, -1500}}, {2010, -1510}, false, 1},
      {"0 of two points", 0, {{1240, -1240}, {2000, -1500}}, {2000, -1500}, false, 1},
      {"0 of one point has no P1", 0, {{2000, -1500}}, {2000, -1500}, false, -1},
      {"3 of three points offers nothing", 3, {{1240, -1480}, {1240, -1480}, {1240, -3240}}, {1240 + 69, -2000}, false, -1},
  };
  for (const Case& c : cases) {
    Scene s({1000, -1000}, {3000, -3000});
    s.Route(c.type, c.route);
    s.conn.m_bSelected = c.bSelected;
    CConnList list;
    list.AddTail(&s.conn);
    CNodeConn* hit = list.HitHandle(c.pt);
    if (c.grabbed < 0) {
      EXPECT_EQ(hit, nullptr) << c.name;
      EXPECT_EQ(s.conn.m_pGrabbed, nullptr) << c.name;
    } else {
      EXPECT_EQ(hit, &s.conn) << c.name;
      // Compared by address, because repeated points share coordinates: points 0 and 1 of the
      // straight route are both (1480, -1240).
      EXPECT_EQ(s.conn.m_pGrabbed, s.conn.GetPoint(c.grabbed)) << c.name;
    }
  }
}

// Without a selected match the first one in the list is returned, yet the search goes on and sets
// m_pGrabbed on later matches. A non-null m_pGrabbed therefore does not prove that its connection
// was the one returned.
TEST(CConnList, HandleHitsPreferASelectedConnectionAndMarkEveryMatch) {
  Scene a({1000, -1000}, {3000, -1000});
  Scene b({1000, -1000}, {3000, -1000});
  Scene c({1000, -1000}, {3000, -1000});
  for (Scene* s : {&a, &b, &c}) s->Route(RouteHorizontal, kHorizontal);
  CConnList list;
  list.AddTail(&a.conn);
  list.AddTail(&b.conn);
  list.AddTail(&c.conn);
  EXPECT_EQ(list.HitHandle({2000, -1240}), &a.conn);
  EXPECT_EQ(c.conn.m_pGrabbed, c.conn.m_pBend1);  // later matches are marked too
  b.conn.m_bSelected = true;
  // Cleared by hand, since the first search left it set and the check below would read that old
  // mark.
  c.conn.m_pGrabbed = nullptr;
  EXPECT_EQ(list.HitHandle({2000, -1240}), &b.conn);
  EXPECT_EQ(c.conn.m_pGrabbed, nullptr);  // the search stopped at the selected one
  // The route type's second copy decides.
  a.conn.m_nRouteType2 = RouteNone;
  b.conn.m_bSelected = false;
  EXPECT_EQ(list.HitHandle({2000, -1240}), &b.conn);
}

}  // namespace
}  // namespace vtr
