#pragma once
// The drawing surface on a QPainter: onto an image, a widget's buffer or a printer. The
// painter is used in device pixels with no transform of its own, so text and pictures
// stay upright whatever the mapping does with y.
#include <functional>
#include <optional>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "model/draw/draw_surface.h"

namespace vtr {

class CPainterSurface : public CDrawSurface {
 public:
  using InvalidateFn = std::function<void(const LRect& rcDevice, bool bErase)>;

  // A resolution of 0 takes the paint device's own. Invalidation goes to the given
  // function (a widget's update); without one it does nothing (images, printers).
  // Antialiasing is turned off on the painter: inverted previews must undo themselves
  // pixel for pixel, and pictures are stretched without smoothing.
  explicit CPainterSurface(QPainter& painter, int nLogPixelsX = 0, int nLogPixelsY = 0,
                           InvalidateFn invalidate = {});

  void FillRect(const LRect& rc, ColorRef cr) override;
  void FillPolygon(const std::vector<LPoint>& points, ColorRef cr) override;
  void TextOut(LPoint pt, const std::string& text) override;
  LSize GetTextExtent(const std::string& text) override;
  void StretchImage(const LRect& rc, const QImage& image) override;
  void Invalidate(const LRect& rcDevice, bool bErase) override;
  LRect GetClipBox() const override;

  // The current font as Qt realises it on this device.
  QFont CurrentQFont() const;

 protected:
  void DrawLine(LPoint from, LPoint to) override;

 private:
  // The font and its metrics for the stored font and the pixel sizes last asked for: a
  // paint draws many texts in few fonts, and making a font is costly.
  struct FontMemo {
    FontSpec fontSpec;
    int nHeight = -1;
    int nWidth = -1;
    QFont font;
    std::optional<QFontMetrics> metrics;
  };
  const FontMemo& Memo() const;

  QPainter& m_painter;
  InvalidateFn m_invalidate;
  mutable FontMemo m_memo;
};

// The Qt font for stored font fields, at a height in device pixels (the cell height when
// lfHeight is positive, the character height otherwise) and, when nPixelWidth > 0, that
// average character width. A face that is not installed keeps its name first and falls
// back to an installed Chinese face.
// Sizes beyond kMaxFontPixels are taken as that. The width is taken against the face's own
// width at that height: from a quarter to four times as wide. FreeType fails to render
// glyphs stretched much further, above all emboldened ones, and Qt then copies from a
// null bitmap. Weights above the heaviest a face has are taken as that.
inline constexpr int kMaxFontPixels = 16384;
inline constexpr int kMinFontStretch = 25;
inline constexpr int kMaxFontStretch = 400;
inline constexpr int kMaxQtFontWeight = QFont::Black;
QFont FontFromSpec(const FontSpec& stored, int nPixelHeight, int nPixelWidth = 0);
// The installed face used for Chinese text when a stored face is missing; empty when none.
QString CjkFallbackFamily();

}  // namespace vtr
