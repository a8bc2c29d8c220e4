/*
 * Shows a procedure's tasks and flows as two lists with a movable split, and prints them.
 * Construction builds models and lists, then reads the stored settings, sets up the columns, fills
 * the lists and places them, in that order; layout and the writing of settings wait for
 * m_bColumnsCreated. Later each ViewsUpdated signal refills both lists. A row's number is also its
 * index in the document's node or connection list, which is how a double click finds what to edit.
 * Printing starts from the callbacks of MakePrintJob: PreparePrint measures the pages and
 * PrintTables paints them.
 */
#include "editor/table/view_form.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "editor/common/main_frame_link.h"
#include "editor/document/vantrel_doc.h"
#include "editor/frame/print_support.h"
#include "editor/graph/view_graph.h"
#include "editor/table/form_disp_config.h"
#include "editor/table/report_list.h"
#include "editor/table/table_model.h"
#include "model/records/vtr_values.h"
#include "platform/prompts.h"
#include "platform/ui_text.h"
#include "resources/command_ids.h"

namespace {

constexpr int kSplitZone = 10;  // pixels above the split line in which it can be grabbed

}  // namespace

CVTRViewForm::CVTRViewForm(CVantrelDoc* pDoc, IMainFrameLink* pFrame, QWidget* pParent)
    : QWidget(pParent), m_pMainFrame(pFrame), m_pDoc(pDoc) {
  // These defaults stay in force for settings that cannot be read: columns shown, at the default
  // width.
  m_bTaskCol.fill(true);
  m_bFlowCol.fill(true);
  m_nTaskColWidth.fill(vtr::kDefaultColumnWidth);
  m_nFlowColWidth.fill(vtr::kDefaultColumnWidth);
  // Without tracking, Qt sends moves only while a button is down, and the split cursor could not
  // appear before the press.
  setMouseTracking(true);

  m_pTaskModel = new CRecordTableModel(m_pDoc, CRecordTableModel::Tasks, this);
  m_pFlowModel = new CRecordTableModel(m_pDoc, CRecordTableModel::Flows, this);
  m_listTasks = new CReportList(this);
  m_listTasks->setObjectName(QStringLiteral("1057"));
  m_listTasks->setModel(m_pTaskModel);
  m_listFlows = new CReportList(this);
  m_listFlows->setObjectName(QStringLiteral("1058"));
  m_listFlows->setModel(m_pFlowModel);
  // Table mode and a click give this pane the focus; tabbing away from the graph does not.
  setFocusPolicy(Qt::ClickFocus);
  m_listTasks->setFocusPolicy(Qt::ClickFocus);
  m_listFlows->setFocusPolicy(Qt::ClickFocus);
  setFocusProxy(m_listTasks);

  m_pSplitLine = new QWidget(this);
  m_pSplitLine->setAutoFillBackground(true);
  QPalette pal = m_pSplitLine->palette();
  pal.setColor(QPalette::Window, QColor(125, 125, 125));
  m_pSplitLine->setPalette(pal);
  // The line lies under the pointer during a drag, so it must not take the mouse events that steer
  // it.
  m_pSplitLine->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_pSplitLine->hide();

  connect(m_listTasks, &CReportList::RowsDoubleClicked, this, &CVTRViewForm::OpenSelectedTaskProperties);
  connect(m_listTasks, &CReportList::ReturnPressed, this, &CVTRViewForm::OpenSelectedTaskProperties);
  connect(m_listFlows, &CReportList::RowsDoubleClicked, this, &CVTRViewForm::OpenSelectedFlowProperties);
  connect(m_listFlows, &CReportList::ReturnPressed, this, &CVTRViewForm::OpenSelectedFlowProperties);
  connect(m_listTasks, &CReportList::RightClicked, this, &CVTRViewForm::OnListRClick);
  connect(m_listFlows, &CReportList::RightClicked, this, &CVTRViewForm::OnListRClick);
  if (m_pDoc) connect(m_pDoc, &CVantrelDoc::ViewsUpdated, this, &CVTRViewForm::FillTables);

  // Comes last because it uses the lists, the models and the frame link set up above.
  OnInitialUpdate();
}

