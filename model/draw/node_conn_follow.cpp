// Re-routing a connection after one of its end nodes has moved, so that the route stays
// orthogonal and attached: an L may straighten or flip, a straight line may bend into an
// L, a Z may turn into a bracket and back, a middle that comes to lie over the moved node
// collapses the route into an L. The rules compare the carried end point Q (where the end
// lay on its node before the step) with the node rectangles as they are now.
#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"

namespace vtr {
namespace {

using Route = CNodeConn::Route;

struct Outcome {
  Route r;
  int nType = -1;  // -1: the type stays
};

Outcome Keep(const Route& r) { return {r}; }
Outcome Become(int nType, const Route& r) { return {r, nType}; }

Route Horizontal(std::int32_t y, std::int32_t bx, std::int32_t ex) { return {{bx, y}, {bx, y}, {ex, y}, {ex, y}}; }
Route Vertical(std::int32_t x, std::int32_t by, std::int32_t ey) { return {{x, by}, {x, by}, {x, ey}, {x, ey}}; }

// Ends on the facing sides (horizontal) or the facing top and bottom (vertical).
Route FacingSides(const Route& o, const NodeBox& f, const NodeBox& t) {
  Route r = o;
  const bool bRight = f.L < t.L;
  r.b.x = r.p1.x = bRight ? f.R : f.L;
  r.p2.x = r.e.x = bRight ? t.L : t.R;
  return r;
}
// After an end leg has followed: whether both end legs now lie on one side of the middle.
Outcome Settle(int nType, const Route& r) {
  const std::int64_t e = std::int64_t{r.e.x} - r.p2.x;
  const std::int64_t b = std::int64_t{r.p1.x} - r.b.x;
  const bool bSameSide = (e > 0 && b < 0) || (e < 0 && b > 0);
  const bool bOpposite = (e > 0 && b > 0) || (e < 0 && b < 0);
  if (nType == RouteHorzZ && bSameSide) return Become(RouteHorzBracket, r);
  if (nType == RouteHorzBracket && bOpposite) return Become(RouteHorzZ, r);
  return Keep(r);
}

Outcome Type1(const Route& o, const NodeBox& f, const NodeBox& t, LPoint q, int nEnd) {
  if (nEnd == 1) {
    if (t.B < q.y && q.y < t.T) return Keep(FacingSides(o, f, t));
    return Become(RouteHorzThenVert, {o.b, o.p1, {t.cx, o.b.y}, {t.cx, q.y >= t.T ? t.T : t.B}});
  }
  if (f.B < q.y && q.y < f.T) return Keep(FacingSides(o, f, t));
  const LPoint b{f.cx, q.y >= f.T ? f.T : f.B};
  return Become(RouteVertThenHorz, {b, b, {f.cx, o.e.y}, o.e});
}

Outcome Type3(const Route& o, const NodeBox& f, const NodeBox& t, LPoint q, int nEnd) {
  if (nEnd == 1) {
    if (!t.InX(o.p2.x) && !f.InY(q.y)) {
      Route r = o;
      r.b.y = r.p1.y = t.B < f.B ? f.B : f.T;
      r.p2.y = r.e.y = q.y;
      r.e.x = t.L < o.p2.x ? t.R : t.L;
      return Keep(r);
    }
    if (!t.InX(o.p2.x))
      return Become(RouteHorizontal, t.R < f.L ? Horizontal(f.cy, f.L, t.R) : Horizontal(f.cy, f.R, t.L));
    return Become(RouteVertical, t.T < f.B ? Vertical(o.b.x, f.B, t.T) : Vertical(o.b.x, f.T, t.B));
  }
  if (!f.InY(o.p2.y) && !t.InX(q.x)) {
    Route r = o;
    r.b.x = r.p1.x = r.p2.x = q.x;
    r.e.x = f.L < t.L ? t.L : t.R;
    r.b.y = r.p1.y = f.B < o.p2.y ? f.T : f.B;
    return Keep(r);
  }
  if (!f.InY(o.p2.y))
    return Become(RouteVertical, f.T < t.B ? Vertical(t.cx, f.T, t.B) : Vertical(t.cx, f.B, t.T));
  return Become(RouteHorizontal, f.R < t.L ? Horizontal(o.e.y, f.R, t.L) : Horizontal(o.e.y, f.L, t.R));
}

// Types 5 and 8: the middle is vertical at x = P1.x = P2.x.
Outcome HorizontalFamily(int nType, const Route& o, const NodeBox& f, const NodeBox& t, LPoint q, int nEnd) {
  if (nEnd == 1) {
    if (t.InX(o.p2.x)) return Become(RouteHorzThenVert, {o.b, o.b, {t.cx, o.p1.y}, {t.cx, t.T >= o.b.y ? t.B : t.T}});
    if (t.InY(o.p1.y)) {
      const std::int32_t y = o.p1.y;
      Route r = o;
      if (nType == RouteHorzZ) {
        r.p1 = {o.b.x, y};
        r.p2.x = r.e.x = o.b.x <= t.L ? t.L : t.R;
      } else {
        r.b.x = r.p1.x = t.R < f.L ? f.L : f.R;
        r.p2.x = r.e.x = t.R >= r.b.x ? t.L : t.R;
      }
      r.p1.y = r.p2.y = r.e.y = y;
      return Become(RouteHorizontal, r);
    }
    Route r = o;
    r.e.x = t.L < o.p2.x ? t.R : t.L;
    r.p2.y = r.e.y = q.y;
    return Settle(nType, r);
  }
  if (f.InX(o.p1.x))
    return Become(RouteVertThenHorz, {{f.cx, f.T >= o.e.y ? f.B : f.T}, {f.cx, o.b.y}, {f.cx, o.p2.y}, o.e});
  if (f.InY(o.p2.y)) {
    const std::int32_t y = o.e.y;
    Route r = o;
    if (nType == RouteHorzZ) {
      r.p2.x = r.e.x;
    } else {
      r.p2.x = r.e.x = f.R < t.L ? t.L : t.R;
    }
    r.b.x = r.p1.x = f.R < r.e.x ? f.R : f.L;
    r.b.y = r.p1.y = r.p2.y = y;
    return Become(RouteHorizontal, r);
  }
  Route r = o;
  r.b.x = f.R >= o.p1.x ? f.L : f.R;
  r.b.y = r.p1.y = q.y;
  return Settle(nType, r);
}

}  // namespace

void CNodeConn::FollowNodeMove(int nEnd, CDrawSurface* pDC) {
  if (!HasRoute()) return;
  const int nType = m_nRouteType;
  const NodeBox f = NodeBox::Of(m_pFrom->GetRect());
  const NodeBox t = NodeBox::Of(m_pTo->GetRect());
  if (nType == RouteCentreBend) {
    if (nEnd == 1)
      *m_pBend2 = *GetLastPoint() = t.Centre11();
    else
      *GetBeginPoint() = f.Centre11();
    return;
  }
  if (nType < RouteHorizontal || nType > RouteHorzBracket) return;

  // The rules of types 2, 4, 6 and 7 are those of 1, 3, 5 and 8 with x and y swapped.
  const bool bTransposed = !IsBaseRouteType(nType);
  Route o = LoadRoute();
  LPoint q = GetEndPoint(nEnd);
  NodeBox fb = f, tb = t;
  if (bTransposed) {
    fb = f.Transposed();
    tb = t.Transposed();
    o = o.Transposed();
    q = Transposed(q);
  }
  const int nBaseType = bTransposed ? TransposedRouteType(nType) : nType;
  Outcome out;
  switch (nBaseType) {
    case RouteHorizontal: out = Type1(o, fb, tb, q, nEnd); break;
    case RouteVertThenHorz: out = Type3(o, fb, tb, q, nEnd); break;
    default: out = HorizontalFamily(nBaseType, o, fb, tb, q, nEnd); break;
  }
  if (bTransposed) {
    out.r = out.r.Transposed();
    if (out.nType != -1) out.nType = TransposedRouteType(out.nType);
  }
  if (out.nType == -1)
    EndAdjust(out.r);
  else
    EndReshape(out.r, out.nType, pDC);
}

}  // namespace vtr
