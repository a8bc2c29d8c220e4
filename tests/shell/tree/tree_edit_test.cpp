// Building and pruning a workspace in the tree: new projects, procedures, groups and roles
// with their refusals, deleting each kind with its questions, and the workspace and project
// properties; after each, the items, the objects, the records and the saved file agree.
#include <QDateEdit>

#include "editor/document/vantrel_doc.h"
#include "shell/dialogs/ws_prop_dlg.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

class TreeEdit : public TreeEditTest {
 protected:
  FixedToday m_today{"2024-03-15"};

  // The workspace W: the small project 工程 (Main calls the sub procedure Sub; group G,
  // role R) and 采购 (procedure Order; groups +, A, A.B, A.B.C and C; roles R and R2).
  void OpenWorkspace2() {
    VTRWorkspace ws;
    ws.SetString("Name", "W");
    ws.AddProject(SmallProject().release());
    auto buy = NewProject("采购");
    MakeLine(*AddProcedure(*buy, "Order"));
    for (const char* name : {"+", "A", "A.B", "A.B.C", "C"}) {
      auto* g = new VTRGroup;
      g->SetString("Name", name);
      buy->m_groupList.Add(g);
    }
    auto* r2 = new VTRRole;
    r2->SetString("Name", "R2");
    buy->m_roleList.Add(r2);
    ws.AddProject(buy.release());
    ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  }
};

