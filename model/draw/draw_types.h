#pragma once
// Plain geometry of the drawing: logical points and rectangles (twips, y growing upward,
// so a rectangle's top is above its bottom) and colours in the stored 0x00BBGGRR layout.
#include <cstdint>

namespace vtr {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeRgb(int r, int g, int b) {
  return static_cast<ColorRef>(r & 0xFF) | (static_cast<ColorRef>(g & 0xFF) << 8) |
         (static_cast<ColorRef>(b & 0xFF) << 16);
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr ColorRef kBlack = MakeRgb(0, 0, 0);
inline constexpr ColorRef kWhite = MakeRgb(255, 255, 255);

// Coordinates come from files and may be anything a 32-bit field holds: sums, halves and
// products go through 64 bits, and a result wraps instead of overflowing.
constexpr std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(v); }
// The integer mean, truncated toward zero.
constexpr std::int32_t Mid(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}
constexpr std::int64_t Abs64(std::int64_t v) { return v < 0 ? -v : v; }
// Products of two coordinate differences can exceed 64 bits (differences reach 2^32).
using WideInt = __int128;
constexpr WideInt AbsWide(WideInt v) { return v < 0 ? -v : v; }

struct LPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend constexpr bool operator==(const LPoint&, const LPoint&) = default;
  friend constexpr LPoint operator+(LPoint a, LPoint b) {
    return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)};
  }
  friend constexpr LPoint operator-(LPoint a, LPoint b) {
    return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)};
  }
  constexpr LPoint& operator+=(LPoint b) { return *this = *this + b; }
  constexpr LPoint& operator-=(LPoint b) { return *this = *this - b; }
};

struct LSize {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  friend constexpr bool operator==(const LSize&, const LSize&) = default;
};

// (left, top, right, bottom) as written; in logical units top > bottom, in device units
// (pixels, y down) top < bottom.
struct LRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend constexpr bool operator==(const LRect&, const LRect&) = default;
  // Ordered so that left <= right and bottom <= top (the y-up reading).
  constexpr LRect NormalizedUp() const {
    LRect r = *this;
    if (r.left > r.right) { std::int32_t t = r.left; r.left = r.right; r.right = t; }
    if (r.bottom > r.top) { std::int32_t t = r.bottom; r.bottom = r.top; r.top = t; }
    return r;
  }
  // Half-open in the y-up reading: left <= x < right and bottom <= y < top.
  constexpr bool ContainsUp(LPoint p) const {
    LRect r = NormalizedUp();
    return r.left <= p.x && p.x < r.right && r.bottom <= p.y && p.y < r.top;
  }
  // Inside or on the edge (y up).
  constexpr bool ContainsOrOnUp(LPoint p) const {
    LRect r = NormalizedUp();
    return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top;
  }
};

// The point halfway between the sides, in either reading.
constexpr LPoint CentreOf(const LRect& rc) { return {Mid(rc.left, rc.right), Mid(rc.top, rc.bottom)}; }

// Objects live at x > 0 and y < 0; a move that would leave that quadrant is refused.
constexpr bool InDrawing(LPoint pt) { return pt.x > 0 && pt.y < 0; }

}  // namespace vtr
