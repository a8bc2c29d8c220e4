// The procedure properties dialog: its values through the controls both ways, the
// expected cycle's range, the empty name, the stored dates and the in-basket mode.
#include "editor/dialogs/proc_prop_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/records/vtr_procedure.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::test::AnswerWith;
using vtr::test::Ctl;
using vtr::test::Type;

// A fresh dialog object filled with acceptable values for each test, so a test overwrites only the
// members it is about. Within one test the same object goes through several DoModal runs, and what
// OK wrote in one run is the starting state of the next.
class ProcPropDlg : public ::testing::Test {
 protected:
  ProcPropDlg() {
    m_dlg.m_strName = Cp("报销流程");
    m_dlg.m_strDesc = Cp("日常报销");
    m_dlg.m_strRemarks = "r1\r\nr2";
    m_dlg.m_strURL = "http://w";
    m_dlg.m_strCreateUser = Cp("张三");
    m_dlg.m_strModifyUser = Cp("李四");
    m_dlg.m_strCreateDate = "2011-11-07";
    m_dlg.m_strModifyDate = "2012-01-31";
    m_dlg.m_nInBasketMode = InBasketPerson;
    m_dlg.m_nProcDuration = 30;
  }

  // Has to be called from a script handed to AnswerWith, while DoModal is showing the dialog.
  static void PressOk(CProcPropDlg& d) { Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click(); }

  // Declared before the dialog, so the fixed date is in force when the dialog is constructed and
  // until it is destroyed. The date cases expect exactly this day as "today".
  vtr::test::FixedToday m_today{"2024-03-15"};
  CProcPropDlg m_dlg;
};

TEST_F(ProcPropDlg, ShowsItsValuesAndOkHandsTheSameValuesBack) {
  // The script is registered first because DoModal comes back only after the dialog has closed, so
  // every script has to end by closing it.
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("作业程序属性"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1034)->text(), QStringLiteral("报销流程"));
    EXPECT_EQ(Ctl<QLabel>(&d, 1178)->text(), QStringLiteral("主流"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1023)->text(), QStringLiteral("日常报销"));
    EXPECT_EQ(Ctl<QComboBox>(&d, 1017)->currentText(), QStringLiteral("指定至人"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1159)->text(), QStringLiteral("30"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1035)->text(), QStringLiteral("张三"));
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1152)->date(), QDate(2011, 11, 7));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1036)->text(), QStringLiteral("李四"));
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1153)->date(), QDate(2012, 1, 31));
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1025)->text(), QStringLiteral("http://w"));
    // The member separates lines with "\r\n" and the control with "\n". The member is expected
    // back with "\r\n" after OK, so the conversion has to work in both directions.
    EXPECT_EQ(Ctl<QPlainTextEdit>(&d, 1024)->toPlainText(), QStringLiteral("r1\nr2"));
    PressOk(d);
  });
  EXPECT_TRUE(m_dlg.DoModal());
  EXPECT_EQ(m_dlg.m_strName, Cp("报销流程"));
  EXPECT_EQ(m_dlg.m_strDesc, Cp("日常报销"));
  EXPECT_EQ(m_dlg.m_strRemarks, "r1\r\nr2");
  EXPECT_EQ(m_dlg.m_strURL, "http://w");
  EXPECT_EQ(m_dlg.m_strCreateUser, Cp("张三"));
  EXPECT_EQ(m_dlg.m_strModifyUser, Cp("李四"));
  EXPECT_EQ(m_dlg.m_strCreateDate, "2011-11-07");
  EXPECT_EQ(m_dlg.m_strModifyDate, "2012-01-31");
  EXPECT_EQ(m_dlg.m_nInBasketMode, InBasketPerson);
  EXPECT_EQ(m_dlg.m_nProcDuration, 30);
  // The fixture never sets this flag, so it also pins the default that the kind label showed as
  // the main flow.
  EXPECT_FALSE(m_dlg.m_bIsSub);
}

