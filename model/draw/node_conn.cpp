/*
 * Keeps the route of a connection between two nodes as a list of points, and the caption that
 * belongs to one of its segments. SetLineStyle computes a new route from the node rectangles,
 * stores it, and then refreshes the end offsets and the caption. CalcCaptionPos picks a fresh
 * place for the caption, MoveCaption lets it follow the pointer from segment to segment, and
 * ReseatCaption moves its base after the route has shifted. The route must be stored before any of
 * these run, because they read it back through LoadRoute.
 */
#include "model/draw/node_conn.h"

#include <algorithm>

#include "model/draw/node_graph.h"

namespace vtr {
namespace {

// A caption on a horizontal segment sits with its top this far above the segment.
constexpr std::int32_t kCaptionRise = 250;

// Squared distances are enough for comparing, and they stay exact without a root.
WideInt SquaredDistance(LPoint a, LPoint b) {
  const WideInt dx = std::int64_t{a.x} - b.x;
  const WideInt dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

LPoint MidPoint(LPoint a, LPoint b) { return {Mid(a.x, b.x), Mid(a.y, b.y)}; }

}  // namespace

CNodeConn::CNodeConn() {
  m_crText = kConnCaptionColor;
  // CalcCaptionPos tests for exactly this pair and, unless forced, leaves any other offset alone.
  m_ptTextOffset = {-1, -1};  // not placed yet
}

CNodeConn::~CNodeConn() { FreePoints(); }

// The bends are borrowed pointers to the second and third points, so this must run after each
// change of the list. Growth of the vector does not move the points themselves, since each has its
// own allocation. In a list of two, the first bend is also the last point.
void CNodeConn::ReseatBends() {
  m_pBend1 = m_pPoints.size() > 1 ? m_pPoints[1].get() : nullptr;
  m_pBend2 = m_pPoints.size() > 2 ? m_pPoints[2].get() : nullptr;
}

void CNodeConn::SetEnds(CNodeGraph* pFrom, CNodeGraph* pTo, const std::vector<LPoint>& points) {
  m_pFrom = pFrom;
  m_pTo = pTo;
  FreePoints();
  for (const LPoint& pt : points) m_pPoints.push_back(std::make_unique<LPoint>(pt));
  ReseatBends();
}

void CNodeConn::AddPoint(LPoint pt) {
  m_pPoints.push_back(std::make_unique<LPoint>(pt));
  ReseatBends();
}

void CNodeConn::FreePoints() {
  m_pPoints.clear();
  // The grabbed point is one of those just destroyed, so the pointer may not outlive them.
  m_pGrabbed = nullptr;
  ReseatBends();
}

// An end is kept relative to the node's top right corner, so GetEndPoint follows the node when it
// moves. With that corner at (2000, -1000), an end at (1000, -1600) is stored as (-1000, -600). A
// null point or a missing node leaves the old offset.
void CNodeConn::SetEndOffset(const LPoint* pPoint, int nEnd) {
  const CNodeGraph* pNode = nEnd == 0 ? m_pFrom : m_pTo;
  if (!pPoint || !pNode) return;
  const LRect rc = pNode->GetRect();
  (nEnd == 0 ? m_ptBeginOffset : m_ptEndOffset) = *pPoint - LPoint{rc.right, rc.top};
}

LPoint CNodeConn::GetEndPoint(int nEnd) const {
  const CNodeGraph* pNode = nEnd == 0 ? m_pFrom : m_pTo;
  if (!pNode) return {};
  const LRect rc = pNode->GetRect();
  return LPoint{rc.right, rc.top} + (nEnd == 0 ? m_ptBeginOffset : m_ptEndOffset);
}

// Compares addresses, not coordinates, so a bend lying exactly on an end still counts as a bend
// (2).
int CNodeConn::GetGrabbedPart() const {
  if (!m_pGrabbed) return -1;
  if (m_pGrabbed == GetBeginPoint()) return 0;
  if (m_pGrabbed == GetLastPoint()) return 1;
  return 2;
}

// Dereferences both bends unchecked, so at least three points must exist.
CNodeConn::Route CNodeConn::LoadRoute() const { return {*m_pPoints[0], *m_pBend1, *m_pBend2, *m_pPoints.back()}; }

void CNodeConn::StoreRoute(const Route& r) {
  *m_pPoints[0] = r.b;
  *m_pBend1 = r.p1;
  *m_pBend2 = r.p2;
  *m_pPoints.back() = r.e;
}

void CNodeConn::TakeEndOffsets() {
  SetEndOffset(GetBeginPoint(), 0);
  SetEndOffset(GetLastPoint(), 1);
}

LineStyle CNodeConn::GetLineStyle() const {
  switch (m_nRouteType) {
    // A straight route has no corner, and either corner style can produce it. Choosing
    // LineRightCorner for nodes side by side therefore reads back as LineLeftCorner.
    case RouteHorizontal: return LineLeftCorner;
    case RouteVertical: return LineRightCorner;
    case RouteVertThenHorz:
      if (!HasRoute()) return LineNoStyle;
      return m_pBend1->x < GetLastPoint()->x ? LineLeftCorner : LineRightCorner;
    case RouteHorzThenVert:
      if (!HasRoute()) return LineNoStyle;
      return GetLastPoint()->x < m_pBend1->x ? LineLeftCorner : LineRightCorner;
    case RouteHorzZ: case RouteHorzBracket: return LineHorizontalFold;
    case RouteVertZ: case RouteVertBracket: return LineVerticalFold;
    case RouteCentreBend: return LineSingleFold;
    default: return LineNoStyle;
  }
}

void CNodeConn::SetLineStyle(CDrawSurface* pDC, int nStyle) {
  if (!pDC || !m_pFrom || !m_pTo) return;
  // Erasing has to come first, while the points still describe the line on the screen.
  Draw(pDC, ConnDrawErase, false, false);
  // Saved because CalcCaptionPos, through GetTextRect, overwrites m_rcText with the new place.
  const LRect rcOldCaption = m_rcText;

  if (HasRoute()) {
    const NodeBox f = NodeBox::Of(m_pFrom->GetRect());
    const NodeBox t = NodeBox::Of(m_pTo->GetRect());
    Route r = LoadRoute();
    // Stays -1 when no layout fits, for instance a fold between nodes whose spans overlap; the old
    // route is then kept.
    int nType = -1;
    auto straight = [&]() {
      // Nodes whose tops differ by less than half the first one's height are joined by a level
      // line through their overlap. With f from -1000 to -1600 and t from -1200 to -1800, 200 <
      // 300 holds and y is Mid(-1600, -1200) = -1400. The bends repeat the ends, so the route
      // keeps its four-point form.
      if (Abs64(std::int64_t{t.T} - f.T) < (std::int64_t{f.T} - f.B) / 2) {
        const std::int32_t y = t.T < f.T ? Mid(f.B, t.T) : Mid(f.T, t.B);
        if (t.L < f.L)
          r = {{f.L, y}, {f.L, y}, {t.R, y}, {t.R, y}};
        else
          r = {{f.R, y}, {f.R, y}, {t.L, y}, {t.L, y}};
        nType = RouteHorizontal;
        return true;
      }
      // The same test on the right edges and the width; it is reached only when the level line was
      // ruled out.
      if (Abs64(std::int64_t{t.R} - f.R) < (std::int64_t{f.R} - f.L) / 2) {
        const std::int32_t x = t.R < f.R ? Mid(f.L, t.R) : Mid(f.R, t.L);
        if (t.T < f.T)
          r = {{x, f.B}, {x, f.B}, {x, t.T}, {x, t.T}};
        else
          r = {{x, f.T}, {x, f.T}, {x, t.B}, {x, t.B}};
        nType = RouteVertical;
        return true;
      }
      return false;
    };
    auto vertThenHorz = [&](std::int32_t ex) {
      // Leaves from the side facing the target, top or bottom. The first bend repeats the start,
      // so p2 is the only real corner.
      const LPoint b{f.cx, f.T < t.T ? f.T : f.B};
      r = {b, b, {f.cx, t.cy}, {ex, t.cy}};
      nType = RouteVertThenHorz;
    };
    auto horzThenVert = [&](std::int32_t bx) {
      const LPoint b{bx, f.cy};
      r = {b, b, {t.cx, f.cy}, {t.cx, f.T >= t.T ? t.T : t.B}};
      nType = RouteHorzThenVert;
    };
    // A Z between facing sides with its middle halfway, when the x spans do not overlap.
    auto horzZ = [](const NodeBox& f, const NodeBox& t, Route& out) {
      // On failure out is left untouched. With f.R = 2000 and t.L = 4000 the line leaves at 2000,
      // turns at 3000 and arrives at 4000.
      if (!(f.R < t.L || t.R < f.L)) return false;
      const std::int32_t xm = Mid(f.R, t.L);
      const std::int32_t bx = f.R < t.L ? f.R : f.L;
      const std::int32_t ex = f.R < t.L ? t.L : t.R;
      out = {{bx, f.cy}, {xm, f.cy}, {xm, t.cy}, {ex, t.cy}};
      return true;
    };
    switch (nStyle) {
      case LineLeftCorner:
        if (!straight()) {
          if (f.L < t.L) vertThenHorz(t.L);
          else horzThenVert(f.L);
        }
        break;
      case LineRightCorner:
        if (!straight()) {
          if (f.L >= t.L) vertThenHorz(t.R);
          else horzThenVert(f.R);
        }
        break;
      case LineHorizontalFold:
        if (horzZ(f, t, r)) nType = RouteHorzZ;
        break;
      case LineVerticalFold:
        // The vertical fold is the horizontal one with x and y swapped.
        if (horzZ(f.Transposed(), t.Transposed(), r)) {
          r = r.Transposed();
          nType = RouteVertZ;
        }
        break;
      case LineSingleFold: {
        const LPoint b = f.Centre11();
        const LPoint e = t.Centre11();
        r = {b, MidPoint(b, e), e, e};
        nType = RouteCentreBend;
        break;
      }
      default:
        break;
    }
    // Choosing the layout a route already has keeps its caption where the user put it.
    if (nType != -1 && !(r == LoadRoute())) {
      // The order matters: TakeEndOffsets reads the stored points, and CalcCaptionPos reads both
      // the points and the route type.
      StoreRoute(r);
      SetRouteType(nType);
      TakeEndOffsets();
      CalcCaptionPos(pDC, true);
    }
  }

  Draw(pDC, ConnDrawNormal, false, false);
  // The nodes are drawn after the line, so that they come out on top of it where a
  // centre-to-centre route crosses them.
  m_pFrom->Draw(pDC);
  m_pTo->Draw(pDC);
  LRect rc = pDC->LPtoDP(rcOldCaption);
  // The conversion may swap top and bottom, so the sides are put in order before the rectangle is
  // widened by a few pixels.
  rc = LRect{std::min(rc.left, rc.right) - 3, std::min(rc.top, rc.bottom) - 1,
             std::max(rc.left, rc.right) + 4, std::max(rc.top, rc.bottom) + 1};
  pDC->Invalidate(rc, true);
}

void CNodeConn::CalcCaptionPos(CDrawSurface* pDC, bool bForce) {
  if (!bForce && !(m_ptTextOffset.x == -1 && m_ptTextOffset.y == -1)) return;
  if (!HasRoute()) return;
  std::int32_t h = 0;
  if (pDC) {
    const LRect rc = GetTextRect(pDC);
    h = pDC->LPtoDP(LSize{0, Wrap(std::int64_t{rc.top} - rc.bottom)}).cy / 2;
  }
  const Route r = LoadRoute();
  auto place = [&](LPoint base, LPoint offset, int nSegment) {
    m_ptPos = base;
    m_ptTextOffset = offset;
    m_nCaptionSegment = nSegment;
  };
  const LPoint rise{0, kCaptionRise};
  const LPoint centred{0, h};
  switch (m_nRouteType) {
    case RouteHorizontal: place({Mid(r.b.x, r.e.x), r.b.y}, rise, 0); break;
    case RouteVertical: place({r.b.x, Mid(r.b.y, r.e.y)}, centred, 0); break;
    case RouteVertThenHorz:
      // The caption goes to the longer leg. For a start at (1000, -1600), a corner at (1000,
      // -2000) and an end at (3000, -2000), 400 < 2000 puts it on segment 1 with its base at
      // (2000, -2000).
      if (Abs64(std::int64_t{r.p2.y} - r.b.y) < Abs64(std::int64_t{r.e.x} - r.p2.x))
        place({Mid(r.b.x, r.e.x), r.e.y}, rise, 1);
      else
        place({r.b.x, Mid(r.b.y, r.e.y)}, centred, 0);
      break;
    case RouteHorzThenVert:
      if (Abs64(std::int64_t{r.p2.x} - r.b.x) < Abs64(std::int64_t{r.e.y} - r.p2.y))
        place({r.e.x, Mid(r.b.y, r.e.y)}, centred, 1);
      else
        place({Mid(r.b.x, r.e.x), r.b.y}, rise, 0);
      break;
    case RouteHorzZ: case RouteHorzBracket: place({r.p1.x, Mid(r.b.y, r.e.y)}, centred, 1); break;
    case RouteVertZ: case RouteVertBracket: place({Mid(r.b.x, r.e.x), r.p1.y}, rise, 1); break;
    case RouteCentreBend: place(r.p1, rise, 0); break;
    default: break;
  }
}

int CNodeConn::NearestSegment(LPoint pt) const {
  if (!HasRoute()) return 0;
  const Route r = LoadRoute();
  switch (m_nRouteType) {
    case RouteVertThenHorz: case RouteHorzThenVert:
      // The first bend coincides with the start in the corner routes SetLineStyle builds, so
      // segment 0 is measured from p1 to p2 and segment 1 from p2 to the end. A tie goes to
      // segment 0.
      return SquaredDistance(pt, MidPoint(r.p2, r.e)) < SquaredDistance(pt, MidPoint(r.p1, r.p2)) ? 1 : 0;
    case RouteHorzZ: case RouteVertZ: case RouteVertBracket: case RouteHorzBracket: {
      const WideInt d[3] = {SquaredDistance(pt, MidPoint(r.b, r.p1)), SquaredDistance(pt, MidPoint(r.p1, r.p2)),
                                 SquaredDistance(pt, MidPoint(r.p2, r.e))};
      int best = 0;
      for (int i = 1; i < 3; ++i)
        if (d[i] < d[best]) best = i;
      return best;
    }
    default:
      return 0;
  }
}

void CNodeConn::MoveCaption(LPoint pt) {
  if (!m_bGrabbed) {
    m_ptTextOffset = pt;
    return;
  }
  const LPoint g = pt - m_ptPos;
  m_ptTextOffset += g - m_ptGrabOffset;
  m_ptGrabOffset = g;
  // The range test relies on the numeric order of the route types. Types outside it have one place
  // for a caption, so there is no segment to change to.
  if (m_nRouteType < RouteVertThenHorz || m_nRouteType > RouteHorzBracket || !HasRoute()) return;
  const int s = NearestSegment(pt);
  if (s == m_nCaptionSegment) return;
  const Route r = LoadRoute();
  LPoint base = m_ptPos;
  switch (m_nRouteType) {
    case RouteVertThenHorz:
      base = s == 0 ? LPoint{r.b.x, Mid(r.b.y, r.e.y)} : LPoint{Mid(r.b.x, r.e.x), r.e.y};
      break;
    case RouteHorzThenVert:
      base = s == 0 ? LPoint{Mid(r.b.x, r.e.x), r.b.y} : LPoint{r.e.x, Mid(r.b.y, r.e.y)};
      break;
    case RouteHorzZ: case RouteHorzBracket:
      base = s == 0   ? LPoint{Mid(r.b.x, r.p1.x), r.b.y}
             : s == 1 ? LPoint{r.p1.x, Mid(r.p1.y, r.p2.y)}
                      : LPoint{Mid(r.p2.x, r.e.x), r.e.y};
      break;
    default:  // 6, 7
      base = s == 0   ? LPoint{r.b.x, Mid(r.b.y, r.p1.y)}
             : s == 1 ? LPoint{Mid(r.p1.x, r.p2.x), r.p1.y}
                      : LPoint{r.e.x, Mid(r.p2.y, r.e.y)};
      break;
  }
  // The offset takes up the change of base, so the caption does not jump. With base (1000, -1800)
  // and offset (900, -100), a new base of (2000, -2000) makes the offset (-100, 100), and the
  // anchor stays at (1900, -1900). The grab offset is retaken from the new base for the next step.
  m_ptTextOffset += m_ptPos - base;
  m_ptGrabOffset = pt - base;
  m_ptPos = base;
  m_nCaptionSegment = s;
}

// Moves only the base and leaves m_ptTextOffset alone, so the caption keeps its distance from its
// segment. A route must be present, as LoadRoute does not check.
void CNodeConn::ReseatCaption() {
  const Route r = LoadRoute();
  const int s = m_nCaptionSegment;
  switch (m_nRouteType) {
    case RouteHorizontal:
      m_ptPos = {Mid(r.b.x, r.e.x), r.b.y};
      m_nCaptionSegment = 0;
      break;
    case RouteVertical:
      m_ptPos = {r.b.x, Mid(r.b.y, r.e.y)};
      m_nCaptionSegment = 0;
      break;
    case RouteVertThenHorz:
      // A nonzero segment counts as the second leg and is stored as 1, which also brings a number
      // left from a three-segment route into range.
      if (s != 0) {
        m_ptPos = {Mid(r.b.x, r.e.x), r.e.y};
        m_nCaptionSegment = 1;
      } else {
        m_ptPos = {r.b.x, Mid(r.b.y, r.e.y)};
      }
      break;
    case RouteHorzThenVert:
      if (s != 0) {
        m_ptPos = {r.e.x, Mid(r.b.y, r.e.y)};
        m_nCaptionSegment = 1;
      } else {
        m_ptPos = {Mid(r.b.x, r.e.x), r.b.y};
      }
      break;
    case RouteHorzZ: case RouteHorzBracket:
      if (s == 0) {
        m_ptPos = {Mid(r.b.x, r.p1.x), r.b.y};
      } else if (s == 2) {
        m_ptPos = {Mid(r.p2.x, r.e.x), r.e.y};
      } else {
        // A segment number other than 0 or 2 falls back to the middle segment.
        m_ptPos = {r.p1.x, Mid(r.b.y, r.e.y)};
        m_nCaptionSegment = 1;
      }
      break;
    case RouteVertZ: case RouteVertBracket:
      if (s == 0) {
        m_ptPos = {r.b.x, Mid(r.b.y, r.p1.y)};
      } else if (s == 2) {
        m_ptPos = {r.e.x, Mid(r.p2.y, r.e.y)};
      } else {
        m_ptPos = {Mid(r.b.x, r.e.x), r.p1.y};
        m_nCaptionSegment = 1;
      }
      break;
    default:
      break;
  }
}

// Ends a change that may give the route another type: the caption is placed afresh and its old
// offset dropped, since its former segment may no longer exist.
void CNodeConn::EndReshape(const Route& r, int nType, CDrawSurface* pDC) {
  StoreRoute(r);
  SetRouteType(nType);
  TakeEndOffsets();
  CalcCaptionPos(pDC, true);
}

// Ends a change that keeps the route type, so the caption stays on its segment with its offset.
// The route is stored first because ReseatCaption loads it again.
void CNodeConn::EndAdjust(const Route& r) {
  StoreRoute(r);
  ReseatCaption();
  TakeEndOffsets();
}

}  // namespace vtr
