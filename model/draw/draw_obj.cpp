/*
 * Measures, paints and moves the caption of a drawn object. The anchor is the position plus the
 * text offset; GetTextRect measures the text below it, and WriteText paints from that rectangle
 * for both drawing and erasing. Grab records where the pointer sits relative to the position, and
 * MoveTo and MoveTextTo use that offset while m_bGrabbed is set.
 */
#include "model/draw/draw_obj.h"

#include "platform/codepage.h"
#include "platform/prompts.h"

namespace vtr {

CDrawObj::CDrawObj() { SetDefaultFont(); }

void CDrawObj::SetDefaultFont() {
  m_lf = LogFontFields{};
  m_lf.lfHeight = 180;  // an eighth of an inch
  m_lf.lfWeight = 400;
  m_lf.lfCharSet = 1;           // default charset
  m_lf.lfPitchAndFamily = 32;   // swiss
  static const std::string s_face = Cp("宋体");
  m_strFaceName = s_face;
  m_crText = kBlack;
  m_crHighlight = kHighlightColor;
  m_nTextStyle = kTextStyleHighlight;
}

void CDrawObj::Draw(CDrawSurface*) {}

void CDrawObj::MoveTo(LPoint pt) { m_ptPos = m_bGrabbed ? pt - m_ptGrabOffset : pt; }

void CDrawObj::Grab(LPoint pt) {
  m_bGrabbed = true;
  m_ptGrabOffset = pt - m_ptPos;
}

void CDrawObj::MoveTextTo(LPoint pt) {
  if (!m_bGrabbed) {
    m_ptTextOffset = pt;
    return;
  }
  LPoint g = pt - m_ptPos;
  // The grab offset holds the pointer's last place relative to m_ptPos, so only the step since
  // then is added: from (100, -50) to (130, -60) the caption moves by (30, -10). Storing g
  // afterwards keeps the next call from adding it again.
  m_ptTextOffset += g - m_ptGrabOffset;
  m_ptGrabOffset = g;
}

LRect CDrawObj::GetTextRect(CDrawSurface* pDC) {
  if (!pDC) return m_rcText;
  const FontSpec old = pDC->GetFont();
  if (!pDC->SelectFont(GetFontSpec())) {
    ShowMessage(kMsgFontFailed);
    m_rcText = LRect{};
    return m_rcText;
  }
  const LSize ext = pDC->GetTextExtent(m_strText);
  pDC->SelectFont(old);
  const LPoint a = GetTextAnchor();
  const std::int64_t half = ext.cx / 2;
  // An anchor of (1000, -500) and a 301 by 200 extent give (849, -501, 1151, -699); WriteText gets
  // x 1000 back from the two sides.
  m_rcText = LRect{Wrap(a.x - half - 1), Wrap(std::int64_t{a.y} - 1), Wrap(a.x + half + 1),
                   Wrap(std::int64_t{a.y} - ext.cy + 1)};
  return m_rcText;
}

void CDrawObj::WriteText(CDrawSurface* pDC, bool bErase) {
  if (!pDC || m_strText.empty()) return;
  pDC->SetTextAlign(HAlign::Center, VAlign::Bottom);
  const FontSpec oldFont = pDC->GetFont();
  pDC->SelectFont(GetFontSpec());
  const LRect rc = GetTextRect(pDC);
  const ColorRef oldText = pDC->GetTextColor();
  const ColorRef oldBk = pDC->GetBkColor();
  if (!m_bSelected) {
    pDC->SetTextColor(bErase ? kWhite : m_crText);
  } else if (m_nTextStyle == kTextStyleHighlight) {
    pDC->SetBkColor(bErase ? kWhite : m_crHighlight);
    pDC->SetTextColor(kWhite);
  }
  pDC->TextOut(LPoint{Mid(rc.left, rc.right), rc.bottom}, m_strText);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBk);
  pDC->SelectFont(oldFont);
}

void CDrawObj::DrawText(CDrawSurface* pDC) { WriteText(pDC, false); }

void CDrawObj::EraseText(CDrawSurface* pDC) { WriteText(pDC, true); }

}  // namespace vtr
