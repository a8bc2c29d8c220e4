// The twips scroll view: pixel sizes and steps from the content, which bars show, where the
// view is scrolled to, and what moves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "editor/frame/log_scroll_view.h"
#include "model/draw/recording_surface.h"

namespace {

class PlainScrollView : public CLogScrollView {
 public:
  void OnDraw(vtr::CDrawSurface*) override {}
};

// A shown view of the given outer size; its frame is taken off so that the client is the
// whole widget.
struct Shown {
  explicit Shown(QSize size) {
    view.setFrameShape(QFrame::NoFrame);
    view.resize(size);
    view.show();
    QApplication::processEvents();
  }
  PlainScrollView view;
  bool HBar() const { return view.horizontalScrollBar()->isVisibleTo(&view); }
  bool VBar() const { return view.verticalScrollBar()->isVisibleTo(&view); }
  QSize Bars() const {
    return QSize(view.verticalScrollBar()->sizeHint().width(), view.horizontalScrollBar()->sizeHint().height());
  }
};

TEST(LogScrollView, StepsFollowTheContentSize) {
  struct Row {
    int cx, cy;
    QSize total, page, line;
  } rows[] = {
      // The default canvas on a 96-dot screen.
      {30000, 40000, {2000, 2667}, {1000, 1333}, {20, 27}},
      {72000, 144000, {4800, 9600}, {2400, 4800}, {48, 96}},
      {144000, 288000, {9600, 19200}, {4800, 9600}, {96, 192}},
      // y may come in either sign; it always counts downward.
      {1440, -2880, {96, 192}, {48, 96}, {1, 2}},
      // A line step too small for a pixel falls back to a tenth of the page.
      {700, 700, {47, 47}, {23, 23}, {2, 2}},
  };
  PlainScrollView view;
  ASSERT_EQ(view.LogPixelsX(), 96);
  for (const Row& r : rows) {
    view.SetLogScrollSizes(r.cx, r.cy);
    EXPECT_EQ(view.m_totalLog, (vtr::LSize{r.cx, r.cy}));
    EXPECT_EQ(view.m_totalDev, r.total) << r.cx << " x " << r.cy;
    EXPECT_EQ(view.m_pageDev, r.page) << r.cx << " x " << r.cy;
    EXPECT_EQ(view.m_lineDev, r.line) << r.cx << " x " << r.cy;
  }
}

TEST(LogScrollView, BarsShowOnlyForTheAxesThatDoNotFit) {
  Shown w(QSize(400, 300));
  const QSize sb = w.Bars();
  // Content sizes in pixels (96 dots: 15 twips a pixel).
  struct Row {
    QSize content;
    bool bH, bV;
  } rows[] = {
      {{400, 300}, false, false},                   // exactly fits
      {{401, 300 - sb.height()}, true, false},      // wider; still fits under its bar
      {{401, 301 - sb.height()}, true, true},       // wider, and then too tall
      {{400 - sb.width(), 301}, false, true},       // taller; still fits beside its bar
      {{401 - sb.width(), 301}, true, true},        // taller, and then too wide
      {{100, 2000}, false, true},
  };
  for (const Row& r : rows) {
    w.view.SetLogScrollSizes(r.content.width() * 15, r.content.height() * 15);
    QApplication::processEvents();
    EXPECT_EQ(w.HBar(), r.bH) << r.content.width() << " x " << r.content.height();
    EXPECT_EQ(w.VBar(), r.bV) << r.content.width() << " x " << r.content.height();
    // A shown bar ranges over the content less the client; its thumb is the client.
    const QSize client = w.view.viewport()->size();
    if (r.bH) {
      EXPECT_EQ(w.view.horizontalScrollBar()->maximum(), r.content.width() - client.width());
      EXPECT_EQ(w.view.horizontalScrollBar()->pageStep(), client.width());
    }
    if (r.bV) {
      EXPECT_EQ(w.view.verticalScrollBar()->maximum(), r.content.height() - client.height());
    }
  }
}

TEST(LogScrollView, PositionIsPulledBackWhenTheContentShrinks) {
  Shown w(QSize(400, 300));
  w.view.SetLogScrollSizes(30000, 40000);  // 2000 x 2667
  w.view.OnScroll(CLogScrollView::HorzCode(CLogScrollView::SB_BOTTOM), 0);
  w.view.OnScroll(CLogScrollView::VertCode(CLogScrollView::SB_BOTTOM), 0);
  const QSize client = w.view.viewport()->size();
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), QPoint(2000 - client.width(), 2667 - client.height()));

  w.view.SetLogScrollSizes(15000, 15000);  // 1000 x 1000: the old position lies beyond
  QApplication::processEvents();
  const QSize client2 = w.view.viewport()->size();
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), QPoint(1000 - client2.width(), 1000 - client2.height()));

  // Content smaller than the window: no bars, position 0, drawn from the top-left.
  w.view.SetLogScrollSizes(3000, 3000);
  QApplication::processEvents();
  EXPECT_FALSE(w.HBar());
  EXPECT_FALSE(w.VBar());
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), QPoint(0, 0));
  vtr::CRecordingSurface dc;
  w.view.OnPrepareDC(&dc);
  EXPECT_EQ(dc.LPtoDP(vtr::LPoint{0, 0}), (vtr::LPoint{0, 0}));
}

