// Reshaping a route while one of its parts is dragged: the route stays orthogonal and
// attached, and may turn into another type (a straight line pulled past both nodes becomes
// a bracket, a Z whose middle is pulled over a node collapses into an L, and so on).
#include <algorithm>

#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"

namespace vtr {
namespace {

using Route = CNodeConn::Route;

// What a rule decided: the new route and, when it names one, the new type and the point
// that now follows the pointer (1 for P1, 3 for E).
struct Outcome {
  Route r;
  // With -1 the type stays, and MoveSegment then ignores nGrab and leaves the grabbed point alone.
  int nType = -1;
  int nGrab = 0;
};

Outcome Adjust(const Route& r) { return {r}; }
Outcome Reshape(int nType, const Route& r, int nGrab) { return {r, nType, nGrab}; }
constexpr int kGrabP1 = 1;
constexpr int kGrabE = 3;

// All four points at one y between the facing sides, or at one x between facing edges.
Route Horizontal(std::int32_t y, std::int32_t bx, std::int32_t ex) { return {{bx, y}, {bx, y}, {ex, y}, {ex, y}}; }
// Ends and bends coincide in pairs so that a straight route still has four points: Vertical(5, 10,
// 90) gives (5, 10) twice, then (5, 90) twice.
Route Vertical(std::int32_t x, std::int32_t by, std::int32_t ey) { return {{x, by}, {x, by}, {x, ey}, {x, ey}}; }

// A straight line follows only the pointer's y. While that height meets both nodes the line
// slides; beyond that it must bend. For type 2 the same code runs on swapped coordinates.
Outcome Type1(const Route& o, const NodeBox& f, const NodeBox& t, LPoint ptr) {
  const std::int32_t p = ptr.y;
  Route r = o;
  if (f.InY(p) && t.InY(p)) {
    r.b.y = r.p1.y = r.p2.y = r.e.y = p;
    return Adjust(r);
  }
  // Above both nodes: with tops at 100 and 80 and the pointer at 150, both ends leave from the
  // tops and the middle runs at 150.
  if (p > f.T && p > t.T) return Reshape(RouteVertBracket, {{f.cx, f.T}, {f.cx, p}, {t.cx, p}, {t.cx, t.T}}, kGrabP1);
  if (p < f.B && p < t.B) return Reshape(RouteVertBracket, {{f.cx, f.B}, {f.cx, p}, {t.cx, p}, {t.cx, t.B}}, kGrabP1);
  // Above the from node but not above the to node: the line climbs from the from node's top and
  // enters the to node sideways at p. E is grabbed because the leg at the pointer is now P2 to E.
  if (f.T < p && p < t.T) return Reshape(RouteVertThenHorz, {{f.cx, f.T}, {f.cx, f.T}, {f.cx, p}, {o.e.x, p}}, kGrabE);
  // The mirror case leaves the from node sideways at p and enters the to node's bottom, so the leg
  // at the pointer starts at P1.
  if (f.B < p && p < t.B) return Reshape(RouteHorzThenVert, {{o.b.x, p}, {o.b.x, p}, {t.cx, p}, {t.cx, t.B}}, kGrabP1);
  if (t.T < p && p < f.T) return Reshape(RouteHorzThenVert, {{o.b.x, p}, {o.b.x, p}, {t.cx, p}, {t.cx, t.T}}, kGrabP1);
  if (t.B < p && p < f.B) return Reshape(RouteVertThenHorz, {{f.cx, f.B}, {f.cx, f.B}, {f.cx, p}, {o.e.x, p}}, kGrabE);
  return Adjust(r);
}

Outcome Type3(const Route& o, const NodeBox& f, const NodeBox& t, LPoint ptr, int nPart) {
  Route r = o;
  if (nPart != 1) {  // the vertical first leg
    const std::int32_t p = ptr.x;
    // B, P1 and P2 share one x in this type and must move together to keep the leg vertical.
    if (f.InX(p) && !t.InX(p)) {
      r.b.x = r.p1.x = r.p2.x = p;
      return Adjust(r);
    }
    // Pulled out past the from node's outer side, the route leaves through that side at mid height
    // and turns back towards the end.
    if (p < f.L && f.L < t.L) return Reshape(RouteHorzBracket, {{f.L, f.cy}, {p, f.cy}, {p, o.e.y}, o.e}, kGrabP1);
    if (p > f.R && t.R < f.R) return Reshape(RouteHorzBracket, {{f.R, f.cy}, {p, f.cy}, {p, o.e.y}, o.e}, kGrabP1);
    // In the gap between the nodes the dragged leg becomes the middle of a Z. With f.R 100, t.L
    // 300 and p 200, B moves to x 100, the bends to x 200, and E stays.
    if (f.R < p && p < t.L) return Reshape(RouteHorzZ, {{f.R, f.cy}, {p, f.cy}, {p, o.e.y}, o.e}, kGrabP1);
    if (t.R < p && p < f.L) return Reshape(RouteHorzZ, {{f.L, f.cy}, {p, f.cy}, {p, o.e.y}, o.e}, kGrabP1);
    if ((t.L <= p && p <= f.R) || (f.L <= p && p <= t.R))
      return Reshape(RouteVertical, t.T < f.T ? Vertical(p, f.B, t.T) : Vertical(p, f.T, t.B), kGrabP1);
    return Adjust(r);
  }
  // the horizontal end leg
  const std::int32_t p = ptr.y;
  // P2 and E move together, which keeps the end leg horizontal and attached to the to node.
  if (t.InY(p) && !f.InY(p)) {
    r.p2.y = r.e.y = p;
    return Adjust(r);
  }
  if (p < t.B && t.B < f.B) return Reshape(RouteVertBracket, {o.b, {o.b.x, p}, {t.cx, p}, {t.cx, t.B}}, kGrabP1);
  if (p > t.T && t.T > f.T) return Reshape(RouteVertBracket, {o.b, {o.b.x, p}, {t.cx, p}, {t.cx, t.T}}, kGrabP1);
  if (f.InY(p)) return Reshape(RouteHorizontal, f.L > t.R ? Horizontal(p, f.L, t.R) : Horizontal(p, f.R, t.L), kGrabP1);
  // Between the nodes, with t.T 200, f.B 500 and p 300, the middle runs at 300 and E drops onto
  // the to node's top at 200.
  if (t.T < p && p < f.B) return Reshape(RouteVertZ, {o.b, {o.b.x, p}, {t.cx, p}, {t.cx, t.T}}, kGrabP1);
  if (f.T < p && p < t.B) return Reshape(RouteVertZ, {o.b, {o.b.x, p}, {t.cx, p}, {t.cx, t.B}}, kGrabP1);
  return Adjust(r);
}

Outcome Type5(const Route& o, const NodeBox& f, const NodeBox& t, LPoint ptr, int nPart) {
  Route r = o;
  if (nPart == 0) {
    const std::int32_t p = ptr.y;
    // The Z straightens only when the dragged leg reaches exactly the height of the other one.
    if (f.InY(p) && p == o.e.y) return Reshape(RouteHorizontal, {{o.b.x, p}, {o.b.x, p}, o.e, o.e}, kGrabP1);
    // Clamping keeps the leg attached when the pointer leaves the node's height. P1 moves along,
    // so only the vertical middle changes length.
    r.b.y = r.p1.y = Clamp(p, f.B, f.T);
    return Adjust(r);
  }
  if (nPart == 1) {
    const std::int32_t p = ptr.y;
    if (t.InY(p) && p == o.b.y) return Reshape(RouteHorizontal, {o.b, o.b, {o.e.x, p}, {o.e.x, p}}, kGrabP1);
    r.p2.y = r.e.y = Clamp(p, t.B, t.T);
    return Adjust(r);
  }
  const std::int32_t p = ptr.x;
  // With the middle pulled back onto the from node, the first leg disappears and the route starts
  // at the top or bottom edge at x p.
  auto toType3 = [&] { return Reshape(RouteVertThenHorz, {{p, t.T < f.T ? f.B : f.T}, {p, t.T < f.T ? f.B : f.T}, {p, o.p2.y}, o.e}, kGrabP1); };
  // Pulled onto the to node, it is the end leg that disappears. The dragged vertical is now P2 to
  // E, hence the grab on E; in type 3 it is P1 to P2.
  auto toType4 = [&] { return Reshape(RouteHorzThenVert, {o.b, o.b, {p, o.b.y}, {p, t.T < f.T ? t.T : t.B}}, kGrabE); };
  auto middle = [&] {
    r.p1.x = r.p2.x = p;
    return Adjust(r);
  };
  if (f.R < t.L) {
    if (p <= f.R) return toType3();
    if (p < t.L) return middle();
    return toType4();
  }
  if (t.R < f.L) {
    if (p >= f.L) return toType3();
    if (p > t.R) return middle();
    return toType4();
  }
  // Nodes that are not clear of each other in x leave no gap for the middle, so the route stays as
  // it is.
  return Adjust(r);
}

Outcome Type8(const Route& o, const NodeBox& f, const NodeBox& t, LPoint ptr, int nPart) {
  Route r = o;
  // Nodes with no common height can never be joined by a straight horizontal line, so the leg then
  // only slides.
  const bool bDisjointY = t.T < f.B || f.T < t.B;
  if (nPart == 0) {
    const std::int32_t p = ptr.y;
    if (bDisjointY) {
      r.b.y = r.p1.y = Clamp(p, f.B, f.T);
      return Adjust(r);
    }
    std::int32_t lo = 0, hi = 0;
    bool bBand = true;
    if (f.B < t.T && t.T < f.T) {
      lo = f.B;
      hi = t.T;
    } else if (f.B < t.B && t.B < f.T) {
      lo = t.B;
      hi = f.T;
    } else {
      bBand = false;
    }
    if (!bBand) {
      if (f.InY(p)) r.b.y = r.p1.y = p;
      return Adjust(r);
    }
    // Inside the band the bracket collapses into a straight line. For a from node of 0 to 300 and
    // a to node of -100 to 200 the band is 0 to 200, and a pointer at 150 puts all four points at
    // y 150.
    if (lo <= p && p <= hi) {
      const std::int32_t ex = f.R < t.L ? t.L : t.R;
      return Reshape(RouteHorizontal, {{o.b.x, p}, {o.b.x, p}, {ex, p}, {ex, p}}, kGrabP1);
    }
    r.b.y = r.p1.y = p;
    return Adjust(r);
  }
  if (nPart == 1) {
    const std::int32_t p = ptr.y;
    if (bDisjointY || (o.e.x == t.R && f.R < t.R) || (o.e.x == t.L && t.L < f.L))
      r.p2.y = r.e.y = Clamp(p, t.B, t.T);
    else if (t.InY(p))
      r.p2.y = r.e.y = p;
    return Adjust(r);
  }
  const std::int32_t p = ptr.x;
  // The middle slides freely only outside the outer edges of both nodes: with x ranges 0 to 100
  // and 50 to 300, p 350 slides it, while p 200 lies over the to node and changes the type.
  if (p > std::max(f.R, t.R) || p < std::min(f.L, t.L)) {
    r.p1.x = r.p2.x = p;
    return Adjust(r);
  }
  const bool bInFrom = f.InX(p), bInTo = t.InX(p);
  if (!bInFrom && !bInTo) return Adjust(r);
  if (bInFrom && !bInTo) {
    const LPoint b{p, t.T < f.B ? f.B : f.T};
    return Reshape(RouteVertThenHorz, {b, b, {p, o.p2.y}, o.e}, kGrabP1);
  }
  if (bInTo && !bInFrom) return Reshape(RouteHorzThenVert, {o.b, o.b, {p, o.b.y}, {p, t.T < f.B ? t.T : t.B}}, kGrabE);
  // Over both nodes neither horizontal leg is left, so the route becomes one vertical line between
  // the facing edges.
  return Reshape(RouteVertical, t.T >= f.B ? Vertical(p, f.T, t.B) : Vertical(p, f.B, t.T), kGrabP1);
}

}  // namespace

void CNodeConn::MoveSegment(LPoint ptPointer, int nPart, CDrawSurface* pDC) {
  if (!HasRoute()) return;
  const int nType = m_nRouteType;
  if (nType == RouteFree || nType == RouteCentreBend) {
    if (!m_pGrabbed) {
      // Nothing to drag on a free route; a centre route's handle is its bend.
      if (nType == RouteFree) return;
      // Set here because the code below dereferences m_pGrabbed.
      m_pGrabbed = m_pBend1;
    }
    if (nType == RouteFree) {
      *m_pGrabbed = ptPointer;
    } else {
      const NodeBox f = NodeBox::Of(m_pFrom->GetRect());
      const NodeBox t = NodeBox::Of(m_pTo->GetRect());
      if (nPart == 0)
        *GetBeginPoint() = f.Centre11();
      else if (nPart == 1)
        *GetLastPoint() = t.Centre11();
      else
        *m_pGrabbed = *m_pBend1 = ptPointer;
    }
    m_ptPos = *m_pGrabbed;
    return;
  }
  if (nType < RouteHorizontal || nType > RouteHorzBracket) return;

  // The rules of types 2, 4, 6 and 7 are those of 1, 3, 5 and 8 with x and y swapped.
  const bool bTransposed = !IsBaseRouteType(nType);
  NodeBox f = NodeBox::Of(m_pFrom->GetRect());
  NodeBox t = NodeBox::Of(m_pTo->GetRect());
  Route o = LoadRoute();
  if (bTransposed) {
    f = f.Transposed();
    t = t.Transposed();
    o = o.Transposed();
    // The pointer is swapped with the rest. Dragging a type 2 line to (70, 20) gives Type1 a p of
    // 70, and swapping the result back puts the line at x 70.
    ptPointer = Transposed(ptPointer);
  }
  Outcome out;
  switch (bTransposed ? TransposedRouteType(nType) : nType) {
    case RouteHorizontal: out = Type1(o, f, t, ptPointer); break;
    case RouteVertThenHorz: out = Type3(o, f, t, ptPointer, nPart); break;
    case RouteHorzZ: out = Type5(o, f, t, ptPointer, nPart); break;
    default: out = Type8(o, f, t, ptPointer, nPart); break;
  }
  if (bTransposed) {
    out.r = out.r.Transposed();
    // -1 means that the type is kept and is not a route type, so it must not be translated.
    if (out.nType != -1) out.nType = TransposedRouteType(out.nType);
  }
  if (out.nType == -1) {
    EndAdjust(out.r);
    return;
  }
  EndReshape(out.r, out.nType, pDC);
  // The change of type may have given the dragged leg another point, so the grab is renewed after
  // the route is stored and the next drag step acts on the right part.
  m_pGrabbed = out.nGrab == kGrabE ? GetLastPoint() : m_pBend1;
}

}  // namespace vtr
