/*
 * Records drawing calls as data instead of painting them. Each one starts from StateOp, which
 * copies the current drawing state, then adds its own arguments and is appended to m_ops. Later
 * state changes therefore leave recorded calls as they were. Measuring text records nothing.
 */
#include "model/draw/recording_surface.h"

#include "platform/codepage.h"

namespace vtr {

CRecordingSurface::CRecordingSurface(int nLogPixelsX, int nLogPixelsY)
    : CDrawSurface(nLogPixelsX, nLogPixelsY) {}

CRecordingSurface::Op CRecordingSurface::StateOp(OpKind kind) const {
  Op op;
  op.kind = kind;
  op.pen = GetPen();
  op.rop = GetRop2();
  op.crText = GetTextColor();
  op.crBk = GetBkColor();
  op.bkMode = GetBkMode();
  op.hAlign = GetTextHAlign();
  op.vAlign = GetTextVAlign();
  op.font = GetFont();
  return op;
}

// Returns copies in recorded order, which stay valid after Clear.
std::vector<CRecordingSurface::Op> CRecordingSurface::OpsOf(OpKind kind) const {
  std::vector<Op> out;
  for (const Op& op : m_ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

void CRecordingSurface::FillRect(const LRect& rc, ColorRef cr) {
  Op op = StateOp(OpKind::FillRect);
  op.rc = rc;
  op.cr = cr;
  m_ops.push_back(std::move(op));
}

void CRecordingSurface::FillPolygon(const std::vector<LPoint>& points, ColorRef cr) {
  Op op = StateOp(OpKind::FillPolygon);
  op.points = points;
  op.cr = cr;
  m_ops.push_back(std::move(op));
}

void CRecordingSurface::TextOut(LPoint pt, const std::string& text) {
  Op op = StateOp(OpKind::Text);
  op.points = {pt};
  op.text = text;
  m_ops.push_back(std::move(op));
}

LSize CRecordingSurface::GetTextExtent(const std::string& text) {
  // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
  std::int64_t height = GetFont().lf.lfHeight;
  if (height < 0) height = -height;
  if (height == 0) height = 180;
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lead byte takes the next byte with it; at the end of the text it counts as a single byte.
    // At height 180, one plain letter and one double-byte character measure 90 + 180 = 270.
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      width += height;
      ++i;
    } else {
      width += height / 2;
    }
  }
  return {Wrap(width), Wrap(height)};
}

void CRecordingSurface::StretchImage(const LRect& rc, const QImage& image) {
  Op op = StateOp(OpKind::Image);
  op.rc = rc;
  op.image = image;
  m_ops.push_back(std::move(op));
}

void CRecordingSurface::Invalidate(const LRect& rcDevice, bool bErase) {
  Op op = StateOp(OpKind::Invalidate);
  op.rc = rcDevice;
  op.bErase = bErase;
  m_ops.push_back(std::move(op));
}

void CRecordingSurface::DrawLine(LPoint from, LPoint to) {
  Op op = StateOp(OpKind::Line);
  op.points = {from, to};
  m_ops.push_back(std::move(op));
}

}  // namespace vtr
