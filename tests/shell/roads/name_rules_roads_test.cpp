// Roads to a procedure's, group's or role's name from every side: the canvas's properties
// and the tree's, New, a paste, an import, an Undo and a Redo, with a save between an edit
// and its Undo; after each step the rules of the project hold and the file says what the
// tree shows.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

#include "editor/common/format_clipboard.h"
#include "editor/dialogs/sub_flow_prop_dlg.h"
#include "editor/dialogs/task_basic_page.h"
#include "editor/dialogs/task_ctl_page.h"
#include "editor/dialogs/task_property_sheet.h"
#include "editor/table/report_list.h"
#include "editor/table/view_form.h"
#include "model/archive/vtr_archive.h"
#include "tests/shell/roads/procedure_roads_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;

// The project's name as the tree paths below begin with it, taken from the fixture so that both
// stay the same.
constexpr const char* kProject = kRoadProject;
// The dialogs and a refused Undo or Redo use the same text, so one constant serves for both.
constexpr const char* kSameProcedure = "已经有同名的作业程序";

// A test usually opens the calling project, in which Main's third task calls Sub, queues the
// answers to the coming dialogs, and then runs a command that opens them. ExpectMainCalls compares
// the places that show the callee's name, and ExpectRules is repeated after the steps, so a break
// shows up at the step that caused it.
class NameRules : public ProcedureRoads {
 protected:
  // The call task of Main, its caption and the tree's call node under Main.
  struct Call {
    // The callee's name is held twice in the task, as Name and as ProcName, and a third time as
    // the node's caption. A rename has to reach them together.
    std::string strTask, strProcName, strCaption;
    std::vector<std::string> node;
  };
  Call MainCall(CChildFrame* pMain) {
    // Index 2 is the call in the record and on the canvas alike; its TaskID is 11, as the tree's
    // line shows.
    const VTRTask* pTask = Record(pMain)->GetTask(2);
    // The values come from three sides: the record, the canvas node and the tree. One that was not
    // refreshed after a rename thus shows up.
    return {pTask->GetString("Name"), pTask->GetString("ProcName"), Node(pMain, 2)->m_strText,
            Lines({kProject, "主作业程序", "Main"})};
  }
  static Call CallOf(const char* pszName) {
    // Record and caption hold text as Cp() gives it, while the tree's lines are compared as plain
    // UTF-8. For "新名" the second line is "  新名 11 2/2", indented under Main.
    return {Cp(pszName), Cp(pszName), Cp(pszName), {"Main 3 2/2", std::string("  ") + pszName + " 11 2/2"}};
  }
  void ExpectMainCalls(CChildFrame* pMain, const char* pszName) {
    // The fields are compared one by one and not as a whole, so a failure names the place that
    // kept the old name.
    const Call call = MainCall(pMain), expected = CallOf(pszName);
    EXPECT_EQ(call.strTask, expected.strTask);
    EXPECT_EQ(call.strProcName, expected.strProcName);
    EXPECT_EQ(call.strCaption, expected.strCaption);
    EXPECT_EQ(call.node, expected.node);
  }

  // The procedure dialog: the name typed and confirmed; a refusal keeps it open, and the
  // script then reports what the fields still hold and cancels.
  struct Refused {
    // It starts as false, so a dialog that never opened also fails the check that it stayed open.
    bool bStayedOpen = false;
    std::string strName, strDesc;
  };
  // This only queues the script; it runs when the dialog opens. The texts are therefore copied
  // into it, but out is held by reference and has to live until the command that opens the dialog
  // has returned.
  static void AnswerRefusedProcedure(const std::string& strName, const std::string& strDesc, Refused& out) {
    AnswerWith<CProcPropDlg>([strName, strDesc, &out](CProcPropDlg& d) {
      Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), QString::fromStdString(strName));
      Type(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId), QString::fromStdString(strDesc));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
      // The refusal and its message box run inside the click, so by now the dialog has either
      // closed or stayed.
      out.bStayedOpen = d.isVisible();
      out.strName = Ctl<QLineEdit>(&d, CProcPropDlg::kNameId)->text().toStdString();
      out.strDesc = Ctl<QLineEdit>(&d, CProcPropDlg::kDescId)->text().toStdString();
      // After a refusal the dialog is still waiting, and Cancel lets the command that opened it
      // return. A dialog that has closed gets no second click.
      if (d.isVisible()) Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click();
    });
    // Ok is for the message box that comes up while the script above is in its click, so it has to
    // be queued before the dialog opens.
    Prompts().AnswerMessage(Answer::Ok);
  }
};

// ---------------------------------------------------------------- the canvas's rename

