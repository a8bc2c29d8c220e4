// Records to drawing objects and back.
#include <unordered_map>
#include <vector>

#include "model/draw/route_geometry.h"
#include "model/objects/cvtr_procedure.h"
#include "platform/codepage.h"

using vtr::CNodeConn;
using vtr::CNodeGraph;
using vtr::CNodeLabel;
using vtr::LPoint;
using vtr::LRect;
using vtr::Mid;

namespace {

const std::string& FullWidthColon() {
  static const std::string s = vtr::Cp("：");
  return s;
}

LPoint Midpoint(LPoint a, LPoint b) { return {Mid(a.x, b.x), Mid(a.y, b.y)}; }

// The centre a one-bend route starts from: the top minus half the width.
LPoint CentreOfSquare(const LRect& rc) {
  return vtr::NodeBox::Of(rc).Centre11();
}

// Strictly inside, in the y-up reading.
bool Inside(LPoint p, const LRect& rc) {
  LRect r = rc.NormalizedUp();
  return r.left < p.x && p.x < r.right && r.bottom < p.y && p.y < r.top;
}

// The end at `p` moves onto the side of `rc` that faces `toward`.
void FaceToward(LPoint& p, LPoint toward, const LRect& rc) {
  if (p.x == toward.x)
    p.y = p.y > toward.y ? rc.bottom : rc.top;
  else
    p.x = p.x > toward.x ? rc.left : rc.right;
}

// A flow's four points as the routing rules read them.
using Route = vtr::ConnRoute;

// The route type the points show; may set P1 and P2 where a bend coincides with another.
int ClassifyRoute(Route& r) {
  if (r.p1 == r.b) {
    if (r.e == r.p2) return r.p1.x == r.p2.x ? 2 : 1;
    if (r.p2 == r.p1) {
      r.p1 = r.b;
      r.p2 = r.e;
      return r.b.x == r.e.x ? 2 : 1;
    }
    return r.p1.x == r.p2.x ? 3 : 4;
  }
  // A first segment that is not axis-parallel is a centre route's, whatever follows: read
  // as an L it would come back as another type once its bend had been moved onto B.
  if (r.b.x != r.p1.x && r.b.y != r.p1.y) return 11;
  if (r.p2 == r.p1) {
    int nType = r.b.x == r.p1.x ? 3 : 4;
    r.p1 = r.b;
    return nType;
  }
  if (r.p1.x == r.p2.x) {
    bool sameSide = (r.b.x < r.p1.x && r.e.x < r.p2.x) || (r.b.x > r.p1.x && r.e.x > r.p2.x);
    return sameSide ? 8 : 5;
  }
  bool sameSide = (r.b.y < r.p1.y && r.e.y < r.p2.y) || (r.b.y > r.p1.y && r.e.y > r.p2.y);
  return sameSide ? 7 : 6;
}

// Whether four points have the shape of a route type, as the routing operations lay them
// out: then the stored type is kept, so that a route comes back as it was saved, even where
// its points alone would read as another type (a Z or a centre route between aligned
// nodes reads as a straight line).
bool RouteFitsType(int nType, const Route& r) {
  const bool bStartsAtB = r.p1 == r.b;
  switch (nType) {
    case 1: return bStartsAtB && r.p2 == r.e && r.b.y == r.e.y;
    case 2: return bStartsAtB && r.p2 == r.e && r.b.x == r.e.x;
    // Vertical then horizontal; the first leg may carry its bend anywhere along it.
    case 3: return r.b.x == r.p1.x && r.p1.x == r.p2.x && r.p2.y == r.e.y;
    case 4: return r.b.y == r.p1.y && r.p1.y == r.p2.y && r.p2.x == r.e.x;
    case 5: case 8: return r.b.y == r.p1.y && r.p1.x == r.p2.x && r.p2.y == r.e.y;
    case 6: case 7: return r.b.x == r.p1.x && r.p1.y == r.p2.y && r.p2.x == r.e.x;
    case 11: return r.p2 == r.e;
    default: return false;
  }
}

// Where the caption of a routed connection hangs from, by route type and caption segment.
bool CaptionBase(int nType, int nSegment, const Route& r, LPoint& base) {
  switch (nType) {
    case 1: case 2: base = Midpoint(r.b, r.e); return true;
    case 3: case 4: base = nSegment == 0 ? Midpoint(r.b, r.p2) : Midpoint(r.p2, r.e); return true;
    case 5: case 6: case 7: case 8:
      base = nSegment == 0 ? Midpoint(r.b, r.p1) : nSegment == 2 ? Midpoint(r.p2, r.e) : Midpoint(r.p1, r.p2);
      return true;
    case 11: base = r.p1; return true;
    default: return false;
  }
}

Route LoadRoute(const CNodeConn& c) {
  return {*c.GetPoint(0), *c.GetPoint(1), *c.GetPoint(2), *c.GetPoint(3)};
}

void StoreRoute(CNodeConn& c, const Route& r) {
  *c.GetPoint(0) = r.b;
  *c.GetPoint(1) = r.p1;
  *c.GetPoint(2) = r.p2;
  *c.GetPoint(3) = r.e;
}

bool AtACentre(const Route& r, const LRect& rcFrom, const LRect& rcTo) {
  return r.b == CentreOf(rcFrom) || r.e == CentreOf(rcTo);
}
bool AllSameX(const Route& r) { return r.b.x == r.p1.x && r.p1.x == r.p2.x && r.p2.x == r.e.x; }
bool AllSameY(const Route& r) { return r.b.y == r.p1.y && r.p1.y == r.p2.y && r.p2.y == r.e.y; }

void NormaliseEnds(Route& r, const LRect& rcFrom, const LRect& rcTo, bool bSavedHere) {
  if (bSavedHere) {
    const bool atCentre = AtACentre(r, rcFrom, rcTo);
    if (AllSameX(r)) {
      if (atCentre) AdjustFlowEndPoints(r.b, r.p1, r.p2, r.e, rcFrom, rcTo);
      r.p1.y = r.b.y;
      r.p2.y = r.e.y;
    } else if (AllSameY(r)) {
      if (atCentre) AdjustFlowEndPoints(r.b, r.p1, r.p2, r.e, rcFrom, rcTo);
      r.p1.x = r.b.x;
      r.p2.x = r.e.x;
    }
    return;
  }
  if (r.b.x == r.p1.x || r.b.y == r.p1.y) AdjustFlowEndPoints(r.b, r.p1, r.p2, r.e, rcFrom, rcTo);
}

// One build's reading of a route: a four-point route saved here that has the shape of its
// stored type keeps it, except a straight line from a node's centre, which is always
// moved onto the nodes' sides; every other route is normalised and classified by its
// points. True when that changed the route or its type.
bool NormaliseRoute(Route& r, int& nType, bool bSavedHere, int nPoints, const LRect& rcFrom, const LRect& rcTo) {
  const bool bCentreLine = AtACentre(r, rcFrom, rcTo) && (AllSameX(r) || AllSameY(r));
  if (bSavedHere && nPoints == 4 && !bCentreLine && RouteFitsType(nType, r)) return false;
  const Route before = r;
  const int nBefore = nType;
  NormaliseEnds(r, rcFrom, rcTo, bSavedHere);
  nType = ClassifyRoute(r);
  return !(r == before && nType == nBefore);
}

// Nodes by their task's "TaskID"; with repeated ids the last node wins, as a walk over
// every node would have it.
using NodesById = std::unordered_map<std::int32_t, CNodeGraph*>;

NodesById IndexNodes(const VTRProcedure& proc, const vtr::CGraphList& nodes) {
  NodesById index;
  index.reserve(static_cast<std::size_t>(nodes.GetCount()));
  for (int i = 0; i < nodes.GetCount(); ++i) index[proc.GetTask(i)->GetInt("TaskID")] = nodes.GetAt(i);
  return index;
}

CNodeGraph* NodeOf(const NodesById& index, std::int32_t nID) {
  auto it = index.find(nID);
  return it == index.end() ? nullptr : it->second;
}

// A connection from the flow record, or null when one of its ends names no task.
CNodeConn* BuildConnection(const NodesById& nodes, const VTRFlow& flow) {
  auto pConn = std::make_unique<CNodeConn>();
  pConn->m_strText = FlowCaption(flow.GetString("SelectionCode"), flow.GetString("Desc"));
  const int nLineType = flow.GetInt("LineType");
  pConn->m_nRouteType = pConn->m_nRouteType2 = nLineType;
  pConn->m_ptTextOffset = {flow.GetInt("LabelOffsetX"), flow.GetInt("LabelOffsetY")};
  pConn->m_nPen = flow.GetInt("Pen");
  const int nBeginPort = flow.GetInt("BeginPort");
  const int nEndPort = flow.GetInt("EndPort");
  const std::int32_t nPrev = flow.GetInt("PrevTaskID");
  const std::int32_t nNext = flow.GetInt("NextTaskID");

  CNodeGraph* pFrom = NodeOf(nodes, nPrev);
  CNodeGraph* pTo = NodeOf(nodes, nNext);
  if (!pFrom || !pTo) return nullptr;

  const LRect rcFrom = pFrom->GetRect();
  const LRect rcTo = pTo->GetRect();
  const int n = flow.GetPointCount();
  std::vector<LPoint> points;
  for (int i = 0; i < n; ++i) points.push_back({flow.GetPoint(i)->x, flow.GetPoint(i)->y});

  LPoint anchor;
  Route r;
  int nType = nLineType;
  if (n == 1) {
    // The older designer's single bend: centre to centre through it, the caption 250 above.
    const LPoint bend = points[0];
    const LPoint e = CentreOfSquare(rcTo);
    pConn->SetEnds(pFrom, pTo, {CentreOfSquare(rcFrom), bend, e, e});
    anchor = bend + LPoint{0, 250};
    r = LoadRoute(*pConn);
    nType = 11;
  } else {
    if (n == 0 || n == 2) {
      // Nothing here makes such routes; every connection keeps four points, so a straight
      // two-point route stays straight and a missing or slanting one runs centre to centre.
      const LPoint b = n == 2 ? points[0] : CentreOfSquare(rcFrom);
      const LPoint e = n == 2 ? points[1] : CentreOfSquare(rcTo);
      if (n == 2 && (b.x == e.x || b.y == e.y))
        points = {b, b, e, e};
      else
        points = {CentreOfSquare(rcFrom), Midpoint(b, e), CentreOfSquare(rcTo), CentreOfSquare(rcTo)};
      if (n == 0) pConn->m_ptTextOffset = {0, 0};
    } else if (n == 3) {
      points.push_back(points[2]);
    }
    pConn->SetEnds(pFrom, pTo, points);
    anchor = *pConn->GetPoint(1) + pConn->m_ptTextOffset;
    r = LoadRoute(*pConn);
    const bool bSavedHere = (nBeginPort == 0 && nEndPort == 0) || !(n == 3 || n == 4);
    NormaliseRoute(r, nType, bSavedHere, n, rcFrom, rcTo);
  }
  // Every later build reads the route as saved here, with its points and its type: it is
  // brought to where that reading leaves it now, so that it never changes again.
  for (int i = 0; i < 8 && NormaliseRoute(r, nType, true, pConn->GetPointCount(), rcFrom, rcTo); ++i) {
  }
  StoreRoute(*pConn, r);
  pConn->m_nRouteType = pConn->m_nRouteType2 = nType;

  pConn->m_nCaptionSegment = pConn->NearestSegment(anchor);
  LPoint base;
  if (CaptionBase(nType, pConn->m_nCaptionSegment, r, base)) {
    pConn->m_ptPos = base;
    pConn->m_ptTextOffset = anchor - base;
  }
  pConn->SetEndOffset(pConn->GetPoint(0), 0);
  pConn->SetEndOffset(pConn->GetPoint(3), 1);
  return pConn.release();
}

}  // namespace

