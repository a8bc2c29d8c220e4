#pragma once
// A device context on the graph view outside a paint: a surface with the view's screen
// mapping (twips, the current scroll origin), for hit tests, measuring captions and the
// drawing objects' own operations that take one. What is drawn on it goes nowhere: the
// view repaints its state instead. Invalidations reach the view's window.
#include <QImage>
#include <QPainter>
#include <QPoint>

#include "editor/graph/view_graph.h"
#include "model/draw/painter_surface.h"

class CVTRViewGraph::CClientDC {
 public:
  explicit CClientDC(CVTRViewGraph* pView);
  CClientDC(const CClientDC&) = delete;
  CClientDC& operator=(const CClientDC&) = delete;

  vtr::CDrawSurface* operator->() { return &m_dc; }
  vtr::CDrawSurface* get() { return &m_dc; }
  // A point of the view's window in logical units.
  vtr::LPoint ToLogical(const QPoint& pt) const { return m_dc.DPtoLP(vtr::LPoint{pt.x(), pt.y()}); }

 private:
  QImage m_image;
  QPainter m_painter;
  vtr::CPainterSurface m_dc;
};
