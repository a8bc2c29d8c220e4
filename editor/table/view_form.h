#pragma once
// The table view: the lower pane of a procedure window, the task table above the flow
// table with a split between them that the user drags. It is read-only: both tables are
// refilled from the records on every update of the document, and a double click or
// Enter on a row opens the same property dialog as the graph view. Which columns show,
// their widths and the split are one set of settings for every procedure window; each
// window reads them when it opens and writes them when it closes, so the last one closed
// wins.
#include <QWidget>
#include <array>
#include <memory>

#include "editor/common/cmd_target.h"
#include "editor/table/print_job.h"
#include "editor/table/table_columns.h"
#include "editor/table/table_print.h"

class CRecordTableModel;
class CReportList;
class CVantrelDoc;
class IMainFrameLink;
class QMenu;
class QPrinter;
class VTRProcedure;

namespace vtr {
class CNodeConn;
class CNodeGraph;
}  // namespace vtr

class CVTRViewForm : public QWidget, public CCmdTarget {
  Q_OBJECT

 public:
  // The settings values, under the application's key (the link's null key).
  static constexpr const char* kRegTaskColumns = "Task List Columns Display Config";
  static constexpr const char* kRegFlowColumns = "Flow List Columns Display Config";
  static constexpr const char* kRegSplit = "Form View Display Config";

  CVTRViewForm(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent = nullptr);
  // Writes the settings: the window closing last leaves its own.
  ~CVTRViewForm() override;

  CVantrelDoc* GetDocument() const { return m_pDoc; }
  // The display-settings commands (tool bar and popup) and the three print commands.
  bool OnCmdMsg(int nID, CCmdUI* pUI) override;

  void FillTables();
  // Shows the chosen columns at their remembered widths, then refills.
  void CreateColumns();
  void LayoutTables();
  void OpenSelectedTaskProperties();
  void OpenSelectedFlowProperties();
  void OnDisplayConfig();
  void OnListRClick(const QPoint& ptGlobal);

  // Printing. PreparePrint measures the job on that printer (rows per page, bands, pages);
  // PrintTables prints the pages of the printer's range.
  std::unique_ptr<vtr::CTablePrinter> PreparePrint(QPrinter& printer);
  bool PrintTables(QPrinter& printer);
  vtr::PrintTable PrintTableOf(bool bTasks) const;
  void OnBeginPrinting();
  void OnEndPrinting();

  CReportList* m_listTasks = nullptr;  // list 1057
  CReportList* m_listFlows = nullptr;  // list 1058
  CRecordTableModel* m_pTaskModel = nullptr;
  CRecordTableModel* m_pFlowModel = nullptr;
  QMenu* m_menuPopup = nullptr;
  std::array<bool, vtr::kTaskColumns> m_bTaskCol{};
  std::array<bool, vtr::kFlowColumns> m_bFlowCol{};
  std::array<int, vtr::kTaskColumns> m_nTaskColWidth{};
  std::array<int, vtr::kFlowColumns> m_nFlowColWidth{};
  float m_fSplitRatio = 0.5f;
  bool m_bSplitCursor = false;  // the split cursor is shown
  bool m_bSplitDrag = false;
  bool m_bNoSplitLine = true;
  int m_nSplitLineY = 0;
  IMainFrameLink* m_pMainFrame = nullptr;
  bool m_bBarHiddenForPrint = false;
  int m_nPageCount = 1;  // of the job PreparePrint measured last
  bool m_bColumnsCreated = false;

 protected:
  // The graph view's property operations, which the rows open. Each accepted dialog
  // updates the document and so refills the tables.
  virtual void EditTaskProperties(vtr::CNodeGraph* pTask);
  virtual void EditFlowProperties(vtr::CNodeConn* pFlow);
  virtual void EditProcedureProperties(VTRProcedure* pRecord);

  void resizeEvent(QResizeEvent* pEvent) override;
  void moveEvent(QMoveEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void leaveEvent(QEvent* pEvent) override;

 private:
  void OnInitialUpdate();
  void ReadSettings();
  void WriteSettings();
  void ReadBackColumnWidths();
  void SetSplitCursor(bool bOn);
  int SplitY() const { return static_cast<int>(m_fSplitRatio * static_cast<float>(height())); }
  vtr::PrintJob MakePrintJob();

  CVantrelDoc* m_pDoc = nullptr;  // owned by the child frame
  QWidget* m_pSplitLine = nullptr;  // the rubber line while the split is dragged
  int m_nFillCount = 0;             // refills so far; a walk of the selection stops at one
};
