/*
 * Draws fills, lines, text and images through a borrowed QPainter, turning logical coordinates
 * into device pixels with LPtoDP first; text sizes and the clip box travel back through DPtoLP.
 * Text drawing and text measuring share one memo of font and metrics, rebuilt when the stored font
 * or its pixel size changes, so both agree on widths. Drawing calls that alter the painter's pen,
 * brush, font or composition mode do so between save and restore, so nothing leaks into the next
 * call.
 */
#include "model/draw/painter_surface.h"

#include <algorithm>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPolygon>

#include "platform/ui_text.h"

namespace vtr {
namespace {

QColor ToQColor(ColorRef cr) { return QColor(RedOf(cr), GreenOf(cr), BlueOf(cr)); }
QPoint ToQPoint(LPoint p) { return QPoint(p.x, p.y); }

// A device rectangle as Qt wants it: the right and bottom edges excluded, as fills and
// stretches of a device context exclude them.
QRect DeviceRect(const LRect& rcDevice) {
  // The edges are ordered first because a mapping may flip an axis: top 100 and bottom 40 give t =
  // 40 and a height of 60, which covers rows 40 to 99.
  int l = std::min(rcDevice.left, rcDevice.right), r = std::max(rcDevice.left, rcDevice.right);
  int t = std::min(rcDevice.top, rcDevice.bottom), b = std::max(rcDevice.top, rcDevice.bottom);
  return QRect(l, t, r - l, b - t);
}

// The family sits in the high four bits: 0x22 masks to 0x20 and gives SansSerif. FontFromSpec
// reads the pitch from the low two bits.
QFont::StyleHint HintOf(std::int32_t nPitchAndFamily) {
  switch (nPitchAndFamily & 0xF0) {
    case 0x10: return QFont::Serif;       // roman
    case 0x20: return QFont::SansSerif;   // swiss
    case 0x30: return QFont::TypeWriter;  // modern
    case 0x40: return QFont::Cursive;     // script
    case 0x50: return QFont::Decorative;
    default: return QFont::AnyStyle;
  }
}

// Asking the font database costs a font-configuration lookup; the installed faces do not
// change while the program runs.
bool HasFamily(const QString& face) {
  // One table per thread needs no lock. Missing faces are remembered too, as false.
  thread_local QHash<QString, bool> s_known;
  auto it = s_known.constFind(face);
  if (it == s_known.constEnd()) it = s_known.insert(face, QFontDatabase::hasFamily(face));
  return it.value();
}

}  // namespace

QString CjkFallbackFamily() {
  // The first call fixes the answer for the whole run, even an empty one, so the Qt application
  // object must exist by then.
  static const QString s_family = [] {
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char* preferred : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"})
      if (families.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
    return families.isEmpty() ? QString() : families.first();
  }();
  return s_family;
}

QFont FontFromSpec(const FontSpec& stored, int nPixelHeight, int nPixelWidth) {
  const LogFontFields& lf = stored.lf;
  QFont font;
  QStringList families;
  const QString face = toUi(stored.strFaceName);
  if (!face.isEmpty()) families << face;
  if (face.isEmpty() || !HasFamily(face)) {
    const QString fallback = CjkFallbackFamily();
    if (!fallback.isEmpty() && !families.contains(fallback)) families << fallback;
  }
  font.setFamilies(families);
  font.setStyleHint(HintOf(lf.lfPitchAndFamily));
  if ((lf.lfPitchAndFamily & 0x03) == 1) font.setFixedPitch(true);
  // A weight of 0 or below counts as unset and becomes 400.
  const int weight = lf.lfWeight <= 0 ? 400 : std::min(lf.lfWeight, kMaxQtFontWeight);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);

  // Whatever the caller passes, Qt's font engine gets a size it can rasterise.
  const int height = std::clamp(nPixelHeight, 1, kMaxFontPixels);
  font.setPixelSize(height);
  if (lf.lfHeight > 0) {
    // A positive height is the whole cell, leading included.
    QFontMetrics fm(font);
    // Shrinks by the ratio of wanted to measured cell: for a height of 20 measured as 25, 20 * 20
    // / 25 gives 16. The clamp above keeps the product within an int.
    if (fm.height() > height) font.setPixelSize(std::max(1, height * height / fm.height()));
  }
  if (nPixelWidth > 0) {
    // Measured anew, since the pixel size may just have shrunk. An average of 8 and a wanted width
    // of 12 give a stretch of 150; a wanted width of 40 would give 500 and is held at 400.
    QFontMetrics fm(font);
    int avg = fm.averageCharWidth();
    if (avg > 0)
      font.setStretch(static_cast<int>(
          std::clamp<std::int64_t>(std::int64_t{nPixelWidth} * 100 / avg, kMinFontStretch, kMaxFontStretch)));
  }
  return font;
}

// A resolution comes from a positive argument, else from the paint device, else it is 96. The
// painter is kept by reference and must outlive the surface.
CPainterSurface::CPainterSurface(QPainter& painter, int nLogPixelsX, int nLogPixelsY,
                                 InvalidateFn invalidate)
    : CDrawSurface(nLogPixelsX > 0 ? nLogPixelsX : (painter.device() ? painter.device()->logicalDpiX() : 96),
                   nLogPixelsY > 0 ? nLogPixelsY : (painter.device() ? painter.device()->logicalDpiY() : 96)),
      m_painter(painter),
      m_invalidate(std::move(invalidate)) {
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// The returned reference points into m_memo, so a later call after a font or mapping change
// overwrites what it shows.
const CPainterSurface::FontMemo& CPainterSurface::Memo() const {
  const LogFontFields& lf = GetFont().lf;
  const auto pixels = [](std::int32_t n) {
    // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
    return static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{n}), kMaxFontPixels));
  };
  // A height of 0 means a sixth of an inch: 16 pixels at 96 per inch.
  int height = lf.lfHeight == 0 ? std::max(1, LogPixelsY() / 6) : pixels(LPtoDP(LSize{0, lf.lfHeight}).cy);
  int width = lf.lfWidth == 0 ? 0 : pixels(LPtoDP(LSize{lf.lfWidth, 0}).cx);
  // The pixel sizes are compared as well as the font, since the same font needs other pixels under
  // another mapping. Empty metrics force the first build.
  if (!m_memo.metrics || m_memo.nHeight != height || m_memo.nWidth != width || !(m_memo.fontSpec == GetFont())) {
    m_memo.fontSpec = GetFont();
    m_memo.nHeight = height;
    m_memo.nWidth = width;
    m_memo.font = FontFromSpec(GetFont(), height, width);
    m_memo.metrics.emplace(m_memo.font, m_painter.device());
  }
  return m_memo;
}

