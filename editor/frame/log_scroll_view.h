#pragma once
// A scroll view whose content is sized in twips (1/1440 inch) with y growing upward, so
// that a drawing at x > 0, y < 0 maps straight onto the window from its top-left corner.
// The bars follow the content: a bar shows only when the content does not fit, page and
// line steps are a half and a hundredth of the content, and content smaller than the
// window is never centred. The wheel and the keyboard do not scroll it.
#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "model/draw/draw_surface.h"

// What a printing or preview pass tells the view about the page being drawn.
struct CPrintInfo {
  bool m_bPreview = false;
  bool m_bDirect = false;  // no print dialog
  int m_nMinPage = 1;
  int m_nMaxPage = 0;      // 0: not known
  int m_nCurPage = 1;
  QRect m_rectDraw;        // the page's drawing rectangle, device pixels
};

class CLogScrollView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The scroll codes of a bar notification.
  enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
  };
  // A notification code for OnScroll: the horizontal code in the low byte, the vertical
  // one in the high byte, 0xFF for the axis that does not move.
  static constexpr unsigned HorzCode(ScrollCode c) { return unsigned(c) | 0xFF00u; }
  static constexpr unsigned VertCode(ScrollCode c) { return 0xFFu | (unsigned(c) << 8); }

  explicit CLogScrollView(QWidget* pParent = nullptr);

  // Content size in twips; derives the pixel sizes and steps, then updates the bars and
  // repaints.
  void SetLogScrollSizes(int cx, int cy);
  // Screen preparation: the twips mapping of the surface's own resolution, origin at
  // minus the scroll position. A printing pass (pInfo set) is the derived view's.
  virtual void OnPrepareDC(vtr::CDrawSurface* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnDraw(vtr::CDrawSurface* pDC) = 0;

  QPoint GetDeviceScrollPosition() const;
  void ScrollToDevicePosition(QPoint pt);
  void UpdateBars();
  // A bar notification: the new position of each axis from its code; TRUE when it moved.
  bool OnScroll(unsigned nScrollCode, int nPos, bool bDoScroll = true);
  bool OnScrollBy(QSize sizeScroll, bool bDoScroll = true);

  // The resolution that serves both axes of the screen mapping.
  int LogPixelsX() const { return viewport()->logicalDpiX(); }

  vtr::LSize m_totalLog;
  QSize m_totalDev{0, 0};
  QSize m_pageDev{0, 0};
  QSize m_lineDev{0, 0};
  bool m_bInsideUpdate = false;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  // Set while a paint runs: bar changes asked for then wait until it has ended, since
  // they resize the window being painted.
  bool m_bInPaint = false;
  bool m_bBarsPending = false;

 private:
  void OnBarAction(Qt::Orientation orientation, int nAction);
  // The client size with room for the bars now shown: the area inside the frame.
  QSize TrueClientSize() const;
  QSize BarSizes() const;
  void ApplyBar(Qt::Orientation orientation, bool bShow, int nContent, int nClient, int nLine);
};
