// The task property sheet: its three pages through their controls, the apply step, refused
// values, the node kind that follows the control mode, and the group picker's pick.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "editor/dialogs/bitmap_button.h"
#include "editor/dialogs/task_attribute_page.h"
#include "editor/dialogs/task_basic_page.h"
#include "editor/dialogs/task_ctl_page.h"
#include "editor/dialogs/task_property_sheet.h"
#include "editor/dialogs/tree_dlg.h"
#include "model/draw/node_graph.h"
#include "tests/editor/dialogs/dialog_fixtures.h"
#include "tests/model/draw/draw_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::test::Ctl;
using vtr::test::Type;
using vtr::test::Values;
using Script = std::function<void(CTaskPropertySheet&)>;

// These helpers search below the page they are given, not the whole sheet, because ids recur: 1148
// and 1149 exist on both the basic and the control page.
QLineEdit* Edit(QWidget* pPage, int nId) { return Ctl<QLineEdit>(pPage, nId); }
QComboBox* Combo(QWidget* pPage, int nId) { return Ctl<QComboBox>(pPage, nId); }
QRadioButton* Radio(QWidget* pPage, int nId) { return Ctl<QRadioButton>(pPage, nId); }
// The sheet's own buttons are found by object name, while the controls on the pages are found by
// number.
QPushButton* Button(QWidget* pSheet, const char* pszName) { return Ctl<QPushButton>(pSheet, pszName); }

// What a user's choice in a drop-down list does.
void Choose(QComboBox* pCombo, int nIndex) {
  pCombo->setCurrentIndex(nIndex);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand
  // for handlers that listen to it.
  emit pCombo->activated(nIndex);
}

void PressOk(CTaskPropertySheet& sheet) { Button(&sheet, CPropertySheet::kOkName)->click(); }

// One task record and one node outlive the sheets a test opens. Each Run builds a new sheet over
// them, so a later run in the same test starts from what an earlier one applied.
class TaskSheet : public ::testing::Test {
 protected:
  // The roles are deliberately unsorted, and "A" is a prefix of "AB", which lets the tests check
  // both the sorting and the matching by whole name.
  TaskSheet() : m_pProject(vtr::test::MakeProject({"A", "A.B"}, {"Clerk", "AB", "A"})) {
    m_task.SetString("Name", Cp("审批"));
    m_task.SetInt("TaskID", 42);
    m_task.SetString("Desc", Cp("部门审批"));
    m_task.SetString("TaskGroup", "A.*");
    m_task.SetString("TaskRole", "Clerk");
    m_task.SetInt("LeadDayMode", 1);
    // Shown as "分流" in the flow kind box. It agrees with the NodeBranch kind of the node below, so
    // applying the control page in a mode without cycle or review leaves the kind as it is.
    m_task.SetInt("ForwardType", 2);
    m_task.SetInt("DIBID", vtr::NodeBranch);
    m_task.SetString("LaunchProg", "prog.exe");
    m_task.SetInt("TaskDuration", 36);
    m_task.SetString("URL", "http://host/a");
    m_task.SetString("SectionValue", "rw");
    m_task.SetString("HiddenValue", "h");
    // The node starts with the task's name as its caption, so a test can tell whether applying the
    // basic page changed it.
    m_node.m_strText = m_task.GetString("Name");
  }

  // Runs the sheet; the script gets it shown, its first page loaded, and nMessages
  // messages shown while it runs are answered OK.
  bool Run(const Script& script, bool bStandAlone = false, int nMessages = 0) {
    // A null project stands for a procedure opened by itself: there is then no group list to check
    // a path against and no roles to offer.
    CTaskPropertySheet sheet(bStandAlone ? nullptr : m_pProject.get(), &m_task, m_pDC.get(), &m_node);
    return vtr::test::RunWith(sheet, script, nMessages);
  }

  std::unique_ptr<VTRProject> m_pProject;
  VTRTask m_task;
  vtr::CNodeGraph m_node{vtr::NodeBranch};
  std::unique_ptr<vtr::CRecordingSurface> m_pDC = vtr::test::TwipsSurface();
};

// ---- the sheet ----

