/*
 * Feeds a table view with the document's task or flow records. Refill takes the row count and
 * resets the view; after that, data passes each request to CellText, which looks up the record and
 * the drawing object at the same position and has the column functions make the text. The row
 * count is a snapshot while the cells are live, so Refill must run after records are added or
 * removed.
 */
#include "editor/table/table_model.h"

#include "editor/document/vantrel_doc.h"
#include "editor/table/table_columns.h"
#include "platform/ui_text.h"

// The model starts with no rows; nothing is listed until Refill is called.
CRecordTableModel::CRecordTableModel(CVantrelDoc* pDoc, Table eTable, QObject* pParent)
    : QAbstractTableModel(pParent), m_pDoc(pDoc), m_eTable(eTable) {}

void CRecordTableModel::Refill() {
  // The count must change between the begin and end calls, so that views drop their old indexes
  // and selection along with it.
  beginResetModel();
  const VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  m_nRows = !pProc ? 0 : m_eTable == Tasks ? pProc->GetTaskCount() : pProc->GetFlowCount();
  endResetModel();
}

std::string CRecordTableModel::CellText(int nRow, int nCol) const {
  const VTRProcedure* pProc = m_pDoc ? m_pDoc->GetModelProcedure() : nullptr;
  if (!pProc || nRow < 0 || nCol < 0) return {};
  // The records may have changed since the last refill; read only what exists now.
  if (m_eTable == Tasks) {
    // If ten rows were counted and three records have gone since, rows 7 to 9 come out empty
    // instead of reading past the end.
    if (nRow >= pProc->GetTaskCount() || nCol >= vtr::kTaskColumns) return {};
    const vtr::CGraphList* pNodes = m_pDoc->GetGraphList();
    const vtr::CNodeGraph* pNode = nRow < pNodes->GetCount() ? pNodes->GetAt(nRow) : nullptr;
    return vtr::TaskCellText(*pProc->GetTask(nRow), pNode, nCol);
  }
  if (nRow >= pProc->GetFlowCount() || nCol >= vtr::kFlowColumns) return {};
  const vtr::CConnList* pConns = m_pDoc->GetConnList();
  // With no connection at this position the record's own columns are still filled; only the from
  // and to columns are empty. A task row without a node is empty throughout.
  const vtr::CNodeConn* pConn = nRow < pConns->GetCount() ? pConns->GetAt(nRow) : nullptr;
  return vtr::FlowCellText(*pProc->GetFlow(nRow), pConn, nCol);
}

std::string CRecordTableModel::HeaderText(int nCol) const {
  if (nCol < 0 || nCol >= columnCount()) return {};
  return m_eTable == Tasks ? vtr::kTaskColumnTable[nCol].pszHeader
                           : vtr::kFlowColumnTable[nCol].pszHeader;
}

// A valid parent means a cell, and cells in a flat table have no children.
int CRecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_nRows;
}

int CRecordTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_eTable == Tasks ? vtr::kTaskColumns : vtr::kFlowColumns;
}

QVariant CRecordTableModel::data(const QModelIndex& index, int nRole) const {
  if (nRole != Qt::DisplayRole || !index.isValid()) return {};
  // Cell text is in code page 936 and needs toUi, whereas header text is UTF-8 and goes through
  // fromStdString.
  return vtr::toUi(CellText(index.row(), index.column()));
}

QVariant CRecordTableModel::headerData(int nSection, Qt::Orientation eOrientation,
                                       int nRole) const {
  if (eOrientation != Qt::Horizontal) return {};
  if (nRole == Qt::DisplayRole) return QString::fromStdString(HeaderText(nSection));
  if (nRole == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags CRecordTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