TEST_F(NameRules, ACanvasRenameReachesTheCallersAndItsUndoTakesItBackEverywhere) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  // The move gives Main an undo step of its own from the time when its call still said Sub.
  // Undoing it later must not bring that name back.
  MoveTask(pMain, 1);
  const LPoint ptMoved = Node(pMain, 1)->m_ptPos;

  AnswerProcedure("新名");
  CanvasProperties(pSub);
  ASSERT_EQ(Prompts().Pending(), 0u);
  ExpectMainCalls(pMain, "新名");
  // A procedure's start task bears the procedure's name, so the rename has to change it too.
  EXPECT_EQ(Record(pSub)->GetTask(0)->GetString("Name"), Cp("新名"));
  ExpectRules();
  EXPECT_EQ(ToolsCheck(), "");

  // The caller's own Undo and Redo keep the name its callee has now.
  Command(pMain, kEditUndo);
  EXPECT_NE(Node(pMain, 1)->m_ptPos, ptMoved);
  ExpectMainCalls(pMain, "新名");
  Command(pMain, kEditRedo);
  EXPECT_EQ(Node(pMain, 1)->m_ptPos, ptMoved);
  ExpectMainCalls(pMain, "新名");

  // The renamed window's Undo and Redo are renames too, and reach as far.
  const struct {
    int nCommand;
    const char* pszName;
  } steps[] = {{kEditUndo, "Sub"}, {kEditRedo, "新名"}, {kEditUndo, "Sub"}};
  // The steps end on an Undo, so Sub has its old name again when Main's own Undo comes next.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.pszName);
    Command(pSub, step.nCommand);
    EXPECT_EQ(pSub->GetDocument()->GetProcedure()->m_strName, Cp(step.pszName));
    ExpectMainCalls(pMain, step.pszName);
    ExpectRules();
    EXPECT_EQ(ToolsCheck(), "");
  }
  // Main's history has by now seen both names of its callee. Taking back the move must leave the
  // call at Sub, the name in force, and not at the one from an earlier step.
  Command(pMain, kEditUndo);
  ExpectMainCalls(pMain, "Sub");

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  EXPECT_EQ(ProcedureNames(*pSaved), (std::vector<std::string>{"Main", "Sub"}));
  EXPECT_EQ(pSaved->GetProcedure(0)->GetTask(2)->GetString("Name"), "Sub");
  // The project has just been saved, and the Redo must still be there: saving may not empty the
  // window's history. The second save then has to write the new name in the procedure list, in the
  // call and in the start task.
  Command(pSub, kEditRedo);
  pSaved = SavedProject();
  EXPECT_EQ(ProcedureNames(*pSaved), (std::vector<std::string>{"Main", Cp("新名")}));
  EXPECT_EQ(pSaved->GetProcedure(0)->GetTask(2)->GetString("Name"), Cp("新名"));
  EXPECT_EQ(pSaved->GetProcedure(1)->GetTask(0)->GetString("Name"), Cp("新名"));
  ExpectRules();
}

TEST_F(NameRules, EveryDialogOfAProcedureRefusesATakenNameWhileItStaysOpen) {
  OpenCallingProject();
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  // Calls find their procedure ignoring case: "MAIN" is Main's name as much as "Main".
  for (const char* pszTaken : {"Main", "MAIN"}) {
    SCOPED_TRACE(pszTaken);
    // The same refusal is tried from three sides. The roads differ only in how the dialog is
    // opened, so each is a function to call once the script is queued.
    const struct {
      const char* pszRoad;
      std::function<void()> fnOpen;
    } roads[] = {
        {"canvas", [&] { CanvasProperties(pSub); }},
        {"tree", [&] { ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeSubProcedureProperties)); }},
        {"new", [&] { ASSERT_TRUE(Choose({kProject, "子作业程序"}, kTreeNewSubProcedure)); }},
    };
    for (const auto& road : roads) {
      SCOPED_TRACE(road.pszRoad);
      Prompts().Clear();
      // A new object for each road keeps the result of one from passing for that of the next, and
      // it outlives fnOpen(), during which the script writes into it.
      Refused refused;
      AnswerRefusedProcedure(pszTaken, "说明", refused);
      road.fnOpen();
      EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSameProcedure});
      EXPECT_TRUE(refused.bStayedOpen);
      // The field keeps the spelling that was typed, "MAIN" as well as "Main", and not that of the
      // procedure it clashed with.
      EXPECT_EQ(refused.strName, pszTaken);
      EXPECT_EQ(refused.strDesc, "说明");
      ExpectRules();
    }
  }
  // Its own name in another case is no clash: Sub becomes SUB.
  AnswerProcedure("SUB");
  CanvasProperties(pSub);
  EXPECT_EQ(Record(pSub)->GetString("Name"), "SUB");
  ExpectRules();
  // The refused New has left no half-made procedure behind.
  EXPECT_EQ(OpenProject()->m_arrProcedures.size(), 2u);
}

// ---------------------------------------------------------------- what Undo may restore

TEST_F(NameRules, TheTreesPropertiesGoIntoTheWindowsHistoryAndUndoTakesBackOnlyItsOwnEdit) {
  OpenCallingProject();
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  // The move is made before the properties are changed, so the window's history holds an older
  // step for Undo to take back.
  MoveTask(pSub, 1);
  const LPoint ptMoved = Node(pSub, 1)->m_ptPos;
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), "新名");
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId), "新的说明");
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kUrlId), "http://host/new");
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeSubProcedureProperties));
  // The first Undo takes back the move, although the properties were changed after it. Name,
  // description and URL keep their new values through all three commands.
  for (int nCommand : {kEditUndo, kEditRedo, kEditUndo}) {
    Command(pSub, nCommand);
    // The node stands at ptMoved after the Redo and away from it after either Undo.
    EXPECT_EQ(Node(pSub, 1)->m_ptPos == ptMoved, nCommand == kEditRedo);
    EXPECT_EQ(Record(pSub)->GetString("Name"), Cp("新名"));
    EXPECT_EQ(Record(pSub)->GetString("Desc"), Cp("新的说明"));
    EXPECT_EQ(Record(pSub)->GetString("URL"), "http://host/new");
    ExpectRules();
  }
}

