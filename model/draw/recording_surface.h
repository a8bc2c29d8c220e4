#pragma once
// A drawing surface for tests: it records every drawing call in order, with the state it
// was drawn in, and measures text with fixed metrics instead of real fonts: a byte of
// single-byte text is half the font height wide, a double-byte character the full height,
// and every text is one font height tall (a height of 0 counts as 180).
#include <vector>

#include "model/draw/draw_surface.h"

namespace vtr {

class CRecordingSurface : public CDrawSurface {
 public:
  enum class OpKind { Line, FillRect, FillPolygon, Text, Image, Invalidate };

  struct Op {
    OpKind kind = OpKind::Line;
    std::vector<LPoint> points;  // Line: from, to; FillPolygon: vertices; Text: reference point
    LRect rc;                    // FillRect, Image (logical); Invalidate (device)
    ColorRef cr = kBlack;        // fill colour
    std::string text;            // Text
    QImage image;                // Image
    bool bErase = false;         // Invalidate
    // The state the call was made in.
    PenSpec pen;
    RasterMode rop = RasterMode::CopyPen;
    ColorRef crText = kBlack;
    ColorRef crBk = kWhite;
    BkMode bkMode = BkMode::Opaque;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    FontSpec font;
  };

  explicit CRecordingSurface(int nLogPixelsX = 96, int nLogPixelsY = 96);

  void FillRect(const LRect& rc, ColorRef cr) override;
  void FillPolygon(const std::vector<LPoint>& points, ColorRef cr) override;
  void TextOut(LPoint pt, const std::string& text) override;
  LSize GetTextExtent(const std::string& text) override;
  void StretchImage(const LRect& rc, const QImage& image) override;
  void Invalidate(const LRect& rcDevice, bool bErase) override;
  LRect GetClipBox() const override { return m_rcClip; }

  const std::vector<Op>& Ops() const { return m_ops; }
  std::vector<Op> OpsOf(OpKind kind) const;
  void Clear() { m_ops.clear(); }

  // Fonts cannot be made while this is set, as when a device context refuses one.
  bool m_bRefuseFonts = false;
  LRect m_rcClip{0, 0, 30000, -40000};

 protected:
  bool CanCreateFont(const FontSpec&) const override { return !m_bRefuseFonts; }
  void DrawLine(LPoint from, LPoint to) override;

 private:
  Op StateOp(OpKind kind) const;
  std::vector<Op> m_ops;
};

}  // namespace vtr
