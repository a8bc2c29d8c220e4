#include "editor/table/table_print.h"

#include <QPainter>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/ui_text.h"

namespace vtr {
namespace {

constexpr int kMargin = 10;       // left margin and the band's right reserve
constexpr int kTitleY = 40;
constexpr int kTextHeight = 90;   // font A: the height of its character cell
constexpr int kTitleHeight = 135; // font B
constexpr std::size_t kCellLimit = 1023;  // bytes a list cell hands out

// "宋体" at the given cell height. The size is asked in pixels of the device, then
// corrected once so that ascent plus descent is the height asked, as the printer's own
// fonts are chosen by their cell height.
QFont MakeFont(int nHeight, QFont::Weight eWeight, QPaintDevice* pDevice) {
  QFont font(QStringLiteral("宋体"));
  font.setStyleHint(QFont::Serif);
  font.setWeight(eWeight);
  font.setPixelSize(nHeight);
  const double h = QFontMetricsF(font, pDevice).height();
  if (h > 0) font.setPixelSize(std::max(1, qRound(nHeight * nHeight / h)));
  return font;
}

}  // namespace

std::vector<PrintBand> PackBands(const std::vector<int>& arrWidths, float fScale, int nUsable) {
  std::vector<PrintBand> bands(1);
  int x = kMargin;
  for (std::size_t i = 0; i < arrWidths.size(); ++i) {
    const float w = static_cast<float>(std::max(0, arrWidths[i])) * fScale;
    if (x + w > static_cast<float>(nUsable) && !bands.back().empty()) {
      bands.emplace_back();
      x = kMargin;
    }
    bands.back().push_back({static_cast<int>(i), x, static_cast<int>(w)});
    x += static_cast<int>(w);
  }
  return bands;
}

std::string FitCellText(const std::string& strText, double nMaxWidth,
                        const std::function<double(const std::string&)>& fnWidth) {
  if (fnWidth(strText) <= nMaxWidth) return strText;
  // The longest prefix of whole characters that fits; a prefix never gets narrower as it
  // grows, so the search halves the candidates each time.
  const std::vector<std::size_t> starts = StrCharStarts(strText);
  std::size_t lo = 0, hi = starts.size() - 1;  // starts[lo] fits, starts[hi] does not
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (fnWidth(strText.substr(0, starts[mid])) <= nMaxWidth)
      lo = mid;
    else
      hi = mid;
  }
  const std::size_t nLength = starts[lo];
  if (nLength < 4) return {};
  return strText.substr(0, StrCharPrefix(strText, nLength - 3)) + "...";
}

CTablePrinter::CTablePrinter(PrintTable tasks, PrintTable flows, float fScale,
                             const QRect& rcPage, QPaintDevice* pDevice)
    : m_tasks(std::move(tasks)),
      m_flows(std::move(flows)),
      m_fScale(fScale),
      m_rcPage(rcPage),
      m_fontText(MakeFont(kTextHeight, QFont::Normal, pDevice)),
      m_fontTitle(MakeFont(kTitleHeight, QFont::Bold, pDevice)),
      m_fmText(m_fontText, pDevice),
      m_fmTitle(m_fontTitle, pDevice) {
  m_nHeight = qRound(m_fmText.height());
  m_nLeading = std::max(0, qRound(m_fmText.leading()));
  m_nRowHeight = std::max(1, m_nHeight + 2 * m_nLeading);
  const int nRoom = m_rcPage.height() - 2 * (m_nLeading + m_nHeight + kTitleY);
  // At least one row on a page, however small the paper.
  m_nRowsPerPage = std::max(1, nRoom / m_nRowHeight - 1);

  const int nUsable = m_rcPage.width() - kMargin;
  m_arrTaskBands = PackBands(m_tasks.arrWidths, m_fScale, nUsable);
  m_arrFlowBands = PackBands(m_flows.arrWidths, m_fScale, nUsable);
  m_nTaskBands = static_cast<int>(m_arrTaskBands.size());
  m_nFlowBands = static_cast<int>(m_arrFlowBands.size());
  // A row count that is an exact multiple of the rows per page still adds a page per
  // band, holding the title and header only.
  m_nTaskPages = (m_tasks.nRows / m_nRowsPerPage + 1) * m_nTaskBands;
  m_nPageCount = m_nTaskPages + (m_flows.nRows / m_nRowsPerPage + 1) * m_nFlowBands;
}

