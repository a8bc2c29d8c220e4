// The graph view: where the drawing lands on the screen and on paper, the canvas that
// follows the tasks, the print zoom, printing and preview, and the modified-and-snapshot
// step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

#include "editor/frame/print_support.h"
#include "model/draw/recording_surface.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/support/procedure_window.h"
#include "tests/model/objects/object_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using vtr::LPoint;
using vtr::test::AddTask;
using vtr::test::ProcedureWindow;
using vtr::test::ThreeTaskProcedure;

std::unique_ptr<VTRProcedure> TasksAt(const std::vector<LPoint>& positions) {
  auto pRec = std::make_unique<VTRProcedure>();
  pRec->SetString("Name", "P");
  int nID = 10;
  for (const LPoint& pt : positions) AddTask(*pRec, 136, nID++, pt, "");
  return pRec;
}

QImage WhiteImage(QSize size, int nDpi) {
  QImage img(size, QImage::Format_RGB32);
  const int nDpm = static_cast<int>(std::lround(nDpi / 0.0254));
  img.setDotsPerMeterX(nDpm);
  img.setDotsPerMeterY(nDpm);
  img.fill(Qt::white);
  return img;
}

QImage Paint(CVTRViewGraph* pView, QSize size, int nDpi) {
  QImage img = WhiteImage(size, nDpi);
  QPainter painter(&img);
  pView->PaintInto(painter, QRegion(img.rect()));
  return img;
}

// The picture of a node as the screen shows it, pixel for pixel.
QImage Picture(const vtr::CNodeGraph* pNode) { return pNode->m_dib.GetImage().convertToFormat(QImage::Format_RGB32); }