std::string FlowCaption(const std::string& strSelectionCode, const std::string& strDesc, bool bTestRawCode) {
  std::string code = vtr::StrRemoveChar(strSelectionCode, '@');
  std::size_t bracket = vtr::StrFind(code, '[');
  if (bracket != std::string::npos) code.resize(bracket);
  if (bTestRawCode ? strSelectionCode.empty() : code.empty()) return strDesc;

  std::size_t sep = vtr::StrFind(strDesc, ':');
  std::size_t sepLen = 1;
  if (sep == std::string::npos) {
    sep = vtr::StrFind(strDesc, FullWidthColon());
    sepLen = FullWidthColon().size();
  }
  if (sep == std::string::npos) return code + ":" + strDesc;
  return code + ":" + strDesc.substr(sep + sepLen);
}

void AdjustFlowEndPoints(LPoint& p0, LPoint& p1, LPoint& p2, LPoint& p3, const LRect& rcA, const LRect& rcB) {
  enum Next { Straight, Tail, Bend, TwoBends } next;
  if (p1 == p0) {
    if (p2 == p0 || p2 == p3) {
      next = Straight;
    } else if (Inside(p2, rcA)) {
      p0 = p2;
      next = Straight;
    } else {
      next = Tail;
    }
  } else if (p1 == p2) {
    if (p2 == p3) {
      next = Straight;
    } else if (Inside(p2, rcA)) {
      p0 = p1;
      next = Straight;
    } else {
      next = Tail;
    }
  } else if (p2 == p3) {
    if (Inside(p1, rcA)) {
      next = Straight;
    } else if (Inside(p1, rcB)) {
      p3 = p1;
      next = Straight;
    } else {
      p2 = p1;
      next = Bend;
    }
  } else if (Inside(p1, rcA)) {
    p0 = p1;
    next = Tail;
  } else if (Inside(p2, rcB)) {
    p3 = p2;
    p2 = p1;
    next = Bend;
  } else {
    next = TwoBends;
  }

  if (next == Tail) {
    if (Inside(p2, rcB)) {
      p3 = p2;
      next = Straight;
    } else {
      next = Bend;
    }
  }

  switch (next) {
    case Straight:
      if (p0.x == p3.x) {
        if (p0.y > p3.y) {
          p0.y = rcA.bottom;
          p3.y = rcB.top;
        } else {
          p0.y = rcA.top;
          p3.y = rcB.bottom;
        }
      } else if (p0.x > p3.x) {
        p0.x = rcA.left;
        p3.x = rcB.right;
      } else {
        p0.x = rcA.right;
        p3.x = rcB.left;
      }
      p1 = p0;
      p2 = p3;
      break;
    case Bend:
      FaceToward(p0, p2, rcA);
      p1 = p0;
      FaceToward(p3, p2, rcB);
      break;
    case TwoBends:
      FaceToward(p0, p1, rcA);
      FaceToward(p3, p2, rcB);
      break;
    case Tail:
      break;
  }
}