PrintedPage CTablePrinter::LayoutPage(int nPage) const {
  PrintedPage page;
  page.bTaskPage = nPage <= m_nTaskPages;
  const int q = page.bTaskPage ? nPage - 1 : nPage - 1 - m_nTaskPages;
  const PrintTable& table = page.bTaskPage ? m_tasks : m_flows;
  const std::vector<PrintBand>& bands = page.bTaskPage ? m_arrTaskBands : m_arrFlowBands;
  const int nBands = static_cast<int>(bands.size());
  page.nBand = q % nBands;
  page.nFirstRow = m_nRowsPerPage * (q / nBands);

  const double nTitleWidth = m_fmTitle.horizontalAdvance(table.strTitle);
  page.title = {static_cast<double>(static_cast<int>(
                    (m_rcPage.width() - nTitleWidth - m_rcPage.left()) / 2)),
                static_cast<double>(kTitleY), table.strTitle};

  const PrintBand& band = bands[static_cast<std::size_t>(page.nBand)];
  const int y0 = 2 * m_nLeading + 2 * m_nHeight + kTitleY;
  for (const PrintColumn& col : band)
    page.arrHeaders.push_back({static_cast<double>(col.x), static_cast<double>(y0),
                               table.arrHeaders[static_cast<std::size_t>(col.nIndex)]});
  page.nLineY = y0 + m_nRowHeight - m_nLeading;
  page.nLineLeft = kMargin;
  page.nLineRight = m_rcPage.width() - kMargin;

  const auto fnWidth = [this](const std::string& s) { return m_fmText.horizontalAdvance(toUi(s)); };
  const int nLast = std::min(table.nRows, page.nFirstRow + m_nRowsPerPage);
  for (int r = page.nFirstRow; r < nLast; ++r) {
    const double y = y0 + m_nRowHeight * (1 + r - page.nFirstRow);
    std::vector<PrintedText> cells;
    for (const PrintColumn& col : band) {
      std::string strText =
          table.fnCell ? table.fnCell(r, table.arrColumns[static_cast<std::size_t>(col.nIndex)])
                       : std::string();
      strText.resize(StrCharPrefix(strText, kCellLimit));
      strText = FitCellText(strText, col.nWidth, fnWidth);
      cells.push_back({static_cast<double>(col.x), y, toUi(strText)});
    }
    page.arrRows.push_back(std::move(cells));
  }
  return page;
}

void CTablePrinter::PaintPage(QPainter& painter, const PrintedPage& page) const {
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  painter.setFont(m_fontTitle);
  painter.drawText(QPointF(page.title.x, page.title.y + m_fmTitle.ascent()), page.title.strText);
  painter.setFont(m_fontText);
  const double nAscent = m_fmText.ascent();
  for (const PrintedText& t : page.arrHeaders)
    painter.drawText(QPointF(t.x, t.y + nAscent), t.strText);
  painter.drawLine(QPointF(page.nLineLeft, page.nLineY), QPointF(page.nLineRight, page.nLineY));
  for (const auto& row : page.arrRows)
    for (const PrintedText& t : row) painter.drawText(QPointF(t.x, t.y + nAscent), t.strText);
  painter.restore();
}

QRect CTablePrinter::PageInPrintUnits(const QRectF& rcDevicePage, int nDpiX, int nDpiY) {
  const double w = rcDevicePage.width() * kPrintUnitsPerInch / std::max(1, nDpiX);
  const double h = rcDevicePage.height() * kPrintUnitsPerInch / std::max(1, nDpiY);
  return QRect(0, 0, static_cast<int>(w), static_cast<int>(h));
}

void CTablePrinter::ScaleToPrintUnits(QPainter& painter, const QRect& rcPage, int nDpiX,
                                      int nDpiY) {
  painter.scale(static_cast<double>(std::max(1, nDpiX)) / kPrintUnitsPerInch,
                static_cast<double>(std::max(1, nDpiY)) / kPrintUnitsPerInch);
  painter.setClipRect(rcPage);
}

}  // namespace vtr
