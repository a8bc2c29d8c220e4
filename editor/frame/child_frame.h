#pragma once
// The window of one procedure: always maximised, the graph view above the table view in
// a vertical splitter. It owns its document; closing the window closes the document.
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
  CChildFrame(std::unique_ptr<CVantrelDoc> pDoc, IMainFrameLink* pFrame,
              QWidget* pParent = nullptr);
  ~CChildFrame() override;

  CVantrelDoc* GetDocument() const { return m_pDoc.get(); }
  CVTRViewGraph* GetGraphView() const { return m_pGraphView; }
  CVTRViewForm* GetFormView() const { return m_pFormView; }

  // Shows the window maximised, whatever was asked.
  void ActivateFrame();

  // The focused view first, then the two view-mode commands.
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

 private:
  std::unique_ptr<CVantrelDoc> m_pDoc;
  IMainFrameLink* m_pFrame = nullptr;
  QSplitter* m_pSplitter = nullptr;
  CVTRViewGraph* m_pGraphView = nullptr;
  CVTRViewForm* m_pFormView = nullptr;
};