TEST(GraphViewPaint, ATaskLandsOnThePixelTheMappingGives) {
  struct Row {
    int nDpi;
    QPoint ptScroll;
  } rows[] = {{96, {0, 0}}, {192, {0, 0}}, {96, {50, 70}}};
  for (const Row& r : rows) {
    ProcedureWindow w(TasksAt({{1440, -2880}}));
    w.View()->ScrollToDevicePosition(r.ptScroll);
    ASSERT_EQ(w.View()->GetDeviceScrollPosition(), r.ptScroll);
    const QImage img = Paint(w.View(), QSize(600, 500), r.nDpi);
    ASSERT_EQ(img.logicalDpiX(), r.nDpi);
    // An inch across and two down, less the scroll position; the picture keeps its pixels.
    const QPoint at(r.nDpi - r.ptScroll.x(), 2 * r.nDpi - r.ptScroll.y());
    // The node was measured when the window first painted: 480 twips, a third of an inch.
    const vtr::CNodeGraph* pNode = w.m_pDoc->GetGraphList()->GetAt(0);
    ASSERT_EQ(pNode->m_nWidth, 480);
    const QImage picture = Picture(pNode).scaled(r.nDpi / 3, r.nDpi / 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(img.copy(QRect(at, picture.size())), picture) << r.nDpi << " dpi";
    EXPECT_EQ(img.pixel(at - QPoint(1, 1)), qRgb(255, 255, 255));
  }
}

// Tasks, flows with captions (two selected, with their handles) and a label, close enough
// that every tile below cuts through something.
std::unique_ptr<VTRProcedure> SmallScene() {
  auto pRec = std::make_unique<VTRProcedure>();
  pRec->SetString("Name", vtr::Cp("主程序"));
  AddTask(*pRec, 133, 1, {1000, -1000});
  AddTask(*pRec, 136, 10, {3000, -1000}, vtr::Cp("任务甲"));
  AddTask(*pRec, 137, 11, {3000, -3000}, vtr::Cp("审批任务乙"));
  AddTask(*pRec, 134, 0x40000000, {6000, -3000});
  struct Flow {
    std::int32_t nFrom, nTo;
    int nType;
    std::vector<LPoint> points;
    const char* pszDesc;
  } flows[] = {
      {1, 10, 1, {{1480, -1240}, {1480, -1240}, {3000, -1240}, {3000, -1240}}, "同意"},
      {10, 11, 2, {{3240, -1480}, {3240, -1480}, {3240, -3000}, {3240, -3000}}, "提交:送审批"},
      {11, 0x40000000, 4, {{3480, -3240}, {4800, -3240}, {4800, -3240}, {6240, -3000}}, "退回"},
      // Bulging above both its tasks: its handles there stand out of its route's box.
      {1, 11, 7, {{1240, -1000}, {1240, -592}, {2600, -592}, {2600, -3240}}, ""},
  };
  for (const Flow& f : flows) {
    VTRFlow* pFlow = vtr::test::AddFlow(*pRec, f.nFrom, f.nTo, f.points);
    pFlow->SetInt("LineType", f.nType);
    pFlow->SetString("Desc", vtr::Cp(f.pszDesc));
  }
  vtr::test::AddLabel(*pRec, vtr::Cp("说明文字"), {4500, -600});
  return pRec;
}

TEST(GraphViewPaint, PaintingTileByTileGivesWhatAWholePaintGives) {
  ProcedureWindow w(SmallScene());
  w.m_pDoc->GetConnList()->GetAt(1)->m_bSelected = true;
  w.m_pDoc->GetConnList()->GetAt(3)->m_bSelected = true;
  const QSize size(520, 360);
  const QImage whole = Paint(w.View(), size, 96);
  QImage tiled = WhiteImage(size, 96);
  for (int y = 0; y < size.height(); y += 37) {
    for (int x = 0; x < size.width(); x += 53) {
      QPainter painter(&tiled);
      w.View()->PaintInto(painter, QRegion(x, y, 53, 37));
    }
  }
  EXPECT_EQ(tiled, whole);
  EXPECT_NE(whole, WhiteImage(size, 96));
}

TEST(GraphViewPaint, TheCanvasFollowsTheTasksOnceItHasLeftTheDefault) {
  struct Row {
    std::vector<LPoint> tasks;
    vtr::LSize canvasBefore;
    vtr::LSize canvasAfter;
  } rows[] = {
      // Everything fits the default with its margin: it stays.
      {{{28500, -38500}, {100, -100}}, {30000, 40000}, {30000, 40000}},
      // One task too far right or down: the canvas follows the anchors, smaller or not.
      {{{28501, -1000}}, {30000, 40000}, {30001, 2500}},
      {{{1000, -38501}}, {30000, 40000}, {2500, 40001}},
      // After a drag has enlarged it, the next paint fits it to the tasks.
      {{{5000, -3000}, {200, -7000}}, {32000, 41000}, {6500, 8500}},
      {{}, {31000, 40000}, {1500, 1500}},
  };
  for (const Row& r : rows) {
    ProcedureWindow w(TasksAt(r.tasks));
    w.m_pDoc->m_nCanvasWidth = r.canvasBefore.cx;
    w.m_pDoc->m_nCanvasHeight = r.canvasBefore.cy;
    Paint(w.View(), QSize(200, 200), 96);
    EXPECT_EQ(w.m_pDoc->m_nCanvasWidth, r.canvasAfter.cx);
    EXPECT_EQ(w.m_pDoc->m_nCanvasHeight, r.canvasAfter.cy);
    if (r.canvasAfter != r.canvasBefore) {
      EXPECT_EQ(w.View()->m_totalLog, r.canvasAfter);
    }
  }
}

TEST(GraphView, PrintZoomCommandsSetTheZoomAndCheckTheCurrentOne) {
  ProcedureWindow w(ThreeTaskProcedure());
  CVTRViewGraph* pView = w.View();
  for (int nID = vtr::cmd::kPrintZoom100; nID <= vtr::cmd::kPrintZoom10; ++nID) {
    ASSERT_TRUE(pView->OnCmdMsg(nID, nullptr));
    EXPECT_EQ(pView->m_nPrintZoom, 100 - 10 * (nID - vtr::cmd::kPrintZoom100));
    for (int nOther = vtr::cmd::kPrintZoom100; nOther <= vtr::cmd::kPrintZoom10; ++nOther) {
      CCmdUI ui(nOther);
      ASSERT_TRUE(pView->OnCmdMsg(nOther, &ui));
      EXPECT_TRUE(ui.m_bEnabled);
      EXPECT_EQ(ui.m_nCheck, nOther == nID ? 1 : 0);
    }
  }
  // Undo is the view's, and greyed while there is nothing to undo.
  CCmdUI undo(vtr::cmd::kEditUndo);
  EXPECT_TRUE(pView->OnCmdMsg(vtr::cmd::kEditUndo, &undo));
  EXPECT_FALSE(undo.m_bEnabled);
}

TEST(GraphView, EditsMarkTheirOwnerAndTakeASnapshot) {
  for (bool bStandAlone : {false, true}) {
    ProcedureWindow w(ThreeTaskProcedure(), bStandAlone);
    w.View()->SetModifiedAndSnapshot(true);
    w.View()->SetModifiedAndSnapshot(false);
    EXPECT_EQ(w.m_pDoc->m_nUndoCount, 2);
    if (bStandAlone) {
      EXPECT_TRUE(w.m_link.m_arrModified.empty());
      ASSERT_EQ(w.m_link.m_arrProcModified.size(), 2u);
      EXPECT_EQ(w.m_link.m_arrProcModified[0].pDoc, w.m_pDoc);
      EXPECT_TRUE(w.m_link.m_arrProcModified[0].bUpdate);
      EXPECT_FALSE(w.m_link.m_arrProcModified[1].bUpdate);
    } else {
      EXPECT_EQ(w.m_link.m_arrModified, (std::vector<bool>{true, false}));
      EXPECT_TRUE(w.m_link.m_arrProcModified.empty());
    }
  }
}

// Printing onto paper ------------------------------------------------------------------

int PdfPages(const std::string& path) {
  const QString text = QString::fromLatin1(QByteArray::fromStdString(vtr::test::ReadFile(path)));
  static const QRegularExpression s_page(QStringLiteral("/Type\\s*/Page\\b"));
  int n = 0;
  for (auto it = s_page.globalMatch(text); it.hasNext(); it.next()) ++n;
  return n;
}

void PrintToPdf(const std::string& path) {
  QPrinter& printer = vtr::SharedPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
}

// Objects selected everywhere, as a user leaves them before printing.
void SelectAll(CVantrelDoc* pDoc) {
  for (auto* p : *pDoc->GetGraphList()) p->m_bSelected = true;
  for (auto* p : *pDoc->GetConnList()) p->m_bSelected = true;
}

bool AnySelected(CVantrelDoc* pDoc) {
  for (auto* p : *pDoc->GetGraphList())
    if (p->m_bSelected) return true;
  for (auto* p : *pDoc->GetConnList())
    if (p->m_bSelected) return true;
  return false;
}

TEST(GraphViewPrint, AGraphLargerThanThePagePrintsOnOnePageAtEveryZoom) {
  ProcedureWindow w(TasksAt({{1000, -1000}, {60000, -1000}, {1000, -90000}, {60000, -90000}}));
  const std::string dir = vtr::test::TempDir();
  for (int nZoomCmd : {vtr::cmd::kPrintZoom100, vtr::cmd::kPrintZoom10}) {
    const std::string path = dir + "/zoom" + std::to_string(nZoomCmd) + ".pdf";
    PrintToPdf(path);
    SelectAll(w.m_pDoc);
    w.View()->OnCmdMsg(nZoomCmd, nullptr);
    ASSERT_TRUE(w.View()->OnCmdMsg(vtr::cmd::kFilePrintDirect, nullptr));
    EXPECT_EQ(PdfPages(path), 1) << nZoomCmd;
    // Printing deselects, on paper and on screen; the view is back on its canvas.
    EXPECT_FALSE(AnySelected(w.m_pDoc));
    EXPECT_FALSE(w.View()->m_bPrinting);
    EXPECT_EQ(w.View()->m_totalLog, (vtr::LSize{w.m_pDoc->m_nCanvasWidth, w.m_pDoc->m_nCanvasHeight}));
  }
  // The workspace bar was hidden for each job and shown again after it.
  EXPECT_EQ(w.m_link.m_arrBarShown, (std::vector<bool>{false, true, false, true}));
}

// A page that notes where each picture lands in its own pixels.
class PageSurface : public vtr::CRecordingSurface {
 public:
  using CRecordingSurface::CRecordingSurface;
  void StretchImage(const vtr::LRect& rc, const QImage& image) override {
    m_arrPictures.push_back(LPtoDP(rc));
    CRecordingSurface::StretchImage(rc, image);
  }
  std::vector<vtr::LRect> m_arrPictures;
};

TEST(GraphViewPrint, TheZoomScalesTheDrawingFromThePagesCorner) {
  ProcedureWindow w(TasksAt({{1440, -1440}}));
  ASSERT_EQ(w.m_pDoc->GetGraphList()->GetAt(0)->m_nWidth, 480);
  for (int nZoom : {100, 50, 10}) {
    w.View()->OnPrintZoom(nZoom);
    PageSurface page(300, 300);
    CPrintInfo info;
    info.m_nMaxPage = 1;
    info.m_rectDraw = QRect(0, 0, 2400, 3300);
    w.View()->OnPrepareDC(&page, &info);
    w.View()->OnPrint(&page, &info);
    // An inch prints as zoom percent of an inch, from the page's top-left corner.
    const int nInch = 300 * nZoom / 100;
    ASSERT_EQ(page.m_arrPictures.size(), 1u);
    EXPECT_EQ(page.m_arrPictures[0], (vtr::LRect{nInch, nInch, nInch + nInch / 3, nInch + nInch / 3})) << nZoom;
    EXPECT_TRUE(w.View()->m_bPrinting);
    w.View()->OnEndPrinting(&info);
  }
}

TEST(GraphViewPrint, ABarAlreadyHiddenStaysHiddenAndACancelledDialogPrintsNothing) {
  ProcedureWindow w(ThreeTaskProcedure());
  const std::string path = vtr::test::TempDir() + "/p.pdf";
  PrintToPdf(path);
  w.m_link.m_bBarVisible = false;
  vtr::test::Prompts().AnswerModal(true);
  ASSERT_TRUE(w.View()->OnCmdMsg(vtr::cmd::kFilePrint, nullptr));
  EXPECT_EQ(PdfPages(path), 1);
  EXPECT_TRUE(w.m_link.m_arrBarShown.empty());
  EXPECT_FALSE(w.m_link.m_bBarVisible);

  const std::string path2 = vtr::test::TempDir() + "/q.pdf";
  PrintToPdf(path2);
  w.m_link.m_bBarVisible = true;
  SelectAll(w.m_pDoc);
  vtr::test::Prompts().AnswerModal(false);
  w.View()->OnCmdMsg(vtr::cmd::kFilePrint, nullptr);
  ASSERT_EQ(vtr::test::Prompts().Transcript().size(), 2u);
  EXPECT_EQ(vtr::test::Prompts().Transcript()[1].dialogName, "PrintDialog");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path2)));
  EXPECT_TRUE(w.m_link.m_arrBarShown.empty());
  EXPECT_TRUE(AnySelected(w.m_pDoc));
}