TEST_F(NameRules, AnUndoOrRedoMarksTheProjectSoClosingAsksBeforeTheUndoneStateIsLost) {
  OpenCallingProject();
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  AnswerProcedure("新名");
  CanvasProperties(pSub);
  // The save takes off the mark left by the rename, so a mark found later comes from the Undo or
  // the Redo.
  ASSERT_TRUE(Frame()->SaveDocuments(false));
  ASSERT_FALSE(OpenProject()->m_bModified);

  for (int nCommand : {kEditUndo, kEditRedo}) {
    Command(pSub, nCommand);
    EXPECT_TRUE(OpenProject()->m_bModified) << nCommand;
    // Saving after each command makes the next one set the mark by itself.
    ASSERT_TRUE(Frame()->SaveDocuments(false));
  }
  // The last save followed the Redo, so the file says 新名 while the window now says Sub. If closing
  // did not ask, the file would keep the wrong one.
  Command(pSub, kEditUndo);
  // Close all asks, and Yes saves what the window shows.
  Prompts().AnswerMessage(Answer::Yes);
  EXPECT_TRUE(Frame()->CloseAll());
  EXPECT_EQ(Prompts().Pending(), 0u);
  // Everything is closed by now, so the names can only come from the file.
  std::unique_ptr<VTRProject> pSaved = Reread<VTRProject>(PathOf("p.vqp"));
  EXPECT_EQ(ProcedureNames(*pSaved), (std::vector<std::string>{"Main", "Sub"}));
}

TEST_F(NameRules, AStandAloneProcedureIsMarkedByItsUndoToo) {
  Start();
  auto pRecord = std::make_unique<VTRProcedure>();
  pRecord->SetString("Name", "Alone");
  Placed(*pRecord, kNodeStart, 1, "Alone", 1000);
  Placed(*pRecord, kNodeStraight, 10, "审批", 3000);
  ASSERT_TRUE(Open(Write("a.vqf", FileProcedure, *pRecord)));
  CChildFrame* pWindow = Windows().at(0);
  // The move gives Undo something to take back; opening the file makes no step.
  MoveTask(pWindow, 1);
  CVTRProcedure* pProcedure = pWindow->GetDocument()->GetProcedure();
  // After the save the mark is off, so the one checked at the end is the Undo's.
  ASSERT_TRUE(pProcedure->SaveToFile(PathOf("a.vqf")));
  ASSERT_FALSE(pProcedure->m_bModified);
  Command(pWindow, kEditUndo);
  EXPECT_TRUE(pProcedure->m_bModified);
}

TEST_F(NameRules, AnUndoOrRedoThatWouldGiveATakenNameIsNotCarriedOut) {
  OpenCallingProject();
  CChildFrame* pSub = Show({kProject, "子作业程序", "Sub"});
  // The rename frees the name Sub and leaves one undo step, the one that would give it back.
  AnswerProcedure("X");
  CanvasProperties(pSub);
  // Undo would bring back Sub, which a new procedure has now, in another case too.
  for (const char* pszNew : {"Sub", "sub"}) {
    SCOPED_TRACE(pszNew);
    // Both rounds need their own name to move the new procedure to, since the first round's Y1
    // still exists in the second.
    const std::string strAway = std::string(pszNew) == "Sub" ? "Y1" : "Y2";
    AnswerProcedure(pszNew);
    ASSERT_TRUE(Choose({kProject, "子作业程序"}, kTreeNewSubProcedure));
    // pSub is made the active window again after New, because the Undo is meant for its history.
    Activate(pSub);
    Prompts().Clear();
    Prompts().AnswerMessage(Answer::Ok);
    Command(pSub, kEditUndo);
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSameProcedure});
    EXPECT_EQ(Record(pSub)->GetString("Name"), "X");
    // The refused step stays on the stack and is not used up, so the same Undo can succeed once
    // the name is free.
    EXPECT_EQ(pSub->GetDocument()->m_nUndoCount, 1);
    ExpectRules();
    // Renamed away, the name is free again.
    AnswerProcedure(strAway);
    // The tree lists the new procedure in the spelling it was given, so the path needs pszNew and
    // not a fixed "Sub".
    ASSERT_TRUE(Choose({kProject, "子作业程序", pszNew}, kTreeSubProcedureProperties));
  }
  // Both newcomers are called Y1 and Y2 by now, and the step refused twice goes through.
  Command(pSub, kEditUndo);
  EXPECT_EQ(Record(pSub)->GetString("Name"), "Sub");
  ExpectRules();

  // And Redo the same way.
  AnswerProcedure("x");
  // The new "x" takes the name X that the Redo would give back, though in another case.
  ASSERT_TRUE(Choose({kProject, "子作业程序"}, kTreeNewSubProcedure));
  Activate(pSub);
  Prompts().Clear();
  Prompts().AnswerMessage(Answer::Ok);
  Command(pSub, kEditRedo);
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSameProcedure});
  EXPECT_EQ(Record(pSub)->GetString("Name"), "Sub");
  // As with Undo, a refused Redo keeps its step.
  EXPECT_EQ(pSub->GetDocument()->m_nRedoCount, 1);
  ExpectRules();
}

// ---------------------------------------------------------------- refusals keep the typing

TEST_F(NameRules, NewProjectRefusesATakenNameWhileItStaysOpen) {
  Start();
  // A fatal failure inside the helper would end only the helper, so it is checked here before the
  // test goes on.
  ASSERT_NO_FATAL_FAILURE(OpenWorkspaceOf({CallingProject().release()}));
  bool bStayedOpen = false;
  std::string strDesc;
  // One script makes both tries in the same dialog: a taken name, then a free one. The description
  // is typed once, so the project can only have it at the end if the refusal left the field alone.
  AnswerWith<CProjectDlg>([&](CProjectDlg& d) {
    Type(Ctl<QLineEdit>(&d, CProjectDlg::kNameId), QString::fromUtf8(kProject));
    d.findChild<QPlainTextEdit*>(QString::number(CProjectDlg::kDescId))->setPlainText("说明");
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    bStayedOpen = d.isVisible();
    // Read between the two tries, while the dialog shows what the refusal left in it.
    strDesc = d.findChild<QPlainTextEdit*>(QString::number(CProjectDlg::kDescId))->toPlainText().toStdString();
    Type(Ctl<QLineEdit>(&d, CProjectDlg::kNameId), "人事");
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"W"}, kTreeNewProject));
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"已经有同名的工程！"});
  EXPECT_TRUE(bStayedOpen);
  EXPECT_EQ(strDesc, "说明");
  // The project opened at the start and the one confirmed at the second try; the refused try added
  // none.
  ASSERT_EQ(OpenWorkspace()->m_arrProjects.size(), 2u);
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[1]->m_pRecord->GetString("Desc"), Cp("说明"));
  ExpectRules();
}