// The lists are child widgets, which Qt deletes only after this body has run, so their column
// widths can still be read here.
CVTRViewForm::~CVTRViewForm() { WriteSettings(); }

void CVTRViewForm::OnInitialUpdate() {
  m_menuPopup = new QMenu(this);
  ReadSettings();
  CreateColumns();
  LayoutTables();
}

void CVTRViewForm::ReadSettings() {
  // With no frame link the constructor's defaults and the even split remain.
  if (!m_pMainFrame) return;
  std::string strText;
  if (m_pMainFrame->ReadRegString(nullptr, kRegTaskColumns, strText))
    vtr::ParseColumnConfig(strText, m_bTaskCol.data(), m_nTaskColWidth.data(), vtr::kTaskColumns);
  // Emptied before each further read, so that no text from the previous setting is carried into
  // the next one.
  strText.clear();
  if (m_pMainFrame->ReadRegString(nullptr, kRegFlowColumns, strText))
    vtr::ParseColumnConfig(strText, m_bFlowCol.data(), m_nFlowColWidth.data(), vtr::kFlowColumns);
  strText.clear();
  m_fSplitRatio = m_pMainFrame->ReadRegString(nullptr, kRegSplit, strText)
                      ? vtr::ParseSplitRatio(strText)
                      : 0.5f;
}

void CVTRViewForm::WriteSettings() {
  // Before the columns exist the lists do not yet have the remembered widths, and reading them
  // back would replace the stored ones.
  if (!m_pMainFrame || !m_bColumnsCreated) return;
  ReadBackColumnWidths();
  m_pMainFrame->WriteRegString(
      nullptr, kRegTaskColumns,
      vtr::FormatColumnConfig(m_bTaskCol.data(), m_nTaskColWidth.data(), vtr::kTaskColumns));
  m_pMainFrame->WriteRegString(
      nullptr, kRegFlowColumns,
      vtr::FormatColumnConfig(m_bFlowCol.data(), m_nFlowColWidth.data(), vtr::kFlowColumns));
  m_pMainFrame->WriteRegString(nullptr, kRegSplit, vtr::FormatSplitRatio(m_fSplitRatio));
}

// Takes over the widths the user has dragged. Hidden columns are skipped because Qt reports their
// width as 0; they keep the last width they were shown with and get it back when shown again.
void CVTRViewForm::ReadBackColumnWidths() {
  for (int k = 0; k < vtr::kTaskColumns; ++k)
    if (m_bTaskCol[k]) m_nTaskColWidth[k] = m_listTasks->columnWidth(k);
  for (int k = 0; k < vtr::kFlowColumns; ++k)
    if (m_bFlowCol[k]) m_nFlowColWidth[k] = m_listFlows->columnWidth(k);
}

void CVTRViewForm::CreateColumns() {
  for (int k = 0; k < vtr::kTaskColumns; ++k) {
    m_listTasks->setColumnHidden(k, !m_bTaskCol[k]);
    if (m_bTaskCol[k]) m_listTasks->setColumnWidth(k, m_nTaskColWidth[k]);
  }
  for (int k = 0; k < vtr::kFlowColumns; ++k) {
    m_listFlows->setColumnHidden(k, !m_bFlowCol[k]);
    if (m_bFlowCol[k]) m_listFlows->setColumnWidth(k, m_nFlowColWidth[k]);
  }
  FillTables();
  // From here on LayoutTables, the split handling and WriteSettings do their work; until now they
  // return early or leave the event to QWidget.
  m_bColumnsCreated = true;
}