TEST_F(TaskSheet, HasItsThreePagesInOrderAndTheTaskTitle) {
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    ASSERT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(0)->Caption(), QStringLiteral("基本"));
    EXPECT_EQ(sheet.GetPage(1)->Caption(), QStringLiteral("控制"));
    EXPECT_EQ(sheet.GetPage(2)->Caption(), QStringLiteral("辅助属性"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("任务属性"));
    // Only the page in front is initialised when the sheet opens; another one follows when it is
    // first activated. The sheet applies only initialised pages, which is why many scripts call
    // SetActivePage before touching a control.
    EXPECT_TRUE(sheet.GetPage(0)->IsInitialised());
    EXPECT_FALSE(sheet.GetPage(1)->IsInitialised());
    EXPECT_FALSE(Button(&sheet, CPropertySheet::kApplyName)->isEnabled());
    PressOk(sheet);
  }));
}

TEST_F(TaskSheet, PagesNeverShownAreNotApplied) {
  // Each of these values would give the page away if it were applied: the review mode would change
  // the node kind, the unknown group would raise a message, and a copy flag of 5 would come back
  // as 1.
  m_task.SetInt("CommentMode", 1);
  m_task.SetString("CommentGroup", "Z");  // would be refused if the page were applied
  m_task.SetInt("isShowCopy", 5);
  const auto before = Values(m_task);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) { PressOk(sheet); }));
  EXPECT_EQ(Values(m_task), before);
  EXPECT_EQ(m_node.m_nKind, vtr::NodeBranch);
}

TEST_F(TaskSheet, ApplyFollowsChangesWritesAtOnceAndCancelKeepsWhatWasApplied) {
  // The run ends with Cancel and so returns false, although the name applied before it stays in
  // the record.
  EXPECT_FALSE(Run([](CTaskPropertySheet& sheet) {
    QPushButton* pApply = Button(&sheet, CPropertySheet::kApplyName);
    Type(Edit(sheet.m_pBasicPage, CTaskBasicPage::kNameId), QStringLiteral("复核"));
    EXPECT_TRUE(pApply->isEnabled());
    // Apply writes to the record and recaptions the node while the sheet stays open, then disables
    // itself until the next change.
    pApply->click();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(pApply->isEnabled());
    // Typed after Apply, so Cancel has to drop it and the old description must survive.
    Type(Edit(sheet.m_pBasicPage, CTaskBasicPage::kDescId), QStringLiteral("丢弃"));
    Button(&sheet, CPropertySheet::kCancelName)->click();
  }));
  EXPECT_EQ(m_task.GetString("Name"), Cp("复核"));
  EXPECT_EQ(m_task.GetString("Desc"), Cp("部门审批"));
  EXPECT_EQ(m_node.m_strText, Cp("复核"));
}

TEST_F(TaskSheet, OkAfterOnePageRefusesAValueStillAppliesTheOthersAndCloses) {
  // Taken before the run, when Attribute1 is still empty. The comparison at the end relies on
  // that.
  const auto before = Values(m_task);
  // The result is true even though one page refused its values: OK still closes the sheet, and the
  // other page is written.
  EXPECT_TRUE(Run(
      [](CTaskPropertySheet& sheet) {
        // A valid name beside an invalid group. It must not reach the record either, because a
        // refusal holds for the whole page.
        Type(Edit(sheet.m_pBasicPage, CTaskBasicPage::kNameId), QStringLiteral("新名"));
        Type(Edit(sheet.m_pBasicPage, CGroupPickerPage::kGroupEditId), QStringLiteral("NoSuch"));
        // Activating the page initialises it, without which OK would pass it over. Leaving the
        // basic page does not check its values, so the wrong group is reported once, at OK.
        sheet.SetActivePage(2);
        Type(Edit(sheet.m_pAttributePage, CTaskAttributePage::kAttribute1Id), QStringLiteral("甲"));
        PressOk(sheet);
      },
      false, 1));
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{"组别名称错误!"});
  EXPECT_EQ(m_task.GetString("Attribute1"), Cp("甲"));
  auto after = Values(m_task);
  // Values yields entries of the form "key=value". The one field that was meant to change is set
  // back to empty, so that everything else can be compared with the earlier state in one step.
  for (auto& v : after)
    if (v.rfind("Attribute1=", 0) == 0) v = "Attribute1=";
  EXPECT_EQ(after, before);  // nothing of the basic page was written
}

// ---- the basic page ----