TEST_F(NameRules, NewProcedureKeepsWhatWasTypedAfterARefusal) {
  OpenCallingProject();
  // Only the name is typed again after the refusal. The description found in the record below is
  // thus the one typed before it.
  AnswerWith<CProcPropDlg>([](CProcPropDlg& d) {
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), "Main");
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kDescId), "说明");
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    Type(Ctl<QLineEdit>(&d, CProcPropDlg::kNameId), "请假");
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({kProject, "主作业程序"}, kTreeNewProcedure));
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kSameProcedure});
  const CVTRProcedure* pNew = Object<CVTRProcedure>({kProject, "主作业程序", "请假"});
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->m_pRecord->GetString("Desc"), Cp("说明"));
  ExpectRules();
}

// ---------------------------------------------------------------- group and role names

// A group or role list file as another program may have written it, its names untrimmed.
std::string ListFile(const char* pszTag, const std::vector<std::string>& arrNames) {
  // The file is put together from bytes and not saved from records, because this program's writer
  // trims every text and the blanks would be lost.
  fixture::Bytes bytes;
  bytes.Header(pszTag).I(0).I(static_cast<std::int32_t>(arrNames.size()));
  for (const std::string& strName : arrNames) bytes.I(2).T("Name", Cp(strName)).T("Desc", "");
  return bytes.s;
}

// One group or role on the clipboard, as a copy in another program gives it.
template <class Item, class Record>
void CopyEntry(const char* pszName, const char* pszFormat) {
  // The record is declared before the item that points to it, so it is destroyed after the item,
  // and both last until the copy is made.
  Record record;
  record.SetString("Name", pszName);
  Item item;
  item.m_pRecord = &record;
  CTreeViewProc::CopyToClipboard(&item, pszFormat);
}

TEST_F(NameRules, GroupAndRoleNamesAreTrimmedAndComparedAsStoredOnEveryRoad) {
  OpenCallingProject();
  // The dialogs: blanks around a taken name, and a name of blanks ("增加" passes over
  // that, as over an empty one; OK refuses it).
  AnswerEntry<CRoleDlg>({"R ", " ", "经理 "}, 1);
  // "R " is refused as R, the blank is passed over, and "经理 " is stored as 经理. The 1 after the
  // names is the number of messages that the script has to answer.
  ASSERT_TRUE(Choose({kProject, "角色"}, kTreeNewRole));
  // Two messages here: "G " and " g" both clash with G, the second ignoring case. The tab is
  // passed over like a blank, and "A " becomes A.
  AnswerEntry<CGroupDlg>({"G ", "\t", " g", "A "}, 2);
  ASSERT_TRUE(Choose({kProject, "组别"}, kTreeNewGroup));
  AnswerEntry<CRoleDlg>({" ", " R2 "}, 1);
  ASSERT_TRUE(Choose({kProject, "角色", "R"}, kTreeRoleProperties));
  // Neither try can succeed: the blank asks for a name and "G " is taken. The group therefore
  // keeps the name A, as the list below shows.
  AnswerEntry<CGroupDlg>({" ", "G "}, 2);
  ASSERT_TRUE(Choose({kProject, "组别", "A"}, kTreeGroupProperties));
  // Six messages in the order of the four dialogs, 1 + 2 + 1 + 2. The blanks given to New appear
  // in none of them.
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"已经有同名的角色！", "已经有同名的组别！", "已经有同名的组别！", "请输入角色名",
                                      "请输入组别名", "已经有同名的组别！"}));
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_roleList), (std::vector<std::string>{"R2", Cp("经理")}));
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList),
            (std::vector<std::string>{"G", "A"}));
  ExpectRules();

  // The imports skip a blank name and one that is taken once trimmed.
  const std::string strGroups = PathOf("g.vqg"), strRoles = PathOf("r.vqr");
  // Of four names one comes in: "A " is taken, " B" becomes B, "b" then clashes with the B just
  // imported, and the line break is blank once trimmed.
  WriteFile(strGroups, ListFile("VQG", {"A ", " B", "b", "\r\n"}));
  // Here the line break is blank, "R2 " is the R2 renamed above, and " 职员" comes in as 职员.
  WriteFile(strRoles, ListFile("VQR", {"\n", "R2 ", " 职员"}));
  Prompts().AnswerFile(strGroups);
  ASSERT_TRUE(Choose({kProject, "组别"}, kTreeImportGroups));
  Prompts().AnswerFile(strRoles);
  ASSERT_TRUE(Choose({kProject, "角色"}, kTreeImportRoles));
  const std::vector<std::string> groups{"G", "A", "B"};
  const std::vector<std::string> roles{"R2", Cp("经理"), Cp("职员")};
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList), groups);
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_roleList), roles);
  ExpectRules();

  // A pasted entry is trimmed before the " Copy" rule meets it.
  CopyEntry<CVTRGroup, VTRGroup>(" g ", CTreeViewProc::kFormatGroup);
  // " g " becomes g, which G already takes in another case, so the paste gives "g Copy". It keeps
  // its own small letter.
  ASSERT_TRUE(Choose({kProject, "组别"}, kTreePasteGroup));
  // Untrimmed, "R2 " would pass as different from R2. Trimmed, it is taken and becomes "R2 Copy".
  CopyEntry<CVTRRole, VTRRole>("R2 ", CTreeViewProc::kFormatRole);
  ASSERT_TRUE(Choose({kProject, "角色"}, kTreePasteRole));
  // The pasted entries go to the end, so the expected lists are the ones from before with one name
  // more.
  std::vector<std::string> pastedGroups = groups, pastedRoles = roles;
  pastedGroups.push_back("g Copy");
  pastedRoles.push_back("R2 Copy");
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList), pastedGroups);
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_roleList), pastedRoles);
  ExpectRules();

  std::unique_ptr<VTRProject> pSaved = SavedProject();
  EXPECT_EQ(Names(pSaved->m_groupList), pastedGroups);
  EXPECT_EQ(Names(pSaved->m_roleList), pastedRoles);
}

