/*
 * Converts between logical and device coordinates and keeps a surface's font and line position.
 * Points go through MapAxis, which subtracts one origin, scales with MulDiv and adds the other;
 * DPtoLP swaps the roles of window and viewport. Sizes skip the origins and use extent magnitudes.
 * SelectFont bounds a font before asking the implementation whether it can be made.
 */
#include "model/draw/draw_surface.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/codepage.h"

namespace vtr {

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return 0;
  std::int64_t num = std::int64_t{a} * b;
  std::int64_t den = c;
  // With the divisor made positive, the sign of num alone decides which way the half is added: 7 /
  // 2 becomes (7 + 1) / 2 = 4 and -7 / 2 becomes (-7 - 1) / 2 = -4.
  if (den < 0) { num = -num; den = -den; }
  std::int64_t q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
  // An out-of-range quotient saturates here, unlike the sums in MapAxis, which wrap.
  if (q > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (q < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(q);
}

SurfaceMapping SurfaceMapping::Twips(std::int32_t nDeviceX, std::int32_t nDeviceY, LPoint ptViewportOrg) {
  SurfaceMapping m;
  m.window = {kTwipsPerInch, kTwipsPerInch};
  // The negative y extent turns the axis over: at 96 pixels per inch, y = -1440 maps to -1440 *
  // -96 / 1440 = 96 pixels below the origin.
  m.viewport = {nDeviceX, Wrap(-std::int64_t{nDeviceY})};
  m.viewportOrg = ptViewportOrg;
  return m;
}

CDrawSurface::CDrawSurface(int nLogPixelsX, int nLogPixelsY)
    : m_nLogPixelsX(nLogPixelsX > 0 ? nLogPixelsX : 96), m_nLogPixelsY(nLogPixelsY > 0 ? nLogPixelsY : 96) {}

bool CDrawSurface::SetMapping(const SurfaceMapping& mapping) {
  // Each extent is a divisor in one of the two directions; with a zero, MulDiv would return 0 and
  // collapse every point onto the origin.
  if (mapping.window.cx == 0 || mapping.window.cy == 0 || mapping.viewport.cx == 0 ||
      mapping.viewport.cy == 0)
    return false;
  m_mapping = mapping;
  return true;
}

namespace {
// (v - from) * num / den + to, on one axis.
std::int32_t MapAxis(std::int32_t v, std::int32_t from, std::int32_t num, std::int32_t den, std::int32_t to) {
  return Wrap(std::int64_t{MulDiv(Wrap(std::int64_t{v} - from), num, den)} + to);
}
}  // namespace

LPoint CDrawSurface::LPtoDP(LPoint pt) const {
  const SurfaceMapping& m = m_mapping;
  return {MapAxis(pt.x, m.windowOrg.x, m.viewport.cx, m.window.cx, m.viewportOrg.x),
          MapAxis(pt.y, m.windowOrg.y, m.viewport.cy, m.window.cy, m.viewportOrg.y)};
}

LPoint CDrawSurface::DPtoLP(LPoint pt) const {
  const SurfaceMapping& m = m_mapping;
  return {MapAxis(pt.x, m.viewportOrg.x, m.window.cx, m.viewport.cx, m.windowOrg.x),
          MapAxis(pt.y, m.viewportOrg.y, m.window.cy, m.viewport.cy, m.windowOrg.y)};
}

LRect CDrawSurface::LPtoDP(const LRect& rc) const {
  LPoint a = LPtoDP(LPoint{rc.left, rc.top});
  LPoint b = LPtoDP(LPoint{rc.right, rc.bottom});
  return {a.x, a.y, b.x, b.y};
}

LRect CDrawSurface::DPtoLP(const LRect& rc) const {
  LPoint a = DPtoLP(LPoint{rc.left, rc.top});
  LPoint b = DPtoLP(LPoint{rc.right, rc.bottom});
  return {a.x, a.y, b.x, b.y};
}

namespace {
// The lowest 32-bit value has no positive counterpart and wraps back to itself.
std::int32_t Mag(std::int32_t v) { return v < 0 ? Wrap(-std::int64_t{v}) : v; }
}  // namespace

LSize CDrawSurface::LPtoDP(LSize size) const {
  return {MulDiv(size.cx, Mag(m_mapping.viewport.cx), Mag(m_mapping.window.cx)),
          MulDiv(size.cy, Mag(m_mapping.viewport.cy), Mag(m_mapping.window.cy))};
}

LSize CDrawSurface::DPtoLP(LSize size) const {
  return {MulDiv(size.cx, Mag(m_mapping.window.cx), Mag(m_mapping.viewport.cx)),
          MulDiv(size.cy, Mag(m_mapping.window.cy), Mag(m_mapping.viewport.cy))};
}

FontSpec BoundedFont(const FontSpec& stored) {
  FontSpec font = stored;
  LogFontFields& lf = font.lf;
  // Clamping on both sides keeps the sign, which tells character height from cell height.
  lf.lfHeight = std::clamp(lf.lfHeight, -kMaxFontExtent, kMaxFontExtent);
  lf.lfWidth = std::clamp(lf.lfWidth, -kMaxFontExtent, kMaxFontExtent);
  lf.lfWeight = std::clamp(lf.lfWeight, 0, kMaxFontWeight);
  // The remainder keeps the sign of the angle: 4000 becomes 400 and -3700 becomes -100.
  lf.lfEscapement %= kFontAngleTurn;
  lf.lfOrientation %= kFontAngleTurn;
  font.strFaceName.resize(StrCharPrefix(font.strFaceName, kMaxFaceNameBytes));
  return font;
}

bool CDrawSurface::SelectFont(const FontSpec& font) {
  // The bounded copy is what gets stored, so GetFont can differ from the font passed in. It
  // replaces m_font only after the check, which leaves the old font in place on failure.
  FontSpec bounded = BoundedFont(font);
  if (!CanCreateFont(bounded)) return false;
  m_font = std::move(bounded);
  return true;
}

void CDrawSurface::LineTo(LPoint pt) {
  DrawLine(m_ptCurrent, pt);
  m_ptCurrent = pt;
}

}  // namespace vtr