TEST_F(TaskSheet, BasicPageShowsTheTaskAndOkWritesTheSameRecord) {
  // The whole record is compared afterwards, so a field that OK altered without being asked to
  // would show even if no line below reads it.
  const auto before = Values(m_task);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    QWidget* p = sheet.m_pBasicPage;
    EXPECT_EQ(Edit(p, 1001)->text(), QStringLiteral("审批"));
    EXPECT_EQ(Edit(p, 1003)->text(), QStringLiteral("42"));
    // The task's number and its flow kind are shown but disabled, so the page offers no way to
    // edit them.
    EXPECT_FALSE(Edit(p, 1003)->isEnabled());
    EXPECT_EQ(Edit(p, 1002)->text(), QStringLiteral("部门审批"));
    EXPECT_EQ(Edit(p, 1148)->text(), QStringLiteral("A.*"));
    EXPECT_EQ(Combo(p, 1004)->currentText(), QStringLiteral("Clerk"));
    EXPECT_EQ(Combo(p, 1005)->currentText(), QStringLiteral("分流"));
    EXPECT_FALSE(Combo(p, 1005)->isEnabled());
    EXPECT_EQ(Edit(p, 1006)->text(), QStringLiteral("prog.exe"));
    EXPECT_EQ(Edit(p, 1007)->text(), QStringLiteral("36"));
    EXPECT_EQ(Combo(p, 1008)->currentText(), QStringLiteral("实际天数"));
    EXPECT_EQ(Edit(p, 1011)->text(), QStringLiteral("http://host/a"));
    EXPECT_EQ(Edit(p, 1009)->text(), QStringLiteral("rw"));
    EXPECT_EQ(Edit(p, 1010)->text(), QStringLiteral("h"));
    // The role list is sorted; the time units and flow kinds keep their order.
    QComboBox* pRoles = Combo(p, 1004);
    ASSERT_EQ(pRoles->count(), 3);
    EXPECT_EQ(pRoles->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(pRoles->itemText(1), QStringLiteral("AB"));
    EXPECT_EQ(pRoles->itemText(2), QStringLiteral("Clerk"));
    EXPECT_EQ(Combo(p, 1008)->itemText(0), QStringLiteral("工作时"));
    EXPECT_EQ(Combo(p, 1005)->count(), 5);
    auto* pButton = Ctl<CBitmapButton>(p, 1149);
    EXPECT_FALSE(pButton->CurrentPicture().isNull());
    // The group button takes the size of its picture. The picker's width is later checked against
    // that button's width.
    EXPECT_EQ(pButton->size(), pButton->CurrentPicture().size());
    PressOk(sheet);
  }));
  EXPECT_EQ(Values(m_task), before);
}

TEST_F(TaskSheet, BasicPageWritesWhatIsTypedAndRecaptionsTheNode) {
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    QWidget* p = sheet.m_pBasicPage;
    Type(Edit(p, 1001), QStringLiteral("会计"));
    Type(Edit(p, 1002), QStringLiteral("说明"));
    Type(Edit(p, 1148), QStringLiteral("A.B"));
    // The index counts in the sorted list A, AB, Clerk, not in the order in which the project was
    // given its roles.
    Choose(Combo(p, 1004), 1);  // AB
    Type(Edit(p, 1006), QStringLiteral("run"));
    // Leading spaces are skipped and text after the digits is ignored, so this stores 45. The
    // procedure dialog is stricter and refuses "7天".
    Type(Edit(p, 1007), QStringLiteral("  45天"));
    Choose(Combo(p, 1008), 0);
    Type(Edit(p, 1011), QStringLiteral("u"));
    // An emptied box is a value like any other: the stored "rw" has to become an empty string.
    Type(Edit(p, 1009), QStringLiteral(""));
    Type(Edit(p, 1010), QStringLiteral("隐"));
    EXPECT_TRUE(sheet.m_pBasicPage->IsModified());
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetString("Name"), Cp("会计"));
  EXPECT_EQ(m_task.GetString("Desc"), Cp("说明"));
  EXPECT_EQ(m_task.GetString("TaskGroup"), "A.B");
  EXPECT_EQ(m_task.GetString("TaskRole"), "AB");
  EXPECT_EQ(m_task.GetString("LaunchProg"), "run");
  EXPECT_EQ(m_task.GetInt("TaskDuration"), 45);
  EXPECT_EQ(m_task.GetInt("LeadDayMode"), 0);
  EXPECT_EQ(m_task.GetString("URL"), "u");
  EXPECT_EQ(m_task.GetString("SectionValue"), "");
  EXPECT_EQ(m_task.GetString("HiddenValue"), Cp("隐"));
  // The two disabled fields must come through a full write of the page unchanged.
  EXPECT_EQ(m_task.GetInt("TaskID"), 42);
  EXPECT_EQ(m_task.GetInt("ForwardType"), 2);
  EXPECT_EQ(m_node.m_strText, Cp("会计"));
  EXPECT_EQ(m_node.m_nKind, vtr::NodeBranch);
}

