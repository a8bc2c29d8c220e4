// The join, fork, sub-flow and label dialogs, the label's font dialog, and the shared
// confirm and cancel buttons with Enter and Esc.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "editor/dialogs/font_color_dlg.h"
#include "editor/dialogs/join_task_dlg.h"
#include "editor/dialogs/label_dlg.h"
#include "editor/dialogs/split_dlg.h"
#include "editor/dialogs/sub_flow_prop_dlg.h"
#include "model/draw/node_label.h"
#include "tests/editor/dialogs/dialog_fixtures.h"
#include "tests/model/draw/draw_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::test::AnswerWith;
using vtr::test::Ctl;
using vtr::test::Type;

// Both helpers rely on the ids that the dialogs share through CVtrDialog. The font dialog is not
// reached this way: its buttons are looked up as "IDOK" and "IDCANCEL".
QPushButton* Confirm(QWidget* pDlg) { return Ctl<QPushButton>(pDlg, CVtrDialog::kConfirmId); }
QPushButton* Cancel(QWidget* pDlg) { return Ctl<QPushButton>(pDlg, CVtrDialog::kCancelId); }

// ---- the shared buttons ----

TEST(SharedButtons, ConfirmCancelEnterAndEscReachTheDialogsOwnOperations) {
  CJoinTaskDlg dlg;
  // The answer is registered before DoModal, which does not return until the dialog has been
  // closed. Every test below keeps this order.
  AnswerWith<CJoinTaskDlg>([](CJoinTaskDlg& d) {
    EXPECT_EQ(Confirm(&d)->text(), QStringLiteral("确认"));
    EXPECT_EQ(Cancel(&d)->text(), QStringLiteral("取消"));
    auto* pDesc = Ctl<QPlainTextEdit>(&d, CJoinTaskDlg::kDescId);
    pDesc->setFocus();
    QTest::keyClicks(pDesc, "a");
    QTest::keyClick(pDesc, Qt::Key_Return);  // a new line, not OK
    QTest::keyClicks(pDesc, "b");
    EXPECT_TRUE(d.isVisible());
    // Enter closes the dialog from the single-line name box, while in the description it went into
    // the text.
    QTest::keyClick(Ctl<QLineEdit>(&d, CJoinTaskDlg::kNameId), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(dlg.DoModal());
  // The edit control separates lines with "\n"; the member receives them as "\r\n".
  EXPECT_EQ(dlg.m_strDesc, "a\r\nb");

  // The same dialog object is run again, and both ways of cancelling must make DoModal return
  // false.
  AnswerWith<CJoinTaskDlg>([](CJoinTaskDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_FALSE(dlg.DoModal());
  AnswerWith<CJoinTaskDlg>([](CJoinTaskDlg& d) { Cancel(&d)->click(); });
  EXPECT_FALSE(dlg.DoModal());
  EXPECT_EQ(vtr::test::Prompts().Transcript().back().dialogName, "CJoinTaskDlg");
}

// ---- join and fork ----

TEST(JoinTaskDlg, TheJoinModeFollowsItsRadiosAndAnUnknownModeIsKept) {
  // Mode 0 checks 1124 and mode 1 checks 1126. The unknown mode 5 checks neither, and OK without a
  // click hands 5 back; a click on 1126 replaces it with 1.
  const struct {
    std::int32_t stored;
    int checked;  // 0: neither
    int click;    // 0: none
    std::int32_t result;
  } cases[] = {{0, 1124, 0, 0}, {0, 1124, 1126, 1}, {1, 1126, 1124, 0}, {5, 0, 0, 5}, {5, 0, 1126, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.click));
    CJoinTaskDlg dlg;
    dlg.m_nJoinMode = c.stored;
    dlg.m_strName = Cp("汇合");
    // The line break makes a round trip: "\r\n" here, "\n" in the control, and "\r\n" again after
    // OK.
    dlg.m_strDesc = "x\r\ny";
    AnswerWith<CJoinTaskDlg>([&](CJoinTaskDlg& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("汇合器属性"));
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1048)->text(), QStringLiteral("汇合"));
      EXPECT_EQ(Ctl<QPlainTextEdit>(&d, 1049)->toPlainText(), QStringLiteral("x\ny"));
      EXPECT_EQ(Ctl<QRadioButton>(&d, 1124)->isChecked(), c.checked == 1124);
      EXPECT_EQ(Ctl<QRadioButton>(&d, 1126)->isChecked(), c.checked == 1126);
      if (c.click) Ctl<QRadioButton>(&d, c.click)->click();
      Confirm(&d)->click();
    });
    EXPECT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.m_nJoinMode, c.result);
    EXPECT_EQ(dlg.m_strName, Cp("汇合"));
    EXPECT_EQ(dlg.m_strDesc, "x\r\ny");
  }
}