TEST_F(ProcPropDlg, AStoredDateThatReadsIsKeptAndOnlyAnEmptyOrUnreadableOneBecomesToday) {
  // The two dates are judged separately: the third row keeps the first date and replaces the
  // second, the fourth does the reverse. "2011/2/3" is read and comes back padded as "2011-02-03",
  // month 13 does not read, and "2012-01-31 08:00" loses its time but keeps its day.
  const struct {
    const char* create;
    const char* modify;
    const char* modifier;
    const char* createOut;
    const char* modifyOut;
  } cases[] = {
      {"", "", "", "2024-03-15", "2024-03-15"},
      {"2011-11-07", "2012-01-31", "", "2011-11-07", "2012-01-31"},  // no modifier: still kept
      {"2011/2/3", "yesterday", "W", "2011-02-03", "2024-03-15"},
      {"2011-13-01", "2012-01-31 08:00", "W", "2024-03-15", "2012-01-31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.create) + " / " + c.modify);
    // OK writes into the same dialog object, so the members a row depends on are set again on
    // every pass.
    m_dlg.m_strCreateDate = c.create;
    m_dlg.m_strModifyDate = c.modify;
    m_dlg.m_strModifyUser = c.modifier;
    AnswerWith<CProcPropDlg>([](CProcPropDlg& d) { PressOk(d); });
    EXPECT_TRUE(m_dlg.DoModal());
    EXPECT_EQ(m_dlg.m_strCreateDate, c.createOut);
    EXPECT_EQ(m_dlg.m_strModifyDate, c.modifyOut);
  }
}

TEST_F(ProcPropDlg, RefusesAnExpectedCycleOutsideOneToAHundredAndStaysOpen) {
  // Two refusals are told apart: text that is no integer, and an integer outside 1 to 100.
  // "99999999999" does not fit in 32 bits yet still counts as out of range. Spaces around the
  // number are accepted, so " 100 " gives 100, but trailing text as in "7天" is not. Refused rows
  // expect the 30 set before the run.
  const struct {
    const char* typed;
    const char* message;  // null: accepted
    std::int32_t value;
  } cases[] = {
      {"0", "请输入一个在 1 和 100 之间的整数。", 30},
      {"101", "请输入一个在 1 和 100 之间的整数。", 30},
      {"-5", "请输入一个在 1 和 100 之间的整数。", 30},
      {"99999999999", "请输入一个在 1 和 100 之间的整数。", 30},
      {"abc", "请输入一个整数。", 30},
      {"", "请输入一个整数。", 30},
      {"7天", "请输入一个整数。", 30},
      {"1", nullptr, 1},
      {" 100 ", nullptr, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Drops the messages of the previous row, so the comparison below sees this row's only.
    vtr::test::Prompts().Clear();
    // An accepted row changes the member, for instance to 1, and the next row must start from 30
    // again.
    m_dlg.m_nProcDuration = 30;
    AnswerWith<CProcPropDlg>([&](CProcPropDlg& d) {
      Type(Ctl<QLineEdit>(&d, 1159), QString::fromUtf8(c.typed));
      PressOk(d);
      EXPECT_EQ(d.isVisible(), c.message != nullptr);
      // A refused OK leaves the dialog open, so the script has to cancel it for DoModal to return,
      // and the result is then false.
      if (c.message) Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
    });
    if (c.message) vtr::test::Prompts().AnswerMessage(vtr::Answer::Ok);
    EXPECT_EQ(m_dlg.DoModal(), c.message == nullptr);
    EXPECT_EQ(vtr::test::Prompts().MessageTexts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(m_dlg.m_nProcDuration, c.value);
  }
}

TEST_F(ProcPropDlg, AnEmptyOrBlankNameIsRefusedAndTheDialogKeepsWhatWasTyped) {
  for (const char* name : {"", "   "}) {
    vtr::test::Prompts().Clear();
    AnswerWith<CProcPropDlg>([&](CProcPropDlg& d) {
      // Typed before the refusal to show that a refused OK does not refill the controls from the
      // members.
      Type(Ctl<QLineEdit>(&d, 1023), QStringLiteral("新描述"));
      Type(Ctl<QLineEdit>(&d, 1034), QString::fromUtf8(name));
      PressOk(d);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1023)->text(), QStringLiteral("新描述"));
      // The second OK succeeds in the same run. The outer spaces are trimmed, so "改名" is stored.
      Type(Ctl<QLineEdit>(&d, 1034), QStringLiteral("  改名 "));
      PressOk(d);
    });
    // One answer is enough, since only the first of the two OK clicks shows a message.
    vtr::test::Prompts().AnswerMessage(vtr::Answer::Ok);
    EXPECT_TRUE(m_dlg.DoModal());
    EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{"请填写名称"});
    EXPECT_EQ(m_dlg.m_strName, Cp("改名"));
  }
}

