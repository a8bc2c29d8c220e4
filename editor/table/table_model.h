#pragma once
// The item model behind each of the table view's lists. It keeps no copy of the cells:
// every cell is read from the records and drawing objects when the view asks for it,
// so a refill costs the same for ten tasks as for thousands.
#include <QAbstractTableModel>
#include <string>

class CVantrelDoc;

class CRecordTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Table { Tasks, Flows };

  CRecordTableModel(CVantrelDoc* pDoc, Table eTable, QObject* pParent = nullptr);

  // Row i is the i-th task (or flow) record; the rows are counted again here.
  void Refill();
  // The cell as model text; empty outside the rows and columns that exist now.
  std::string CellText(int nRow, int nCol) const;
  std::string HeaderText(int nCol) const;  // UTF-8

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int nRole) const override;
  QVariant headerData(int nSection, Qt::Orientation eOrientation, int nRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  CVantrelDoc* m_pDoc;
  Table m_eTable;
  int m_nRows = 0;
};