TEST_F(TaskSheet, BasicPageRefusesABadGroupPathOrDurationAndWritesNothingOfIt) {
  // Each row has one wrong value, so exactly one message is expected. Group paths are compared
  // with case, which refuses "a.b" although "A.B" exists, and a path may not go deeper than an
  // existing group, which refuses "A.B.C". The last two rows pair a valid group with durations
  // just or far outside the 32-bit range; -2147483649 is one below the smallest value.
  const struct {
    bool standAlone;
    const char* group;
    const char* duration;
    const char* message;
  } cases[] = {
      {false, "a.b", "1", "组别名称错误!"},
      {false, "A.B.C", "1", "组别名称错误!"},
      {false, "NoSuch", "1", "组别名称错误!"},
      {true, "X", "1", "组别名称错误!"},  // a typed path has no group list to be found in
      {false, "A.B", "99999999999", "请输入一个在 -2147483648 和 2147483647 之间的整数。"},
      {false, "A.B", "-2147483649", "请输入一个在 -2147483648 和 2147483647 之间的整数。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group + std::string(" / ") + c.duration);
    vtr::test::Prompts().Clear();
    const auto before = Values(m_task);
    EXPECT_TRUE(Run(
        [&](CTaskPropertySheet& sheet) {
          // A good name typed beside the bad value shows that the page is written as a whole or
          // not at all, and that the node keeps its caption too.
          Type(Edit(sheet.m_pBasicPage, 1001), QStringLiteral("不写"));
          Type(Edit(sheet.m_pBasicPage, 1148), QString::fromUtf8(c.group));
          Type(Edit(sheet.m_pBasicPage, 1007), QString::fromUtf8(c.duration));
          PressOk(sheet);
        },
        c.standAlone, 1));
    EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Values(m_task), before);
    EXPECT_EQ(m_node.m_strText, Cp("审批"));
  }
}

TEST_F(TaskSheet, AStoredTimeUnitOtherThan0Or1IsReportedAndKept) {
  // The time unit box has no entry for 5, so nothing is selected. Unlike the procedure dialog's
  // in-basket mode, the missing selection is not written back as -1: OK leaves the 5 in place.
  m_task.SetInt("LeadDayMode", 5);
  vtr::test::Prompts().AnswerMessage(vtr::Answer::Ok);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    EXPECT_EQ(Combo(sheet.m_pBasicPage, 1008)->currentIndex(), -1);
    PressOk(sheet);
  }));
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{"时间类型出错！"});
  EXPECT_EQ(m_task.GetInt("LeadDayMode"), 5);
}

TEST_F(TaskSheet, TheFlowKindBoxShowsTheForwardType) {
  // Together with the 2 of the fixture these rows cover the five entries of the box, for types 1,
  // 2, 3, 6 and 7. The types 0, 4 and 5 have no entry and leave the box blank.
  const struct {
    std::int32_t forwardType;
    const char* shown;
  } cases[] = {{1, "直流"}, {3, "并流"}, {6, "汇合"}, {7, "并发"}, {0, ""}, {4, ""}, {5, ""}};
  for (const auto& c : cases) {
    m_task.SetInt("ForwardType", c.forwardType);
    Run([&](CTaskPropertySheet& sheet) {
      EXPECT_EQ(Combo(sheet.m_pBasicPage, 1005)->currentText(), QString::fromUtf8(c.shown)) << c.forwardType;
      // Cancel is enough, as only the display is tested; the result of Run is false here and is
      // not looked at.
      Button(&sheet, CPropertySheet::kCancelName)->click();
    });
  }
}

TEST_F(TaskSheet, TheRoleIsSelectedByItsWholeNameIgnoringCaseAndAnUnknownRoleIsKept) {
  const struct {
    // "Cl" must not select "Clerk", since a prefix is no match. "ab" selects "AB", and OK then
    // stores the list's spelling in place of the stored one.
    const char* stored;
    const char* selected;
  } cases[] = {{"A", "A"}, {"a", "A"}, {"ab", "AB"}, {"Cl", ""}, {"", ""}};
  for (const auto& c : cases) {
    m_task.SetString("TaskRole", c.stored);
    EXPECT_TRUE(Run([&](CTaskPropertySheet& sheet) {
      EXPECT_EQ(Combo(sheet.m_pBasicPage, 1004)->currentText(), QString::fromUtf8(c.selected)) << c.stored;
      PressOk(sheet);
    }));
    // An empty expected selection means that no entry matched, in which case OK must leave the
    // stored role as it was.
    EXPECT_EQ(m_task.GetString("TaskRole"), *c.selected ? c.selected : c.stored);
  }
}

