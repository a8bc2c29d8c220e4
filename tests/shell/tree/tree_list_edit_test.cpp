// The list-editing dialog of a groups or roles folder, opened from the tree: entries moved
// and renamed, the names it refuses, and what OK and Cancel leave in the tree, the objects,
// the records and the file.
#include <QListWidget>

#include "shell/dialogs/edit_dlg.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// What the user does in the dialog.
void Move(CEditDlg& d, int nFrom, int nTo) {
  QListWidget* pList = Ctl<QListWidget>(&d, CEditDlg::kListId);
  ASSERT_TRUE(pList->model()->moveRow(QModelIndex(), nFrom, QModelIndex(), nTo > nFrom ? nTo + 1 : nTo));
  pList->setCurrentRow(nTo);
}
void Rename(CEditDlg& d, int nRow, const char* pszName) {
  Ctl<QListWidget>(&d, CEditDlg::kListId)->setCurrentRow(nRow);
  Type(Ctl<QLineEdit>(&d, CEditDlg::kNameId), QString::fromUtf8(pszName));
  Ctl<QPushButton>(&d, CEditDlg::kModifyId)->click();
}
std::vector<std::string> Entries(const CEditDlg& d) { return d.EntryTexts(); }

class ListEdit : public TreeEditTest {
 protected:
  void OpenListProject(std::initializer_list<const char*> groups, std::initializer_list<const char*> roles) {
    auto proj = NewProject("P");
    proj->m_groupList.DeleteAll();
    proj->m_roleList.DeleteAll();
    for (const char* name : groups) {
      auto* g = new VTRGroup;
      g->SetString("Name", name);
      proj->m_groupList.Add(g);
    }
    for (const char* name : roles) {
      auto* r = new VTRRole;
      r->SetString("Name", name);
      proj->m_roleList.Add(r);
    }
    VTRProcedure* main = AddProcedure(*proj, "Main");
    MakeLine(*main);
    main->GetTask(1)->SetString("TaskRole", "R1");
    main->GetTask(1)->SetString("TaskGroup", "A.B");
    ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));
  }
};

TEST_F(ListEdit, RolesAreMovedAndRenamedAndTheFolderShowsTheChosenOrder) {
  Start();
  OpenListProject({"G"}, {"R1", "R2", "R3"});
  AnswerWith<CEditDlg>([](CEditDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("编辑"));
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"R1", "R2", "R3"}));
    Move(d, 1, 0);
    Rename(d, 1, "R9");
    EXPECT_EQ(Ctl<QLineEdit>(&d, CEditDlg::kNameId)->text(), QStringLiteral("R9"));
    Rename(d, 1, "R2");  // another entry's
    Rename(d, 1, " ");
    Rename(d, 1, "+++");
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"R2", "R9", "R3"}));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  for (int i = 0; i < 3; ++i) Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"P", "角色"}, kTreeEditList));
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"已经有同名的角色！", "请输入角色名", "不能使用预定义的名称！"}));
  EXPECT_EQ(Lines({"P", "角色"}), (std::vector<std::string>{"角色 8 3/4", "  R2 5 5/5", "  R9 5 5/5", "  R3 5 5/5"}));
  ExpectInStep(*OpenProject());
  EXPECT_TRUE(OpenProject()->m_bModified);
  // Only the entry changes: the task still names R1.
  EXPECT_EQ(OpenProject()->m_pRecord->GetProcedure(0)->GetTask(1)->GetString("TaskRole"), "R1");

  // The file keeps the order; the folder of a project read again is sorted.
  const std::string strPath = OpenProject()->m_strPath;
  EXPECT_EQ(Names(SavedProject()->m_roleList), (std::vector<std::string>{"R2", "R9", "R3"}));
  ASSERT_TRUE(Open(strPath));
  EXPECT_EQ(Lines({"P", "角色"}), (std::vector<std::string>{"角色 8 3/4", "  R2 5 5/5", "  R3 5 5/5", "  R9 5 5/5"}));
}

TEST_F(ListEdit, CancelLeavesTheProjectAsItWas) {
  Start();
  OpenListProject({"*", "A", "A.B"}, {"R1", "R2"});
  const std::vector<std::string> before = TreeLines();
  for (const char* folder : {"组别", "角色"}) {
    AnswerWith<CEditDlg>([](CEditDlg& d) {
      Move(d, 0, 1);
      Rename(d, 1, "Z");
      Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
    });
    ASSERT_TRUE(Choose({"P", folder}, kTreeEditList));
  }
  EXPECT_EQ(TreeLines(), before);
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList), (std::vector<std::string>{"*", "A", "A.B"}));
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_roleList), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_FALSE(OpenProject()->m_bModified);
}

TEST_F(ListEdit, AGroupRenamedOrMovedTakesItsSubGroupsAlongAndNoneLosesItsPlace) {
  Start();
  OpenListProject({"*", "A", "A.B", "A.B.C", "C"}, {"R1"});
  AnswerWith<CEditDlg>([](CEditDlg& d) {
    Rename(d, 0, "X");  // a predefined entry keeps its name, without a word
    EXPECT_EQ(Entries(d)[0], "*");
    Rename(d, 1, "Q");
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"*", "Q", "Q.B", "Q.B.C", "C"}));
    Rename(d, 2, "Z.B");    // no such parent
    Rename(d, 1, "Q.B.X");  // below itself
    Rename(d, 4, "Q.B");    // taken
    Rename(d, 4, "q.b");    // taken in another case: patterns would not tell the two apart
    Rename(d, 4, "*");      // predefined
    Rename(d, 2, "Q.");     // no name of its own
    Rename(d, 4, "Q.Y");    // C moves below Q
    Move(d, 1, 4);          // Q below everything it holds
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"*", "Q.B", "Q.B.C", "Q.Y", "Q"}));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  for (int i = 0; i < 6; ++i) Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"P", "组别"}, kTreeEditList));
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"没有这个上一级组别！", "组别不能放在它自己的下一级！", "已经有同名的组别！",
                                      "已经有同名的组别！", "不能使用预定义的名称！", "请输入组别名"}));
  // Each sub-group follows its parent; the order chosen is kept otherwise.
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList),
            (std::vector<std::string>{"*", "Q", "Q.B", "Q.B.C", "Q.Y"}));
  EXPECT_EQ(Lines({"P", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  * 4 6/6", "  Q 4 6/6", "    B 4 6/6",
                                                             "      C 4 6/6", "    Y 4 6/6"}));
  ExpectInStep(*OpenProject());
  // Tasks keep their patterns: only the properties carry a name into them.
  EXPECT_EQ(OpenProject()->m_pRecord->GetProcedure(0)->GetTask(1)->GetString("TaskGroup"), "A.B");

  const std::string strPath = OpenProject()->m_strPath;
  SavedProject();
  ASSERT_TRUE(Open(strPath));
  EXPECT_EQ(Lines({"P", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  * 4 6/6", "  Q 4 6/6", "    B 4 6/6",
                                                             "      C 4 6/6", "    Y 4 6/6"}));
}

}  // namespace
}  // namespace vtr::test
