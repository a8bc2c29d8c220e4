#pragma once
// The base of the drawn objects of a procedure (task nodes, connections, labels): a caption
// with its own font and colours, a position, the caption's offset from it, the selected
// flag and the state of a pointer drag. Coordinates are twips with y growing upward.
#include <string>

#include "model/draw/draw_surface.h"

namespace vtr {

inline constexpr ColorRef kHighlightColor = MakeRgb(32, 32, 128);
// Caption styles: 1 shows selection as white text on the highlight colour; any other
// value leaves the caption's colours alone.
inline constexpr int kTextStyleHighlight = 1;
inline constexpr int kTextStyleKeepColors = 2;

inline constexpr const char* kMsgFontFailed = "failed to create font";

class CDrawObj {
 public:
  CDrawObj();
  virtual ~CDrawObj() = default;
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;

  virtual void Draw(CDrawSurface* pDC);
  // The caption's rectangle hanging below its anchor (the text's top centre), with a
  // margin of one unit; also kept in m_rcText.
  virtual LRect GetTextRect(CDrawSurface* pDC);

  void SetDefaultFont();
  // While grabbed the object keeps the pointer at its grab offset.
  void MoveTo(LPoint pt);
  void Grab(LPoint pt);
  // While grabbed the caption follows the pointer's displacement; otherwise the point
  // becomes the text offset itself.
  void MoveTextTo(LPoint pt);
  void DrawText(CDrawSurface* pDC);
  // Paints the caption out in white (the view's background).
  void EraseText(CDrawSurface* pDC);

  FontSpec GetFontSpec() const { return {m_lf, m_strFaceName}; }
  LPoint GetTextAnchor() const { return m_ptPos + m_ptTextOffset; }

  std::string m_strText;  // model text; an empty text is never drawn
  bool m_bSelected = false;
  LPoint m_ptPos;
  LPoint m_ptTextOffset;
  int m_nTextStyle = kTextStyleHighlight;
  LogFontFields m_lf;  // the caption font's 13 fields
  std::string m_strFaceName;
  ColorRef m_crText = kBlack;
  ColorRef m_crHighlight = kHighlightColor;
  LPoint m_ptGrabOffset;
  LRect m_rcText;
  bool m_bGrabbed = false;  // cleared by the view when the button is released

 private:
  void WriteText(CDrawSurface* pDC, bool bErase);
};

}  // namespace vtr