// ---------------------------------------------------------------- names that differ in case

TEST_F(NameRules, NamesThatDifferOnlyInCaseAreTakenWhereverNamesAreRefused) {
  OpenCallingProject();
  // Other is a main procedure and Sub a sub procedure, so the clash tested next is one between the
  // two folders: a name is taken for both kinds at once.
  AnswerProcedure("Other");
  ASSERT_TRUE(Choose({kProject, "主作业程序"}, kTreeNewProcedure));
  // Properties of another procedure, New, and a group beside G.
  AnswerProcedure("sub");
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({kProject, "主作业程序", "Other"}, kTreeProcedureProperties));
  AnswerEntry<CGroupDlg>({"g"}, 1);
  ASSERT_TRUE(Choose({kProject, "组别"}, kTreeNewGroup));
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{kSameProcedure, "已经有同名的组别！"}));
  ExpectRules();

  // The " Copy" of a paste goes on while a name is taken in any case.
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeCopySubProcedure));
  // The clipboard still says Sub while the procedure is now SUB. If the paste compared letter by
  // letter, it would find Sub free and put it beside SUB.
  AnswerProcedure("SUB");
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeSubProcedureProperties));
  ASSERT_TRUE(Choose({kProject, "子作业程序"}, kTreePasteSubProcedure));
  std::vector<std::string> arrNames;
  for (const CVTRProcedure* p : OpenProject()->m_arrProcedures) arrNames.push_back(p->m_strName);
  // Sub was renamed in its place, and the refused dialogs left nothing, so the paste alone adds to
  // the three procedures from before.
  EXPECT_EQ(arrNames, (std::vector<std::string>{"Main", "SUB", "Other", "Sub Copy"}));
  ExpectRules();
}

// ---------------------------------------------------------------- names that refer

