#pragma once
// The geometry the routing rules read: node rectangles as (L, T, R, B) with y up, centres
// with halves truncated toward zero, spans with both ends included, and the four route
// points B, P1, P2, E.
//
// The rules are symmetric under swapping x and y (which swaps left with bottom and right
// with top): the rules of route type 2 are those of 1 read transposed, and likewise 4 of
// 3, 6 of 5 and 7 of 8. The rules are written once for 1, 3, 5 and 8, and the others run
// them on the transposed route.
#include "model/draw/draw_types.h"

namespace vtr {

struct NodeBox {
  std::int32_t L, T, R, B;
  std::int32_t cx, cy;

  static NodeBox Of(const LRect& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom, Mid(rc.left, rc.right), Mid(rc.top, rc.bottom)};
  }
  bool InX(std::int32_t x) const { return L <= x && x <= R; }
  bool InY(std::int32_t y) const { return B <= y && y <= T; }
  // The centre a centre-to-centre route uses: the top minus half the width.
  LPoint Centre11() const { return {cx, Wrap(std::int64_t{T} - (std::int64_t{R} - L) / 2)}; }
  NodeBox Transposed() const { return {B, R, T, L, cy, cx}; }
};

struct ConnRoute {
  LPoint b, p1, p2, e;
  bool operator==(const ConnRoute&) const = default;
  ConnRoute Transposed() const { return {{b.y, b.x}, {p1.y, p1.x}, {p2.y, p2.x}, {e.y, e.x}}; }
};

inline LPoint Transposed(LPoint p) { return {p.y, p.x}; }

// The route types whose rules are written out; the others are their transposes.
constexpr bool IsBaseRouteType(int nType) { return nType == 1 || nType == 3 || nType == 5 || nType == 8; }
// 1 <-> 2, 3 <-> 4, 5 <-> 6, 7 <-> 8.
constexpr int TransposedRouteType(int nType) {
  switch (nType) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    default: return nType;
  }
}

constexpr std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace vtr