TEST_F(TaskSheet, AStandAloneProcedureShowsAndKeepsTheStoredGroupAndRole) {
  // None of these groups and roles can be found without a project. Stored values still pass OK
  // unchanged, whereas a newly typed group is refused in a stand-alone procedure.
  m_task.SetString("TaskGroup", "A.B");
  m_task.SetString("TaskRole", "R");
  m_task.SetInt("CommentMode", 1);
  m_task.SetString("CommentGroup", "+.+");
  m_task.SetString("CommentRole", "Q");
  const auto before = Values(m_task);
  EXPECT_TRUE(Run(
      [](CTaskPropertySheet& sheet) {
        EXPECT_EQ(Edit(sheet.m_pBasicPage, 1148)->text(), QStringLiteral("A.B"));
        EXPECT_EQ(Combo(sheet.m_pBasicPage, 1004)->count(), 0);
        // Bringing the control page up makes OK apply it too, which is what turns the node into
        // its review kind.
        sheet.SetActivePage(1);
        EXPECT_EQ(Edit(sheet.m_pCtlPage, 1148)->text(), QStringLiteral("+.+"));
        EXPECT_EQ(Combo(sheet.m_pCtlPage, 1018)->count(), 0);
        PressOk(sheet);
      },
      true));
  auto after = Values(m_task);
  EXPECT_EQ(after, before);  // the node kind follows the review mode; the record is as it was
  EXPECT_EQ(m_node.m_nKind, vtr::NodeBranchReview);
}

// ---- the control page ----

TEST_F(TaskSheet, TheControlModeSetsTheStoredModeAndTheNodeKind) {
  // Radio 1043 sets no mode, 1044 the handler, 1045 the cycle and 1046 the review. Forward types
  // 1, 2 and 3 each have a plain, a cycle and a review kind: for type 2 these are 137, 156 and
  // 155. The handler mode keeps the plain kind, so 160 goes back to 138 in the type 3 row. Forward
  // type 0 has no such variants and stays at 133 while the modes are still stored.
  const struct {
    std::int32_t forwardType;
    int startKind;
    int radio;
    int kind;
    std::int32_t caseHandle, cycle, comment;
  } rows[] = {
      {2, 137, 1045, 156, 0, 1, 0}, {2, 156, 1046, 155, 0, 0, 1}, {2, 155, 1043, 137, 0, 0, 0},
      {2, 137, 1044, 137, 1, 0, 0}, {3, 138, 1045, 157, 0, 1, 0}, {3, 138, 1046, 160, 0, 0, 1},
      {3, 160, 1044, 138, 1, 0, 0}, {1, 136, 1045, 159, 0, 1, 0}, {1, 136, 1046, 158, 0, 0, 1},
      {1, 158, 1043, 136, 0, 0, 0}, {0, 133, 1046, 133, 0, 0, 1}, {0, 133, 1045, 133, 0, 1, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.forwardType) + " " + std::to_string(r.radio));
    m_task.SetInt("ForwardType", r.forwardType);
    // The kind is set for each row because the previous row changed it. The modes in the record
    // are deliberately carried over: the first row leaves CycleMode at 1, and the second has to
    // clear it when it sets the review.
    m_node.SetKind(r.startKind);
    EXPECT_TRUE(Run([&](CTaskPropertySheet& sheet) {
      sheet.SetActivePage(1);
      Radio(sheet.m_pCtlPage, r.radio)->click();
      PressOk(sheet);
    }));
    EXPECT_EQ(m_node.m_nKind, r.kind);
    EXPECT_EQ(m_task.GetInt("CaseHandleMode"), r.caseHandle);
    EXPECT_EQ(m_task.GetInt("CycleMode"), r.cycle);
    EXPECT_EQ(m_task.GetInt("CommentMode"), r.comment);
  }
}

