/*
 * Scrolls a drawing measured in twips with bars that count device pixels. SetLogScrollSizes
 * converts the sizes, and UpdateBars decides which bars are needed, their ranges and the corrected
 * position. A bar action passes through OnBarAction, OnScroll and OnScrollBy to
 * ScrollToDevicePosition; the changed bar values then reach scrollContentsBy. OnPrepareDC shifts
 * the drawing by the same bar values, so painting and scrolling agree.
 */
#include "editor/frame/log_scroll_view.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

using vtr::kTwipsPerInch;
using vtr::MulDiv;

namespace {

// Twips to pixels with the screen mapping; y runs downward and comes out positive.
QSize ToDevice(int cx, int cy, int nDpi) {
  // At 96 dpi, 1440 twips become 96 pixels.
  return QSize(MulDiv(cx, nDpi, kTwipsPerInch), std::abs(MulDiv(cy, -nDpi, kTwipsPerInch)));
}

// Raising a negative limit to 0 keeps the bounds in order, which std::clamp requires.
int Clamp64(long long v, int nLimit) {
  return static_cast<int>(std::clamp<long long>(v, 0, std::max(nLimit, 0)));
}

}  // namespace

CLogScrollView::CLogScrollView(QWidget* pParent) : QAbstractScrollArea(pParent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QScrollBar* pBar : {horizontalScrollBar(), verticalScrollBar()}) {
    pBar->setRange(0, 0);
    pBar->installEventFilter(this);
  }
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int nAction) { OnBarAction(Qt::Horizontal, nAction); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int nAction) { OnBarAction(Qt::Vertical, nAction); });
}

// A page is half the content and a line a hundredth. At 96 dpi, a width of 30000 twips gives 2000
// pixels in total, 1000 for a page and 20 for a line.
void CLogScrollView::SetLogScrollSizes(int cx, int cy) {
  m_totalLog = {cx, cy};
  const int nDpi = LogPixelsX();
  m_totalDev = ToDevice(cx, cy, nDpi);
  m_pageDev = ToDevice(cx / 2, cy / 2, nDpi);
  m_lineDev = ToDevice(cx / 100, cy / 100, nDpi);
  // Small content can round to no step at all. At 96 dpi, 700 twips give a line of 7 twips, which
  // is 0 pixels; the page of 23 pixels then supplies a line of 2. The page is settled first
  // because the line is derived from it.
  if (m_pageDev.width() == 0) m_pageDev.setWidth(m_totalDev.width() / 10);
  if (m_pageDev.height() == 0) m_pageDev.setHeight(m_totalDev.height() / 10);
  if (m_lineDev.width() == 0) m_lineDev.setWidth(m_pageDev.width() / 10);
  if (m_lineDev.height() == 0) m_lineDev.setHeight(m_pageDev.height() / 10);
  UpdateBars();
  viewport()->update();
}

void CLogScrollView::OnPrepareDC(vtr::CDrawSurface* pDC, CPrintInfo* pInfo) {
  // When a CPrintInfo is passed, the surface keeps the mapping it has.
  if (!pDC || pInfo) return;
  const QPoint ptScroll = GetDeviceScrollPosition();
  // The horizontal resolution serves both axes, as in SetLogScrollSizes; a different one here
  // would make the drawing disagree with the scroll ranges. The negated position moves the content
  // left and up.
  pDC->SetTwipsMapping(pDC->LogPixelsX(), pDC->LogPixelsX(), vtr::LPoint{-ptScroll.x(), -ptScroll.y()});
}

QPoint CLogScrollView::GetDeviceScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CLogScrollView::ScrollToDevicePosition(QPoint pt) {
  // The contents follow through scrollContentsBy.
  horizontalScrollBar()->setValue(pt.x());
  verticalScrollBar()->setValue(pt.y());
}

// Includes the room the bars occupy, so the answer does not change when UpdateBars shows or hides
// one.
QSize CLogScrollView::TrueClientSize() const { return contentsRect().size(); }

