#pragma once
// The drawing surface the drawing objects paint on: a logical-to-device mapping (twips,
// y growing upward, separate x and y scales, a scroll origin) and the drawing state of a
// device context (font, pen, colours, modes), over primitives that an implementation
// provides: CPainterSurface paints with QPainter, CRecordingSurface records for tests.
// Text and pictures always come out upright; only positions go through the mapping.
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "model/draw/draw_types.h"

namespace vtr {

// The stored LOGFONT fields in LOGFONT order, each kept as a 32-bit integer. Heights are
// logical units: negative gives the character height, positive the cell height, 0 a
// default. Escapement, orientation, charset, precisions and quality are carried as data.
struct LogFontFields {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::int32_t lfItalic = 0;
  std::int32_t lfUnderline = 0;
  std::int32_t lfStrikeOut = 0;
  std::int32_t lfCharSet = 0;
  std::int32_t lfOutPrecision = 0;
  std::int32_t lfClipPrecision = 0;
  std::int32_t lfQuality = 0;
  std::int32_t lfPitchAndFamily = 0;
  friend bool operator==(const LogFontFields&, const LogFontFields&) = default;
};

// A font as stored: the fields and the face name (model text). The name is kept as it is
// even when no installed face has it.
struct FontSpec {
  LogFontFields lf;
  std::string strFaceName;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class PenStyle { Solid, Dot };
struct PenSpec {
  PenStyle style = PenStyle::Solid;
  std::int32_t nWidth = 0;  // logical units; 0 is one device pixel
  ColorRef cr = kBlack;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

enum class BkMode { Transparent = 1, Opaque = 2 };
// How a line meets what is already there: plain, or inverted so that drawing the same line
// twice restores the pixels (the preview of a drag).
enum class RasterMode { CopyPen, NotXorPen };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Bottom, Baseline };

// device = (logical - windowOrg) * viewport / window + viewportOrg, per axis.
struct SurfaceMapping {
  LSize window{1, 1};
  LPoint windowOrg;
  LSize viewport{1, 1};
  LPoint viewportOrg;

  // Twips with y upward: one inch is nDeviceX pixels across and nDeviceY down. The screen
  // passes its horizontal resolution for both; printing its own resolutions times the zoom.
  static SurfaceMapping Twips(std::int32_t nDeviceX, std::int32_t nDeviceY, LPoint ptViewportOrg);
};

inline constexpr std::int32_t kTwipsPerInch = 1440;

// Stored fonts come from files and clipboard payloads: the fields a font is made from are
// brought within these bounds before any font is made. Ten inches tall or wide at most,
// the weights a font can have, angles within a turn, and a face name of at most 31 bytes
// (cut at a character's end).
inline constexpr std::int32_t kMaxFontExtent = 10 * kTwipsPerInch;
inline constexpr std::int32_t kMaxFontWeight = 1000;
inline constexpr std::int32_t kFontAngleTurn = 3600;  // tenths of a degree
inline constexpr std::size_t kMaxFaceNameBytes = 31;
FontSpec BoundedFont(const FontSpec& stored);

// a * b / c rounded half away from zero, in 64 bits; 0 when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

class CDrawSurface {
 public:
  CDrawSurface(int nLogPixelsX, int nLogPixelsY);
  virtual ~CDrawSurface() = default;
  CDrawSurface(const CDrawSurface&) = delete;
  CDrawSurface& operator=(const CDrawSurface&) = delete;

  // The device's resolution in pixels per inch.
  int LogPixelsX() const { return m_nLogPixelsX; }
  int LogPixelsY() const { return m_nLogPixelsY; }