TEST_F(TreeEdit, ANewProjectProcedureGroupAndRoleEachGoIntoTheTreeTheObjectsAndTheFile) {
  Start();
  OpenWorkspace2();

  AnswerProject("人事");
  ASSERT_TRUE(Choose({"W"}, kTreeNewProject));
  EXPECT_EQ(Lines({"W", "人事"}), (std::vector<std::string>{
                                      "人事 2 1/1", "  主作业程序 6 3/4", "  子作业程序 10 3/4", "  组别 7 3/4",
                                      "    * 4 6/6", "    *** 4 6/6", "    + 4 6/6", "    +++ 4 6/6", "  角色 8 3/4"}));
  CVTRProject* pNew = OpenWorkspace()->m_arrProjects[2];
  EXPECT_EQ(pNew->m_pRecord->GetString("CreateDate"), "2024-03-15");
  EXPECT_EQ(pNew->m_pRecord->GetString("EffectiveDate"), "2024-03-15");
  AnswerProject("采购");
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"W"}, kTreeNewProject));
  EXPECT_EQ(OpenWorkspace()->m_arrProjects.size(), 3u);

  // A new procedure opens at once with its start and end, which its first Undo keeps.
  AnswerProcedure("请假");
  ASSERT_TRUE(Choose({"W", "人事", "主作业程序"}, kTreeNewProcedure));
  ASSERT_EQ(WindowTitles(), std::vector<std::string>{"请假"});
  CVantrelDoc* pDoc = Windows()[0]->GetDocument();
  CVTRProcedure* pLeave = Object<CVTRProcedure>({"W", "人事", "主作业程序", "请假"});
  EXPECT_EQ(pDoc->GetProcedure(), pLeave);
  EXPECT_FALSE(pDoc->m_bStandAlone);
  EXPECT_FALSE(pLeave->m_bClosed);
  EXPECT_EQ(pDoc->m_nUndoCount, 0);
  pLeave->m_graphList.GetAt(0)->m_ptPos = {900, -900};  // an edit, and its snapshot
  pDoc->SaveUndoSnapshot();
  pDoc->Undo();
  EXPECT_EQ(pLeave->m_graphList.GetAt(0)->m_ptPos, (vtr::LPoint{200, -200}));
  ASSERT_EQ(pLeave->m_graphList.GetCount(), 2);
  EXPECT_EQ(pLeave->m_graphList.GetAt(0)->m_nKind, kNodeStart);
  EXPECT_EQ(pLeave->m_graphList.GetAt(1)->m_nKind, kNodeEnd);
  VTRProcedure* pLeaveRecord = pLeave->m_pRecord;
  EXPECT_EQ(pLeaveRecord->GetInt("isSub"), 0);
  EXPECT_EQ(pLeaveRecord->GetTask(0)->GetString("Name"), Cp("请假"));
  EXPECT_EQ(pLeaveRecord->GetTask(0)->GetInt("TaskID"), kStartTaskID);
  EXPECT_GE(pLeaveRecord->GetTask(1)->GetInt("TaskID"), kFirstEndTaskID);
  EXPECT_EQ(pLeaveRecord->GetString("CreateDate"), "2024-03-15");

  // A sub procedure shows that nothing calls it; its name is taken for a main one too.
  AnswerProcedure("审核");
  ASSERT_TRUE(Choose({"W", "人事", "子作业程序"}, kTreeNewSubProcedure));
  EXPECT_EQ(Lines({"W", "人事", "子作业程序", "审核"}), std::vector<std::string>{"审核 9 8/8"});
  EXPECT_EQ(Object<CVTRProcedure>({"W", "人事", "子作业程序", "审核"})->m_pRecord->GetInt("isSub"), 1);
  AnswerProcedure("审核");
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"W", "人事", "主作业程序"}, kTreeNewProcedure));
  EXPECT_EQ(Windows().size(), 2u);

  // Groups: B below A is A.B, a second B there and a name with a point are refused; B at
  // the top is another group. Enter on the folder opens the same dialog.
  AnswerEntry<CGroupDlg>({"A"});
  ASSERT_TRUE(Choose({"W", "人事", "组别"}, kTreeNewGroup));
  AnswerEntry<CGroupDlg>({"B", "B", "X.Y"}, 2);
  ASSERT_TRUE(Choose({"W", "人事", "组别", "A"}, kTreeNewGroup));
  AnswerEntry<CGroupDlg>({"B"});
  Key({"W", "人事", "组别"}, Qt::Key_Return);
  EXPECT_EQ(Lines({"W", "人事", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  * 4 6/6", "  *** 4 6/6", "  + 4 6/6",
                                                                     "  +++ 4 6/6", "  A 4 6/6", "    B 4 6/6", "  B 4 6/6"}));
  EXPECT_EQ(Object<CVTRGroup>({"W", "人事", "组别", "A", "B"})->m_strName, "A.B");

  AnswerEntry<CRoleDlg>({"经理", "经理"}, 1);
  ASSERT_TRUE(Choose({"W", "人事", "角色"}, kTreeNewRole));
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"已经有同名的工程！", "已经有同名的作业程序", "已经有同名的组别！",
                                      "组别名中不能有“.”！", "已经有同名的角色！"}));
  EXPECT_EQ(Prompts().Pending(), 0u);
  ExpectInStep(*OpenWorkspace());
  EXPECT_TRUE(OpenWorkspace()->m_bModified);

  std::unique_ptr<VTRWorkspace> saved = SavedWorkspace();
  ASSERT_EQ(saved->GetCount(), 3);
  const VTRProject& rec = *saved->GetAt(2);
  EXPECT_EQ(rec.GetString("Name"), Cp("人事"));
  EXPECT_EQ(ProcedureNames(rec), (std::vector<std::string>{Cp("请假"), Cp("审核")}));
  EXPECT_EQ(Names(rec.m_groupList), (std::vector<std::string>{"*", "***", "+", "+++", "A", "A.B", "B"}));
  EXPECT_EQ(Names(rec.m_roleList), std::vector<std::string>{Cp("经理")});
  EXPECT_EQ(rec.GetProcedure(0)->GetTaskCount(), 2);
}