TEST_F(TaskSheet, ControlPageHandlerIsTestedFirstAndEmptiesTheReviewValues) {
  // Two modes are stored at once. The handler wins, so the page opens in handler mode and the
  // review's values count as leftovers.
  m_task.SetInt("CaseHandleMode", 1);
  m_task.SetInt("CommentMode", 1);
  m_task.SetString("CommentGroup", "A.B");
  m_task.SetString("CommentRole", "A");
  m_task.SetString("CommentApplmsg", "m");
  m_task.SetString("CommentSectionValue", "s");
  m_task.SetString("CommentHiddenValue", "x");
  m_task.SetInt("CycleType", 1);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    sheet.SetActivePage(1);
    QWidget* p = sheet.m_pCtlPage;
    EXPECT_TRUE(Radio(p, 1044)->isChecked());
    EXPECT_TRUE(Radio(p, 1016)->isChecked());
    EXPECT_FALSE(Radio(p, 1015)->isEnabled());
    // The group, message, section and hidden boxes belong to the review. Any other mode both
    // empties and disables them, here as soon as the page is shown.
    for (int nId : {1148, 1040, 1041, 1042}) {
      EXPECT_EQ(Edit(p, nId)->text(), QString()) << nId;
      EXPECT_FALSE(Edit(p, nId)->isEnabled()) << nId;
    }
    EXPECT_EQ(Combo(p, 1018)->currentIndex(), -1);
    // Showing the page runs its mode, which counts as a change.
    EXPECT_TRUE(Button(&sheet, CPropertySheet::kApplyName)->isEnabled());
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetInt("CaseHandleMode"), 1);
  // OK stores only the mode that is selected, which settles the contradiction in the record.
  EXPECT_EQ(m_task.GetInt("CommentMode"), 0);
  EXPECT_EQ(m_task.GetInt("CycleType"), 1);  // written in every mode
  for (const char* key : {"CommentGroup", "CommentRole", "CommentApplmsg", "CommentSectionValue", "CommentHiddenValue"})
    EXPECT_EQ(m_task.GetString(key), "") << key;
}

TEST_F(TaskSheet, ControlPageSwitchingFromReviewToNoneEmptiesTheReviewBoxes) {
  m_task.SetInt("CommentMode", 1);
  m_task.SetString("CommentGroup", "A.B");
  m_task.SetString("CommentRole", "AB");
  m_task.SetString("CommentApplmsg", Cp("请阅"));
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    sheet.SetActivePage(1);
    QWidget* p = sheet.m_pCtlPage;
    EXPECT_TRUE(Radio(p, 1046)->isChecked());
    EXPECT_EQ(Edit(p, 1148)->text(), QStringLiteral("A.B"));
    EXPECT_EQ(Combo(p, 1018)->currentText(), QStringLiteral("AB"));
    EXPECT_EQ(Edit(p, 1040)->text(), QStringLiteral("请阅"));
    EXPECT_TRUE(Edit(p, 1040)->isEnabled());
    // The boxes are emptied at the click itself, not at OK, so the stored review texts are gone
    // from the page even if the user switches straight back.
    Radio(p, 1043)->click();
    EXPECT_EQ(Edit(p, 1148)->text(), QString());
    EXPECT_EQ(Edit(p, 1040)->text(), QString());
    EXPECT_EQ(Combo(p, 1018)->currentIndex(), -1);
    // Back to review: it starts from empty values.
    Radio(p, 1046)->click();
    EXPECT_EQ(Edit(p, 1148)->text(), QString());
    // The script ends in the mode without review, so the checks below see the emptied values reach
    // the record and the node keep its plain kind.
    Radio(p, 1043)->click();
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetInt("CommentMode"), 0);
  EXPECT_EQ(m_task.GetString("CommentGroup"), "");
  EXPECT_EQ(m_task.GetString("CommentRole"), "");
  EXPECT_EQ(m_task.GetString("CommentApplmsg"), "");
  EXPECT_EQ(m_node.m_nKind, vtr::NodeBranch);
}

TEST_F(TaskSheet, ControlPageRefusalsWriteNothingOfThePage) {
  // In the first row a CaseHandleMode of 2 matches no mode, and no group is typed. The other rows
  // have a valid mode but a group the project does not know, the last one only because of its
  // case.
  const struct {
    std::int32_t caseHandle;
    const char* typedGroup;  // in review mode
    const char* message;
  } cases[] = {{2, nullptr, "取得任务控制出错！"}, {0, "Z", "组别名称错误!"}, {0, "a.b", "组别名称错误!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    vtr::test::Prompts().Clear();
    m_task.SetInt("CaseHandleMode", c.caseHandle);
    // Review mode is stored only for the rows that type a group, because the group box is enabled
    // in that mode.
    m_task.SetInt("CommentMode", c.typedGroup ? 1 : 0);
    m_task.SetString("CommentApplmsg", "old");
    const auto before = Values(m_task);
    EXPECT_TRUE(Run(
        [&](CTaskPropertySheet& sheet) {
          sheet.SetActivePage(1);
          QWidget* p = sheet.m_pCtlPage;
          if (c.typedGroup) {
            Type(Edit(p, 1148), QString::fromUtf8(c.typedGroup));
          } else {
            for (int nId : {1043, 1044, 1045, 1046}) EXPECT_FALSE(Radio(p, nId)->isChecked()) << nId;
            EXPECT_TRUE(Edit(p, 1148)->isEnabled());  // no mode ran: everything stays enabled
          }
          // A harmless change beside the refused value: "old" must still be in the record
          // afterwards.
          Type(Edit(p, 1040), QStringLiteral("new"));
          PressOk(sheet);
        },
        false, 1));
    EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Values(m_task), before);
    // The rows in review mode would have turned the node into its review kind had the page been
    // applied.
    EXPECT_EQ(m_node.m_nKind, vtr::NodeBranch);
  }
}