TEST(GraphViewPrint, APrintThatCannotStartSaysSoAndChangesNothing) {
  ProcedureWindow w(ThreeTaskProcedure());
  PrintToPdf(vtr::test::TempDir() + "/no such folder/p.pdf");
  vtr::test::Prompts().AnswerMessage(vtr::Answer::Ok);
  w.View()->OnCmdMsg(vtr::cmd::kFilePrintDirect, nullptr);
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), (std::vector<std::string>{"无法开始打印！"}));
  EXPECT_TRUE(w.m_link.m_arrBarShown.empty());
  EXPECT_FALSE(w.View()->m_bPrinting);
}

TEST(GraphViewPrint, PreviewHidesTheBarWhileItIsOpenAndShowsOnePage) {
  ProcedureWindow w(TasksAt({{1000, -1000}, {60000, -90000}}));
  SelectAll(w.m_pDoc);
  int nPages = -1;
  bool bBarDuring = true, bPrintingDuring = false;
  vtr::test::Prompts().AnswerModal([&](vtr::ModalDialog& dlg) {
    auto* pDialog = static_cast<QDialog*>(dlg.Object());
    auto* pPreview = pDialog->findChild<QPrintPreviewWidget*>();
    pPreview->updatePreview();
    // The view may repaint behind the dialog without ending the job.
    Paint(w.View(), QSize(100, 100), 96);
    nPages = pPreview->pageCount();
    bBarDuring = w.m_link.m_bBarVisible;
    bPrintingDuring = w.View()->m_bPrinting;
    return false;
  });
  ASSERT_TRUE(w.View()->OnCmdMsg(vtr::cmd::kFilePrintPreview, nullptr));
  EXPECT_EQ(vtr::test::Prompts().Transcript().at(0).dialogName, "PrintPreview");
  EXPECT_EQ(nPages, 1);
  EXPECT_FALSE(bBarDuring);
  EXPECT_TRUE(bPrintingDuring);
  EXPECT_TRUE(w.m_link.m_bBarVisible);
  EXPECT_FALSE(w.View()->m_bPrinting);
  EXPECT_FALSE(AnySelected(w.m_pDoc));

  // A preview closed before it drew anything still gives the bar back.
  vtr::test::Prompts().AnswerModal(false);
  w.View()->OnCmdMsg(vtr::cmd::kFilePrintPreview, nullptr);
  EXPECT_TRUE(w.m_link.m_bBarVisible);
}

}  // namespace
