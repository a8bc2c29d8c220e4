#pragma once
// A node rectangle as the routing rules read it: (L, T, R, B) with y up, centres with
// halves truncated toward zero, spans with both ends included.
#include "model/draw/draw_types.h"

namespace vtr {

struct NodeBox {
  std::int32_t L, T, R, B;
  std::int32_t cx, cy;

  static NodeBox Of(const LRect& rc) { return {rc.left, rc.top, rc.right, rc.bottom, Mid(rc.left, rc.right), Mid(rc.top, rc.bottom)}; }
  bool InX(std::int32_t x) const { return L <= x && x <= R; }
  bool InY(std::int32_t y) const { return B <= y && y <= T; }
  // The centre a centre-to-centre route uses: the top minus half the width.
  LPoint Centre11() const { return {cx, Wrap(std::int64_t{T} - (std::int64_t{R} - L) / 2)}; }
};

constexpr std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace vtr