  // Mapping. Extents of 0 are refused (the mapping stays).
  bool SetMapping(const SurfaceMapping& mapping);
  const SurfaceMapping& GetMapping() const { return m_mapping; }
  void SetTwipsMapping(std::int32_t nDeviceX, std::int32_t nDeviceY, LPoint ptViewportOrg) {
    SetMapping(SurfaceMapping::Twips(nDeviceX, nDeviceY, ptViewportOrg));
  }
  LPoint LPtoDP(LPoint pt) const;
  LPoint DPtoLP(LPoint pt) const;
  LRect LPtoDP(const LRect& rc) const;  // corner by corner, not reordered
  LRect DPtoLP(const LRect& rc) const;
  // Extents only, as magnitudes: a size stays positive whichever way an axis runs.
  LSize LPtoDP(LSize size) const;
  LSize DPtoLP(LSize size) const;

  // Drawing state; each setter returns the previous value.
  ColorRef SetTextColor(ColorRef cr) { return std::exchange(m_crText, cr); }
  ColorRef GetTextColor() const { return m_crText; }
  ColorRef SetBkColor(ColorRef cr) { return std::exchange(m_crBk, cr); }
  ColorRef GetBkColor() const { return m_crBk; }
  BkMode SetBkMode(BkMode mode) { return std::exchange(m_bkMode, mode); }
  BkMode GetBkMode() const { return m_bkMode; }
  void SetTextAlign(HAlign h, VAlign v) { m_hAlign = h; m_vAlign = v; }
  HAlign GetTextHAlign() const { return m_hAlign; }
  VAlign GetTextVAlign() const { return m_vAlign; }
  PenSpec SelectPen(const PenSpec& pen) { return std::exchange(m_pen, pen); }
  const PenSpec& GetPen() const { return m_pen; }
  RasterMode SetRop2(RasterMode mode) { return std::exchange(m_rop, mode); }
  RasterMode GetRop2() const { return m_rop; }
  // False when the font cannot be made; the current font then stays. The font is taken
  // within the bounds of BoundedFont.
  bool SelectFont(const FontSpec& font);
  const FontSpec& GetFont() const { return m_font; }

  // Lines with the current pen and raster mode, from the current position.
  void MoveTo(LPoint pt) { m_ptCurrent = pt; }
  void LineTo(LPoint pt);
  LPoint GetCurrentPosition() const { return m_ptCurrent; }

  // Solid fills; the raster mode does not apply to them.
  virtual void FillRect(const LRect& rc, ColorRef cr) = 0;
  virtual void FillPolygon(const std::vector<LPoint>& points, ColorRef cr) = 0;  // alternate rule
  // Text (model text) at a reference point placed by the text alignment, in the text colour
  // and, when the background mode is opaque, on a cell of the background colour.
  virtual void TextOut(LPoint pt, const std::string& text) = 0;
  // Extent of a text in the current font, in logical units (magnitudes).
  virtual LSize GetTextExtent(const std::string& text) = 0;
  // The whole image stretched into the logical rectangle, pixel for pixel (no smoothing),
  // upright whatever the signs of the rectangle's extents.
  virtual void StretchImage(const LRect& rc, const QImage& image) = 0;
  // Marks a device rectangle of the window behind the surface for repainting.
  virtual void Invalidate(const LRect& rcDevice, bool bErase) = 0;
  // The area that drawing may change, in logical units (normalised, y up).
  virtual LRect GetClipBox() const = 0;

 protected:
  virtual bool CanCreateFont(const FontSpec&) const { return true; }
  virtual void DrawLine(LPoint from, LPoint to) = 0;

 private:
  int m_nLogPixelsX;
  int m_nLogPixelsY;
  SurfaceMapping m_mapping;
  ColorRef m_crText = kBlack;
  ColorRef m_crBk = kWhite;
  BkMode m_bkMode = BkMode::Opaque;
  HAlign m_hAlign = HAlign::Left;
  VAlign m_vAlign = VAlign::Top;
  PenSpec m_pen;
  RasterMode m_rop = RasterMode::CopyPen;
  FontSpec m_font;
  LPoint m_ptCurrent;
};

}  // namespace vtr