// Refills both models from the document, then looks for a task whose time unit cannot be shown.
// Without a procedure the lists keep what they have and the fill count does not move.
void CVTRViewForm::FillTables() {
  if (!m_pDoc || !m_pDoc->GetModelProcedure()) return;
  m_pTaskModel->Refill();
  m_pFlowModel->Refill();
  // Tells a running walk over selected rows that its row numbers are out of date.
  ++m_nFillCount;
  // With the time unit column hidden there is nothing to warn about.
  if (!m_bTaskCol[vtr::kTaskColTimeUnit]) return;
  // Once per refill, after it, however many tasks have a time unit that cannot be shown.
  const VTRProcedure* pProc = m_pDoc->GetModelProcedure();
  const vtr::CGraphList* pNodes = m_pDoc->GetGraphList();
  for (int i = 0; i < pProc->GetTaskCount(); ++i) {
    // Task i belongs to node i. When there are fewer nodes than tasks, the check gets a null node.
    const vtr::CNodeGraph* pNode = i < pNodes->GetCount() ? pNodes->GetAt(i) : nullptr;
    if (vtr::HasBadTimeUnit(*pProc->GetTask(i), pNode)) {
      vtr::MessageOk(kMsgBadTimeUnit);
      return;
    }
  }
}

// Places both lists around the split line. In a pane 600 pixels high with a ratio of 0.5, s is
// 300: the task list covers y 5 to 294 and the flow list 300 to 594. The 5 pixels left between
// them belong to the pane itself, so the pointer can reach the grab zone there. Sizes stop at 0 in
// a very small pane.
void CVTRViewForm::LayoutTables() {
  if (!m_bColumnsCreated) return;
  const int w = width(), h = height();
  const int s = SplitY();
  m_listTasks->setGeometry(5, 5, std::max(0, w - 10), std::max(0, s - 10));
  m_listFlows->setGeometry(5, s, std::max(0, w - 10),
                           std::max(0, static_cast<int>((1.0f - m_fSplitRatio) * static_cast<float>(h)) - 5));
  m_listTasks->show();
  m_listFlows->show();
}

// The graph view's property operations: the dialogs are the graph view's.
void CVTRViewForm::EditTaskProperties(vtr::CNodeGraph* pTask) {
  if (m_pDoc && m_pDoc->m_pGraphView) m_pDoc->m_pGraphView->EditTaskProperties(pTask);
}
void CVTRViewForm::EditFlowProperties(vtr::CNodeConn* pFlow) {
  if (m_pDoc && m_pDoc->m_pGraphView) m_pDoc->m_pGraphView->EditFlowProperties(pFlow);
}
void CVTRViewForm::EditProcedureProperties(VTRProcedure* pRecord) {
  if (m_pDoc && m_pDoc->m_pGraphView) m_pDoc->m_pGraphView->EditProcedureProperties(pRecord);
}

// Opens a dialog for each selected row in turn, until a refill, a start node or an end node stops
// the walk.
void CVTRViewForm::OpenSelectedTaskProperties() {
  if (!m_pDoc || !m_pDoc->GetModelProcedure()) return;
  // Compared before each row: a changed count means that the remaining row numbers may point at
  // other tasks.
  const int nFill = m_nFillCount;
  for (int nRow : m_listTasks->SelectedRows()) {
    // An accepted dialog refilled the table, which has no selection any more.
    if (m_nFillCount != nFill) return;
    vtr::CGraphList* pNodes = m_pDoc->GetGraphList();
    // A task row without a node has nothing to open and is passed over.
    if (nRow >= pNodes->GetCount()) continue;
    vtr::CNodeGraph* pNode = pNodes->GetAt(nRow);
    // The start node's row stands for the procedure itself, so it opens the procedure's dialog and
    // ends the walk.
    if (pNode->m_nKind == vtr::NodeStart) {
      VTRProcedure* pRecord = m_pDoc->GetModelProcedure();
      EditProcedureProperties(pRecord);
      // Looked up again, since the document may have no procedure once the dialog has closed.
      if (!m_pDoc->GetModelProcedure()) return;
      // The start node shows the procedure's name, so its text follows a rename, and both views
      // are repainted to show it.
      pNode->m_strText = m_pDoc->GetModelProcedure()->GetString("Name");
      if (m_pDoc->m_pGraphView) m_pDoc->m_pGraphView->viewport()->update();
      m_listTasks->viewport()->update();
      return;
    }
    // An end node has no dialog and also ends the walk: with rows 2 and 3 selected and an end node
    // in row 2, row 3 is not opened.
    if (pNode->m_nKind == vtr::NodeEnd) return;
    EditTaskProperties(pNode);
  }
}

