#pragma once
// A free text label of a procedure's drawing: nothing but a caption with its own font and
// colour. Moving a label moves its text offset; its anchor stays.
#include "model/draw/draw_list.h"
#include "model/draw/draw_obj.h"

namespace vtr {

class CNodeLabel : public CDrawObj {
 public:
  CNodeLabel();
  explicit CNodeLabel(const LPoint* pPos);

  void Draw(CDrawSurface* pDC) override { DrawText(pDC); }
};

class CLabelList : public CDrawList<CNodeLabel> {
 public:
  // The first label whose text rectangle holds the point (left and bottom edges included,
  // right and top excluded), grabbed at the point; null when none.
  CNodeLabel* HitTest(CDrawSurface* pDC, LPoint pt) const;
};

}  // namespace vtr
