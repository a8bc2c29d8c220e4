// Drawing a connection and finding connections under the pointer.
#include <cmath>
#include <limits>
#include <optional>

#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"

namespace vtr {
namespace {

// Along an axis the arrow reaches 200 units back from its tip and is 120 across at the back.
constexpr std::int32_t kArrowLength = 200;
constexpr std::int32_t kArrowHalfWidth = 60;
// A leg shorter than this carries no arrow; the arrow moves back to a longer one.
constexpr std::int32_t kArrowMinLeg = 250;
constexpr double kPi = 3.1415926535;
constexpr double kArrowAngle = 0.26179938779166667;  // 15 degrees

// Here y grows upwards, so a node's bottom is its smaller y. The match on y is exact, and both
// corners count as on the edge.
bool OnBottomEdge(LPoint p, const LRect& rc) {
  return p.y == rc.bottom && rc.left <= p.x && p.x <= rc.right;
}

// A centre-to-centre route leaves its node at the side facing the next point: the first
// end moves from the centre to that side (the bottom side lies below the caption).
void ToBorder(LPoint& c, LPoint toward, const LRect& rc, std::int32_t nFullBottom) {
  // Only one coordinate changes, so the end lands level with the centre, not where the slanted
  // line would cross the border. From (0, 0) toward (300, 100), dx 300 beats dy 100, so x becomes
  // rc.right and y stays 0. The differences are 64-bit so that far-apart points cannot overflow.
  const std::int64_t dx = std::int64_t{toward.x} - c.x;
  const std::int64_t dy = std::int64_t{toward.y} - c.y;
  if (dx >= 0 && dx >= Abs64(dy))
    c.x = rc.right;
  else if (dx < 0 && -dx > Abs64(dy))
    c.x = rc.left;
  else if (dy >= 0 && dy >= Abs64(dx))
    c.y = rc.top;
  else if (dy < 0 && -dy > Abs64(dx))
    c.y = nFullBottom;
}

std::int32_t Trunc(double v) {
  // Converting a double that is out of range is undefined in C++, so such values are pinned first.
  // The negated comparison also catches NaN, which ends at the minimum.
  if (!(v > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(v < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// |v - a| < |b - a| and |v - b| < |b - a|: strictly between a and b.
bool StrictlyBetween(std::int32_t v, std::int32_t a, std::int32_t b) {
  // Works with a and b in either order: for a 10 and b 4 the span is 6, so 7 passes while 10, 4
  // and 12 fail. Equal bounds give a span of 0, which no value passes.
  const std::int64_t span = Abs64(std::int64_t{b} - a);
  return Abs64(std::int64_t{v} - a) < span && Abs64(std::int64_t{v} - b) < span;
}

// Distances of P from the line through a and b, measured along y (e1) and along x (e2).
WideInt E1(LPoint p, LPoint a, LPoint b) {
  // A vertical line has no distance along y. The 0 avoids dividing by zero and leaves the decision
  // to E2. For a line from (0, 0) to (400, 200) and the point (200, 150), E1 is 50 and E2 is 100.
  if (a.x == b.x) return 0;
  return AbsWide(WideInt{std::int64_t{p.x} - a.x} * (std::int64_t{b.y} - a.y) / (std::int64_t{b.x} - a.x) - p.y + a.y);
}
WideInt E2(LPoint p, LPoint a, LPoint b) {
  if (a.y == b.y) return 0;
  return AbsWide(WideInt{std::int64_t{p.y} - a.y} * (std::int64_t{b.x} - a.x) / (std::int64_t{b.y} - a.y) - p.x + a.x);
}

}  // namespace

// Pen and raster mode are changed for the line and arrow only, then put back before the caption is
// touched.
void CNodeConn::Draw(CDrawSurface* pDC, int nMode, bool bEraseCaption, bool bNoCaption) {
  if (!pDC || !m_pFrom || !m_pTo) return;
  const bool bDotted = m_pFrom->m_nKind == NodeAuxFlow || m_pTo->m_nKind == NodeAuxFlow || m_nPen != 0;
  const ColorRef crBk = pDC->GetBkColor();
  const ColorRef crLine = nMode == ConnDrawErase ? crBk : kConnColor;
  const PenSpec oldPen = pDC->SelectPen(PenSpec{bDotted ? PenStyle::Dot : PenStyle::Solid, kConnLineWidth, crLine});
  const RasterMode oldRop = pDC->GetRop2();
  // The inverting mode is its own undo, so a preview must repeat exactly the same strokes to
  // vanish.
  if (nMode == ConnDrawPreview) pDC->SetRop2(RasterMode::NotXorPen);

  LPoint ptLastEnd;
  DrawRoute(pDC, nMode, &ptLastEnd);
  // The preview leaves the arrow out. When erasing, the arrow is filled with the background colour
  // like the line.
  if (nMode != ConnDrawPreview) DrawArrow(pDC, ptLastEnd, crLine);

  pDC->SetRop2(oldRop);
  pDC->SelectPen(oldPen);

  // Erasing the caption takes precedence over bNoCaption. The preview of a selected connection
  // shows no caption.
  if (nMode == ConnDrawErase || bEraseCaption)
    EraseText(pDC);
  else if (!(nMode == ConnDrawPreview && m_bSelected) && !bNoCaption)
    DrawText(pDC);
}

void CNodeConn::DrawRoute(CDrawSurface* pDC, int nMode, LPoint* pLastEnd) {
  // ptLastEnd then keeps its initial value, which does no harm because DrawArrow also stops on an
  // empty route.
  if (m_pPoints.empty()) return;
  const LRect rcA = m_pFrom->GetRect();
  const LRect rcT = m_pTo->GetRect();
  const LRect rcFullA = m_pFrom->GetFullRect();
  const LRect rcFullT = m_pTo->GetFullRect();
  const LPoint ptEnd = *m_pPoints.back();
  const bool bCentre = m_nRouteType == RouteCentreBend;
  const ColorRef crHandle = nMode == ConnDrawErase ? pDC->GetBkColor() : kHighlightColor;

  // c is where the current segment starts and may be shifted to a border. prev holds the stored
  // point, so that duplicates are still recognised after such a shift.
  LPoint c = *m_pPoints.front();
  LPoint prev = c;
  bool bFirst = true;
  *pLastEnd = ptEnd;
  for (std::size_t i = 1; i < m_pPoints.size(); ++i) {
    LPoint n = *m_pPoints[i];
    if (n == prev) continue;  // neither drawn nor given a handle
    prev = n;
    // Compared by value, not by index: on a straight route P2 equals E, so P2 already counts as
    // the last point and E is then skipped as a duplicate.
    const bool bLast = n == ptEnd;
    if (bCentre) {
      if (bFirst) {
        ToBorder(c, n, rcA, rcFullA.bottom);
        pDC->MoveTo(c);
      }
      if (bLast) ToBorder(n, c, rcT, rcFullT.bottom);
    } else {
      // The line starts below the caption band when it leaves the bottom going down.
      if (OnBottomEdge(c, rcA) && n.x == c.x && n.y < rcFullA.bottom) c.y = rcFullA.bottom;
      // Later segments continue from the position that the previous LineTo or MoveTo left.
      if (bFirst) pDC->MoveTo(c);
    }
    // A handle sits at the start of each drawn segment, so the final end gets none. Erase mode
    // paints the same boxes in the background colour.
    if (m_bSelected && nMode != ConnDrawPreview)
      pDC->FillRect(LRect{Wrap(std::int64_t{c.x} - 50), Wrap(std::int64_t{c.y} + 50),
                          Wrap(std::int64_t{c.x} + 50), Wrap(std::int64_t{c.y} - 90)},
                    crHandle);
    LPoint target = n;
    // ... and ends below the caption band when it enters the bottom from below.
    if (!bCentre && bLast && OnBottomEdge(n, rcT) && c.y < rcFullT.bottom) target.y = rcFullT.bottom;
    // Where the nodes touch or overlap, a point lying on both gets no line; the pen only moves on
    // to it.
    if (rcA.ContainsOrOnUp(n) && rcT.ContainsOrOnUp(n))
      pDC->MoveTo(target);
    else
      pDC->LineTo(target);
    c = n;
    bFirst = false;
    // The clipped end is handed back because DrawArrow needs it as the tip; the stored end lies at
    // the node's centre.
    if (bCentre && bLast) {
      *pLastEnd = n;
      break;
    }
  }
}

void CNodeConn::DrawArrow(CDrawSurface* pDC, LPoint ptCentreEnd, ColorRef crBrush) {
  if (m_pPoints.empty()) return;
  const LRect rcA = m_pFrom->GetRect();
  const LRect rcT = m_pTo->GetRect();
  const LRect rcFullT = m_pTo->GetFullRect();
  LPoint tip;
  std::optional<LPoint> base;
  if (m_nRouteType == RouteCentreBend) {
    if (!m_pBend1) return;
    tip = ptCentreEnd;
    base = *m_pBend1;
  } else {
    const LPoint ptEnd = *m_pPoints.back();
    tip = ptEnd;
    bool bMovedBack = false;
    // Walks back from E to find a leg long enough for the arrow. A slanted leg is accepted at any
    // length. A route with a single point never enters the loop and gets no arrow.
    for (std::size_t i = m_pPoints.size() - 1; i-- > 0;) {
      const LPoint q = *m_pPoints[i];
      if (q == tip) continue;
      if (q.x != tip.x && q.y != tip.y) {
        base = q;
        break;
      }
      // One of the two terms is 0 here, so the sum is the plain length of the leg.
      const std::int64_t len = Abs64(std::int64_t{q.x} - tip.x) + Abs64(std::int64_t{q.y} - tip.y);
      if (q.x == tip.x && tip == ptEnd && OnBottomEdge(ptEnd, rcT)) {
        // Into the bottom of the to node: the arrow stops below the caption band.
        if (len >= std::int64_t{rcT.bottom} - rcFullT.bottom + kArrowMinLeg) {
          base = q;
          tip.y = rcFullT.bottom;
          break;
        }
      } else if (len >= kArrowMinLeg) {
        base = q;
        break;
      }
      // Too short, so the search goes on from the other end of this leg.
      tip = q;
      bMovedBack = true;
    }
    if (!base) return;
    // On an earlier leg the arrow sits halfway. With E (1000, 0), P2 (900, 0) and P1 (900, 600),
    // the last leg is only 100 long, so the tip moves to (900, 300) and points towards P2.
    if (bMovedBack) tip = LPoint{Mid(tip.x, base->x), Mid(tip.y, base->y)};
    if (rcA.ContainsOrOnUp(tip) && rcT.ContainsOrOnUp(tip)) return;
  }
  // Without this, equal points would give the arrow no direction.
  if (tip == *base) return;

  std::vector<LPoint> triangle{tip};
  if (tip.y == base->y) {
    // The back edge lies on the base's side of the tip: tip x 100 and base x 700 give 300.
    const std::int64_t back = std::int64_t{tip.x} + (base->x > tip.x ? kArrowLength : -kArrowLength);
    triangle.push_back({Wrap(back), Wrap(std::int64_t{tip.y} + kArrowHalfWidth)});
    triangle.push_back({Wrap(back), Wrap(std::int64_t{tip.y} - kArrowHalfWidth)});
  } else if (tip.x == base->x) {
    const std::int64_t back = std::int64_t{tip.y} + (base->y > tip.y ? kArrowLength : -kArrowLength);
    triangle.push_back({Wrap(std::int64_t{tip.x} + kArrowHalfWidth), Wrap(back)});
    triangle.push_back({Wrap(std::int64_t{tip.x} - kArrowHalfWidth), Wrap(back)});
  } else {
    // atan covers only directions to the right, so half a turn is added when the base lies to the
    // left. The division is sound because equal x was handled by the branch above.
    double theta = std::atan(static_cast<double>(std::int64_t{base->y} - tip.y) /
                             static_cast<double>(std::int64_t{base->x} - tip.x));
    if (base->x <= tip.x) theta += kPi;
    // The wings are longer than the arrow, 207 against 200, so that after turning 15 degrees aside
    // their ends lie about 200 behind the tip.
    const int length = static_cast<int>(kArrowLength / std::cos(kArrowAngle));
    for (double wing : {theta + kArrowAngle, theta - kArrowAngle})
      triangle.push_back({Trunc(tip.x + length * std::cos(wing)), Trunc(tip.y + length * std::sin(wing))});
  }
  pDC->FillPolygon(triangle, crBrush);
}

// Walks the segments as DrawRoute does, skipping duplicates and clipping a centre route at its
// nodes.
bool CNodeConn::HitTest(LPoint pt) const {
  if (m_pPoints.size() < 2) return false;
  const bool bCentre = m_nRouteType == RouteCentreBend && m_pFrom && m_pTo;
  const LPoint ptEnd = *m_pPoints.back();
  LPoint a = *m_pPoints.front();
  bool bFirst = true;
  for (std::size_t i = 1; i < m_pPoints.size(); ++i) {
    LPoint b = *m_pPoints[i];
    if (b == a) continue;  // a segment of two equal points is never hit
    // Keeps the stored point, since b may be clipped below and the next segment must start from
    // the route's own point.
    const LPoint next = b;
    if (bCentre) {
      const bool bLast = b == ptEnd;
      if (bFirst) ToBorder(a, b, m_pFrom->GetFullRect(), m_pFrom->GetFullRect().bottom);
      if (bLast) ToBorder(b, a, m_pTo->GetFullRect(), m_pTo->GetFullRect().bottom);
      // Near the line through the segment, and within the segment's extent widened by the
      // tolerance, never along the whole line across the canvas.
      const bool bInExtent =
          std::int64_t{std::min(a.x, b.x)} - kLineHitTolerance < pt.x &&
          pt.x < std::int64_t{std::max(a.x, b.x)} + kLineHitTolerance &&
          std::int64_t{std::min(a.y, b.y)} - kLineHitTolerance < pt.y &&
          pt.y < std::int64_t{std::max(a.y, b.y)} + kLineHitTolerance;
      // Both distances must be small. For a vertical segment E1 is 0, so E2 alone decides, and the
      // reverse holds for a horizontal one.
      if (bInExtent && E1(pt, a, b) < kLineHitTolerance && E2(pt, a, b) < kLineHitTolerance) return true;
      if (bLast) return false;
    } else {
      // The pointer must lie strictly between the segment's ends, so nothing beyond a corner is
      // hit.
      if (a.x != b.x && E1(pt, a, b) < kLineHitTolerance && StrictlyBetween(pt.x, a.x, b.x)) return true;
      if (a.y != b.y && E2(pt, a, b) < kLineHitTolerance && StrictlyBetween(pt.y, a.y, b.y)) return true;
    }
    a = next;
    bFirst = false;
  }
  return false;
}

CNodeConn* CConnList::HitTest(LPoint pt) const {
  CNodeConn* pFound = nullptr;
  for (CNodeConn* pConn : *this) {
    if (!pConn->HitTest(pt)) continue;
    // A selected connection wins even over an earlier hit, so a selection stays reachable where
    // routes overlap.
    if (pConn->m_bSelected) return pConn;
    if (!pFound) pFound = pConn;
  }
  return pFound;
}

CNodeConn* CConnList::HitHandle(LPoint pt) const {
  enum Along { Horizontal, Vertical, Near };
  struct Part {
    Along along;
    int from, to;  // 0 B, 1 P1, 2 P2, 3 E
    int grab;
  };
  // Lists the draggable parts of each type, tested in this order. The grab index chooses the route
  // point that stands for the part: B or E for an outer leg, P1 otherwise.
  auto partsOf = [](int nType) -> std::vector<Part> {
    switch (nType) {
      // On a straight route B equals P1 and P2 equals E, so this one part covers the whole line.
      case RouteHorizontal: return {{Horizontal, 1, 2, 1}};
      case RouteVertical: return {{Vertical, 1, 2, 1}};
      case RouteVertThenHorz: return {{Horizontal, 2, 3, 3}, {Vertical, 1, 2, 1}};
      case RouteHorzThenVert: return {{Vertical, 2, 3, 3}, {Horizontal, 1, 2, 1}};
      case RouteHorzZ: case RouteHorzBracket:
        return {{Horizontal, 0, 1, 0}, {Horizontal, 2, 3, 3}, {Vertical, 1, 2, 1}};
      case RouteVertZ: case RouteVertBracket:
        return {{Vertical, 0, 1, 0}, {Vertical, 2, 3, 3}, {Horizontal, 1, 2, 1}};
      default: return {{Near, 1, 1, 1}};
    }
  };
  CNodeConn* pFound = nullptr;
  for (CNodeConn* pConn : *this) {
    // The segment rules need the four points; a free kind needs only its P1.
    const int nType = pConn->m_nRouteType2;
    const bool bSegments = nType >= RouteHorizontal && nType <= RouteHorzBracket;
    // Guards the pointers read below: the segment rules use up to four points, the Near rule only
    // P1.
    if (bSegments ? pConn->GetPointCount() < 4 : !pConn->m_pBend1) continue;
    LPoint* route[4] = {pConn->GetBeginPoint(), pConn->m_pBend1, pConn->m_pBend2, pConn->GetLastPoint()};
    for (const Part& part : partsOf(pConn->m_nRouteType2)) {
      const LPoint p = *route[part.from];
      const LPoint q = *route[part.to];
      bool bMatch = false;
      switch (part.along) {
        case Horizontal:
          bMatch = StrictlyBetween(pt.x, p.x, q.x) && Abs64(std::int64_t{pt.y} - p.y) < kHandleHitTolerance;
          break;
        case Vertical:
          bMatch = StrictlyBetween(pt.y, p.y, q.y) && Abs64(std::int64_t{pt.x} - p.x) < kHandleHitTolerance;
          break;
        case Near:
          bMatch = Abs64(std::int64_t{pt.x} - p.x) < kHandleHitTolerance &&
                   Abs64(std::int64_t{pt.y} - p.y) < kHandleHitTolerance;
          break;
      }
      if (!bMatch) continue;
      // Set on every connection that matches, returned or not. On an unselected one, a later
      // matching part replaces an earlier one.
      pConn->m_pGrabbed = route[part.grab];
      if (pConn->m_bSelected) return pConn;
      if (!pFound) pFound = pConn;
    }
  }
  return pFound;
}

int CConnList::CountSelected() const {
  int n = 0;
  for (CNodeConn* pConn : *this)
    if (pConn->m_bSelected) ++n;
  return n;
}

}  // namespace vtr