void CVTRProcedure::BuildGraph(VTRProcedure* pRecord) {
  DeleteDrawObjects();
  if (pRecord != m_pRecord) {
    delete m_pRecord;
    m_pRecord = pRecord;
  }
  if (!m_pRecord) return;
  m_strName = m_pRecord->GetString("Name");

  for (int i = m_pRecord->GetTaskCount() - 1; i >= 0; --i) {
    const VTRTask* pTask = m_pRecord->GetTask(i);
    auto* pNode = new CNodeGraph(pTask->GetInt("DIBID"));
    const int nKind = pNode->m_nKind;
    pNode->m_strText = (nKind == kNodeStart || nKind == kNodeEnd) ? m_strName : pTask->GetString("Name");
    pNode->m_ptPos = {pTask->GetInt("ptAtX"), pTask->GetInt("ptAtY")};
    m_graphList.AddHead(pNode);
  }

  const NodesById nodes = IndexNodes(*m_pRecord, m_graphList);
  std::vector<int> missing;  // highest index first
  for (int i = m_pRecord->GetFlowCount() - 1; i >= 0; --i) {
    CNodeConn* pConn = BuildConnection(nodes, *m_pRecord->GetFlow(i));
    if (!pConn) {
      missing.push_back(i);
      pConn = new CNodeConn;  // a place holder, removed below with its record
    }
    m_connList.AddHead(pConn);
  }
  for (int i : missing) {
    delete m_connList.RemoveAt(i);
    VTRFlow* pFlow = m_pRecord->GetFlow(i);
    m_pRecord->RemoveFlow(i);
    delete pFlow;
  }

  for (int i = m_pRecord->GetLabelCount() - 1; i >= 0; --i) {
    const VTRLabel* pLabel = m_pRecord->GetLabel(i);
    auto* pObj = new CNodeLabel;
    pObj->m_strText = pLabel->GetString("Label");
    pObj->m_ptTextOffset = {pLabel->GetInt("LabelOffsetX"), pLabel->GetInt("LabelOffsetY")};
    pObj->m_ptPos = {pLabel->GetInt("ptAtX"), pLabel->GetInt("ptAtY")};
    vtr::LogFontFields& lf = pObj->m_lf;
    lf.lfHeight = pLabel->GetInt("lfHeight");
    lf.lfWidth = pLabel->GetInt("lfWidth");
    lf.lfEscapement = pLabel->GetInt("lfEscapement");
    lf.lfOrientation = pLabel->GetInt("lfOrientation");
    lf.lfWeight = pLabel->GetInt("lfWeight");
    lf.lfItalic = pLabel->GetInt("lfItalic");
    lf.lfUnderline = pLabel->GetInt("lfUnderline");
    lf.lfStrikeOut = pLabel->GetInt("lfStrikeOut");
    lf.lfCharSet = pLabel->GetInt("lfCharSet");
    lf.lfOutPrecision = pLabel->GetInt("lfOutPrecision");
    lf.lfClipPrecision = pLabel->GetInt("lfClipPrecision");
    lf.lfQuality = pLabel->GetInt("lfQuality");
    pObj->m_strFaceName = pLabel->GetString("lfFaceName");
    pObj->m_crText = static_cast<vtr::ColorRef>(pLabel->GetInt("TextColor"));
    m_labelList.AddHead(pObj);
  }
}

