#pragma once
// One of the table view's two report lists: grid lines, whole rows selected, several
// rows at a time, the selection shown without the focus; the header does not sort.
// A double click, Enter and the right button are handed to the table view.
#include <QTableView>

class CReportList : public QTableView {
  Q_OBJECT

 public:
  explicit CReportList(QWidget* pParent = nullptr);

  // Rows selected now, in row order.
  QList<int> SelectedRows() const;

 signals:
  void RowsDoubleClicked();
  void ReturnPressed();
  void RightClicked(const QPoint& ptGlobal);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
};