QFont CPainterSurface::CurrentQFont() const { return Memo().font; }

void CPainterSurface::FillRect(const LRect& rc, ColorRef cr) {
  m_painter.fillRect(DeviceRect(LPtoDP(rc)), ToQColor(cr));
}

void CPainterSurface::FillPolygon(const std::vector<LPoint>& points, ColorRef cr) {
  if (points.size() < 3) return;
  QPolygon polygon;
  for (const LPoint& p : points) polygon << ToQPoint(LPtoDP(p));
  m_painter.save();
  // Without a pen no outline is added around the filled area.
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(ToQColor(cr));
  m_painter.drawPolygon(polygon, Qt::OddEvenFill);
  m_painter.restore();
}

void CPainterSurface::TextOut(LPoint pt, const std::string& text) {
  const FontMemo& memo = Memo();
  const QFont& font = memo.font;
  const QFontMetrics& fm = *memo.metrics;
  const QString s = toUi(text);
  const int w = fm.horizontalAdvance(s);
  const int h = fm.height();
  const LPoint ref = LPtoDP(pt);
  int left = ref.x;
  // Alignment moves the box's top left corner away from the reference point: at x = 100 with a
  // width of 31, Center starts at 85 and Right at 69.
  if (GetTextHAlign() == HAlign::Center) left -= w / 2;
  if (GetTextHAlign() == HAlign::Right) left -= w;
  int top = ref.y;
  if (GetTextVAlign() == VAlign::Bottom) top -= h;
  if (GetTextVAlign() == VAlign::Baseline) top -= fm.ascent();
  if (GetBkMode() == BkMode::Opaque) m_painter.fillRect(QRect(left, top, w, h), ToQColor(GetBkColor()));
  m_painter.save();
  m_painter.setFont(font);
  m_painter.setPen(ToQColor(GetTextColor()));
  // drawText wants the baseline, so the ascent goes back on; with Baseline alignment this lands
  // exactly on ref.y.
  m_painter.drawText(QPoint(left, top + fm.ascent()), s);
  m_painter.restore();
}

LSize CPainterSurface::GetTextExtent(const std::string& text) {
  const QFontMetrics& fm = *Memo().metrics;
  return DPtoLP(LSize{fm.horizontalAdvance(toUi(text)), fm.height()});
}

void CPainterSurface::StretchImage(const LRect& rc, const QImage& image) {
  if (image.isNull()) return;
  // DeviceRect orders the edges, so a mapping that flips y does not turn the picture over.
  m_painter.drawImage(DeviceRect(LPtoDP(rc)), image);
}

void CPainterSurface::Invalidate(const LRect& rcDevice, bool bErase) {
  if (m_invalidate) m_invalidate(rcDevice, bErase);
}

LRect CPainterSurface::GetClipBox() const {
  QRect box;
  if (m_painter.hasClipping())
    box = m_painter.clipBoundingRect().toAlignedRect();
  else if (m_painter.device())
    box = QRect(0, 0, m_painter.device()->width(), m_painter.device()->height());
  // Built from width and height because QRect::right() is one less than the excluded edge: a box
  // 800 wide from 0 must end at 800, not 799. With neither clipping nor a device the box is empty.
  LRect rcDevice{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  return DPtoLP(rcDevice).NormalizedUp();
}

void CPainterSurface::DrawLine(LPoint from, LPoint to) {
  const PenSpec& stored = GetPen();
  const QPoint a = ToQPoint(LPtoDP(from));
  const QPoint b = ToQPoint(LPtoDP(to));
  if (a == b) return;
  // A stored width of 0 means one pixel, and a width that scales down to nothing is still drawn
  // one pixel wide.
  const int width = stored.nWidth == 0 ? 1 : std::max(1, std::abs(LPtoDP(LSize{stored.nWidth, 0}).cx));
  QPen pen(ToQColor(stored.cr));
  pen.setWidth(width);
  // A flat cap leaves a thin line's last pixel out, so that segments meeting end to start
  // touch each pixel once, which an inverting preview needs to undo itself.
  pen.setCapStyle(width == 1 || stored.style == PenStyle::Dot ? Qt::FlatCap : Qt::RoundCap);
  // Qt counts dashes in pen widths, so a pen 3 wide draws 6 pixels and skips 6.
  if (stored.style == PenStyle::Dot) pen.setDashPattern({2, 2});
  m_painter.save();
  m_painter.setPen(pen);
  if (GetRop2() == RasterMode::NotXorPen)
    m_painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  m_painter.drawLine(a, b);
  m_painter.restore();
}

}  // namespace vtr