// ---- the attribute page ----

TEST_F(TaskSheet, AttributePageRoundTripAndItsUnnotifiedCheckBox) {
  // A check box knows only on and off, so a stored 5 shows as checked and is written back as 1.
  // That is the one difference the round trip is allowed to make.
  m_task.SetInt("isShowCopy", 5);
  m_task.SetString("CopyReason", Cp("备查"));
  m_task.SetString("CopyHiddenDiv", "hd");
  m_task.SetString("CopyUrl", "cu");
  // Distinct values, v1 to v5, so that two exchanged attribute boxes would be noticed.
  for (int i = 1; i <= 5; ++i) m_task.SetString("Attribute" + std::to_string(i), "v" + std::to_string(i));
  auto expected = Values(m_task);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    sheet.SetActivePage(2);
    QWidget* p = sheet.m_pAttributePage;
    EXPECT_TRUE(Ctl<QCheckBox>(p, 1179)->isChecked());
    EXPECT_EQ(Edit(p, 1178)->text(), QStringLiteral("备查"));
    EXPECT_EQ(Edit(p, 1175)->text(), QStringLiteral("v5"));
    PressOk(sheet);
  }));
  for (auto& v : expected)
    if (v == "isShowCopy=5") v = "isShowCopy=1";
  EXPECT_EQ(Values(m_task), expected);

  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    sheet.SetActivePage(2);
    Ctl<QCheckBox>(sheet.m_pAttributePage, 1179)->click();
    Type(Edit(sheet.m_pAttributePage, 1178), QStringLiteral("r"));
    // Neither the click on the check box nor the text typed into this box enables Apply. OK does
    // not depend on that state and writes both.
    EXPECT_FALSE(Button(&sheet, CPropertySheet::kApplyName)->isEnabled());
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetInt("isShowCopy"), 0);
  EXPECT_EQ(m_task.GetString("CopyReason"), "r");
}

// ---- the group picker on the pages ----

QTreeWidgetItem* Child(QTreeWidgetItem* pItem, const char* pszText) {
  // Looks at direct children only; a deeper group is reached by nesting calls, one for each level.
  for (int i = 0; i < pItem->childCount(); ++i)
    if (pItem->child(i)->text(0) == QString::fromUtf8(pszText)) return pItem->child(i);
  // ADD_FAILURE marks the test as failed but does not end it, and the caller receives null. A
  // nested call therefore needs the outer item to exist.
  ADD_FAILURE() << "no item " << pszText;
  return nullptr;
}

void ClickItem(CTreeDlg* pPicker, QTreeWidgetItem* pItem) {
  QTreeWidget* pTree = pPicker->Tree();
  // visualItemRect is given in viewport coordinates, so the item has to be scrolled into view for
  // its centre to be a point that can be clicked. For the same reason the click goes to the
  // viewport and not to the tree widget.
  pTree->scrollToItem(pItem);
  QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pItem).center());
}

TEST_F(TaskSheet, APickedGroupReachesTheBasicPageAndKeepsWhatWasTyped) {
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    CTaskBasicPage* p = sheet.m_pBasicPage;
    // An unsaved change made before the picker opens, to show that taking over the picked group
    // does not reload the page from the record.
    Type(Edit(p, 1001), QStringLiteral("已改"));
    Ctl<CBitmapButton>(p, 1149)->click();
    ASSERT_TRUE(p->IsPickerOpen());
    CTreeDlg* pPicker = p->Picker();
    // Below the group box, spanning the box and the button.
    QLineEdit* pBox = Edit(p, 1148);
    const QPoint ptBox = pBox->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(pPicker->geometry().topLeft(), QPoint(ptBox.x(), ptBox.y() + pBox->height()));
    // One pixel less than the two widths added together: a box of 200 and a button of 20 would
    // give a picker 219 wide.
    EXPECT_EQ(pPicker->width(), pBox->width() + Ctl<CBitmapButton>(p, 1149)->width() - 1);
    EXPECT_EQ(pPicker->m_strInitPath, "A.*");

    // Takes the entry "***" below the group A. The picker joins the levels with a dot, puts
    // "A.***" into the box and closes at once, with no separate confirmation.
    ClickItem(pPicker, Child(Child(pPicker->Root(), "A"), "***"));
    EXPECT_FALSE(p->IsPickerOpen());
    EXPECT_EQ(pBox->text(), QStringLiteral("A.***"));
    EXPECT_EQ(Edit(p, 1001)->text(), QStringLiteral("已改"));
    EXPECT_TRUE(p->IsModified());
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetString("TaskGroup"), "A.***");
  EXPECT_EQ(m_task.GetString("Name"), Cp("已改"));
}

