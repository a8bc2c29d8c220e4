#pragma once
// A flow's drawing: a route from the node of its origin task (the from node) to the node of
// its target task (the to node), with a caption. Every routed connection keeps four route
// points, B (begin, on the from node), P1 and P2 (the bends) and E (end, on the to node),
// and remembers each end as an offset from its node's top-right corner.
#include <memory>
#include <vector>

#include "model/draw/draw_list.h"
#include "model/draw/draw_obj.h"
#include "model/draw/route_geometry.h"

namespace vtr {

class CNodeGraph;

// The shapes of a route (the flow's "LineType"); there is no 10.
enum RouteType {
  RouteNone = 0,           // stored without route points
  RouteHorizontal = 1,     // straight, between facing sides
  RouteVertical = 2,       // straight, between facing top and bottom
  RouteVertThenHorz = 3,
  RouteHorzThenVert = 4,
  RouteHorzZ = 5,          // ends on opposite sides of a vertical middle
  RouteVertZ = 6,          // ends on opposite sides of a horizontal middle
  RouteVertBracket = 7,    // as 6 with both end legs on one side of the middle
  RouteHorzBracket = 8,    // as 5 with both end legs on one side of the middle
  RouteFree = 9,           // reshaping moves the grabbed point freely
  RouteCentreBend = 11,    // centre to centre through one free bend, clipped at the nodes
};

// The user's families of routes.
enum LineStyle {
  LineNoStyle = -1,
  LineLeftCorner = 1,      // 左角线: 1 to 4
  LineRightCorner = 2,     // 右角线: 1 to 4
  LineHorizontalFold = 3,  // 横折线: 5, 8
  LineVerticalFold = 4,    // 竖折线: 6, 7
  LineSingleFold = 5,      // 单折线: 11
};

enum ConnDrawMode { ConnDrawNormal = 1, ConnDrawErase = 2, ConnDrawPreview = 3 };

inline constexpr ColorRef kConnColor = MakeRgb(125, 125, 125);
inline constexpr ColorRef kConnCaptionColor = MakeRgb(0, 0, 255);
inline constexpr std::int32_t kConnLineWidth = 10;
inline constexpr std::int32_t kLineHitTolerance = 140;
inline constexpr std::int32_t kHandleHitTolerance = 70;

class CNodeConn : public CDrawObj {
 public:
  CNodeConn();
  ~CNodeConn() override;

  // Ends and route; P1 and P2 are the second and third points.
  void SetEnds(CNodeGraph* pFrom, CNodeGraph* pTo, const std::vector<LPoint>& points);
  void AddPoint(LPoint pt);
  void FreePoints();
  int GetPointCount() const { return static_cast<int>(m_pPoints.size()); }
  LPoint* GetPoint(int nIndex) const { return m_pPoints[static_cast<std::size_t>(nIndex)].get(); }
  LPoint* GetBeginPoint() const { return m_pPoints.empty() ? nullptr : m_pPoints.front().get(); }
  LPoint* GetLastPoint() const { return m_pPoints.empty() ? nullptr : m_pPoints.back().get(); }
  // Routing needs both ends and four points; a route of fewer (files can hold 0, 2 or 3)
  // is left alone by everything that reshapes or places the caption.
  bool HasRoute() const { return m_pFrom && m_pTo && m_pPoints.size() >= 4; }

  // end 0: the point minus the from node's top-right corner; end 1: the same for the to node.
  void SetEndOffset(const LPoint* pPoint, int nEnd);
  // Where that end lay on its node, carried along since the node moved.
  LPoint GetEndPoint(int nEnd) const;
  // The grabbed point as a part number: 0 for B, 1 for E, 2 for any other, -1 for none.
  int GetGrabbedPart() const;

  LineStyle GetLineStyle() const;
  // Lays the route out anew between the two node rectangles and redraws.
  void SetLineStyle(CDrawSurface* pDC, int nStyle);
  // Places the caption on the route; without force, a caption placed before stays.
  void CalcCaptionPos(CDrawSurface* pDC, bool bForce);
  int NearestSegment(LPoint pt) const;
  // A caption drag; the caption moves to the segment nearest the pointer without a jump.
  void MoveCaption(LPoint pt);

  using CDrawObj::Draw;
  // Modes: ConnDrawNormal, ConnDrawErase (in the background colour), ConnDrawPreview
  // (inverted, so a second preview restores the screen).
  void Draw(CDrawSurface* pDC, int nMode, bool bEraseCaption, bool bNoCaption);
  // The point lies within 140 units of the route.
  bool HitTest(LPoint pt) const;

  // Reshapes the route while one of its parts is dragged: part 0 the leg at B, 1 the leg
  // at E, 2 any other part.
  void MoveSegment(LPoint ptPointer, int nPart, CDrawSurface* pDC);
  // Re-routes after end 0 (the from node) or end 1 (the to node) has moved.
  void FollowNodeMove(int nEnd, CDrawSurface* pDC);

  LPoint m_ptBeginOffset;
  LPoint m_ptEndOffset;
  CNodeGraph* m_pFrom = nullptr;  // not owned
  CNodeGraph* m_pTo = nullptr;    // not owned
  LPoint* m_pGrabbed = nullptr;   // one of the route points, or null
  int m_nCaptionSegment = 0;
  int m_nRouteType = RouteNone;
  // Always set with m_nRouteType; the handle hit test reads this copy. It differs only for
  // a flow stored without points.
  int m_nRouteType2 = RouteNone;
  bool m_bPreview = false;
  LPoint* m_pBend1 = nullptr;  // P1, the second point
  LPoint* m_pBend2 = nullptr;  // P2, the third point
  int m_nPen = 0;              // not 0: dotted

  using Route = ConnRoute;

 private:
  void ReseatBends();
  Route LoadRoute() const;
  void StoreRoute(const Route& r);
  void SetRouteType(int nType) { m_nRouteType = m_nRouteType2 = nType; }
  void TakeEndOffsets();
  // The caption back on its segment after an adjustment; the text offset stays.
  void ReseatCaption();
  // The endings of a reshaping step: a rule that names a type, or one that keeps it.
  void EndReshape(const Route& r, int nType, CDrawSurface* pDC);
  void EndAdjust(const Route& r);
  void DrawRoute(CDrawSurface* pDC, int nMode, LPoint* pLastEnd);
  void DrawArrow(CDrawSurface* pDC, LPoint ptCentreEnd, ColorRef crBrush);

  std::vector<std::unique_ptr<LPoint>> m_pPoints;  // owned, in drawing order
};

class CConnList : public CDrawList<CNodeConn> {
 public:
  // A selected connection hit at the point, else the first hit, else null.
  CNodeConn* HitTest(LPoint pt) const;
  // A connection with a draggable part within 70 units; sets its grabbed point.
  CNodeConn* HitHandle(LPoint pt) const;
  int CountSelected() const;
};

}  // namespace vtr