// Unlike the join mode, an unknown type still checks a button: 2 shows 1166, just as 1 does. The
// stored value therefore cannot be worked out from the checked button alone. Without a click 2
// stays 2, while clicking the already checked 1166 stores 1.
TEST(SplitDlg, TheForkTypeIsSetByAClickAndAnUnknownTypeIsKeptWithoutOne) {
  const struct {
    std::int32_t stored;
    int checked;
    int click;
    std::int32_t result;
  } cases[] = {{0, 1165, 0, 0}, {0, 1165, 1166, 1}, {2, 1166, 0, 2}, {2, 1166, 1166, 1}, {1, 1166, 1165, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.click));
    CSplitDlg dlg;
    dlg.m_nForkType = c.stored;
    AnswerWith<CSplitDlg>([&](CSplitDlg& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("并发器属性"));
      EXPECT_TRUE(Ctl<QRadioButton>(&d, c.checked)->isChecked());
      Type(Ctl<QLineEdit>(&d, 1048), QStringLiteral("并发一"));
      if (c.click) Ctl<QRadioButton>(&d, c.click)->click();
      Confirm(&d)->click();
    });
    EXPECT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.m_nForkType, c.result);
    EXPECT_EQ(dlg.m_strName, Cp("并发一"));
  }
}

// ---- sub-flow ----

std::unique_ptr<VTRProject> ProjectWithProcedures() {
  auto pProject = vtr::test::MakeProject({}, {});
  // Sub-procedures and others alternate, so a list that took every procedure, or only the first
  // ones, would fail the checks on the count and the entries.
  for (auto [name, sub] : {std::pair{"主程序", 0}, {"子一", 1}, {"M2", 0}, {"子二", 1}}) {
    auto* pProc = new VTRProcedure;
    pProc->SetString("Name", Cp(name));
    pProc->SetInt("isSub", sub);
    pProject->AddProcedure(pProc);
  }
  return pProject;
}

TEST(SubFlowPropDlg, OffersOnlySubProceduresAndTakesWhateverNameIsInTheField) {
  // The kind selects the window title: 5 gives "辅流属性" and 4 gives "子流属性". One case types a name
  // that no procedure has, which is accepted as it stands; the other picks the second entry of the
  // list.
  const auto pProject = ProjectWithProcedures();
  const struct {
    std::int32_t kind;
    const char* title;
    const char* typed;  // null: choose the second entry
    const char* name;
  } cases[] = {{5, "辅流属性", "不存在", "不存在"}, {4, "子流属性", nullptr, "子二"}};
  for (const auto& c : cases) {
    CSubFlowPropDlg dlg;
    dlg.m_nTaskKind = c.kind;
    dlg.m_pProject = pProject.get();
    // The starting name is the first list entry, so either answer changes it and the result cannot
    // be the old value left in place.
    dlg.m_strName = Cp("子一");
    dlg.m_strURL = "http://u";
    dlg.m_strDesc = Cp("说明");
    AnswerWith<CSubFlowPropDlg>([&](CSubFlowPropDlg& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
      auto* pName = Ctl<QComboBox>(&d, 1071);
      ASSERT_EQ(pName->count(), 2);
      EXPECT_EQ(pName->itemText(0), QStringLiteral("子一"));
      EXPECT_EQ(pName->itemText(1), QStringLiteral("子二"));
      EXPECT_EQ(pName->currentText(), QStringLiteral("子一"));
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1163)->text(), QStringLiteral("http://u"));
      if (c.typed)
        Type(pName->lineEdit(), QString::fromUtf8(c.typed));
      else
        pName->setCurrentIndex(1);
      Confirm(&d)->click();
    });
    EXPECT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.m_strName, Cp(c.name));
    // The address and the description are not edited, and OK must hand them back unchanged.
    EXPECT_EQ(dlg.m_strURL, "http://u");
    EXPECT_EQ(dlg.m_strDesc, Cp("说明"));
  }
}

TEST(SubFlowPropDlg, OutsideAProjectTheListIsEmptyAndTheNameKept) {
  CSubFlowPropDlg dlg;
  dlg.m_nTaskKind = 4;
  dlg.m_strName = Cp("外部");
  AnswerWith<CSubFlowPropDlg>([](CSubFlowPropDlg& d) {
    // The project is left unset. The name is then shown as the box's text without being an entry
    // of the list, and OK returns that text.
    EXPECT_EQ(Ctl<QComboBox>(&d, 1071)->count(), 0);
    EXPECT_EQ(Ctl<QComboBox>(&d, 1071)->currentText(), QStringLiteral("外部"));
    QTest::keyClick(Ctl<QComboBox>(&d, 1071), Qt::Key_Return);  // Enter is OK here too
  });
  EXPECT_TRUE(dlg.DoModal());
  EXPECT_EQ(dlg.m_strName, Cp("外部"));
}

