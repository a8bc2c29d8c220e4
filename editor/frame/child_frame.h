#pragma once
// The window of one procedure: it opens maximised, the graph view above the table view in
// a vertical splitter. It owns its document; closing the window closes the document.
//
// Close the window with close() (the main frame's close-all does): that is where a
// stand-alone procedure is handed back to the main frame, which may keep the window open.
// Deleting the window without closing it touches neither the main frame nor the procedure.
#include <QMdiSubWindow>
#include <memory>

#include "editor/common/cmd_target.h"

class CVantrelDoc;
class CVTRViewForm;
class CVTRViewGraph;
class IMainFrameLink;
class QSplitter;

class CChildFrame : public QMdiSubWindow, public CCmdTarget {
  Q_OBJECT

 public:
  // The rows' ideal heights when the window is made: the graph row takes the whole
  // window and the table row is collapsed below it.
  static constexpr int kInitialGraphHeight = 10000;
  // Graph mode gives the graph row up to this many pixels; the table row keeps the rest.
  static constexpr int kModeRowHeight = 1024;

  CChildFrame(std::unique_ptr<CVantrelDoc> pDoc, IMainFrameLink* pFrame,
              QWidget* pParent = nullptr);
  ~CChildFrame() override;

  CVantrelDoc* GetDocument() const { return m_pDoc.get(); }
  CVTRViewGraph* GetGraphView() const { return m_pGraphView; }
  CVTRViewForm* GetFormView() const { return m_pFormView; }
  QSplitter* GetSplitter() const { return m_pSplitter; }
  // The view that last had the focus in this window (the graph view at first).
  CCmdTarget* GetActiveView() const;

  // Shows the window maximised, whatever was asked.
  void ActivateFrame();

  // The focused view first, then the two view-mode commands.
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  void OnViewGraph();
  void OnViewTable();

  // Next and previous pane (F6, Shift+F6): the focus to the other view, unless the bar
  // has collapsed it.
  void ActivateNextPane(bool bPrev);
  // Window/分隔: the bar between graph and table follows the arrow keys, a step of
  // kSplitKeyStep pixels (one with Ctrl), until Enter keeps it where it is; Escape, or
  // the focus going elsewhere, puts it back.
  static constexpr int kSplitKeyStep = 16;
  void OnWindowSplit();
  bool IsTrackingSplit() const { return m_bTrackingSplit; }

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void OnFocusChanged(QWidget* pNow);
  void StopSplitTracking(bool bKeep);
  // The view of pane nPane (0 graph, 1 table) when the bar leaves it some room.
  QWidget* PaneWithRoom(int nPane) const;

  std::unique_ptr<CVantrelDoc> m_pDoc;
  IMainFrameLink* m_pFrame = nullptr;
  QSplitter* m_pSplitter = nullptr;
  CVTRViewGraph* m_pGraphView = nullptr;
  CVTRViewForm* m_pFormView = nullptr;
  bool m_bFormActive = false;
  bool m_bClosed = false;  // closed once; the window waits to be deleted
  bool m_bTrackingSplit = false;
  int m_nSplitBefore = 0;  // the graph row's ideal height when the keyboard move began
};