TEST_F(TreeEdit, EachKindIsDeletedAfterItsQuestionWithWhatHangsBelowIt) {
  Start();
  OpenWorkspace2();
  const std::vector<std::string> buy{"W", "采购"};
  auto at = [&buy](std::initializer_list<std::string> rest) {
    std::vector<std::string> path = buy;
    path.insert(path.end(), rest);
    return path;
  };

  // A role: No keeps it, Yes takes it from the items, the objects and the record.
  Prompts().AnswerMessage(Answer::No);
  Key(at({"角色", "R2"}), Qt::Key_Delete);
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[1]->m_roles.m_arrItems.size(), 2u);
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose(at({"角色", "R2"}), kTreeDeleteRole));
  EXPECT_EQ(Lines(at({"角色"})), (std::vector<std::string>{"角色 8 3/4", "  R 5 5/5"}));

  // A predefined group stays; any other goes with its sub-groups.
  Prompts().AnswerMessage(Answer::Ok);
  Key(at({"组别", "+"}), Qt::Key_Delete);
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose(at({"组别", "A"}), kTreeDeleteGroup));
  EXPECT_EQ(Lines(at({"组别"})), (std::vector<std::string>{"组别 7 3/4", "  + 4 6/6", "  C 4 6/6", "  G 4 6/6"}));

  // The sub procedure goes through its menu, or Del, after the question; its caller's
  // window is closed with it when the caller goes.
  Prompts().AnswerMessage(Answer::No);
  Key({"W", "工程", "子作业程序", "Sub"}, Qt::Key_Delete);
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[0]->m_arrProcedures.size(), 2u);
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", "工程", "子作业程序", "Sub"}, kTreeDeleteSubProcedure));
  Tree()->setCurrentItem(Item({"W", "工程", "主作业程序", "Main"}));
  Tree()->OpenItem(false);
  ASSERT_EQ(Windows().size(), 1u);
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "工程", "主作业程序", "Main"}, Qt::Key_Delete);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Lines({"W", "工程"}), (std::vector<std::string>{"工程 2 1/1", "  主作业程序 6 3/4", "  子作业程序 10 3/4",
                                                             "  组别 7 3/4", "    G 4 6/6", "  角色 8 3/4", "    R 5 5/5"}));
  ExpectInStep(*OpenWorkspace());

  // A project, with the windows of its procedures.
  Tree()->setCurrentItem(Item(at({"主作业程序", "Order"})));
  Tree()->OpenItem(false);
  ASSERT_EQ(Windows().size(), 1u);
  Prompts().AnswerMessage(Answer::Yes);
  Key(buy, Qt::Key_Delete);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 1);
  ExpectInStep(*OpenWorkspace());
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"是否确定删除当前角色？", "是否确定删除当前角色？", "不能删除该预定义的组别！",
                                      "是否确定删除当前组别？", "是否确定删除当前作业程序？", "是否确定删除当前作业程序？",
                                      "是否确定删除当前作业程序？", "是否确定删除当前工程？"}));
  EXPECT_EQ(Prompts().Transcript()[0].Caption(), "Vantrel");
  EXPECT_EQ(Prompts().Transcript()[0].message.buttons, MsgButtons::YesNo);

  std::unique_ptr<VTRWorkspace> saved = SavedWorkspace();
  ASSERT_EQ(saved->GetCount(), 1);
  EXPECT_EQ(saved->GetAt(0)->GetProcedureCount(), 0);
}

