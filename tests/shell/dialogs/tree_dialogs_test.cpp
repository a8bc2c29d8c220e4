// The workspace tree's dialogs: workspace and project properties with their dates, and the
// group and role dialogs in add and edit mode against a stand-in for the tree.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/records/vtr_project.h"
#include "model/records/vtr_workspace.h"
#include "shell/dialogs/entry_dialog_owner.h"
#include "shell/dialogs/entry_dlg.h"
#include "shell/dialogs/project_dlg.h"
#include "shell/dialogs/ws_prop_dlg.h"
#include "tests/support/dialog_driver.h"

namespace {

using vtr::Cp;
using vtr::test::AnswerWith;
using vtr::test::Ctl;
using vtr::test::Type;

// Controls are found by number. In these dialogs 1027 confirms, 1028 cancels, and 1157 adds an
// entry while the dialog stays open.
QPushButton* Button(QWidget* pDlg, int nId) { return Ctl<QPushButton>(pDlg, nId); }

// Fixes the current date, so that the value used in place of a missing or unreadable date can be
// written into the expectations.
class Today : public ::testing::Test {
 protected:
  vtr::test::FixedToday m_today{"2024-03-15"};
};

// ---- workspace and project ----

using WorkspaceDlg = Today;

TEST_F(WorkspaceDlg, ShowsItsValuesAndOkHandsThemBackWithTheDatesAsText) {
  // The first two rows return their dates unchanged, with or without a modifier. In the third, an
  // empty text and one that is no date both become the fixed today.
  const struct {
    const char* create;
    const char* modify;
    const char* modifier;
    const char* createOut;
    const char* modifyOut;
  } cases[] = {
      {"2011-11-07", "2012-01-31", "李四", "2011-11-07", "2012-01-31"},
      {"2011-11-07", "2012-01-31", "", "2011-11-07", "2012-01-31"},  // kept without a modifier
      {"", "garbage", "W", "2024-03-15", "2024-03-15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.create + std::string(" ") + c.modify);
    CWSPropDlg dlg;
    dlg.m_strName = Cp("总公司");
    dlg.m_strCreateUser = Cp("张三");
    dlg.m_strModifyUser = Cp(c.modifier);
    dlg.m_strCreateDate = c.create;
    dlg.m_strModifyDate = c.modify;
    // The member keeps CR LF while the edit field works with a bare line feed. The text must come
    // back with CR LF, or merely opening and confirming the dialog would alter the record.
    dlg.m_strDesc = "a\r\nb";
    // Set up before DoModal, which returns only after the dialog has closed; the script does its
    // work while that call runs.
    AnswerWith<CWSPropDlg>([&](CWSPropDlg& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("工作空间属性"));
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1064)->text(), QStringLiteral("总公司"));
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1035)->text(), QStringLiteral("张三"));
      EXPECT_EQ(Ctl<QLineEdit>(&d, 1036)->text(), QString::fromUtf8(c.modifier));
      EXPECT_EQ(Ctl<QPlainTextEdit>(&d, 1065)->toPlainText(), QStringLiteral("a\nb"));
      EXPECT_EQ(Button(&d, 1027)->text(), QStringLiteral("确认"));
      EXPECT_EQ(Button(&d, 1028)->text(), QStringLiteral("取消"));
      Button(&d, 1027)->click();
    });
    EXPECT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.m_strName, Cp("总公司"));
    EXPECT_EQ(dlg.m_strDesc, "a\r\nb");
    EXPECT_EQ(dlg.m_strCreateDate, c.createOut);
    EXPECT_EQ(dlg.m_strModifyDate, c.modifyOut);
  }
}

TEST_F(WorkspaceDlg, ADateChosenInThePickerIsHandedBack) {
  CWSPropDlg dlg;
  AnswerWith<CWSPropDlg>([](CWSPropDlg& d) {
    // Neither date was set, so both pickers start at the fixed today. Only the second is then
    // changed, and the first must come back as it was.
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1152)->date(), QDate(2024, 3, 15));
    Ctl<QDateEdit>(&d, 1153)->setDate(QDate(2030, 1, 2));
    Button(&d, 1027)->click();
  });
  EXPECT_TRUE(dlg.DoModal());
  EXPECT_EQ(dlg.m_strCreateDate, "2024-03-15");
  EXPECT_EQ(dlg.m_strModifyDate, "2030-01-02");
}

using ProjectDlg = Today;

