#pragma once
// Small scenes for the drawing tests: two never-drawn nodes (480 x 480 twips each) joined
// by a connection, and a recording surface with the screen's twips mapping.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/recording_surface.h"

namespace vtr {

inline std::ostream& operator<<(std::ostream& os, const LPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const LRect& r) {
  return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace test {

using Points = std::vector<LPoint>;

// A recording surface mapped as the graph view maps the screen: twips, y up.
inline std::unique_ptr<CRecordingSurface> TwipsSurface(int nDpi = 96) {
  auto pDC = std::make_unique<CRecordingSurface>(nDpi, nDpi);
  pDC->SetTwipsMapping(nDpi, nDpi, LPoint{0, 0});
  return pDC;
}

struct Scene {
  CNodeGraph from{NodeStraight};
  CNodeGraph to{NodeStraight};
  CNodeConn conn;

  Scene(LPoint ptFrom, LPoint ptTo) {
    from.m_ptPos = ptFrom;
    to.m_ptPos = ptTo;
  }
  // Nodes whose pictures measured these sizes (twips) when first drawn.
  Scene(LPoint ptFrom, LSize fromSize, LPoint ptTo, LSize toSize) : Scene(ptFrom, ptTo) {
    for (auto [pNode, size] : {std::pair{&from, fromSize}, std::pair{&to, toSize}}) {
      pNode->m_nWidth = size.cx;
      pNode->m_nHeight = size.cy;
      pNode->m_bSizeKnown = true;
    }
  }
  // A route of the given type, with its end offsets taken as the routing does.
  void Route(int nType, const Points& points) {
    conn.SetEnds(&from, &to, points);
    conn.m_nRouteType = conn.m_nRouteType2 = nType;
    if (conn.GetPointCount() > 0) {
      conn.SetEndOffset(conn.GetBeginPoint(), 0);
      conn.SetEndOffset(conn.GetLastPoint(), 1);
    }
  }
  Points RoutePoints() const {
    Points out;
    for (int i = 0; i < conn.GetPointCount(); ++i) out.push_back(*conn.GetPoint(i));
    return out;
  }
};

}  // namespace test
}  // namespace vtr