// ---- the label and its font ----

class LabelDlg : public ::testing::Test {
 protected:
  LabelDlg() {
    m_label.m_strText = Cp("说明文字");
    m_label.m_ptPos = {1000, -1000};
    // A width other than 0 makes it visible whether a change of size resets it.
    m_label.m_lf.lfWidth = 90;
  }
  // Runs the label dialog on a surface; fontScript answers the font dialog when given.
  bool Run(vtr::CDrawSurface& dc, const std::function<void(CLabelDlg&)>& script) {
    // The dialog gets the label itself for its font, but only a copy of the text. A new text
    // reaches m_text after OK and is never written to the label here, whereas font changes go into
    // m_label and are still there in the next Run of the same test.
    CLabelDlg dlg;
    dlg.m_pDC = &dc;
    dlg.m_pLabel = &m_label;
    dlg.m_strText = m_label.m_strText;
    AnswerWith<CLabelDlg>(script);
    const bool bOk = dlg.DoModal();
    if (bOk) m_text = dlg.m_strText;
    return bOk;
  }
  vtr::CNodeLabel m_label;
  std::string m_text;
};

// The font dialog's answer: a bigger bold italic underlined red font.
void ChooseBigRedFont(CFontColorDlg& d) {
  // The first checks expect the default font and black, so this answer fits only a label whose
  // font has not been changed yet.
  EXPECT_EQ(d.windowTitle(), QStringLiteral("字体"));
  EXPECT_EQ(Ctl<QComboBox>(&d, CFontColorDlg::kFaceId)->currentText(), QStringLiteral("宋体"));
  EXPECT_EQ(Ctl<QSpinBox>(&d, CFontColorDlg::kSizeId)->value(), 9);
  EXPECT_EQ(Ctl<QComboBox>(&d, CFontColorDlg::kStyleId)->currentText(), QStringLiteral("常规"));
  EXPECT_EQ(Ctl<QComboBox>(&d, CFontColorDlg::kColorId)->currentText(), QStringLiteral("黑色"));
  Ctl<QSpinBox>(&d, CFontColorDlg::kSizeId)->setValue(12);
  // Entry 3 of the style list is bold and italic together; the test below finds it as weight 700
  // and italic 1.
  Ctl<QComboBox>(&d, CFontColorDlg::kStyleId)->setCurrentIndex(3);
  Ctl<QAbstractButton>(&d, CFontColorDlg::kUnderlineId)->click();
  auto* pColor = Ctl<QComboBox>(&d, CFontColorDlg::kColorId);
  pColor->setCurrentIndex(pColor->findText(QStringLiteral("红色")));
  Ctl<QPushButton>(&d, "IDOK")->click();
}

TEST_F(LabelDlg, TheFontButtonChangesFontAndColourAtOnceAndCancelKeepsThem) {
  auto pDC = vtr::test::TwipsSurface();
  EXPECT_FALSE(Run(*pDC, [&](CLabelDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("标签"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1096)->text(), QStringLiteral("说明文字"));
    Type(Ctl<QLineEdit>(&d, 1096), QStringLiteral("丢弃"));
    // The font dialog opens inside the label dialog's script. Its answer has to be registered
    // before the click, because the click does not return until the font dialog is closed.
    AnswerWith<CFontColorDlg>(ChooseBigRedFont);
    Ctl<QPushButton>(&d, CLabelDlg::kFontId)->click();
    EXPECT_TRUE(d.isVisible());
    // Cancel comes after the font has been accepted. It discards the typed text and makes Run
    // return false, but does not take the font back.
    Cancel(&d)->click();
  }));
  // Heights are stored in twips: at 96 pixels per inch a pixel is 1440 / 96 = 15 twips, and 16
  // pixels make 240, which equals 12 points of 20 twips each.
  EXPECT_EQ(m_label.m_lf.lfHeight, 240);  // 12 points at 96 pixels per inch: -16 pixels
  EXPECT_EQ(m_label.m_lf.lfWidth, 0);     // a new size drops the old width
  EXPECT_EQ(m_label.m_lf.lfWeight, 700);
  EXPECT_EQ(m_label.m_lf.lfItalic, 1);
  EXPECT_EQ(m_label.m_lf.lfUnderline, 1);
  EXPECT_EQ(m_label.m_lf.lfStrikeOut, 0);
  EXPECT_EQ(m_label.m_lf.lfPitchAndFamily, 32);  // neither passed nor changed
  EXPECT_EQ(m_label.m_lf.lfCharSet, 1);
  EXPECT_EQ(m_label.m_strFaceName, Cp("宋体"));
  EXPECT_EQ(m_label.m_crText, vtr::MakeRgb(255, 0, 0));
  EXPECT_EQ(m_label.m_strText, Cp("说明文字"));  // the text is the caller's to take
  // The accepted font causes exactly one repaint, and cancelling the label dialog adds none.
  EXPECT_EQ(pDC->OpsOf(vtr::CRecordingSurface::OpKind::Invalidate).size(), 1u);
}