void CVTRProcedure::SyncToModel() {
  if (!m_pRecord) return;
  // The lists and the records are kept aligned; a shorter side simply ends the walk.
  for (int i = 0; i < m_graphList.GetCount() && i < m_pRecord->GetTaskCount(); ++i) {
    const CNodeGraph* pNode = m_graphList.GetAt(i);
    VTRTask* pTask = m_pRecord->GetTask(i);
    pTask->SetInt("ptAtX", pNode->m_ptPos.x);
    pTask->SetInt("ptAtY", pNode->m_ptPos.y);
    pTask->SetInt("DIBID", pNode->m_nKind);
  }
  for (int i = 0; i < m_connList.GetCount() && i < m_pRecord->GetFlowCount(); ++i) {
    const CNodeConn* pConn = m_connList.GetAt(i);
    VTRFlow* pFlow = m_pRecord->GetFlow(i);
    const LPoint anchor = pConn->m_ptPos + pConn->m_ptTextOffset;
    const LPoint bend1 = pConn->m_pBend1 ? *pConn->m_pBend1 : LPoint{};
    pFlow->SetInt("LineType", pConn->m_nRouteType);
    pFlow->SetInt("LabelOffsetX", vtr::Wrap(std::int64_t{anchor.x} - bend1.x));
    pFlow->SetInt("LabelOffsetY", vtr::Wrap(std::int64_t{anchor.y} - bend1.y));
    pFlow->SetInt("EndPort", 0);
    pFlow->SetInt("BeginPort", 0);
    // A sync runs at every snapshot: a route of the same length keeps its point records.
    if (pFlow->GetPointCount() != pConn->GetPointCount()) {
      pFlow->DeletePoints();
      for (int k = 0; k < pConn->GetPointCount(); ++k) pFlow->AddPoint(new VTRPoint);
    }
    for (int k = 0; k < pConn->GetPointCount(); ++k) {
      pFlow->GetPoint(k)->x = pConn->GetPoint(k)->x;
      pFlow->GetPoint(k)->y = pConn->GetPoint(k)->y;
    }
  }
  for (int i = 0; i < m_labelList.GetCount() && i < m_pRecord->GetLabelCount(); ++i) {
    const CNodeLabel* pObj = m_labelList.GetAt(i);
    VTRLabel* pLabel = m_pRecord->GetLabel(i);
    const vtr::LogFontFields& lf = pObj->m_lf;
    pLabel->SetString("Label", pObj->m_strText);
    pLabel->SetInt("LabelOffsetX", pObj->m_ptTextOffset.x);
    pLabel->SetInt("LabelOffsetY", pObj->m_ptTextOffset.y);
    pLabel->SetInt("ptAtX", pObj->m_ptPos.x);
    pLabel->SetInt("ptAtY", pObj->m_ptPos.y);
    pLabel->SetInt("lfHeight", lf.lfHeight);
    pLabel->SetInt("lfWidth", lf.lfWidth);
    pLabel->SetInt("lfEscapement", lf.lfEscapement);
    pLabel->SetInt("lfOrientation", lf.lfOrientation);
    pLabel->SetInt("lfWeight", lf.lfWeight);
    pLabel->SetInt("lfItalic", lf.lfItalic);
    pLabel->SetInt("lfUnderline", lf.lfUnderline);
    pLabel->SetInt("lfStrikeOut", lf.lfStrikeOut);
    pLabel->SetInt("lfCharSet", lf.lfCharSet);
    pLabel->SetInt("lfOutPrecision", lf.lfOutPrecision);
    pLabel->SetInt("lfClipPrecision", lf.lfClipPrecision);
    pLabel->SetInt("lfQuality", lf.lfQuality);
    pLabel->SetString("lfFaceName", pObj->m_strFaceName);
    pLabel->SetInt("TextColor", static_cast<std::int32_t>(pObj->m_crText));
  }
}