// Works like the task walk, by index into the connection list, but no kind of flow ends it early;
// only a refill does.
void CVTRViewForm::OpenSelectedFlowProperties() {
  if (!m_pDoc || !m_pDoc->GetModelProcedure()) return;
  const int nFill = m_nFillCount;
  for (int nRow : m_listFlows->SelectedRows()) {
    if (m_nFillCount != nFill) return;
    vtr::CConnList* pConns = m_pDoc->GetConnList();
    if (nRow < pConns->GetCount()) EditFlowProperties(pConns->GetAt(nRow));
  }
}

void CVTRViewForm::OnListRClick(const QPoint& ptGlobal) {
  // One menu serves every right click. Clearing it deletes the item of the previous click together
  // with its connection, so items do not pile up.
  m_menuPopup->clear();
  QAction* pItem = m_menuPopup->addAction(QStringLiteral("显示设置"));
  pItem->setObjectName(QString::number(vtr::cmd::kFormDisplayConfig));
  connect(pItem, &QAction::triggered, this, [this] { OnCmdMsg(vtr::cmd::kFormDisplayConfig, nullptr); });
  // Returns at once; the chosen item comes back later through OnCmdMsg with a null pUI, which
  // means run the command.
  m_menuPopup->popup(ptGlobal);
}

void CVTRViewForm::OnDisplayConfig() {
  // Must come before the flags change: CreateColumns sets the widths from the arrays and would
  // otherwise undo what the user dragged since the last read.
  ReadBackColumnWidths();
  CFormDispConfig dlg(this);
  for (int k = 0; k < vtr::kTaskColumns; ++k) dlg.m_bFlags[k] = m_bTaskCol[k];
  // The dialog keeps both tables in one array, the task flags first, so flow column k sits at
  // kTaskColumns + k.
  for (int k = 0; k < vtr::kFlowColumns; ++k) dlg.m_bFlags[vtr::kTaskColumns + k] = m_bFlowCol[k];
  if (!dlg.DoModal()) return;
  for (int k = 0; k < vtr::kTaskColumns; ++k) m_bTaskCol[k] = dlg.m_bFlags[k];
  for (int k = 0; k < vtr::kFlowColumns; ++k) m_bFlowCol[k] = dlg.m_bFlags[vtr::kTaskColumns + k];
  CreateColumns();
  update();
}

// Serves two kinds of call: with pUI it only reports that the command is enabled, without it the
// command runs. True means that the command belongs to this pane, not that it succeeded; a
// cancelled dialog also returns true.
bool CVTRViewForm::OnCmdMsg(int nID, CCmdUI* pUI) {
  if (nID == vtr::cmd::kDisplaySettings || nID == vtr::cmd::kFormDisplayConfig) {
    if (pUI)
      pUI->Enable(true);
    else
      OnDisplayConfig();
    return true;
  }
  if (vtr::IsPrintCommand(nID)) {
    if (pUI)
      pUI->Enable(true);
    else
      vtr::RunPrintCommand(nID, MakePrintJob(), this);
    return true;
  }
  return false;
}

// --- the split ---------------------------------------------------------------------

void CVTRViewForm::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  LayoutTables();
}

void CVTRViewForm::moveEvent(QMoveEvent* pEvent) {
  QWidget::moveEvent(pEvent);
  LayoutTables();
}

