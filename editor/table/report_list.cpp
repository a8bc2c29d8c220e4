/*
 * Sets up a read-only table that selects whole rows, and turns double clicks, Enter and context
 * menu requests into signals. The signals carry no row numbers; SelectedRows supplies them from
 * the current selection.
 */
#include "editor/table/report_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

CReportList::CReportList(QWidget* pParent) : QTableView(pParent) {
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setWordWrap(false);
  // Tab moves the focus to the next widget instead of stepping through the cells.
  setTabKeyNavigation(false);
  setFocusPolicy(Qt::StrongFocus);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(false);
  // Without this the style's own minimum would widen very narrow columns.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->hide();
  // Every row as high as a 16-pixel row picture or the text, whichever is taller; fixed,
  // so thousands of rows cost nothing to lay out.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  // A text height of 14 gives rows of 18 pixels, a height of 20 gives 22.
  verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height()) + 2);
}

// A view has no selection model until a model is set, hence the empty list. Qt promises no order
// for selectedRows, so the rows are sorted here.
QList<int> CReportList::SelectedRows() const {
  QList<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The base class runs first, so its own handling of the click is done before receivers hear of it.
void CReportList::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  QTableView::mouseDoubleClickEvent(pEvent);
  if (pEvent->button() == Qt::LeftButton) emit RowsDoubleClicked();
}

// Enter stops here and never reaches the base class, which could otherwise report the current cell
// as activated.
void CReportList::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
    emit ReturnPressed();
    return;
  }
  QTableView::keyPressEvent(pEvent);
}

void CReportList::contextMenuEvent(QContextMenuEvent* pEvent) {
  emit RightClicked(pEvent->globalPos());
  pEvent->accept();
}