TEST_F(ProjectDlg, KeepsStoredDatesAndRefusesAnEmptyName) {
  CProjectDlg dlg;
  dlg.m_strName = Cp("报销");
  dlg.m_strCreateDate = "2011-11-07";  // no creator: still shown as stored
  dlg.m_strEffectiveDate = "2011-12-01";
  dlg.m_strModifyDate = "";
  AnswerWith<CProjectDlg>([](CProjectDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("工程属性"));
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1152)->date(), QDate(2011, 11, 7));
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1154)->date(), QDate(2011, 12, 1));
    EXPECT_EQ(Ctl<QDateEdit>(&d, 1153)->date(), QDate(2024, 3, 15));
    Type(Ctl<QLineEdit>(&d, 1035), QStringLiteral("王五"));
    // A single blank counts as no name, so the check is not just for an empty text.
    Type(Ctl<QLineEdit>(&d, 1059), QStringLiteral(" "));
    Button(&d, 1027)->click();
    // A refused OK keeps the dialog open with what was typed. The creator entered before it must
    // still be there, which shows that the fields were not loaded again.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Ctl<QLineEdit>(&d, 1035)->text(), QStringLiteral("王五"));
    Type(Ctl<QLineEdit>(&d, 1059), QStringLiteral("新工程"));
    Button(&d, 1027)->click();
  });
  // The answer to the message about the missing name has to be queued before DoModal, since the
  // message comes up inside that call.
  vtr::test::Prompts().AnswerMessage(vtr::Answer::Ok);
  EXPECT_TRUE(dlg.DoModal());
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), std::vector<std::string>{"请填写名称"});
  EXPECT_EQ(dlg.m_strName, Cp("新工程"));
  EXPECT_EQ(dlg.m_strCreateUser, Cp("王五"));
  EXPECT_EQ(dlg.m_strCreateDate, "2011-11-07");
  EXPECT_EQ(dlg.m_strEffectiveDate, "2011-12-01");
  // The stored date was empty, so the date shown by the picker, the fixed today, is what comes
  // back.
  EXPECT_EQ(dlg.m_strModifyDate, "2024-03-15");
}

TEST(DatedPropDlgs, EveryValueGoesFromTheRecordAndBackUnderItsOwnName) {
  const char* const kKeys[] = {"Name", "Desc", "CreateDate", "CreateUser", "ModifyUser", "ModifyDate", "EffectiveDate"};
  VTRProject project;
  // Each value carries its own key, such as "v-CreateUser" under CreateUser, so two fields swapped
  // on the way would show. The dates can be such texts because the dialog is never opened and no
  // picker has to read them.
  for (const char* pszKey : kKeys) project.SetString(pszKey, std::string("v-") + pszKey);
  CProjectDlg dlg;
  dlg.LoadFrom(project);
  EXPECT_EQ(dlg.m_strCreateUser, "v-CreateUser");
  EXPECT_EQ(dlg.m_strEffectiveDate, "v-EffectiveDate");
  VTRProject copy;
  dlg.SaveTo(copy);
  for (const char* pszKey : kKeys) EXPECT_EQ(copy.GetString(pszKey), std::string("v-") + pszKey) << pszKey;

  // A workspace has no effective date; the other six travel the same way.
  CWSPropDlg ws;
  // Loads from the project record on purpose: the workspace dialog takes the values by the same
  // names.
  ws.LoadFrom(project);
  VTRWorkspace wsCopy;
  ws.SaveTo(wsCopy);
  for (const char* pszKey : kKeys) {
    if (std::string(pszKey) == "EffectiveDate") continue;
    EXPECT_EQ(wsCopy.GetString(pszKey), std::string("v-") + pszKey) << pszKey;
  }
}

// ---- groups and roles ----

// The tree's side: names it holds already, and what it was asked to add.
class Tree : public IEntryDialogOwner {
 public:
  // Groups and roles share one list of names here. Each test uses a single kind, so only the
  // message text tells them apart.
  bool AddGroup(CGroupDlg& dlg) override { return Add(dlg.m_strName, dlg.m_strDesc, "已经有同名的组别！"); }
  bool AddRole(CRoleDlg& dlg) override { return Add(dlg.m_strName, dlg.m_strDesc, "已经有同名的角色！"); }
  bool IsGroupNameTaken(const std::string& strName) override { return Taken(strName, "已经有同名的组别！"); }
  bool IsRoleNameTaken(const std::string& strName) override { return Taken(strName, "已经有同名的角色！"); }

  std::vector<std::string> m_arrNames;
  std::vector<std::string> m_arrAdded;  // "name|desc"