TEST(LogScrollView, ScrollCodesMoveByTheirStepsWithinTheLimits) {
  Shown w(QSize(400, 300));
  w.view.SetLogScrollSizes(30000, 40000);  // page 1000 x 1333, line 20 x 27
  const QSize client = w.view.viewport()->size();
  const QPoint limit(2000 - client.width(), 2667 - client.height());
  using V = CLogScrollView;
  struct Row {
    unsigned code;
    int pos;
    QPoint expected;
    bool moved;
  } rows[] = {
      {V::HorzCode(V::SB_LINEDOWN), 0, {120, 100}, true},
      {V::HorzCode(V::SB_LINEUP), 0, {80, 100}, true},
      {V::VertCode(V::SB_LINEDOWN), 0, {100, 127}, true},
      {V::VertCode(V::SB_PAGEUP), 0, {100, 0}, true},
      {V::HorzCode(V::SB_PAGEDOWN), 0, {1100, 100}, true},
      {V::VertCode(V::SB_PAGEDOWN), 0, {100, 1433}, true},
      {V::HorzCode(V::SB_THUMBTRACK), 345, {345, 100}, true},
      {V::VertCode(V::SB_TOP), 0, {100, 0}, true},
      {V::VertCode(V::SB_BOTTOM), 0, {100, limit.y()}, true},
      {V::HorzCode(V::SB_THUMBTRACK), 99999, {limit.x(), 100}, true},
      {V::HorzCode(V::SB_THUMBPOSITION), 345, {100, 100}, false},
      {V::HorzCode(V::SB_ENDSCROLL), 0, {100, 100}, false},
  };
  for (const Row& r : rows) {
    w.view.ScrollToDevicePosition(QPoint(100, 100));
    EXPECT_EQ(w.view.OnScroll(r.code, r.pos), r.moved) << std::hex << r.code;
    EXPECT_EQ(w.view.GetDeviceScrollPosition(), r.expected) << std::hex << r.code;
  }
  // Without the do-scroll flag the answer is given and nothing moves.
  w.view.ScrollToDevicePosition(QPoint(100, 100));
  EXPECT_TRUE(w.view.OnScroll(V::HorzCode(V::SB_LINEDOWN), 0, false));
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), QPoint(100, 100));
}

TEST(LogScrollView, AnAxisWithoutABarDoesNotMove) {
  Shown w(QSize(400, 300));
  w.view.SetLogScrollSizes(3000, 40000);  // only the vertical bar
  EXPECT_FALSE(w.view.OnScrollBy(QSize(50, 0)));
  EXPECT_TRUE(w.view.OnScrollBy(QSize(50, 50)));
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), QPoint(0, 50));
}

TEST(LogScrollView, TheBarsPageByHalfTheContentAndNeitherWheelNorKeysScroll) {
  Shown w(QSize(400, 300));
  w.view.SetLogScrollSizes(30000, 40000);
  QScrollBar* pV = w.view.verticalScrollBar();
  pV->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(pV->value(), 1333);  // the page step, not the window's height
  pV->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(pV->value(), 1333 - 27);

  const QPoint before = w.view.GetDeviceScrollPosition();
  const QPointF at(50, 50);
  for (QWidget* pTarget : {static_cast<QWidget*>(w.view.viewport()), static_cast<QWidget*>(pV)}) {
    QWheelEvent wheel(at, w.view.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pTarget, &wheel);
  }
  for (int key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w.view, &press);
  }
  EXPECT_EQ(w.view.GetDeviceScrollPosition(), before);
}

}  // namespace