void CVTRViewForm::SetSplitCursor(bool bOn) {
  // Mouse moves come in quick succession, so the cursor is touched only on a change. The flag also
  // decides in mousePressEvent whether a press starts a drag.
  if (bOn == m_bSplitCursor) return;
  m_bSplitCursor = bOn;
  if (bOn)
    setCursor(Qt::SplitVCursor);
  else
    unsetCursor();
}

void CVTRViewForm::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!m_bColumnsCreated) return QWidget::mouseMoveEvent(pEvent);
  const int y = static_cast<int>(pEvent->position().y());
  // While dragging only the marker line moves; the ratio and the lists change on release.
  if (m_bSplitDrag) {
    // Retained, not inverted on the screen: a line of its own over both lists.
    m_pSplitLine->setGeometry(0, y - 1, width(), 3);
    m_pSplitLine->show();
    m_pSplitLine->raise();
    m_bNoSplitLine = false;
    m_nSplitLineY = y;
    return;
  }
  const int s = SplitY();
  SetSplitCursor(y > s - kSplitZone && y < s);
  QWidget::mouseMoveEvent(pEvent);
}

void CVTRViewForm::mousePressEvent(QMouseEvent* pEvent) {
  // The cursor flag was set by the last move, so a press counts only where the split cursor is
  // showing. Qt then sends this pane the moves until the release, even over the lists.
  if (pEvent->button() == Qt::LeftButton && m_bSplitCursor) {
    m_bSplitDrag = true;
    m_bNoSplitLine = true;
    return;
  }
  QWidget::mousePressEvent(pEvent);
}

void CVTRViewForm::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (!m_bSplitDrag || pEvent->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(pEvent);
  m_pSplitLine->hide();
  m_bSplitDrag = false;
  m_bNoSplitLine = true;
  const int h = height();
  // Keeps the division below from a height of 0.
  if (h > 0) {
    const float f = static_cast<float>(pEvent->position().y()) / static_cast<float>(h);
    // Keeps the split at least kSplitZone pixels from either edge. At a height of 500, lo is 0.02:
    // a release at y 350 gives 0.7, one above the pane gives 0.02 and one below it 0.98.
    const float lo = static_cast<float>(kSplitZone) / static_cast<float>(h);
    m_fSplitRatio = f <= lo ? lo : f >= 1.0f - lo ? 1.0f - lo : f;
  }
  LayoutTables();
  const int y = static_cast<int>(pEvent->position().y()), s = SplitY();
  // The split has moved under a pointer that may now stand still, so the cursor is worked out
  // again here instead of at the next move.
  SetSplitCursor(y > s - kSplitZone && y < s);
}

void CVTRViewForm::leaveEvent(QEvent* pEvent) {
  // During a drag the pointer may leave the pane, and the split cursor stays until the release.
  if (!m_bSplitDrag) SetSplitCursor(false);
  QWidget::leaveEvent(pEvent);
}

// --- printing ----------------------------------------------------------------------

vtr::PrintTable CVTRViewForm::PrintTableOf(bool bTasks) const {
  vtr::PrintTable table;
  const CVTRProcedure* pProc = m_pDoc ? m_pDoc->GetProcedure() : nullptr;
  table.strTitle = (pProc ? vtr::toUi(pProc->m_strName) : QString()) +
                   (bTasks ? QStringLiteral("(任务属性)") : QStringLiteral("(流程属性)"));
  const CReportList* pList = bTasks ? m_listTasks : m_listFlows;
  CRecordTableModel* pModel = bTasks ? m_pTaskModel : m_pFlowModel;
  const int nColumns = bTasks ? vtr::kTaskColumns : vtr::kFlowColumns;
  for (int k = 0; k < nColumns; ++k) {
    if (!(bTasks ? m_bTaskCol[k] : m_bFlowCol[k])) continue;
    // The three arrays run in parallel and skip hidden columns, while arrColumns keeps the model's
    // numbers: with columns 0 and 2 shown it holds 0 and 2, and the width of column 2 is at
    // position 1.
    table.arrColumns.push_back(k);
    table.arrWidths.push_back(pList->columnWidth(k));
    table.arrHeaders.push_back(QString::fromStdString(pModel->HeaderText(k)));
  }
  table.nRows = pModel->rowCount();
  // Cell texts are fetched when the function is called, not copied here. It holds a bare pointer
  // to a model owned by this pane, so the table must not be used after the pane is gone.
  table.fnCell = [pModel](int nRow, int nCol) { return pModel->CellText(nRow, nCol); };
  return table;
}