TEST_F(TaskSheet, ThePickerClosesWithGOrAClickOnThePageAndIgnoresKeysAndTheCurrentItem) {
  m_task.SetString("TaskGroup", "A.B");
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    CTaskBasicPage* p = sheet.m_pBasicPage;
    auto* pG = Ctl<CBitmapButton>(p, 1149);
    pG->click();
    ASSERT_TRUE(p->IsPickerOpen());
    // The same button that opened the picker closes it again.
    pG->click();
    EXPECT_FALSE(p->IsPickerOpen());

    pG->click();
    // Fetched again after reopening, since the item looked up next has to belong to the tree that
    // is now on show.
    CTreeDlg* pPicker = p->Picker();
    QTreeWidgetItem* pB = Child(Child(pPicker->Root(), "A"), "B");
    EXPECT_EQ(pPicker->Tree()->currentItem(), pB);  // the current path's group
    // Clicking the group that is already current picks nothing, so the picker stays open.
    ClickItem(pPicker, pB);
    EXPECT_TRUE(p->IsPickerOpen());
    // Moving with the keyboard changes the current item but does not pick it, so the user can
    // browse without closing the picker.
    QTest::keyClick(pPicker->Tree(), Qt::Key_Up);
    EXPECT_NE(pPicker->Tree()->currentItem(), pB);
    EXPECT_TRUE(p->IsPickerOpen());
    sheet.SetActivePage(2);  // another tab leaves it open
    EXPECT_TRUE(p->IsPickerOpen());
    sheet.SetActivePage(0);
    // Sent to the page itself, two pixels in from its bottom right corner. A click on the page
    // closes the picker without picking.
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() - 2, p->height() - 2));
    EXPECT_FALSE(p->IsPickerOpen());
    // The arrow key had moved the current item away from B, yet the box must still hold the old
    // path: only a click on another item changes it.
    EXPECT_EQ(Edit(p, 1148)->text(), QStringLiteral("A.B"));
    PressOk(sheet);
  }));
}

TEST_F(TaskSheet, APickedReviewGroupReachesTheControlPageAndKeepsItsOtherBoxes) {
  // The review boxes can be edited only in this mode; in the others the page empties and disables
  // them.
  m_task.SetInt("CommentMode", 1);
  EXPECT_TRUE(Run([](CTaskPropertySheet& sheet) {
    sheet.SetActivePage(1);
    CTaskCtlPage* p = sheet.m_pCtlPage;
    Type(Edit(p, 1040), QStringLiteral("提示"));
    Type(Edit(p, 1041), QStringLiteral("rw"));
    Type(Edit(p, 1042), QStringLiteral("hid"));
    // The button has the same id as the one on the basic page and is found through the control
    // page. The picker it opens belongs to that page too.
    Ctl<CBitmapButton>(p, 1149)->click();
    ASSERT_TRUE(p->IsPickerOpen());
    ClickItem(p->Picker(), Child(Child(p->Picker()->Root(), "A"), "B"));
    // The pick replaces the group alone. The three texts typed before it are still unsaved and
    // must remain in their boxes until OK writes them.
    EXPECT_EQ(Edit(p, 1148)->text(), QStringLiteral("A.B"));
    EXPECT_EQ(Edit(p, 1040)->text(), QStringLiteral("提示"));
    EXPECT_EQ(Edit(p, 1041)->text(), QStringLiteral("rw"));
    EXPECT_EQ(Edit(p, 1042)->text(), QStringLiteral("hid"));
    PressOk(sheet);
  }));
  EXPECT_EQ(m_task.GetString("CommentGroup"), "A.B");
  EXPECT_EQ(m_task.GetString("CommentApplmsg"), Cp("提示"));
}

}  // namespace
