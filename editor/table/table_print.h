#pragma once
// Printing the table view's two tables: the task table, then the flow table, each over
// as many pages as its rows need and, when its columns are wider than the paper, once
// per band of columns that fit across. Everything is measured in print units of 1/720
// inch, whatever the printer's resolution: a 90-unit text font is 9 points on any paper.
#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace vtr {

inline constexpr int kPrintUnitsPerInch = 720;

// One table as it prints.
struct PrintTable {
  QString strTitle;                 // "<procedure>(任务属性)"
  std::vector<int> arrColumns;      // the shown columns, in order
  std::vector<int> arrWidths;       // their widths on the screen, in pixels
  std::vector<QString> arrHeaders;  // their header texts
  int nRows = 0;
  // The text of a cell as model text; the column is its number in the table.
  std::function<std::string(int nRow, int nColumn)> fnCell;
};

// A column placed on the paper: its position among the shown columns, x and width.
struct PrintColumn {
  int nIndex;
  int x;
  int nWidth;
};
using PrintBand = std::vector<PrintColumn>;

// Packs the columns from the left margin (x = 10) into bands no wider than nUsable. A
// column wider than a whole band gets a band of its own and runs off the paper's edge.
// There is always at least one band, empty when no column is shown.
std::vector<PrintBand> PackBands(const std::vector<int>& arrWidths, float fScale, int nUsable);

// The cell text that fits nMaxWidth: cut by whole characters and ended with "..." once
// cut, or empty when fewer than 4 bytes would be left.
std::string FitCellText(const std::string& strText, double nMaxWidth,
                        const std::function<double(const std::string&)>& fnWidth);

struct PrintedText {
  double x;
  double y;  // top of the text
  QString strText;
};

// One page as it will be painted, for painting and for tests.
struct PrintedPage {
  bool bTaskPage = true;
  int nBand = 0;
  int nFirstRow = 0;
  PrintedText title;
  std::vector<PrintedText> arrHeaders;
  double nLineY = 0;
  double nLineLeft = 0;
  double nLineRight = 0;
  std::vector<std::vector<PrintedText>> arrRows;  // the band's cells, row by row
};

class CTablePrinter {
 public:
  // fScale: print units per screen pixel of a column width. rcPage: the printable area
  // in print units. The fonts are measured on pDevice, where the pages will be painted.
  CTablePrinter(PrintTable tasks, PrintTable flows, float fScale, const QRect& rcPage,
                QPaintDevice* pDevice);

  int m_nRowHeight = 0;     // K
  int m_nRowsPerPage = 0;   // M, never below 1
  int m_nPageCount = 0;
  int m_nTaskBands = 0;
  int m_nFlowBands = 0;
  int m_nTaskPages = 0;     // pages 1 .. m_nTaskPages are task pages

  // nPage counts from 1 up to m_nPageCount.
  PrintedPage LayoutPage(int nPage) const;
  // The painter's coordinates are print units.
  void PaintPage(QPainter& painter, const PrintedPage& page) const;

  // The printable area, given in device pixels, in print units from its top-left corner.
  static QRect PageInPrintUnits(const QRectF& rcDevicePage, int nDpiX, int nDpiY);
  // Makes the painter's coordinates print units, clipped to the printable area.
  static void ScaleToPrintUnits(QPainter& painter, const QRect& rcPage, int nDpiX, int nDpiY);

 private:
  PrintTable m_tasks;
  PrintTable m_flows;
  float m_fScale;
  QRect m_rcPage;
  QFont m_fontText;   // font A
  QFont m_fontTitle;  // font B
  QFontMetricsF m_fmText;
  QFontMetricsF m_fmTitle;
  int m_nHeight = 0;   // H
  int m_nLeading = 0;  // E
  std::vector<PrintBand> m_arrTaskBands;
  std::vector<PrintBand> m_arrFlowBands;
};

}  // namespace vtr
