/*
 * Gives a free label its default text and finds the label under a point, grabbing it there before
 * returning it.
 */
#include "model/draw/node_label.h"

#include "platform/codepage.h"

namespace vtr {

CNodeLabel::CNodeLabel() {
  static const std::string s_text = Cp("标签");
  // Without an offset the text starts out at the anchor itself.
  m_ptTextOffset = {0, 0};
  m_strText = s_text;
  m_nTextStyle = kTextStyleKeepColors;
}

CNodeLabel::CNodeLabel(const LPoint* pPos) : CNodeLabel() {
  if (pPos) m_ptPos = *pPos;
}

CNodeLabel* CLabelList::HitTest(CDrawSurface* pDC, LPoint pt) const {
  for (CNodeLabel* pLabel : *this) {
    if (pLabel->GetTextRect(pDC).ContainsUp(pt)) {
      pLabel->Grab(pt);
      return pLabel;
    }
  }
  return nullptr;
}

}  // namespace vtr