// Uses size hints because a hidden bar's current size says nothing about the room it would take.
QSize CLogScrollView::BarSizes() const {
  return QSize(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
}

void CLogScrollView::ApplyBar(Qt::Orientation orientation, bool bShow, int nContent, int nClient,
                              int nLine) {
  QScrollBar* pBar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const Qt::ScrollBarPolicy policy = bShow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (orientation == Qt::Horizontal)
    setHorizontalScrollBarPolicy(policy);
  else
    setVerticalScrollBarPolicy(policy);
  // Undoes the disabling done by UpdateBars when the window had no room for bars.
  pBar->setEnabled(true);
  if (!bShow) {
    pBar->setRange(0, 0);
    return;
  }
  // The thumb is the client's share of the content; positions run 0..content - client.
  pBar->setPageStep(std::max(nClient, 1));
  pBar->setSingleStep(std::max(nLine, 1));
  // Content of 2000 pixels in a client of 800 gives positions 0 to 1200.
  pBar->setRange(0, std::max(nContent - nClient, 0));
}

void CLogScrollView::UpdateBars() {
  if (m_bInPaint) {
    // Showing or hiding a bar resizes the window being painted: once the paint is over.
    if (!m_bBarsPending) {
      // However many requests arrive before the queued call runs, they share that one call. With
      // this as its context, the call is dropped if the view is destroyed first.
      m_bBarsPending = true;
      QMetaObject::invokeMethod(this, [this] {
        m_bBarsPending = false;
        UpdateBars();
      }, Qt::QueuedConnection);
    }
    return;
  }
  // Changing a bar policy can resize the viewport and come back here through resizeEvent. Each way
  // out below this point has to clear the flag, or later updates would be ignored.
  if (m_bInsideUpdate) return;
  m_bInsideUpdate = true;

  QSize sizeClient = TrueClientSize();
  const QSize sizeSb = BarSizes();
  if (!(sizeClient.width() > sizeSb.width() && sizeClient.height() > sizeSb.height())) {
    // No room even for the bars.
    if (!viewport()->rect().isEmpty()) {
      setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      horizontalScrollBar()->setEnabled(false);
      verticalScrollBar()->setEnabled(false);
    }
    m_bInsideUpdate = false;
    return;
  }

  QPoint ptMove = GetDeviceScrollPosition();
  // Each bar takes room from the other axis, so the width is tested again once the vertical bar is
  // known. With content of 990 by 1000, a client of 1000 by 800 and bars of 17, the vertical bar
  // cuts the width to 983; the horizontal bar is then needed too and cuts the height to 783. The
  // ranges are 7 and 217.
  bool bNeedH = m_totalDev.width() > sizeClient.width();
  if (!bNeedH)
    ptMove.setX(0);
  else
    sizeClient.rheight() -= sizeSb.height();
  const bool bNeedV = m_totalDev.height() > sizeClient.height();
  if (!bNeedV)
    ptMove.setY(0);
  else
    sizeClient.rwidth() -= sizeSb.width();
  if (bNeedV && !bNeedH && m_totalDev.width() > sizeClient.width()) {
    bNeedH = true;
    sizeClient.rheight() -= sizeSb.height();
  }
  // May be negative on an axis without a bar, so the limits below apply only where a bar is
  // needed.
  const QSize sizeRange = m_totalDev - sizeClient;
  if (bNeedH && ptMove.x() > sizeRange.width()) ptMove.setX(sizeRange.width());
  if (bNeedV && ptMove.y() > sizeRange.height()) ptMove.setY(sizeRange.height());

  // Ranges first: a position can only be set inside them.
  ApplyBar(Qt::Horizontal, bNeedH, m_totalDev.width(), sizeClient.width(), m_lineDev.width());
  ApplyBar(Qt::Vertical, bNeedV, m_totalDev.height(), sizeClient.height(), m_lineDev.height());
  ScrollToDevicePosition(ptMove);
  m_bInsideUpdate = false;
}

// The low byte of nScrollCode is the horizontal code and the next byte the vertical one; a code
// not listed leaves its axis where it is. nPos counts only for SB_THUMBTRACK.
bool CLogScrollView::OnScroll(unsigned nScrollCode, int nPos, bool bDoScroll) {
  const QPoint ptOrig = GetDeviceScrollPosition();
  auto NewPos = [nPos](unsigned nCode, int nCur, int nLine, int nPage) -> long long {
    switch (nCode) {
      case SB_LINEUP: return static_cast<long long>(nCur) - nLine;
      case SB_LINEDOWN: return static_cast<long long>(nCur) + nLine;
      case SB_PAGEUP: return static_cast<long long>(nCur) - nPage;
      case SB_PAGEDOWN: return static_cast<long long>(nCur) + nPage;
      case SB_THUMBTRACK: return nPos;
      case SB_TOP: return 0;
      case SB_BOTTOM: return INT_MAX;  // clamped to the limit below
      default: return nCur;
    }
  };
  const long long x = NewPos(nScrollCode & 0xFFu, ptOrig.x(), m_lineDev.width(), m_pageDev.width());
  const long long y = NewPos((nScrollCode >> 8) & 0xFFu, ptOrig.y(), m_lineDev.height(), m_pageDev.height());
  // Differences bounded to what a position can be, so that they fit an int.
  const int dx = static_cast<int>(std::clamp<long long>(x, -1, INT_MAX) - ptOrig.x());
  // The lower bound of -1 still means before the start, and even -1 minus the largest int just
  // fits an int.
  const int dy = static_cast<int>(std::clamp<long long>(y, -1, INT_MAX) - ptOrig.y());
  // The scroll itself repaints what it uncovers; the rest of the window is still right.
  return OnScrollBy(QSize(dx, dy), bDoScroll);
}

// Moves only an axis whose bar is shown and enabled, and stops at its ends. Returns whether the
// position would change, so with bDoScroll false it is a pure test.
bool CLogScrollView::OnScrollBy(QSize sizeScroll, bool bDoScroll) {
  QScrollBar* pH = horizontalScrollBar();
  QScrollBar* pV = verticalScrollBar();
  const QPoint ptOrig = GetDeviceScrollPosition();
  int x = ptOrig.x(), y = ptOrig.y();
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && pH->isEnabled())
    x = Clamp64(static_cast<long long>(x) + sizeScroll.width(), pH->maximum());
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && pV->isEnabled())
    y = Clamp64(static_cast<long long>(y) + sizeScroll.height(), pV->maximum());
  if (x == ptOrig.x() && y == ptOrig.y()) return false;
  if (bDoScroll) ScrollToDevicePosition(QPoint(x, y));
  return true;
}