TEST_F(LabelDlg, TheStoredHeightDoesNotDependOnTheScrollPosition) {
  // A height is a distance, so the mapping's origin must not enter its conversion. At 120 pixels
  // per inch, 12 points are 20 pixels of 12 twips, again 240, whether the origin is zero or
  // shifted.
  for (vtr::LPoint ptOrigin : {vtr::LPoint{0, 0}, vtr::LPoint{-700, -350}}) {
    // The first round leaves 12 points in the label; without this reset the second would not open
    // at 9 and setting 12 would change nothing.
    m_label.SetDefaultFont();
    vtr::CRecordingSurface dc(120, 120);
    dc.SetTwipsMapping(120, 120, ptOrigin);
    EXPECT_TRUE(Run(dc, [&](CLabelDlg& d) {
      AnswerWith<CFontColorDlg>([](CFontColorDlg& f) {
        EXPECT_EQ(Ctl<QSpinBox>(&f, CFontColorDlg::kSizeId)->value(), 9);
        Ctl<QSpinBox>(&f, CFontColorDlg::kSizeId)->setValue(12);
        Ctl<QPushButton>(&f, "IDOK")->click();
      });
      Ctl<QPushButton>(&d, CLabelDlg::kFontId)->click();
      Confirm(&d)->click();
    }));
    EXPECT_EQ(m_label.m_lf.lfHeight, 240) << ptOrigin.x;
  }
}

TEST_F(LabelDlg, AFontLeftAloneComesBackExactlyAndTheTextIsHandedBack) {
  // At 15 twips per pixel, 200 is 13.33 pixels; going through 13 whole pixels would bring back
  // 195. The untouched height must therefore not be converted back.
  m_label.m_lf.lfHeight = 200;  // not a whole number of pixels
  // The next three values have no exact counterpart in the dialog: strike-out 5 shows as a checked
  // box, 550 is neither the normal 400 nor the bold 700, and the colour appears as "自定义". Reading
  // them back from the controls would lose them.
  m_label.m_lf.lfStrikeOut = 5;
  m_label.m_lf.lfWeight = 550;
  m_label.m_crText = vtr::MakeRgb(1, 2, 3);
  const vtr::LogFontFields before = m_label.m_lf;
  auto pDC = vtr::test::TwipsSurface();
  EXPECT_TRUE(Run(*pDC, [](CLabelDlg& d) {
    AnswerWith<CFontColorDlg>([](CFontColorDlg& f) {
      EXPECT_EQ(Ctl<QComboBox>(&f, CFontColorDlg::kColorId)->currentText(), QStringLiteral("自定义"));
      EXPECT_TRUE(Ctl<QAbstractButton>(&f, CFontColorDlg::kStrikeOutId)->isChecked());
      Ctl<QPushButton>(&f, "IDOK")->click();
    });
    Ctl<QPushButton>(&d, CLabelDlg::kFontId)->click();
    Type(Ctl<QLineEdit>(&d, 1096), QStringLiteral("新文字"));
    Confirm(&d)->click();
  }));
  // Compares the whole font record, so a change to a field the dialog does not show would be
  // noticed too.
  EXPECT_EQ(m_label.m_lf, before);
  EXPECT_EQ(m_label.m_crText, vtr::MakeRgb(1, 2, 3));
  EXPECT_EQ(m_text, Cp("新文字"));

  // Cancelling the font dialog changes nothing, not even the screen.
  pDC->Clear();
  // Only the inner dialog is cancelled: the size 30 entered there is dropped, while the label
  // dialog stays open and still ends with OK. The surface was cleared first, so a repaint found
  // below could come only from this run.
  EXPECT_TRUE(Run(*pDC, [](CLabelDlg& d) {
    AnswerWith<CFontColorDlg>([](CFontColorDlg& f) {
      Ctl<QSpinBox>(&f, CFontColorDlg::kSizeId)->setValue(30);
      Ctl<QPushButton>(&f, "IDCANCEL")->click();
    });
    Ctl<QPushButton>(&d, CLabelDlg::kFontId)->click();
    Confirm(&d)->click();
  }));
  EXPECT_EQ(m_label.m_lf, before);
  EXPECT_TRUE(pDC->OpsOf(vtr::CRecordingSurface::OpKind::Invalidate).empty());
}

}  // namespace