TEST_F(TreeEdit, WorkspaceAndProjectPropertiesRenameTheirItemAndAProjectNeverTakesAnothersName) {
  Start();
  OpenWorkspace2();
  AnswerWith<CWSPropDlg>([](CWSPropDlg& d) {
    EXPECT_EQ(Ctl<QLineEdit>(&d, CWSPropDlg::kNameId)->text(), QStringLiteral("W"));
    EXPECT_EQ(Ctl<QDateEdit>(&d, CWSPropDlg::kCreateDateId)->date(), QDate(2024, 3, 15));
    Type(Ctl<QLineEdit>(&d, CWSPropDlg::kNameId), QStringLiteral("总部"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(Choose({"W"}, kTreeWorkspaceProperties));
  EXPECT_EQ(OpenWorkspace()->m_strName, Cp("总部"));
  EXPECT_EQ(OpenWorkspace()->m_pRecord->GetString("Name"), Cp("总部"));
  EXPECT_EQ(OpenWorkspace()->m_pRecord->GetString("CreateDate"), "2024-03-15");

  // The name of the other project is refused while the dialog stays open with everything
  // typed; another name is then taken with the rest.
  AnswerWith<CProjectDlg>([](CProjectDlg& d) {
    EXPECT_EQ(Ctl<QDateEdit>(&d, CProjectDlg::kEffectiveDateId)->date(), QDate(2024, 1, 2));
    Type(Ctl<QLineEdit>(&d, CProjectDlg::kCreateUserId), QStringLiteral("张三"));
    Ctl<QPlainTextEdit>(&d, CProjectDlg::kDescId)->setPlainText(QStringLiteral("新描述"));
    Type(Ctl<QLineEdit>(&d, CProjectDlg::kNameId), QStringLiteral("采购"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Ctl<QLineEdit>(&d, CProjectDlg::kNameId)->text(), QStringLiteral("采购"));
    EXPECT_EQ(Ctl<QLineEdit>(&d, CProjectDlg::kCreateUserId)->text(), QStringLiteral("张三"));
    EXPECT_EQ(Ctl<QPlainTextEdit>(&d, CProjectDlg::kDescId)->toPlainText(), QStringLiteral("新描述"));
    EXPECT_TRUE(Ctl<QLineEdit>(&d, CProjectDlg::kNameId)->hasFocus());
    Type(Ctl<QLineEdit>(&d, CProjectDlg::kNameId), QStringLiteral("财务"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"总部", "工程"}, kTreeProjectProperties));
  CVTRProject* pProject = Object<CVTRProject>({"总部", "财务"});
  EXPECT_EQ(pProject->m_strName, Cp("财务"));
  EXPECT_EQ(pProject->m_pRecord->GetString("Name"), Cp("财务"));
  EXPECT_EQ(pProject->m_pRecord->GetString("CreateUser"), Cp("张三"));
  EXPECT_EQ(pProject->m_pRecord->GetString("Desc"), Cp("新描述"));
  EXPECT_EQ(pProject->m_pRecord->GetString("EffectiveDate"), "2024-01-02");
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"已经有同名的工程！"});
  EXPECT_EQ(SavedWorkspace()->GetAt(0)->GetString("Name"), Cp("财务"));
}

TEST_F(TreeEdit, PropertiesThatKeepTheNameAreNeverRefused) {
  Start();
  // An older file may hold two projects, and two procedures, of one name: the second of
  // each opens named as a pasted copy is.
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ws.AddProject(SmallProject().release());
  auto twin = SmallProject();
  twin->GetProcedure(1)->SetString("Name", "Main");
  ws.AddProject(twin.release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
  OpenWorkspace()->m_bModified = false;
  ASSERT_EQ(Tree()->topLevelItem(0)->child(1)->text(0), QStringLiteral("工程 Copy"));
  AnswerWith<CProjectDlg>([](CProjectDlg& d) {
    Ctl<QPlainTextEdit>(&d, CProjectDlg::kDescId)->setPlainText(QStringLiteral("只改描述"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(Choose({"W", "工程"}, kTreeProjectProperties));
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[0]->m_pRecord->GetString("Desc"), Cp("只改描述"));
  QTreeWidgetItem* pTwinSub = Tree()->topLevelItem(0)->child(1)->child(1)->child(0);
  ASSERT_EQ(pTwinSub->text(0), QStringLiteral("Main Copy"));
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId), QStringLiteral("只改描述"));
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  Tree()->setCurrentItem(pTwinSub);
  ASSERT_TRUE(Tree()->OnCommand(kTreeSubProcedureProperties));
  EXPECT_EQ(CTreeViewProc::ProcedureOf(pTwinSub)->m_pRecord->GetString("Desc"), Cp("只改描述"));
  EXPECT_TRUE(Prompts().MessageTexts().empty());
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
}

}  // namespace
}  // namespace vtr::test