// Qt sends actionTriggered after moving sliderPosition but before changing value. OnScroll can
// therefore start from the old value, and setting the slider back to value at the end stops Qt
// from applying its own step as well.
void CLogScrollView::OnBarAction(Qt::Orientation orientation, int nAction) {
  ScrollCode code;
  switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
  }
  QScrollBar* pBar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  OnScroll(orientation == Qt::Horizontal ? HorzCode(code) : VertCode(code), pBar->sliderPosition(), true);
  // The bar's own step is overridden by ours.
  pBar->setSliderPosition(pBar->value());
}

void CLogScrollView::resizeEvent(QResizeEvent* pEvent) {
  QAbstractScrollArea::resizeEvent(pEvent);
  UpdateBars();
}

// Shifts the pixels already drawn and repaints only the uncovered strip.
void CLogScrollView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

// Accepting the event keeps it from going on to a parent widget.
void CLogScrollView::wheelEvent(QWheelEvent* pEvent) { pEvent->accept(); }

// The keys are the derived view's: none of them scrolls.
void CLogScrollView::keyPressEvent(QKeyEvent* pEvent) { QWidget::keyPressEvent(pEvent); }

bool CLogScrollView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Nor does the wheel over the bars scroll.
  if (pEvent->type() == QEvent::Wheel &&
      (pWatched == horizontalScrollBar() || pWatched == verticalScrollBar()))
    return true;
  // Other events of the bars still need the base class's handling.
  return QAbstractScrollArea::eventFilter(pWatched, pEvent);
}
