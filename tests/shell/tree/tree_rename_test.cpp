// Renames through the properties: a group with its sub-groups and every task pattern of the
// project, a procedure with every call of it, call node and open window, and a role with
// the tasks that name it; each followed into the saved file.
#include <QLabel>

#include "editor/document/vantrel_doc.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// The id also makes the task's name, so id 10 gives t10. The pattern goes in as written, whether
// or not a group of that name exists, which lets AB and a.b serve as near misses.
VTRTask* Grouped(VTRProcedure& proc, std::int32_t id, const std::string& pattern) {
  VTRTask* t = AddHandledTask(proc, 136, id, "t" + std::to_string(id));
  t->SetString("TaskGroup", pattern);
  return t;
}

// The order matters: tasks are added in this order and read back by index, so afterQ and afterE
// below line up with this list entry by entry.
const std::vector<std::string> kPatterns{"A", "A.B", "*.B.C", "A.BB", "AB", "X", "a.b"};

class TreeRename : public TreeEditTest {
 protected:
  // Project P: groups A, A.B, A.B.C, A.D, X and ***; the main procedure Main and the sub
  // procedure S each have a task for every pattern.
  void OpenGroupProject() {
    auto proj = NewProject("P");
    proj->m_groupList.DeleteAll();
    // Parents stand before their sub-groups so that the tree can nest them, and *** stands last so
    // that the record's order differs from the sorted one the tree shows.
    for (const char* name : {"A", "A.B", "A.B.C", "A.D", "X", "***"}) {
      auto* g = new VTRGroup;
      g->SetString("Name", name);
      g->SetString("Desc", "d");
      proj->m_groupList.Add(g);
    }
    for (const char* name : {"Main", "S"}) {
      VTRProcedure* p = AddProcedure(*proj, name);
      // Nothing calls S, so the flag alone makes it a sub procedure. The std::string compares the
      // text, where two const char pointers would compare addresses.
      p->SetInt("isSub", std::string(name) == "S");
      // Ids start at 10 again in each procedure, so the same id in Main and S names two different
      // tasks.
      std::int32_t id = 10;
      for (const std::string& pattern : kPatterns) Grouped(*p, id++, pattern);
    }
    ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));
  }
  std::vector<std::string> Patterns(const VTRProcedure& proc) const {
    std::vector<std::string> arr;
    for (std::int32_t i = 0; i < proc.GetTaskCount(); ++i) arr.push_back(proc.GetTask(i)->GetString("TaskGroup"));
    return arr;
  }
  // Names in the record's own order, which a rename must keep; Lines() gives the tree's sorted
  // order instead.
  std::vector<std::string> GroupNames() const { return Names(OpenProject()->m_pRecord->m_groupList); }
};