TEST_F(ProcPropDlg, ShowsTheKindAndAnInBasketModeBeyondTheListComesBackAsNone) {
  m_dlg.m_bIsSub = true;
  m_dlg.m_nInBasketMode = 5;
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    EXPECT_EQ(Ctl<QLabel>(&d, 1178)->text(), QStringLiteral("子流"));
    EXPECT_EQ(Ctl<QComboBox>(&d, 1017)->currentIndex(), -1);
    PressOk(d);
  });
  EXPECT_TRUE(m_dlg.DoModal());
  // With nothing selected the box's index -1 is stored, so the original 5 is lost.
  EXPECT_EQ(m_dlg.m_nInBasketMode, -1);
  EXPECT_TRUE(m_dlg.m_bIsSub);

  // The second run starts from the stored -1 and shows that the first entry of the list stands for
  // InBasketRole.
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    Ctl<QComboBox>(&d, 1017)->setCurrentIndex(0);
    PressOk(d);
  });
  EXPECT_TRUE(m_dlg.DoModal());
  EXPECT_EQ(m_dlg.m_nInBasketMode, InBasketRole);
}

TEST(ProcPropDlgRecord, EveryValueGoesFromTheRecordAndBackButTheKindIsOnlyRead) {
  VTRProcedure proc;
  const char* const kTexts[] = {"Name",       "Desc",       "CreateUser", "ModifyUser",
                                "CreateDate", "ModifyDate", "Remarks",    "URL"};
  // Each field gets a text made from its own key, so two swapped fields would show. The date
  // fields hold no dates here and still come back unchanged, because loading and saving without
  // showing the dialog does not interpret them.
  for (const char* pszKey : kTexts) proc.SetString(pszKey, std::string("v-") + pszKey);
  proc.SetInt("InBasketMode", InBasketPerson);
  proc.SetInt("ProcDuration", 30);
  // 2 rather than 1, to show that a nonzero value other than 1 also counts as a sub procedure.
  proc.SetInt("isSub", 2);
  CProcPropDlg dlg;
  dlg.LoadFrom(proc);
  EXPECT_TRUE(dlg.m_bIsSub);
  EXPECT_EQ(dlg.m_strRemarks, "v-Remarks");

  VTRProcedure copy;
  // A value that neither the flag nor the source record could produce, so any write of the kind by
  // SaveTo would be noticed.
  copy.SetInt("isSub", 7);
  dlg.SaveTo(copy);
  for (const char* pszKey : kTexts) EXPECT_EQ(copy.GetString(pszKey), std::string("v-") + pszKey) << pszKey;
  EXPECT_EQ(copy.GetInt("InBasketMode"), InBasketPerson);
  EXPECT_EQ(copy.GetInt("ProcDuration"), 30);
  EXPECT_EQ(copy.GetInt("isSub"), 7);
}

}  // namespace
