// Printing roads through the real main frame: what the print preview shows of the table
// view and of the graph view, page by page, against what the same window prints on paper.
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "editor/frame/print_support.h"
#include "editor/table/report_list.h"
#include "editor/table/table_columns.h"
#include "editor/table/view_form.h"
#include "resources/command_ids.h"
#include "tests/shell/document_fixture.h"
#include "tests/support/print_pages.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// start -> 审批1 ... 审批<n> -> end, in rows of five across the graph.
std::unique_ptr<VTRProcedure> LongProcedure(int nMiddle) {
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", Cp("报销"));
  proc->SetInt("CurTaskID", 10 + nMiddle);
  AddTask(*proc, kNodeStart, 1, "开始");
  for (int i = 0; i < nMiddle; ++i) AddHandledTask(*proc, kNodeStraight, 10 + i, "审批" + std::to_string(i + 1));
  AddTask(*proc, kNodeEnd, kEndID, "结束");
  for (int i = 0; i < proc->GetTaskCount(); ++i) {
    proc->GetTask(i)->SetInt("ptAtX", 1000 + 1800 * (i % 5));
    proc->GetTask(i)->SetInt("ptAtY", -1000 - 1800 * (i / 5));
  }
  for (int i = 0; i + 1 < proc->GetTaskCount(); ++i)
    AddFlow(*proc, proc->GetTask(i)->GetInt("TaskID"), proc->GetTask(i + 1)->GetInt("TaskID"));
  return proc;
}

class PrintRoads : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    m_strPdf = PathOf("printed.pdf");
  }

  // A4 with margins of 10 mm, printed into the test's PDF file.
  void ToPdf(QPrinter& printer) const {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(m_strPdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  }

  // 文件/打印 into the PDF file, then the marks of its pages.
  std::vector<PdfPageMarks> PrintedMarks() {
    Prompts().AnswerModal([this](ModalDialog& modal) {
      ToPdf(*static_cast<QPrintDialog*>(static_cast<QDialog*>(modal.Object()))->printer());
      return true;
    });
    Action(kFilePrint)->trigger();
    Flush();
    return ReadPdfMarks(m_strPdf);
  }

  // 文件/打印预览, and the pages it shows.
  std::vector<QImage> PreviewedPages() {
    std::vector<QImage> pages;
    Prompts().AnswerModal([&pages](ModalDialog& modal) {
      auto* pDialog = static_cast<QPrintPreviewDialog*>(static_cast<QDialog*>(modal.Object()));
      auto* pPreview = pDialog->findChild<QPrintPreviewWidget*>();
      if (pPreview) pages = PreviewPages(*pPreview, *pDialog->printer(), 600);
      return false;
    });
    Action(kFilePrintPreview)->trigger();
    Flush();
    return pages;
  }

  // Every mark the paper got finds ink on the same page of the preview.
  static void ExpectSamePages(const std::vector<QImage>& preview, const std::vector<PdfPageMarks>& paper) {
    ASSERT_FALSE(paper.empty());
    ASSERT_EQ(preview.size(), paper.size());
    for (std::size_t i = 0; i < paper.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      EXPECT_FALSE(paper[i].empty());
      const std::vector<std::string> missing = MarksWithoutInk(preview[i], paper[i]);
      EXPECT_TRUE(missing.empty()) << missing.size() << " of " << paper[i].size() << " marks, first "
                                   << missing.front();
    }
  }

  std::string m_strPdf;
};

TEST_F(PrintRoads, ThePreviewShowsOnEveryPageWhatThePaperGetsForTheTablesAndTheGraph) {
  Start();
  ToPdf(SharedPrinter());
  ASSERT_TRUE(Open(Write("报销.vqf", FileProcedure, *LongProcedure(11))));

  // 表格方式: both tables over more than one band of columns.
  Action(kViewTable)->trigger();
  Flush();
  CVTRViewForm* pForm = Windows().at(0)->GetFormView();
  for (int k = 0; k < kFlowColumns; ++k) pForm->m_listFlows->setColumnWidth(k, 200);
  {
    SCOPED_TRACE("tables");
    const std::vector<PdfPageMarks> paper = PrintedMarks();
    ASSERT_GE(paper.size(), 3u);
    ExpectSamePages(PreviewedPages(), paper);
  }

  // 图形方式, on the printer the tables were printed on: one page, drawn to its scale.
  Action(kViewGraph)->trigger();
  Flush();
  {
    SCOPED_TRACE("graph");
    const std::vector<PdfPageMarks> paper = PrintedMarks();
    ASSERT_EQ(paper.size(), 1u);
    // The pictures of the 13 tasks at least, their captions and the flows; the first
    // task's picture 1000 twips from the corner of the printable area, 10 mm into A4.
    EXPECT_GT(paper[0].size(), 13u * 2);
    double dLeft = 1, dTop = 1;
    for (const QRectF& rc : paper[0]) {
      dLeft = std::min(dLeft, rc.left());
      dTop = std::min(dTop, rc.top());
    }
    const double dCornerMm = 10 + 1000.0 / 1440 * 25.4;
    EXPECT_NEAR(dLeft * 210, dCornerMm, 0.5);
    EXPECT_NEAR(dTop * 297, dCornerMm, 0.5);
    ExpectSamePages(PreviewedPages(), paper);
  }
}

}  // namespace
}  // namespace vtr::test