TEST_F(TreeRename, AGroupsNewNameGoesIntoItsSubGroupsAndEveryTaskPatternOfTheProject) {
  Start();
  OpenGroupProject();
  // The answer is queued before the command because the dialog opens and closes inside Choose.
  AnswerEntry<CGroupDlg>({"Q"});
  ASSERT_TRUE(Choose({"P", "组别", "A"}, kTreeGroupProperties));
  EXPECT_EQ(Lines({"P", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  *** 4 6/6", "  Q 4 6/6", "    B 4 6/6",
                                                             "      C 4 6/6", "    D 4 6/6", "  X 4 6/6"}));
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"Q", "Q.B", "Q.B.C", "Q.D", "X", "***"}));
  // Only a first part equal to A, ignoring case, is replaced: A.BB becomes Q.BB, and a.b becomes
  // Q.b with its second part as typed. AB is a different whole part, and the star in *.B.C is not
  // the name A, so both stay.
  const std::vector<std::string> afterQ{"Q", "Q.B", "*.B.C", "Q.BB", "AB", "X", "Q.b"};
  for (CVTRProcedure* pProc : OpenProject()->m_arrProcedures) EXPECT_EQ(Patterns(*pProc->m_pRecord), afterQ);

  // A sub-group: a sibling's name and a point are refused with the dialog open; the new
  // name keeps the parent path.
  AnswerEntry<CGroupDlg>({"D", "E.F", "E"}, 2);
  // The path already goes through Q, so this step depends on the first rename. The 2 above counts
  // the refused entries, D and E.F, before E is accepted.
  Key({"P", "组别", "Q", "B"}, Qt::Key_Return);
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{"已经有同名的组别！", "组别名中不能有“.”！"}));
  EXPECT_EQ(Lines({"P", "组别", "Q"}), (std::vector<std::string>{"Q 4 6/6", "  E 4 6/6", "    C 4 6/6", "  D 4 6/6"}));
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"Q", "Q.E", "Q.E.C", "Q.D", "X", "***"}));
  // The renamed group is now Q.B, so the second part changes where the first is Q or a star that
  // can stand for it: *.B.C becomes *.E.C. Q.b matches despite its case and takes the new
  // spelling, giving Q.E, while BB in Q.BB is another name.
  const std::vector<std::string> afterE{"Q", "Q.E", "*.E.C", "Q.BB", "AB", "X", "Q.E"};
  for (CVTRProcedure* pProc : OpenProject()->m_arrProcedures) EXPECT_EQ(Patterns(*pProc->m_pRecord), afterE);
  ExpectInStep(*OpenProject());

  // A predefined group keeps its name: only its description can change.
  AnswerWith<CGroupDlg>([](CGroupDlg& d) {
    EXPECT_FALSE(Ctl<QLineEdit>(&d, CGroupDlg::kNameId)->isEnabled());
    Ctl<QPlainTextEdit>(&d, CGroupDlg::kDescId)->setPlainText(QStringLiteral("任一"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(Choose({"P", "组别", "***"}, kTreeGroupProperties));
  // The dialog takes a QString while the record holds encoded bytes, so the expected text goes
  // through Cp.
  EXPECT_EQ(Object<CVTRGroup>({"P", "组别", "***"})->m_pRecord->GetString("Desc"), Cp("任一"));
  EXPECT_TRUE(OpenProject()->m_bModified);

  // The written file must agree with the objects in memory, in group order as well as in patterns.
  std::unique_ptr<VTRProject> saved = SavedProject();
  EXPECT_EQ(Names(saved->m_groupList), (std::vector<std::string>{"Q", "Q.E", "Q.E.C", "Q.D", "X", "***"}));
  for (std::int32_t i = 0; i < saved->GetProcedureCount(); ++i) EXPECT_EQ(Patterns(*saved->GetProcedure(i)), afterE);
}

// Main and P call the sub procedure S, which is open in a window, as is Main.
std::unique_ptr<VTRProject> CallingProject() {
  auto proj = NewProject("P");
  // In a calling task "ProcName" holds the called procedure, in other tasks the one they belong
  // to. A rename of S therefore has to change it both in the callers and inside S.
  auto named = [](VTRTask* t, const char* procName) {
    t->SetString("ProcName", procName);
    return t;
  };
  VTRProcedure* main = AddProcedure(*proj, "Main");
  named(AddTask(*main, kNodeStart, 1, "Main"), "Main");
  named(AddTask(*main, kNodeSubFlow, 10, "S"), "S");
  named(AddTask(*main, kNodeEnd, kEndID, "结束"), "Main");
  VTRProcedure* p = AddProcedure(*proj, "P");
  named(AddTask(*p, kNodeAuxFlow, 10, "s"), "s");  // calls S, as calls find it ignoring case
  named(AddTask(*p, 136, 11, "S"), "P");  // a task named S that calls nothing
  VTRProcedure* s = AddProcedure(*proj, "S");
  s->SetInt("isSub", 1);
  named(AddTask(*s, kNodeStart, 1, "S"), "S");
  named(AddTask(*s, 136, 10, Cp("经办")), "S");
  named(AddTask(*s, kNodeEnd, kEndID, "结束"), "S");
  AddFlow(*s, 1, 10)->SetString("ProcName", "S");
  return proj;
}

TEST_F(TreeRename, AProceduresNewNameGoesIntoEveryCallCallNodeAndOpenWindowButNeverOntoAnother) {
  Start();
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *CallingProject())));
  for (const char* name : {"Main", "P"}) {
    // The opening order fixes the window indices used further down: 0 is Main, 1 is P and 2 is S.
    Tree()->setCurrentItem(Item({"P", "主作业程序", name}));
    Tree()->OpenItem(false);
  }
  Tree()->setCurrentItem(Item({"P", "子作业程序", "S"}));
  Tree()->OpenItem(false);
  Flush();
  ASSERT_EQ(WindowTitles(), (std::vector<std::string>{"Main", "P", "S"}));

  // A name another procedure has is refused while the dialog stays open with everything
  // typed; a Cancel then changes nothing.
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    // These two fields are filled so that the refusal can be seen to keep them and the Cancel to
    // drop them: the record's "Desc" is still empty afterwards.
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId), QStringLiteral("新描述"));
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kCreateUserId), QStringLiteral("张三"));
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QStringLiteral("P"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    // The refusal message has been answered by the time click() returns, so the dialog can be
    // examined here in the state the user gets back.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId)->text(), QStringLiteral("P"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId)->text(), QStringLiteral("新描述"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, CProcPropDlg::kCreateUserId)->text(), QStringLiteral("张三"));
    EXPECT_TRUE(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId)->hasFocus());
    Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
  });
  // Queued ahead of Choose, since the lambda above, and the message it provokes, run only within
  // that call.
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"P", "子作业程序", "S"}, kTreeSubProcedureProperties));
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"已经有同名的作业程序"});
  EXPECT_EQ(Object<CVTRProcedure>({"P", "子作业程序", "S"})->m_pRecord->GetString("Name"), "S");
  EXPECT_EQ(Object<CVTRProcedure>({"P", "子作业程序", "S"})->m_pRecord->GetString("Desc"), "");
  EXPECT_FALSE(OpenProject()->m_bModified);

  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    EXPECT_EQ(Ctl<QLabel>(&d, CProcPropDlg::kKindId)->text(), QStringLiteral("子流"));
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QStringLiteral("T"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(Choose({"P", "子作业程序", "S"}, kTreeSubProcedureProperties));
  // P called the procedure as s, yet its call node now reads T as Main's does: the new spelling
  // replaces whatever case the caller used.
  EXPECT_EQ(TreeLines(), (std::vector<std::string>{"P 2 1/1", "  主作业程序 6 3/4", "    Main 3 2/2", "      T 11 2/2",
                                                    "    P 3 2/2", "      T 11 2/2", "  子作业程序 10 3/4",
                                                    "    T 9 7/7", "  组别 7 3/4", "    G 4 6/6", "  角色 8 3/4",
                                                    "    R 5 5/5"}));
  // Looks the procedure up by name each time and takes the task by position, not id: in Main, 0 is
  // the start, 1 the call and 2 the end.
  auto task = [this](const char* proc, int i) { return OpenProject()->m_pRecord->FindProcedure(proc)->GetTask(i); };
  // Callers: the calling tasks' name and "ProcName", their nodes and the called list.
  EXPECT_EQ(task("Main", 1)->GetString("Name"), "T");
  EXPECT_EQ(task("Main", 1)->GetString("ProcName"), "T");
  EXPECT_EQ(task("P", 0)->GetString("Name"), "T");
  EXPECT_EQ(task("P", 0)->GetString("ProcName"), "T");
  // This task has the old name but is of a kind that calls nothing, so neither its name nor its
  // "ProcName" may change.
  EXPECT_EQ(task("P", 1)->GetString("Name"), "S");
  EXPECT_EQ(task("P", 1)->GetString("ProcName"), "P");
  // Node texts are stored apart from the task names, so an open window would go on showing S if
  // only the records were renamed.
  EXPECT_EQ(Windows()[0]->GetDocument()->GetProcedure()->m_graphList.GetAt(1)->m_strText, "T");
  EXPECT_EQ(Windows()[1]->GetDocument()->GetProcedure()->m_graphList.GetAt(0)->m_strText, "T");
  EXPECT_EQ(OpenProject()->m_pRecord->FindProcedure("Main")->m_subProcNames[0], "T");
  // The procedure itself: its start task, its nodes, its own "ProcName", its window.
  CVTRProcedure* pT = Object<CVTRProcedure>({"P", "子作业程序", "T"});
  EXPECT_EQ(pT->m_strName, "T");
  EXPECT_EQ(pT->m_pRecord->GetTask(0)->GetString("Name"), "T");
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(pT->m_pRecord->GetTask(i)->GetString("ProcName"), "T") << i;
  EXPECT_EQ(pT->m_pRecord->GetFlow(0)->GetString("ProcName"), "T");
  EXPECT_EQ(pT->m_pRecord->GetInt("isSub"), 1);
  EXPECT_EQ(pT->m_graphList.GetAt(0)->m_strText, "T");
  // The last node shows the procedure's name as the start node does, although the end task itself
  // was named 结束.
  EXPECT_EQ(pT->m_graphList.GetAt(2)->m_strText, "T");
  EXPECT_EQ(WindowTitles(), (std::vector<std::string>{"Main", "P", "T"}));
  EXPECT_TRUE(OpenProject()->m_bModified);

  // Reopened from its file, T is still what Main and P call.
  const std::string strPath = OpenProject()->m_strPath;
  // Saving has to come before the reopening below, which would otherwise read the file as first
  // written, with S still in it.
  std::unique_ptr<VTRProject> saved = SavedProject();
  EXPECT_EQ(ProcedureNames(*saved), (std::vector<std::string>{"Main", "P", "T"}));
  ASSERT_TRUE(Open(strPath));
  EXPECT_EQ(Lines({"P", "子作业程序", "T"}), std::vector<std::string>{"T 9 7/7"});
  EXPECT_EQ(Lines({"P", "主作业程序", "P"}), (std::vector<std::string>{"P 3 2/2", "  T 11 2/2"}));
}

