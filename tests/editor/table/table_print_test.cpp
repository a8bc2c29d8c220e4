// Printing the two tables: pages, column bands and cut cells.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "editor/table/report_list.h"
#include "editor/table/table_model.h"
#include "editor/table/table_print.h"
#include "platform/codepage.h"
#include "platform/ui_text.h"
#include "resources/command_ids.h"
#include "tests/editor/table/table_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

TEST(TablePrintCut, CellsAreCutAtWholeCharacters) {
  // Ten units a byte, so the cut is known exactly.
  const auto fnWidth = [](const std::string& s) { return 10.0 * static_cast<double>(s.size()); };
  struct Row {
    std::string text;
    double max;
    std::string expected;
  } rows[] = {
      {"ab" + Cp("中文字"), 80, "ab" + Cp("中文字")},       // fits
      {"ab" + Cp("中文字"), 65, "ab..."},                   // 6 bytes fit: 3 back would split 中
      {"ab" + Cp("中文字"), 45, "a..."},                    // "ab中" fits
      {"ab" + Cp("中文字"), 35, ""},                        // "ab": too few bytes left
      {Cp("中文字符测"), 85, Cp("中文") + "..."},            // 8 fit; 5 would split 字
      {Cp("中文字符测"), 75, Cp("中") + "..."},
      {"abcdefgh", 55, "ab..."},
      {"", 0, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(FitCellText(r.text, r.max, fnWidth), r.expected) << r.max;
}

TEST(TablePrintBands, ColumnsArePackedGreedilyAndAWideOneHasABandOfItsOwn) {
  // Usable width 1000, x starting at 10, 7.5 units a pixel.
  const std::vector<PrintBand> bands = PackBands({40, 40, 40, 200, 40}, 7.5f, 1000);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].size(), 3u);
  EXPECT_EQ(bands[0][2].x, 610);
  EXPECT_EQ(bands[1].size(), 1u);  // 1500 units: wider than the page, alone
  EXPECT_EQ(bands[1][0].x, 10);
  EXPECT_EQ(bands[2][0].nIndex, 4);
  EXPECT_EQ(PackBands({}, 7.5f, 1000).size(), 1u);
}

// Printing windows write their settings when they close; each test starts and ends clean.
class TablePrint : public ::testing::Test {
 protected:
  void SetUp() override { ClearTableSettings(); }
  void TearDown() override { ClearTableSettings(); }
};

std::string PdfPath() { return TempDir() + "/tables.pdf"; }