TEST_F(NameRules, ACalleeOrAGroupTypedInATasksDialogIsStoredAsTheNameItRefersTo) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  // The table has to be on view before one of its rows can be double-clicked.
  Action(kViewTable)->trigger();
  Flush();
  CReportList* pList = pMain->GetFormView()->m_listTasks;
  // Each road types Sub with different blanks, behind it or on both sides, and each has to end
  // with the same stored name.
  const struct {
    const char* pszRoad;
    const char* pszTyped;
    std::function<void()> fnOpen;
  } roads[] = {
      {"canvas", "Sub ",
       [&] {
         Activate(pMain);
         GraphInput(pMain->GetGraphView()).DoubleClick(GraphWindow::Grip(Node(pMain, 2)));
       }},
      {"table", " Sub\t",
       [&] {
         QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {},
                            pList->visualRect(pList->model()->index(2, 0)).center());
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.pszRoad);
    AnswerWith<CSubFlowPropDlg>([&road](CSubFlowPropDlg& d) {
      // The name is typed into the combo box's edit line and not picked from its list, as picking
      // would never give the blanks.
      Type(Ctl<QComboBox>(&d, CSubFlowPropDlg::kNameId)->lineEdit(), QString::fromUtf8(road.pszTyped));
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
    road.fnOpen();
    Flush();
    // Nothing pending means that the dialog did open and the script confirmed it.
    ASSERT_EQ(Prompts().Pending(), 0u);
    // The task must hold Sub and not what was typed. With the blank kept it would name no
    // procedure, and the rename below would pass it by.
    ExpectMainCalls(pMain, "Sub");
    EXPECT_EQ(ToolsCheck(), "");
    ExpectRules();
  }
  // A rename reaches the call, and the file calls what the tree shows.
  AnswerProcedure("X");
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub"}, kTreeSubProcedureProperties));
  ExpectMainCalls(pMain, "X");
  // The file is looked at as well as the record, since the call could be right on the screen and
  // still be saved under the old name.
  EXPECT_EQ(SavedProject()->GetProcedure(0)->GetTask(2)->GetString("Name"), "X");

  // The groups of the basic and the control page, blanks and all.
  AnswerWith<CTaskPropertySheet>([](CTaskPropertySheet& sheet) {
    Type(Ctl<QLineEdit>(sheet.m_pBasicPage, CGroupPickerPage::kGroupEditId), " G ");
    sheet.SetActivePage(1);
    // The review option is chosen before its group is typed. That group ends up in CommentGroup,
    // the basic page's in TaskGroup.
    Ctl<QRadioButton>(sheet.m_pCtlPage, CTaskCtlPage::kReviewId)->click();
    Type(Ctl<QLineEdit>(sheet.m_pCtlPage, CGroupPickerPage::kGroupEditId), "G\t");
    Ctl<QPushButton>(&sheet, CPropertySheet::kOkName)->click();
  });
  Activate(pMain);
  GraphInput(pMain->GetGraphView()).DoubleClick(GraphWindow::Grip(Node(pMain, 1)));
  Flush();
  ASSERT_EQ(Prompts().Pending(), 0u);
  EXPECT_EQ(Record(pMain)->GetTask(1)->GetString("TaskGroup"), "G");
  EXPECT_EQ(Record(pMain)->GetTask(1)->GetString("CommentGroup"), "G");
  // Renaming the group shows why the blanks had to go: the task follows G to H because it holds
  // exactly the group's name.
  AnswerEntry<CGroupDlg>({"H"});
  ASSERT_TRUE(Choose({kProject, "组别", "G"}, kTreeGroupProperties));
  EXPECT_EQ(Record(pMain)->GetTask(1)->GetString("TaskGroup"), "H");
  ExpectRules();
}

// ---------------------------------------------------------------- names from outside

// The texts another program stored, blanks and all, marked where this program's writer
// (which trims every text) wrote them.
const std::vector<std::pair<std::string, std::string>> kForeignTexts = {
    {"~Sub~", "Sub "}, {"~main~", " main"}, {"~G~", " G"}, {"~blank~", "  "},
    {"~H~", " H "},    {"~R~", "R "},       {"~lf~", "\n"}, {"~S~", " S"}};

// The calling project with a twin of Sub ("Sub "), which Main calls too, and of Main
// (" main"), groups G, " G", "  ", " H " and roles R, "R ", "\n", " S"; Main's 审批 names
// " H " and "R ".
std::unique_ptr<VTRProject> ForeignProject() {
  // The untrimmed names are set as marks, since saving would trim the real ones. WriteForeign puts
  // the texts in afterwards.
  auto pProject = CallingProject();
  VTRProcedure* pMain = pProject->GetProcedure(0);
  pMain->GetTask(1)->SetString("TaskGroup", "~H~");
  pMain->GetTask(1)->SetString("TaskRole", "~R~");
  Placed(*pMain, kNodeSubFlow, 12, "~Sub~", 6000)->SetString("ProcName", "~Sub~");
  // The third flow now leads to the second call, and a new one leads from there to the end, so
  // task 12 stands in the chain like any other.
  pMain->GetFlow(2)->SetInt("NextTaskID", 12);
  fixture::AddFlow(*pMain, 12, fixture::kEndID);
  for (const char* pszName : {"~Sub~", "~main~"}) {
    VTRProcedure* pProc = fixture::AddProcedure(*pProject, pszName);
    // The twin of Sub is a sub procedure and the twin of Main a main one, so each lands in the
    // folder of the procedure it clashes with.
    pProc->SetInt("isSub", std::string(pszName) == "~Sub~" ? 1 : 0);
    Placed(*pProc, kNodeStart, 1, pszName, 1000);
    Placed(*pProc, kNodeStraight, 10, "经办", 3000);
    Placed(*pProc, kNodeEnd, fixture::kEndID, "结束", 5000);
    fixture::AddFlow(*pProc, 1, 10);
    fixture::AddFlow(*pProc, 10, fixture::kEndID);
  }
  // These come after the G that the project already has, so " G" is the later of the two and the
  // one to go.
  for (const char* pszName : {"~G~", "~blank~", "~H~"}) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", pszName);
    pProject->m_groupList.Add(pGroup);
  }
  for (const char* pszName : {"~R~", "~lf~", "~S~"}) {
    auto* pRole = new VTRRole;
    pRole->SetString("Name", pszName);
    pProject->m_roleList.Add(pRole);
  }
  return pProject;
}

// The record as a file that another program wrote.
template <class Record>
std::string WriteForeign(const std::string& strPath, int nKind, Record& record) {
  EXPECT_TRUE(SaveRecordFile(strPath, nKind, record));
  std::string strBytes = ReadFile(strPath);
  for (const auto& [strMark, strText] : kForeignTexts) {
    // Mark and text are both put in the form they have in the file before one is searched and the
    // other set in. They may differ in length: "~Sub~" has five characters, "Sub " four.
    const std::string strFrom = fixture::Bytes().S(strMark).s, strTo = fixture::Bytes().S(strText).s;
    // The search goes on behind the text just put in, so that text is not searched again.
    for (std::size_t n = strBytes.find(strFrom); n != std::string::npos; n = strBytes.find(strFrom, n + strTo.size()))
      strBytes.replace(n, strFrom.size(), strTo);
  }
  WriteFile(strPath, strBytes);
  // The path is returned so that a call can be handed straight to Open() or Reread().
  return strPath;
}