 private:
  // Shows the message itself when the name is taken, so a dialog that added a message of its own
  // would be caught by the tests that compare the message texts. Names are compared exactly.
  bool Taken(const std::string& strName, const char* pszMessage) {
    for (const std::string& s : m_arrNames)
      if (s == strName) {
        vtr::ShowMessage(Cp(pszMessage));
        return true;
      }
    return false;
  }
  bool Add(const std::string& strName, const std::string& strDesc, const char* pszMessage) {
    // Checked before either list is touched, so a refused name leaves no trace. An accepted one is
    // remembered and would be refused the second time.
    if (Taken(strName, pszMessage)) return false;
    m_arrNames.push_back(strName);
    m_arrAdded.push_back(strName + "|" + strDesc);
    return true;
  }
};

// Runs the dialog; nMessages messages shown while it runs are answered OK.
template <class Dlg>
bool RunEntry(Tree& tree, int nMode, const std::string& strName, const std::function<void(Dlg&)>& script,
              int nMessages = 0, std::string* pName = nullptr) {
  // The tests pass 1 for adding and 0 for editing. Owner and name are set before the dialog runs,
  // because the script expects to find them in place.
  Dlg dlg(nMode);
  dlg.SetOwner(&tree);
  dlg.m_strName = strName;
  const bool bOk = vtr::test::RunWith(dlg, script, nMessages);
  // Copied out here because the dialog ends with this function. The name is read after the run, so
  // it is the one accepted last.
  if (pName) *pName = dlg.m_strName;
  return bOk;
}

// Maps the kind of dialog to its control number, so that one test body can serve groups and roles.
QLineEdit* NameEdit(QWidget* pDlg, bool bGroup) { return Ctl<QLineEdit>(pDlg, bGroup ? 1025 : 1029); }
QPlainTextEdit* DescEdit(QWidget* pDlg, bool bGroup) { return Ctl<QPlainTextEdit>(pDlg, bGroup ? 1026 : 1030); }

// The shared part of the tests that run for both dialogs; kGroup picks the control numbers and
// message texts that differ. The tests reach its members through "this", as a base class that
// depends on a template parameter requires.
template <class Dlg>
class EntryDlg : public ::testing::Test {
 protected:
  static constexpr bool kGroup = std::is_same_v<Dlg, CGroupDlg>;
  const char* Clash() const { return kGroup ? "已经有同名的组别！" : "已经有同名的角色！"; }
  const char* EmptyName() const { return kGroup ? "请输入组别名" : "请输入角色名"; }
  Tree m_tree;
};
using EntryDialogs = ::testing::Types<CGroupDlg, CRoleDlg>;
// Runs each TYPED_TEST below twice, once with the group dialog and once with the role dialog.
TYPED_TEST_SUITE(EntryDlg, EntryDialogs);

TYPED_TEST(EntryDlg, AddModeAddsWithAddKeepsOpenAndEnterAddsAndCloses) {
  // Being constexpr, it can be used inside the lambda without a capture.
  constexpr bool g = TestFixture::kGroup;
  EXPECT_TRUE(RunEntry<TypeParam>(this->m_tree, 1, "", [](TypeParam& d) {
    EXPECT_EQ(d.windowTitle(), g ? QStringLiteral("组别") : QStringLiteral("角色"));
    EXPECT_TRUE(Button(&d, 1157)->isVisible());
    // In this mode the confirming button exists but is hidden; entries go in by 1157 or the Enter
    // key.
    EXPECT_FALSE(Button(&d, 1027)->isVisible());
    EXPECT_EQ(Button(&d, 1027)->text(), QStringLiteral("确定"));
    Type(NameEdit(&d, g), QStringLiteral("财务"));
    DescEdit(&d, g)->setPlainText(QStringLiteral("管钱"));
    Button(&d, 1157)->click();
    EXPECT_TRUE(d.isVisible());
    // After an add, both fields are emptied and the focus returns to the name, ready for the next
    // entry.
    EXPECT_EQ(NameEdit(&d, g)->text(), QString());
    EXPECT_EQ(DescEdit(&d, g)->toPlainText(), QString());
    EXPECT_EQ(d.focusWidget(), NameEdit(&d, g));
    Type(NameEdit(&d, g), QStringLiteral("人事"));
    QTest::keyClick(NameEdit(&d, g), Qt::Key_Return);
  }));
  // The second entry ends in "|" with nothing after it: the description of the first was cleared
  // and did not slip into the second.
  EXPECT_EQ(this->m_tree.m_arrAdded, (std::vector<std::string>{Cp("财务") + "|" + Cp("管钱"), Cp("人事") + "|"}));
}

