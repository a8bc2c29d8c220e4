// A route's shape survives a save and reopen (and an undo): building, syncing and building
// again keeps every route the routing operations produce.
#include <gtest/gtest.h>

#include "model/draw/recording_surface.h"
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {
namespace {

struct ConnState {
  int nType;
  std::vector<LPoint> points;
  LPoint anchor;
  bool operator==(const ConnState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ConnState& s) {
  os << "type " << s.nType << " points";
  for (const LPoint& p : s.points) os << " " << p;
  return os << " caption at " << s.anchor;
}

LPoint Midpoint(LPoint a, LPoint b) { return {Mid(a.x, b.x), Mid(a.y, b.y)}; }

ConnState StateOf(const CNodeConn& c) { return {c.m_nRouteType, RoutePoints(c), c.m_ptPos + c.m_ptTextOffset}; }

class RouteScene {
 public:
  RouteScene(LPoint ptFrom, LPoint ptTo) : m_pDC(std::make_unique<CRecordingSurface>(96, 96)) {
    m_pDC->SetTwipsMapping(96, 96, LPoint{0, 0});
    auto pRecord = std::make_unique<VTRProcedure>();
    AddTask(*pRecord, 136, 10, ptFrom);
    AddTask(*pRecord, 136, 11, ptTo);
    AddFlow(*pRecord, 10, 11);
    m_proc.BuildGraph(pRecord.release());
  }
  CNodeConn& Conn() { return *m_proc.m_connList.GetAt(0); }
  CConnList& List() { return m_proc.m_connList; }
  CNodeGraph& Node(int i) { return *m_proc.m_graphList.GetAt(i); }
  CDrawSurface* DC() { return m_pDC.get(); }

  // Sync and rebuild; the state before and after.
  std::pair<ConnState, ConnState> RoundTrip() {
    ConnState before = StateOf(Conn());
    m_proc.SyncToModel();
    m_proc.BuildGraph(m_proc.m_pRecord);
    return {before, StateOf(Conn())};
  }

  // A straight line that starts or ends at a node's centre: the one route a rebuild moves
  // (onto the nodes' sides), whatever its type.
  bool IsStraightFromACentre(const ConnState& s) {
    auto centre = [](const LRect& rc) { return LPoint{Mid(rc.left, rc.right), Mid(rc.top, rc.bottom)}; };
    const std::vector<LPoint>& p = s.points;
    const bool sameX = p[0].x == p[1].x && p[1].x == p[2].x && p[2].x == p[3].x;
    const bool sameY = p[0].y == p[1].y && p[1].y == p[2].y && p[2].y == p[3].y;
    return (sameX || sameY) && (p[0] == centre(Node(0).GetRect()) || p[3] == centre(Node(1).GetRect()));
  }

  // The route comes back as it was, except a straight line from a centre, which comes back
  // between the nodes' sides; either way a second round trip changes nothing.
  void ExpectKeptThroughRoundTrips(const std::string& what) {
    auto [before, after] = RoundTrip();
    if (IsStraightFromACentre(before)) {
      EXPECT_FALSE(IsStraightFromACentre(after)) << what;
      EXPECT_EQ(after.anchor, before.anchor) << what;
    } else {
      EXPECT_EQ(after, before) << what;
    }
    auto [again, last] = RoundTrip();
    EXPECT_EQ(last, again) << what;
  }

 private:
  std::unique_ptr<CRecordingSurface> m_pDC;
  CVTRProcedure m_proc{false};
};

const LPoint kFrom{6000, -6000};
const LPoint kOffsets[] = {{3000, 0},    {-3000, 0},    {0, 3000},    {0, -3000},  {3000, 3000},
                           {3000, -3000}, {-3000, 3000}, {-3000, -3000}, {200, -3000}, {3000, -200},
                           {-200, 3000}, {-3000, 200}};

TEST(RouteRoundTrip, EveryLineStyleBetweenEveryPlacement) {
  for (const LPoint& off : kOffsets)
    for (int nStyle = 1; nStyle <= 5; ++nStyle) {
      RouteScene s(kFrom, kFrom + off);
      s.Conn().SetLineStyle(s.DC(), nStyle);
      s.ExpectKeptThroughRoundTrips(testing::PrintToString(off) + " style " + std::to_string(nStyle));
    }
}

TEST(RouteRoundTrip, AfterDraggingEveryPartOfEveryStyle) {
  const LPoint kDrags[] = {{700, 0}, {0, 700}, {-700, -700}, {1500, 1500}, {-2500, 400}};
  int nReshaped = 0;
  for (const LPoint& off : kOffsets)
    for (int nStyle = 1; nStyle <= 5; ++nStyle)
      for (int nPart = 0; nPart < 4; ++nPart)
        for (const LPoint& drag : kDrags) {
          RouteScene s(kFrom, kFrom + off);
          s.Conn().SetLineStyle(s.DC(), nStyle);
          // Grab the part as the pointer does: a segment's middle, or the bend itself.
          const std::vector<LPoint> pts = RoutePoints(s.Conn());
          const LPoint grab = nPart == 3 ? pts[1] : Midpoint(pts[nPart], pts[nPart + 1]);
          CNodeConn* pConn = s.List().HitHandle(grab);
          if (!pConn) continue;
          pConn->MoveSegment(grab + drag, pConn->GetGrabbedPart(), s.DC());
          pConn->m_pGrabbed = nullptr;
          if (RoutePoints(*pConn) != pts) ++nReshaped;
          s.ExpectKeptThroughRoundTrips(testing::PrintToString(off) + " style " + std::to_string(nStyle) +
                                        " part " + std::to_string(nPart) + " drag " + testing::PrintToString(drag));
        }
  EXPECT_GT(nReshaped, 300);  // the drags really reshape routes
}

TEST(RouteRoundTrip, AfterMovingEitherNode) {
  const LPoint kMoves[] = {{700, 0}, {0, 700}, {-1500, -1500}, {3000, 3000}, {-6000, 0}, {0, -6000}};
  int nRerouted = 0;
  for (const LPoint& off : kOffsets)
    for (int nStyle = 1; nStyle <= 5; ++nStyle)
      for (int nEnd = 0; nEnd < 2; ++nEnd)
        for (const LPoint& move : kMoves) {
          RouteScene s(kFrom, kFrom + off);
          s.Conn().SetLineStyle(s.DC(), nStyle);
          const std::vector<LPoint> pts = RoutePoints(s.Conn());
          s.Node(nEnd).m_ptPos += move;
          s.Conn().FollowNodeMove(nEnd, s.DC());
          if (RoutePoints(s.Conn()) != pts) ++nRerouted;
          s.ExpectKeptThroughRoundTrips(testing::PrintToString(off) + " style " + std::to_string(nStyle) +
                                        " end " + std::to_string(nEnd) + " move " + testing::PrintToString(move));
        }
  EXPECT_GT(nRerouted, 500);  // the moves really re-route
}

// Whatever route a file or a clipboard payload holds, the first build may normalise it;
// from then on a sync and a build (a save and reopen, an undo) give it back unchanged.
TEST(RouteRoundTrip, EveryStoredRouteStaysAfterItsFirstBuild) {
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const LPoint kFromAt{6000, -6000};
  const LPoint kToAt[] = {{9000, -6000}, {6000, -9000}, {9000, -9000}, {3000, -3000}, {6200, -8000},
                          {8000, -6100}, {6000, -6000}, {6240, -6240}};
  int nChecked = 0;
  for (int nCase = 0; nCase < 20000; ++nCase) {
    const LPoint to = kToAt[next(8)];
    // Coordinates that coincide with the nodes' centres, edges and each other.
    const std::int32_t xs[] = {kFromAt.x, kFromAt.x + 240, kFromAt.x + 480, to.x, to.x + 240, to.x + 480,
                               (kFromAt.x + to.x) / 2 + 240, 7777};
    const std::int32_t ys[] = {kFromAt.y, kFromAt.y - 240, kFromAt.y - 480, to.y, to.y - 240, to.y - 480,
                               (kFromAt.y + to.y) / 2 - 240, -7777, kFromAt.y - 0, to.y};
    const int n = static_cast<int>(next(7));
    std::vector<LPoint> points;
    LPoint last{xs[next(8)], ys[next(10)]};
    for (int i = 0; i < n; ++i) {
      // Often a point shares x or y with the one before, as routes do.
      switch (next(4)) {
        case 0: last = {xs[next(8)], last.y}; break;
        case 1: last = {last.x, ys[next(10)]}; break;
        case 2: break;
        default: last = {xs[next(8)], ys[next(10)]}; break;
      }
      points.push_back(last);
    }
    auto pRecord = std::make_unique<VTRProcedure>();
    AddTask(*pRecord, 136, 10, kFromAt);
    AddTask(*pRecord, 136, 11, to);
    VTRFlow* pFlow = AddFlow(*pRecord, 10, 11, points);
    const int kPorts[][2] = {{0, 0}, {3, 3}, {1, 0}, {0, 2}};
    const int nPorts = static_cast<int>(next(4));
    pFlow->SetInt("BeginPort", kPorts[nPorts][0]);
    pFlow->SetInt("EndPort", kPorts[nPorts][1]);
    pFlow->SetInt("LineType", static_cast<std::int32_t>(next(12)));
    pFlow->SetInt("LabelOffsetX", static_cast<std::int32_t>(next(600)) - 300);
    pFlow->SetInt("LabelOffsetY", static_cast<std::int32_t>(next(600)) - 300);

    CVTRProcedure proc(false);
    proc.BuildGraph(pRecord.release());
    const CNodeConn& built = *proc.m_connList.GetAt(0);
    const ConnState first = StateOf(built);
    const int nType2 = built.m_nRouteType2;
    proc.SyncToModel();
    proc.BuildGraph(proc.m_pRecord);
    const CNodeConn& again = *proc.m_connList.GetAt(0);
    ASSERT_EQ(StateOf(again), first) << "case " << nCase << " points " << testing::PrintToString(points)
                                     << " ports " << nPorts;
    ASSERT_EQ(again.m_nRouteType2, nType2) << "case " << nCase;
    ++nChecked;
  }
  EXPECT_EQ(nChecked, 20000);
}

}  // namespace
}  // namespace vtr::test