// The foreign project as the name rule leaves it.
void ExpectRuled(const VTRProject& project) {
  // Groups and roles are different types in lists of the same shape, so one generic lambda reads
  // both.
  auto names = [](const auto& list) {
    std::vector<std::string> arrNames;
    for (const auto* pItem : list.m_items) arrNames.push_back(pItem->GetString("Name"));
    return arrNames;
  };
  std::vector<std::string> arrNames;
  for (const VTRProcedure* pProc : project.m_procedures) arrNames.push_back(pProc->GetString("Name"));
  // The order in which the rule leaves the procedures does not matter here. Sorting by bytes puts
  // capitals first, hence "main Copy" at the end.
  std::sort(arrNames.begin(), arrNames.end());
  // "Sub " trims to Sub and " main" to main. Both are taken, the second ignoring case, so the
  // twins get " Copy" and are not dropped.
  EXPECT_EQ(arrNames, (std::vector<std::string>{"Main", "Sub", "Sub Copy", "main Copy"}));
  const VTRProcedure* pMain = project.FindProcedure("Main");
  ASSERT_NE(pMain, nullptr);
  ASSERT_EQ(pMain->GetTaskCount(), 5);
  // The two calls must stay apart. Task 11 goes on calling Sub, while task 12, which said "Sub ",
  // follows its twin to "Sub Copy"; trimming alone would have turned it to the wrong procedure.
  EXPECT_EQ(pMain->FindTaskByID(11)->GetString("Name"), "Sub");
  EXPECT_EQ(pMain->FindTaskByID(12)->GetString("Name"), "Sub Copy");
  EXPECT_EQ(pMain->FindTaskByID(12)->GetString("ProcName"), "Sub Copy");
  // The task named " H " and "R ". The first follows its group to the trimmed name, the second
  // ends at the role R that was there already.
  EXPECT_EQ(pMain->FindTaskByID(10)->GetString("TaskGroup"), "H");
  EXPECT_EQ(pMain->FindTaskByID(10)->GetString("TaskRole"), "R");
  const VTRProcedure* pTwin = project.FindProcedure("Sub Copy");
  ASSERT_NE(pTwin, nullptr);
  EXPECT_EQ(pTwin->GetTask(0)->GetString("Name"), "Sub Copy");
  // Groups and roles get no " Copy", unlike procedures. " G" and the blank one are gone, since G
  // exists, and " H " stays as H.
  EXPECT_EQ(names(project.m_groupList), (std::vector<std::string>{"G", "H"}));
  // By the same rule "R " and the line break are gone, and " S" stays as S.
  EXPECT_EQ(names(project.m_roleList), (std::vector<std::string>{"R", "S"}));
}

// A project on the clipboard as another program's copy puts it there.
void CopyProject(std::unique_ptr<VTRProject> pRecord) {
  CVTRProject project;
  // release() empties pRecord, so from here on the record is reached through project.m_pRecord.
  project.m_pRecord = pRecord.release();
  project.BindCollections();
  // The copy is made from a CVTRProject, so the objects around the records are built by hand here,
  // procedures first, then groups and roles, each tied to its record.
  for (VTRProcedure* pRec : project.m_pRecord->m_procedures) {
    auto* pProcedure = new CVTRProcedure(pRec->GetInt("isSub") != 0);
    pProcedure->BuildGraph(pRec);
    project.m_arrProcedures.push_back(pProcedure);
  }
  for (VTRGroup* pRec : project.m_pRecord->m_groupList.m_items) {
    project.m_groups.m_arrItems.push_back(new CVTRGroup(pRec->GetString("Name")));
    project.m_groups.m_arrItems.back()->m_pRecord = pRec;
  }
  for (VTRRole* pRec : project.m_pRecord->m_roleList.m_items) {
    project.m_roles.m_arrItems.push_back(new CVTRRole(pRec->GetString("Name")));
    project.m_roles.m_arrItems.back()->m_pRecord = pRec;
  }
  // The copy is made while the local project still exists; the paste that follows has the
  // clipboard alone to go by.
  CTreeViewProc::CopyToClipboard(&project, CTreeViewProc::kFormatProject);
}

TEST_F(NameRules, AProjectFromAnotherProgramIsShownSavedAndReopenedUnderTheNameRule) {
  Start();
  const std::string strForeign = WriteForeign(PathOf("f.vqp"), FileProject, *ForeignProject());
  // Read as it stands, the file does hold the twins.
  EXPECT_EQ(Reread<VTRProject>(strForeign)->GetProcedureCount(), 4);
  // Reread gives the names with their blanks, so reading a file does not apply the rule. What
  // ExpectRuled finds below is the work of Open().
  EXPECT_EQ(Names(Reread<VTRProject>(strForeign)->m_roleList),
            (std::vector<std::string>{"R", "R ", "\n", " S"}));

  ASSERT_TRUE(Open(strForeign));
  ExpectRuled(*OpenProject()->m_pRecord);
  // The rule has changed the record, so what is shown differs from the file, and the project
  // counts as modified though the user did nothing.
  EXPECT_TRUE(OpenProject()->m_bModified);
  ExpectRules();
  EXPECT_EQ(ToolsCheck(), "");
  // A rename reaches the call that followed the twin's new name.
  AnswerProcedure("Y");
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Sub Copy"}, kTreeSubProcedureProperties));
  // The call is looked up by its id 12, since its name is what changes.
  EXPECT_EQ(OpenProject()->m_pRecord->FindProcedure("Main")->FindTaskByID(12)->GetString("Name"), "Y");
  AnswerProcedure("Sub Copy");
  // The name is put back so that ExpectRuled fits again after the save.
  ASSERT_TRUE(Choose({kProject, "子作业程序", "Y"}, kTreeSubProcedureProperties));

  // Saved, the file says what the tree shows, and it reads as before: nothing to mark.
  ExpectRuled(*SavedProject());
  ASSERT_TRUE(Open(PathOf("f.vqp")));
  ExpectRuled(*OpenProject()->m_pRecord);
  // Applied to its own result, the rule finds nothing more to change, so a second opening leaves
  // the project unmarked.
  EXPECT_FALSE(OpenProject()->m_bModified);
  ExpectRules();
}

