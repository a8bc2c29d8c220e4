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
      auto [before, after] = s.RoundTrip();
      EXPECT_EQ(after, before) << "offset " << off << " style " << nStyle;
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
          auto [before, after] = s.RoundTrip();
          EXPECT_EQ(after, before) << "offset " << off << " style " << nStyle << " part " << nPart << " drag " << drag;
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
          auto [before, after] = s.RoundTrip();
          EXPECT_EQ(after, before) << "offset " << off << " style " << nStyle << " end " << nEnd << " move " << move;
        }
  EXPECT_GT(nRerouted, 500);  // the moves really re-route
}

}  // namespace
}  // namespace vtr::test