// Measures both tables for this printer. On a 96 dpi screen the scale is 720 / 96 = 7.5, so a
// column of 100 pixels prints 750 units wide, a little over an inch. The lower bound of 1 avoids a
// division by zero.
std::unique_ptr<vtr::CTablePrinter> CVTRViewForm::PreparePrint(QPrinter& printer) {
  // Column widths are screen pixels: so many print units each.
  const float fScale = static_cast<float>(vtr::kPrintUnitsPerInch) /
                       static_cast<float>(std::max(1, m_listTasks->logicalDpiX()));
  const QRect rcPage = vtr::CTablePrinter::PageInPrintUnits(
      printer.pageRect(QPrinter::DevicePixel), printer.logicalDpiX(), printer.logicalDpiY());
  auto pPrinter = std::make_unique<vtr::CTablePrinter>(PrintTableOf(true), PrintTableOf(false),
                                                       fScale, rcPage, &printer);
  m_nPageCount = pPrinter->m_nPageCount;
  return pPrinter;
}

bool CVTRViewForm::PrintTables(QPrinter& printer) {
  // Comes first because it also sets m_nPageCount, which limits the page range below.
  std::unique_ptr<vtr::CTablePrinter> pTables = PreparePrint(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int nDpiX = printer.logicalDpiX(), nDpiY = printer.logicalDpiY();
  const QRect rcPage =
      vtr::CTablePrinter::PageInPrintUnits(printer.pageRect(QPrinter::DevicePixel), nDpiX, nDpiY);
  int nFirst = 1, nLast = m_nPageCount;
  // In Qt a from or to page of 0 means not set. In a job of 5 pages, a range of 3 to 9 prints
  // pages 3 to 5, and a range from 3 with no end does the same.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    nFirst = std::max(1, printer.fromPage());
    nLast = std::min(m_nPageCount, printer.toPage() > 0 ? printer.toPage() : m_nPageCount);
  }
  vtr::PaintPages(painter, printer, nFirst, nLast, [&](int nPage) {
    vtr::CTablePrinter::ScaleToPrintUnits(painter, rcPage, nDpiX, nDpiY);
    // Pages are laid out one at a time, just before each is painted.
    pTables->PaintPage(painter, pTables->LayoutPage(nPage));
  });
  return painter.end();
}

void CVTRViewForm::OnBeginPrinting() {
  // Remembers whether the bar was showing, so that OnEndPrinting brings back only a bar that was
  // hidden here.
  m_bBarHiddenForPrint = m_pMainFrame && m_pMainFrame->IsWorkspaceBarVisible();
  if (m_bBarHiddenForPrint) m_pMainFrame->ShowWorkspaceBar(false);
}

void CVTRViewForm::OnEndPrinting() {
  if (m_bBarHiddenForPrint && m_pMainFrame && !m_pMainFrame->IsWorkspaceBarVisible())
    m_pMainFrame->ShowWorkspaceBar(true);
  // Cleared so that a second call without a new OnBeginPrinting changes nothing.
  m_bBarHiddenForPrint = false;
}

// The callbacks hold this pane's pointer, so the job must not outlive the pane.
vtr::PrintJob CVTRViewForm::MakePrintJob() {
  vtr::PrintJob job;
  job.fnPrint = [this](QPrinter& printer) { return PrintTables(printer); };
  job.fnBegin = [this] { OnBeginPrinting(); };
  job.fnEnd = [this] { OnEndPrinting(); };
  return job;
}