TEST_F(TreeRename, ARolesNewNameGoesIntoTheTasksThatNameItWholeAndExactly) {
  Start();
  auto proj = SmallProject();
  auto* r2 = new VTRRole;
  r2->SetString("Name", "R2");
  proj->m_roleList.Add(r2);
  VTRProcedure* main = proj->GetProcedure(0);
  // Role names are matched with case, unlike group patterns and calls, so r must survive the
  // rename of R.
  VTRTask* lower = AddHandledTask(*main, 136, 20, "lower");
  lower->SetString("TaskRole", "r");
  VTRTask* longer = AddHandledTask(*main, 136, 21, "longer");
  // R1 only begins with the old name, which would catch a replacement of part of the text. The
  // same task names R in "CommentRole", so one field must change while the other stays.
  longer->SetString("TaskRole", "R1");
  longer->SetString("CommentRole", "R");
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));

  // R2 is taken and refused once; the second entry is then accepted in the same dialog.
  AnswerEntry<CRoleDlg>({"R2", "经理"}, 1);
  Key({"工程", "角色", "R"}, Qt::Key_Return);
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"已经有同名的角色！"});
  // The renamed role keeps its place before R2, in the tree and in the record alike.
  EXPECT_EQ(Lines({"工程", "角色"}), (std::vector<std::string>{"角色 8 3/4", "  经理 5 5/5", "  R2 5 5/5"}));
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_roleList), (std::vector<std::string>{Cp("经理"), "R2"}));

  const std::string manager = Cp("经理");
  std::unique_ptr<VTRProject> saved = SavedProject();
  const VTRProcedure* savedMain = saved->FindProcedure("Main");
  const VTRProcedure* savedSub = saved->FindProcedure("Sub");
  EXPECT_EQ(savedMain->FindTaskByID(10)->GetString("TaskRole"), manager);
  EXPECT_EQ(savedMain->FindTaskByID(20)->GetString("TaskRole"), "r");  // another role
  EXPECT_EQ(savedMain->FindTaskByID(21)->GetString("TaskRole"), "R1");
  EXPECT_EQ(savedMain->FindTaskByID(21)->GetString("CommentRole"), manager);
  // The rename reaches beyond Main: the sub procedure's task with the same id follows too.
  EXPECT_EQ(savedSub->FindTaskByID(10)->GetString("TaskRole"), manager);
}

}  // namespace
}  // namespace vtr::test