int PdfPages(const std::string& path) {
  const QString pdf = QString::fromLatin1(QByteArray::fromStdString(ReadFile(path)));
  return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// A4 with 10 mm margins: 5,386 print units across.
void ToPdf(QPrinter& printer, const std::string& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

TEST_F(TablePrint, BothTablesPrintOverTheirPagesBandByBand) {
  // Find the rows a page holds, then make the task table fill exactly two pages and the
  // flow table spill one row onto a second, its columns wide enough for three bands.
  int M = 0;
  {
    TableWindow probe(ChainProcedure(0));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, PdfPath());
    M = probe.View().PreparePrint(printer)->m_nRowsPerPage;
  }
  ASSERT_GT(M, 5);
  auto rec = ChainProcedure(2 * M - 2);  // 2M tasks, 2M - 1 flows
  while (rec->GetFlowCount() > M + 1) {
    delete rec->GetFlow(rec->GetFlowCount() - 1);
    rec->RemoveFlow(rec->GetFlowCount() - 1);
  }
  TableWindow w(std::move(rec));
  CVTRViewForm& v = w.View();
  for (int k = 0; k < kFlowColumns; ++k) v.m_listFlows->setColumnWidth(k, 200);

  const std::string path = PdfPath();
  Prompts().AnswerModal([&](ModalDialog& d) {
    auto* dlg = DialogOf<QPrintDialog>(d);
    ToPdf(*dlg->printer(), path);
    EXPECT_FALSE(w.m_frame.m_arrBarShown.size());  // the bar goes only once printing begins
    return true;
  });
  ASSERT_TRUE(v.OnCmdMsg(cmd::kFilePrint, nullptr));

  QPrinter printer(QPrinter::HighResolution);
  ToPdf(printer, TempDir() + "/again.pdf");
  auto pTables = v.PreparePrint(printer);
  ASSERT_EQ(pTables->m_nRowsPerPage, M);
  const int TB = pTables->m_nTaskBands, FB = pTables->m_nFlowBands;
  EXPECT_EQ(TB, 2);  // 17 columns of 450 units: eleven, then six
  EXPECT_EQ(FB, 3);  // 1,500 units each: three, three and one
  EXPECT_EQ(pTables->m_nPageCount, 3 * TB + 2 * FB);
  EXPECT_EQ(v.m_nPageCount, pTables->m_nPageCount);
  EXPECT_EQ(PdfPages(path), pTables->m_nPageCount);
  EXPECT_EQ(w.m_frame.m_arrBarShown, (std::vector<bool>{false, true}));

  std::vector<std::string> taskHeaders, flowHeaders;
  for (int nPage = 1; nPage <= pTables->m_nPageCount; ++nPage) {
    SCOPED_TRACE(nPage);
    const PrintedPage page = pTables->LayoutPage(nPage);
    const bool bTask = nPage <= 3 * TB;
    const int q = bTask ? nPage - 1 : nPage - 1 - 3 * TB;
    const int nBands = bTask ? TB : FB;
    EXPECT_EQ(page.bTaskPage, bTask);
    EXPECT_EQ(page.nBand, q % nBands);
    EXPECT_EQ(page.nFirstRow, M * (q / nBands));
    EXPECT_EQ(page.title.strText, bTask ? QStringLiteral("P(任务属性)") : QStringLiteral("P(流程属性)"));
    const int nRows = bTask ? 2 * M : M + 1;
    EXPECT_EQ(static_cast<int>(page.arrRows.size()), std::max(0, std::min(M, nRows - page.nFirstRow)));
    if (q / nBands == 0)
      for (const PrintedText& h : page.arrHeaders)
        (bTask ? taskHeaders : flowHeaders).push_back(h.strText.toStdString());
    // Row by row under the header, one cell a column of the band; the first band starts
    // with the first column, whose texts are short enough to print whole.
    const CRecordTableModel* pModel = bTask ? v.m_pTaskModel : v.m_pFlowModel;
    for (std::size_t r = 0; r < page.arrRows.size(); ++r) {
      ASSERT_EQ(page.arrRows[r].size(), page.arrHeaders.size());
      const int nRow = page.nFirstRow + static_cast<int>(r);
      if (page.nBand == 0) {
        EXPECT_EQ(page.arrRows[r][0].strText, toUi(pModel->CellText(nRow, 0))) << nRow;
      }
      EXPECT_EQ(page.arrRows[r][0].y, page.arrHeaders[0].y + pTables->m_nRowHeight * static_cast<double>(1 + r));
    }
  }
  // Every shown column once, in order, over the bands.
  EXPECT_EQ(taskHeaders, w.ShownHeaders(true));
  EXPECT_EQ(flowHeaders, w.ShownHeaders(false));
  // The last task page of each band holds the title and the header only.
  EXPECT_TRUE(pTables->LayoutPage(3 * TB).arrRows.empty());
  EXPECT_FALSE(pTables->LayoutPage(3 * TB).arrHeaders.empty());
}

TEST_F(TablePrint, ALongDoubleByteCellIsCutAtAWholeCharacter) {
  auto rec = ChainProcedure(2);
  const std::string strLong = "x" + Cp("说明文字很长很长很长很长很长很长很长很长");
  rec->GetTask(1)->SetString("Desc", strLong);
  rec->GetTask(2)->SetString("Desc", Cp("短"));
  TableWindow w(std::move(rec));
  w.View().m_listTasks->setColumnWidth(1, 40);

  QPrinter printer(QPrinter::HighResolution);
  ToPdf(printer, PdfPath());
  const PrintedPage page = w.View().PreparePrint(printer)->LayoutPage(1);
  const std::string strCut = fromUi(page.arrRows.at(1).at(1).strText);
  ASSERT_GE(strCut.size(), 4u);
  ASSERT_EQ(strCut.substr(strCut.size() - 3), "...");
  const std::string strKept = strCut.substr(0, strCut.size() - 3);
  EXPECT_LT(strKept.size(), strLong.size() - 3);
  EXPECT_EQ(strLong.compare(0, strKept.size(), strKept), 0);
  EXPECT_EQ(StrCharPrefix(strLong, strKept.size()), strKept.size());  // not inside a character
  EXPECT_EQ(toUi(strKept).count(QLatin1Char('?')), 0);
  EXPECT_EQ(page.arrRows.at(2).at(1).strText, QStringLiteral("短"));
}

TEST_F(TablePrint, ATinyPageStillTakesOneRow) {
  TableWindow w(ChainProcedure(3));  // 5 tasks, 4 flows
  QPrinter printer(QPrinter::HighResolution);
  const std::string path = PdfPath();
  ToPdf(printer, path);
  printer.setPageSize(QPageSize(QSizeF(40, 15), QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  auto pTables = w.View().PreparePrint(printer);
  EXPECT_EQ(pTables->m_nRowsPerPage, 1);
  EXPECT_EQ(pTables->m_nPageCount, 6 * pTables->m_nTaskBands + 5 * pTables->m_nFlowBands);
  EXPECT_EQ(pTables->LayoutPage(2).arrRows.size(), 1u);
  EXPECT_TRUE(w.View().PrintTables(printer));
  EXPECT_EQ(PdfPages(path), pTables->m_nPageCount);

  // A page range prints those pages; one beyond the end stops at the last page.
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(pTables->m_nPageCount - 2, pTables->m_nPageCount + 5);
  EXPECT_TRUE(w.View().PrintTables(printer));
  EXPECT_EQ(PdfPages(path), 3);
}

TEST_F(TablePrint, PreviewHidesTheWorkspaceBarWhileItIsOpen) {
  TableWindow w(ChainProcedure(1));
  Prompts().AnswerModal([&](ModalDialog& d) {
    EXPECT_EQ(d.DialogName(), "QPrintPreviewDialog");
    EXPECT_FALSE(w.m_frame.m_bBarVisible);
    return false;
  });
  w.View().OnCmdMsg(cmd::kFilePrintPreview, nullptr);
  EXPECT_TRUE(w.m_frame.m_bBarVisible);

  // A bar that was hidden already stays hidden.
  w.m_frame.m_bBarVisible = false;
  w.m_frame.m_arrBarShown.clear();
  Prompts().AnswerModal(false);
  w.View().OnCmdMsg(cmd::kFilePrintPreview, nullptr);
  EXPECT_FALSE(w.m_frame.m_bBarVisible);
  EXPECT_TRUE(w.m_frame.m_arrBarShown.empty());
}

TEST_F(TablePrint, APrinterThatDoesNotStartIsReported) {
  TableWindow w(ChainProcedure(1));
  Prompts().AnswerModal([](ModalDialog& d) {
    auto* dlg = DialogOf<QPrintDialog>(d);
    ToPdf(*dlg->printer(), "/nonexistent-folder/x/tables.pdf");
    return true;
  });
  Prompts().AnswerMessage(Answer::Ok);
  w.View().OnCmdMsg(cmd::kFilePrint, nullptr);
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{"无法开始打印！"}));
  EXPECT_TRUE(w.m_frame.m_bBarVisible);
}

}  // namespace
}  // namespace vtr::test