TYPED_TEST(EntryDlg, AddModeKeepsAClashingNameTypedAndAnEmptyNameClosesWithoutAdding) {
  constexpr bool g = TestFixture::kGroup;
  this->m_tree.m_arrNames = {"A"};
  EXPECT_TRUE(RunEntry<TypeParam>(
      this->m_tree, 1, "",
      [](TypeParam& d) {
        Type(NameEdit(&d, g), QStringLiteral("A"));
        Button(&d, 1157)->click();
        // The clashing name stays in the field so that it can be corrected, and Enter must not
        // close the dialog over it either.
        EXPECT_EQ(NameEdit(&d, g)->text(), QStringLiteral("A"));
        QTest::keyClick(NameEdit(&d, g), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(NameEdit(&d, g)->text(), QStringLiteral("A"));
        // Enter on an empty name is the way out of add mode: the dialog closes without a message,
        // adds nothing, and the run still returns true.
        Type(NameEdit(&d, g), QString());
        QTest::keyClick(NameEdit(&d, g), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
      },
      2));
  // Two messages for two attempts with the taken name, none for the empty one.
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), (std::vector<std::string>{this->Clash(), this->Clash()}));
  EXPECT_TRUE(this->m_tree.m_arrAdded.empty());
}

TYPED_TEST(EntryDlg, EditModeRefusesAnEmptyOrTakenNameUntilOneIsAccepted) {
  constexpr bool g = TestFixture::kGroup;
  this->m_tree.m_arrNames = {"B"};
  std::string strName;
  EXPECT_TRUE(RunEntry<TypeParam>(
      this->m_tree, 0, "A",
      [](TypeParam& d) {
        EXPECT_FALSE(Button(&d, 1157)->isVisible());
        EXPECT_TRUE(Button(&d, 1027)->isVisible());
        EXPECT_TRUE(Button(&d, 1027)->isDefault());
        EXPECT_TRUE(NameEdit(&d, g)->isEnabled());
        EXPECT_EQ(NameEdit(&d, g)->text(), QStringLiteral("A"));
        // Unlike in add mode, an empty name is refused here, with a message of its own. Then comes
        // "B", which the tree holds already, and finally "C", which is free and closes the dialog.
        Type(NameEdit(&d, g), QString());
        Button(&d, 1027)->click();
        EXPECT_TRUE(d.isVisible());
        Type(NameEdit(&d, g), QStringLiteral("B"));
        Button(&d, 1027)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), NameEdit(&d, g));
        Type(NameEdit(&d, g), QStringLiteral("C"));
        Button(&d, 1027)->click();
      },
      2, &strName));
  // The order matters: first the message for the empty name, then the one for the clash.
  EXPECT_EQ(vtr::test::Prompts().MessageTexts(), (std::vector<std::string>{this->EmptyName(), this->Clash()}));
  EXPECT_EQ(strName, "C");
  // Edit mode asks the tree whether a name is taken but adds nothing; the new name is handed back
  // in the dialog's member.
  EXPECT_TRUE(this->m_tree.m_arrAdded.empty());
}

TEST(GroupDlg, APredefinedGroupKeepsItsNameAndSavesItsDescription) {
  // These names are fixed: the name field is locked, while the description can still be edited and
  // saved.
  for (const char* name : {"*", "***", "+", "+++"}) {
    Tree tree;
    CGroupDlg dlg(0);
    dlg.SetOwner(&tree);
    dlg.m_strName = name;
    AnswerWith<CGroupDlg>([](CGroupDlg& d) {
      EXPECT_FALSE(Ctl<QLineEdit>(&d, 1025)->isEnabled());
      Ctl<QPlainTextEdit>(&d, 1026)->setPlainText(QStringLiteral("任一"));
      Button(&d, 1027)->click();
    });
    EXPECT_TRUE(dlg.DoModal());
    EXPECT_EQ(dlg.m_strName, name);
    EXPECT_EQ(dlg.m_strDesc, Cp("任一"));
  }
  // A role has no protected names.
  Tree tree;
  CRoleDlg role(0);
  role.SetOwner(&tree);
  // The same "+" that locks a group's name leaves the field of a role open.
  role.m_strName = "+";
  AnswerWith<CRoleDlg>([](CRoleDlg& d) {
    EXPECT_TRUE(Ctl<QLineEdit>(&d, 1029)->isEnabled());
    // Escape leaves without confirming, so DoModal has to return false.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_FALSE(role.DoModal());
}

}  // namespace