TEST_F(NameRules, APastedOrImportedCallNamesItsCalleeAsStored) {
  OpenCallingProject();
  CChildFrame* pMain = Show({kProject, "主作业程序", "Main"});
  // A 子流 task as another program's copy gives it, pasted on the canvas.
  VTRTask task;
  task.SetInt("DIBID", kNodeSubFlow);
  task.SetInt("ForwardType", ForwardOfKind(kNodeSubFlow));
  task.SetString("Name", "Sub ");
  task.SetString("ProcName", "Sub ");
  task.SetString("TaskGroup", " G");
  // The bytes go on the clipboard directly and not through a copy command, so the blanks reach the
  // paste as they are.
  VTRArchive ar;
  SerializeAttributes(ar, task);
  PutOnClipboard(CVTRViewGraph::kFmtTask, ar.TakeBytes());
  Command(pMain, kEditPaste);
  const VTRProcedure* pRecord = Record(pMain);
  // A pasted task is added at the end of the record, and its node has the same index on the
  // canvas.
  const VTRTask* pPasted = pRecord->GetTask(pRecord->GetTaskCount() - 1);
  EXPECT_EQ(pPasted->GetString("Name"), "Sub");
  EXPECT_EQ(pPasted->GetString("ProcName"), "Sub");
  EXPECT_EQ(pPasted->GetString("TaskGroup"), "G");
  EXPECT_EQ(Node(pMain, pRecord->GetTaskCount() - 1)->m_strText, "Sub");
  ExpectRules();

  // A procedure that calls "Sub ", pasted in the tree and imported from a file.
  auto pCaller = std::make_unique<VTRProcedure>();
  pCaller->SetString("Name", "Other");
  Placed(*pCaller, kNodeStart, 1, "Other", 1000);
  // The call is set as a mark too, and WriteForeign turns both Name and ProcName into "Sub " in
  // the file.
  Placed(*pCaller, kNodeSubFlow, 11, "~Sub~", 3000)->SetString("ProcName", "~Sub~");
  const std::string strFile = WriteForeign(PathOf("o.vqf"), FileProcedure, *pCaller);
  CVTRProcedure copy(false);
  copy.BuildGraph(Reread<VTRProcedure>(strFile).release());
  CTreeViewProc::CopyToClipboard(&copy, CTreeViewProc::kFormatProcedure);
  // The paste comes first and finds Other free. The import of the same procedure then finds it
  // taken and becomes "Other Copy", so both roads can be checked side by side.
  ASSERT_TRUE(Choose({kProject, "主作业程序"}, kTreePasteProcedure));
  Prompts().AnswerFile(strFile);
  ASSERT_TRUE(Choose({kProject, "主作业程序"}, kTreeImportProcedure));
  for (const char* pszName : {"Other", "Other Copy"}) {
    SCOPED_TRACE(pszName);
    const CVTRProcedure* pProcedure = Object<CVTRProcedure>({kProject, "主作业程序", pszName});
    ASSERT_NE(pProcedure, nullptr);
    EXPECT_EQ(pProcedure->m_pRecord->GetTask(1)->GetString("Name"), "Sub");
    EXPECT_EQ(pProcedure->m_pRecord->GetTask(1)->GetString("ProcName"), "Sub");
    EXPECT_EQ(pProcedure->m_graphList.GetAt(1)->m_strText, "Sub");
    EXPECT_EQ(Lines({kProject, "主作业程序", pszName}).at(1), "  Sub 11 2/2");
  }
  ExpectRules();
}

TEST_F(NameRules, AWorkspacesProjectsAnImportAndAPastedProjectComeUnderTheNameRuleToo) {
  Start();
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ws.AddProject(ForeignProject().release());
  // A twin project too, once its name is trimmed.
  ws.AddProject(fixture::NewProject("~Sub~").release());
  // This project is called Sub exactly, while the one before it only becomes Sub by trimming.
  ws.AddProject(fixture::NewProject("Sub").release());
  ASSERT_TRUE(Open(WriteForeign(PathOf("w.vqw"), FileWorkspace, ws)));
  EXPECT_TRUE(OpenWorkspace()->m_bModified);
  ASSERT_EQ(OpenWorkspace()->m_arrProjects.size(), 3u);
  ExpectRuled(*OpenWorkspace()->m_arrProjects[0]->m_pRecord);
  // The project that had the name as stored keeps it, and the trimmed one gives way although it
  // comes first in the workspace.
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[1]->m_strName, "Sub Copy");
  EXPECT_EQ(OpenWorkspace()->m_arrProjects[2]->m_strName, "Sub");
  ExpectRules();

  const std::string strForeign = WriteForeign(PathOf("f.vqp"), FileProject, *ForeignProject());
  Prompts().AnswerFile(strForeign);
  ASSERT_TRUE(Choose({"W"}, kTreeImportProject));
  CopyProject(Reread<VTRProject>(strForeign));
  ASSERT_TRUE(Choose({"W"}, kTreePasteProject));
  const std::vector<CVTRProject*>& arrProjects = OpenWorkspace()->m_arrProjects;
  ASSERT_EQ(arrProjects.size(), 5u);
  // Index 3 is the imported project and 4 the pasted one; both were added behind the three from
  // the file.
  for (std::size_t i : {3u, 4u}) {
    SCOPED_TRACE(i);
    ExpectRuled(*arrProjects[i]->m_pRecord);
  }
  EXPECT_EQ(arrProjects[3]->m_strName, Cp("工程 Copy"));
  // The paste finds 工程 taken and, since the import, 工程 Copy as well, so the suffix is added a
  // second time.
  EXPECT_EQ(arrProjects[4]->m_strName, Cp("工程 Copy Copy"));
  ExpectRules();

  // Saved, it reads as before: nothing to mark.
  ASSERT_TRUE(Frame()->SaveDocuments(false));
  ASSERT_TRUE(Open(PathOf("w.vqw")));
  EXPECT_FALSE(OpenWorkspace()->m_bModified);
  ASSERT_EQ(OpenWorkspace()->m_arrProjects.size(), 5u);
  // The projects are fetched from OpenWorkspace() again, since arrProjects refers to the workspace
  // from before the reopening. Indexes 0, 3 and 4 are the three foreign projects: from the file,
  // imported and pasted.
  for (std::size_t i : {0u, 3u, 4u}) ExpectRuled(*OpenWorkspace()->m_arrProjects[i]->m_pRecord);
  ExpectRules();
}

}  // namespace
}  // namespace vtr::test
