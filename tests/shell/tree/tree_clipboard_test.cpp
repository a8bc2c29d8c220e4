// The tree's clipboard: copying, cutting and pasting procedures, groups, roles and
// projects within a workspace and into a second designer, the " Copy" names, the Edit
// commands while the tree has the focus, and payloads that are short or forged.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "model/archive/vtr_archive.h"
#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// Drives the tree's copy, cut and paste through the context menus, the keys and the frame's Edit
// commands, with the process's one clipboard as the only link between a copy and a paste. A test
// starts the application, opens the workspace built by TwoProjects, copies an item and pastes it
// elsewhere, then compares the tree's lines, the objects and the records. Answers to message boxes
// are queued before the action that asks, and the recorded messages are compared afterwards. The
// last test puts bytes on the clipboard itself and expects the text below with nothing changed.
constexpr const char* kDamaged = "剪贴板中的数据已损坏，不能粘贴！";

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// Replaces the whole clipboard, so the given format is the only one a paste can find. The
// clipboard takes ownership of the mime data, which is why nothing here deletes it.
void SetPayload(const char* pszFormat, const std::string& bytes) {
  auto* pData = new QMimeData;
  pData->setData(QString::fromLatin1(pszFormat), QByteArray::fromStdString(bytes));
  Clipboard()->setMimeData(pData);
}

// An absent format and an entry of no bytes both come back as an empty string; a test that must
// tell them apart looks at Formats() as well.
std::string Payload(const char* pszFormat) {
  const QMimeData* pData = Clipboard()->mimeData();
  return pData ? pData->data(QString::fromLatin1(pszFormat)).toStdString() : std::string();
}

// Comparing the full list, not just looking for one name, also shows that a copy left nothing of
// an earlier one behind.
QStringList Formats() { return Clipboard()->mimeData() ? Clipboard()->mimeData()->formats() : QStringList(); }

// The workspace W: 工程 (Main calls the sub procedure Sub; group G; role R) and 采购
// (procedure Order; groups +, A, A.B and B; roles R and R2).
std::unique_ptr<VTRWorkspace> TwoProjects() {
  auto ws = std::make_unique<VTRWorkspace>();
  ws->SetString("Name", "W");
  auto small = SmallProject();
  // Set so that the project paste has something to drop: the pasted project must come out with an
  // empty Admin.
  small->SetString("Admin", "boss");
  // The description has to survive a procedure paste, while the name may change.
  small->GetProcedure(0)->SetString("Desc", Cp("主流程"));
  ws->AddProject(small.release());
  auto buy = NewProject("采购");
  MakeLine(*AddProcedure(*buy, "Order"));
  // A dotted name is a sub-group: A.B appears in the tree as B below A. With a top-level B beside
  // it, pasting A.B by its short name meets a name already taken.
  for (const char* name : {"+", "A", "A.B", "B"}) {
    auto* g = new VTRGroup;
    g->SetString("Name", name);
    // Makes the two groups shown as B distinguishable: A.B carries "dA.B" and the top-level one
    // "dB".
    g->SetString("Desc", std::string("d") + name);
    buy->m_groupList.Add(g);
  }
  auto* r2 = new VTRRole;
  r2->SetString("Name", "R2");
  r2->SetString("Desc", "second");
  buy->m_roleList.Add(r2);
  // release() hands the raw pointer over, so buy must not be used after this line.
  ws->AddProject(buy.release());
  return ws;
}

// Adds the two-project workspace and a snapshot for "nothing changed" checks to the tree fixture.
// The clipboard is emptied before each test because it belongs to the application, not to the
// fixture, and could still hold what an earlier test copied.
class TreeClipboard : public TreeEditTest {
 protected:
  void SetUp() override {
    TreeEditTest::SetUp();
    Clipboard()->clear();
  }
  // Needs Start() first, since the file is opened in the running main frame.
  void OpenTwoProjects() { ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, *TwoProjects()))); }
  // Positions follow the workspace's array: 0 is 工程, 1 is 采购 and a project pasted after them is 2.
  // There is no range check, and a cut project moves the later ones down.
  CVTRProject* ProjectAt(std::size_t i) const { return OpenWorkspace()->m_arrProjects[i]; }

  // Everything a paste could change.
  std::vector<std::string> State() const {
    // Joins what the tree shows with what the records hold, so a paste that fails halfway is
    // noticed even if it reached just one of the two.
    std::vector<std::string> arrState = TreeLines();
    for (CVTRProject* pProject : OpenWorkspace()->m_arrProjects) {
      // The prefixes keep the lists apart: a role R that turned up among the groups would read
      // "group R" and not compare equal.
      for (const std::string& s : ProcedureNames(*pProject->m_pRecord)) arrState.push_back("proc " + s);
      for (const std::string& s : Names(pProject->m_pRecord->m_groupList)) arrState.push_back("group " + s);
      for (const std::string& s : Names(pProject->m_pRecord->m_roleList)) arrState.push_back("role " + s);
    }
    // The flag is part of the state: a refused paste must not leave the workspace asking to be
    // saved.
    arrState.push_back(OpenWorkspace()->m_bModified ? "modified" : "saved");
    return arrState;
  }
};

TEST_F(TreeClipboard, AProcedurePastedBesideItsNameIsACopyWithStartAndEndShowingIt) {
  Start();
  OpenTwoProjects();
  ASSERT_TRUE(Choose({"W", "工程", "主作业程序", "Main"}, kTreeCopyProcedure));
  // A main procedure travels as fmt_proc; a sub procedure uses the same format, which is what lets
  // it be pasted among the main ones further down.
  EXPECT_EQ(Formats(), QStringList{QStringLiteral("fmt_proc")});
  ASSERT_TRUE(Choose({"W", "工程", "主作业程序"}, kTreePasteProcedure));
  ASSERT_TRUE(Choose({"W", "工程", "主作业程序", "Main"}, kTreePasteProcedure));  // " Copy" again: a free name
  // Each shows what it calls, as loading would show it.
  EXPECT_EQ(Lines({"W", "工程", "主作业程序"}),
            (std::vector<std::string>{"主作业程序 6 3/4", "  Main 3 2/2", "    Sub 11 2/2", "  Main Copy 3 2/2",
                                      "    Sub 11 2/2", "  Main Copy Copy 3 2/2", "    Sub 11 2/2"}));
  // Children are Main, Main Copy and Main Copy Copy in that order, so index 2 is the second paste.
  QTreeWidgetItem* pFolder = Item({"W", "工程", "主作业程序"});
  auto* pCopy = static_cast<CVTRProcedure*>(CTreeViewProc::ItemObject(pFolder->child(2)));
  // The new name has to arrive in several places: the object, its record, the record's first task
  // and the texts of two graph objects. Changing just some of them would leave the diagram or the
  // saved file with the old name.
  EXPECT_EQ(pCopy->m_strName, "Main Copy Copy");
  EXPECT_EQ(pCopy->m_pRecord->GetString("Name"), "Main Copy Copy");
  EXPECT_EQ(pCopy->m_pRecord->GetString("Desc"), Cp("主流程"));
  EXPECT_EQ(pCopy->m_pRecord->GetTask(0)->GetString("Name"), "Main Copy Copy");
  EXPECT_EQ(pCopy->m_graphList.GetAt(0)->m_strText, "Main Copy Copy");
  EXPECT_EQ(pCopy->m_graphList.GetAt(3)->m_strText, "Main Copy Copy");
  EXPECT_TRUE(pCopy->m_bClosed);
  // Its own record, flows and route points included.
  EXPECT_NE(pCopy->m_pRecord, ProjectAt(0)->m_arrProcedures[0]->m_pRecord);
  EXPECT_EQ(pCopy->m_pRecord->GetFlow(0)->GetPointCount(), ProjectAt(0)->m_pRecord->GetProcedure(0)->GetFlow(0)->GetPointCount());

  // Into a project without a Main it keeps its name.
  ASSERT_TRUE(Choose({"W", "采购"}, kTreePasteProcedure));
  // No Sub line stands below this Main, unlike in 工程: the project has no sub procedure of that
  // name yet, so there is nothing for the call to show.
  EXPECT_EQ(Lines({"W", "采购", "主作业程序"}),
            (std::vector<std::string>{"主作业程序 6 3/4", "  Order 3 2/2", "  Main 3 2/2"}));

  // A sub procedure: beside itself under 子作业程序, nothing calling the copy.
  ASSERT_TRUE(Choose({"W", "工程", "子作业程序", "Sub"}, kTreeCopySubProcedure));
  ASSERT_TRUE(Choose({"W", "工程", "子作业程序"}, kTreePasteSubProcedure));
  // The last pair differs with use: Sub, which Main calls, has 7/7, and Sub Copy, which nothing
  // calls, has 8/8.
  EXPECT_EQ(Lines({"W", "工程", "子作业程序"}),
            (std::vector<std::string>{"子作业程序 10 3/4", "  Sub 9 7/7", "  Sub Copy 9 8/8"}));
  EXPECT_EQ(Object<CVTRProcedure>({"W", "工程", "子作业程序", "Sub Copy"})->m_pRecord->GetTask(0)->GetString("Name"),
            "Sub Copy");
  // Pasted as a main procedure, it stays a sub procedure in its record: read again, it is
  // listed as one, called by the Main pasted before it.
  ASSERT_TRUE(Choose({"W", "采购", "主作业程序"}, kTreePasteProcedure));
  // Until the file is read again the place of the paste decides the look: the line ends in 3 2/2
  // like a main procedure's, although isSub in the record is 1.
  EXPECT_EQ(Lines({"W", "采购", "主作业程序", "Sub"}), std::vector<std::string>{"Sub 3 2/2"});
  EXPECT_EQ(Object<CVTRProcedure>({"W", "采购", "主作业程序", "Sub"})->m_pRecord->GetInt("isSub"), 1);
  ExpectInStep(*OpenWorkspace());
  EXPECT_TRUE(OpenWorkspace()->m_bModified);

  // The path is copied out first, because opening the file again replaces the workspace it is read
  // from.
  const std::string strPath = OpenWorkspace()->m_strPath;
  SavedWorkspace();
  ASSERT_TRUE(Open(strPath));
  // The 7/7 shows that the call from the pasted Main was found on loading, now that Sub is listed
  // as a sub procedure.
  EXPECT_EQ(Lines({"W", "采购", "子作业程序"}), (std::vector<std::string>{"子作业程序 10 3/4", "  Sub 9 7/7"}));
  EXPECT_TRUE(Prompts().Transcript().empty());
}

TEST_F(TreeClipboard, GroupsAndRolesPasteAsNewOnesOrOverOthers) {
  Start();
  OpenTwoProjects();
  // A group comes alone as a top-level group; its full and its short name are both tested.
  ASSERT_TRUE(Choose({"W", "采购", "组别", "A", "B"}, kTreeCopyGroup));
  ASSERT_TRUE(Choose({"W", "采购", "组别"}, kTreePasteGroup));
  // 工程 has no B, so this paste keeps the name; the next one finds it taken and becomes B Copy.
  ASSERT_TRUE(Choose({"W", "工程"}, kTreePasteGroup));
  ASSERT_TRUE(Choose({"W", "工程", "组别"}, kTreePasteGroup));
  EXPECT_EQ(Lines({"W", "工程", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  G 4 6/6", "  B 4 6/6", "  B Copy 4 6/6"}));
  EXPECT_EQ(Lines({"W", "采购", "组别"}).back(), "  B Copy 4 6/6");
  // "dA.B" proves that the sub-group was copied and not the top-level B, which would give "dB".
  EXPECT_EQ(Object<CVTRGroup>({"W", "工程", "组别", "B"})->m_pRecord->GetString("Desc"), "dA.B");

  // Over a childless group: the pasted short name at the target's place. Over a group
  // with sub-groups nothing happens; over a predefined one it is refused.
  ASSERT_TRUE(Choose({"W", "工程", "组别", "G"}, kTreeCopyGroup));
  // Queued before the key, because the question is asked and answered while the key press is still
  // being handled.
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "采购", "组别", "A", "B"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines({"W", "采购", "组别", "A"}), (std::vector<std::string>{"A 4 6/6", "  G 4 6/6"}));
  // The target's parent part stays and the last part is replaced: G pasted over A.B becomes A.G.
  // The tree shows just G, while object and record hold the full name.
  EXPECT_EQ(Object<CVTRGroup>({"W", "采购", "组别", "A", "G"})->m_pRecord->GetString("Name"), "A.G");
  EXPECT_EQ(Object<CVTRGroup>({"W", "采购", "组别", "A", "G"})->m_strName, "A.G");
  // A now has the sub-group A.G, so this does nothing. No answer is queued for it, and the message
  // list below has no entry for it.
  Key({"W", "采购", "组别", "A"}, Qt::Key_V, Qt::ControlModifier);
  Prompts().AnswerMessage(Answer::Ok);
  Key({"W", "采购", "组别", "+"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines({"W", "采购", "组别", "+"}), std::vector<std::string>{"+ 4 6/6"});

  // Roles: a new one beside its name is a copy; over another after the question.
  ASSERT_TRUE(Choose({"W", "工程", "角色", "R"}, kTreeCopyRole));
  ASSERT_TRUE(Choose({"W", "采购", "角色"}, kTreePasteRole));
  EXPECT_EQ(Lines({"W", "采购", "角色"}).back(), "  R Copy 5 5/5");
  ASSERT_TRUE(Choose({"W", "采购", "角色", "R2"}, kTreeCopyRole));
  // The same paste is made twice, first answered No, which must leave R as it was, then Yes.
  Prompts().AnswerMessage(Answer::No);
  Key({"W", "工程", "角色", "R"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ProjectAt(0)->m_roles.m_arrItems[0]->m_strName, "R");
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "工程", "角色", "R"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines({"W", "工程", "角色"}), (std::vector<std::string>{"角色 8 3/4", "  R2 5 5/5"}));
  EXPECT_EQ(ProjectAt(0)->m_pRecord->m_roleList.GetAt(0)->GetString("Desc"), "second");
  // Over a role whose sibling has the pasted name: refused.
  Prompts().AnswerMessage(Answer::Ok);
  Key({"W", "采购", "角色", "R"}, Qt::Key_V, Qt::ControlModifier);
  // Edit/Paste on a project takes what the clipboard holds, here a role only.
  Key({"W", "工程"}, Qt::Key_V, Qt::ControlModifier);
  // 工程 already has an R2 from the overwrite above, so pasting on the project adds R2 Copy.
  EXPECT_EQ(Lines({"W", "工程", "角色"}).back(), "  R2 Copy 5 5/5");
  EXPECT_EQ(Item({"W", "工程", "组别"})->childCount(), 3);

  // In order: the group question, the refusal for +, the role question answered No, the same
  // answered Yes, and the taken name. The last stands without a question before it, so the name is
  // checked before the user is asked.
  EXPECT_EQ(Prompts().MessageTexts(),
            (std::vector<std::string>{"是否确定覆盖当前组别？", "不能覆盖该预定义的组别！", "是否确定覆盖当前角色？",
                                      "是否确定覆盖当前角色？", "已经有同名的角色！"}));
  EXPECT_EQ(Prompts().Transcript()[0].Caption(), "Vantrel");
  ExpectInStep(*OpenWorkspace());
  std::unique_ptr<VTRWorkspace> saved = SavedWorkspace();
  // Reads the file back, since the tree alone would not show a record left out of the save.
  EXPECT_EQ(Names(saved->GetAt(0)->m_groupList), (std::vector<std::string>{"G", "B", "B Copy"}));
  // A.G stands where A.B stood, between A and B: overwriting keeps the place, while a new group
  // goes to the end.
  EXPECT_EQ(Names(saved->GetAt(1)->m_groupList),
            (std::vector<std::string>{"G", "+", "A", "A.G", "B", "B Copy"}));
  EXPECT_EQ(Names(saved->GetAt(0)->m_roleList), (std::vector<std::string>{"R2", "R2 Copy"}));
}

TEST_F(TreeClipboard, AProjectPastesWithTheObjectsItsFormMadeAndCutsKeepTheCopy) {
  Start();
  OpenTwoProjects();
  ASSERT_TRUE(Choose({"W", "工程"}, kTreeCopyProject));
  ASSERT_TRUE(Choose({"W"}, kTreePasteProject));
  QTreeWidgetItem* pTop = Tree()->topLevelItem(0);
  ASSERT_EQ(pTop->childCount(), 3);
  std::vector<std::string> pasted;
  // Depth 0 gives the pasted subtree the same indents as Lines() gives the original, so the two
  // can be compared line by line.
  AddLines(pTop->child(2), 0, pasted);
  std::vector<std::string> original = Lines({"W", "工程"});
  // The same items, call nodes and marks, under a name of its own.
  EXPECT_EQ(pasted.front(), "工程 Copy 2 1/1");
  // The first line is left out on both sides, because it holds the project's name, the one thing
  // that differs.
  EXPECT_EQ(std::vector<std::string>(pasted.begin() + 1, pasted.end()),
            std::vector<std::string>(original.begin() + 1, original.end()));
  CVTRProject* pCopy = ProjectAt(2);
  EXPECT_EQ(pCopy->m_strName, Cp("工程 Copy"));
  EXPECT_EQ(pCopy->m_pRecord->GetString("Name"), Cp("工程 Copy"));
  ASSERT_EQ(pCopy->m_arrProcedures.size(), 2u);
  EXPECT_EQ(pCopy->m_arrProcedures[1]->m_nKind, KindSubProcedure);
  // The item must point to the copy's own sub procedure. One that still pointed to the original's
  // object would look the same in the tree.
  EXPECT_EQ(CTreeViewProc::ItemObject(pTop->child(2)->child(1)->child(0)), pCopy->m_arrProcedures[1]);
  // Starts the values that are not carried over: administrator, effective date, version and users
  // are those of a new project.
  EXPECT_EQ(pCopy->m_pRecord->GetString("Admin"), "");
  EXPECT_EQ(pCopy->m_pRecord->GetString("EffectiveDate"), "");
  EXPECT_EQ(pCopy->m_pRecord->GetInt("Version"), 1);
  EXPECT_EQ(pCopy->m_pRecord->m_userList.GetCount(), 0);
  ExpectInStep(*OpenWorkspace());
  EXPECT_EQ(SavedWorkspace()->GetCount(), 3);

  // The workspace copies as an empty entry that replaces the clipboard and pastes nothing.
  Key({"W"}, Qt::Key_C, Qt::ControlModifier);
  // Checked along with the payload, because an empty payload alone could also mean that the format
  // is missing.
  EXPECT_EQ(Formats(), QStringList{QStringLiteral("fmt_ws")});
  EXPECT_EQ(Payload("fmt_ws"), "");
  Key({"W"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 3);

  // A cut copies first and then deletes after the question; No keeps the object.
  Prompts().AnswerMessage(Answer::No);
  Key({"W", "采购", "角色", "R2"}, Qt::Key_X, Qt::ControlModifier);
  // The clipboard held fmt_ws before this key, so fmt_role after a No shows that the copy is made
  // before the question.
  EXPECT_EQ(Formats(), QStringList{QStringLiteral("fmt_role")});
  EXPECT_EQ(ProjectAt(1)->m_roles.m_arrItems.size(), 2u);
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", "采购", "角色", "R2"}, kTreeCutRole));
  EXPECT_EQ(ProjectAt(1)->m_roles.m_arrItems.size(), 1u);
  // The role is already deleted here, so the paste has to work from the clipboard's bytes alone
  // and not from the object.
  ASSERT_TRUE(Choose({"W", "工程", "角色"}, kTreePasteRole));
  EXPECT_EQ(Lines({"W", "工程", "角色"}).back(), "  R2 5 5/5");

  // The pasted project is one like the others: cut, and pasted back.
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", "工程"}, kTreeCutProject));
  // Three projects less the cut one; the paste below brings the count back to three.
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 2);
  ASSERT_TRUE(Choose({"W"}, kTreePasteProject));
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 3);
  ExpectInStep(*OpenWorkspace());
}

TEST_F(TreeClipboard, EachPasteBesideATakenNameAddsCopyUntilTheNameIsFree) {
  Start();
  OpenTwoProjects();
  ASSERT_TRUE(Choose({"W", "工程", "组别", "G"}, kTreeCopyGroup));
  // The clipboard is not filled again in between, so each paste starts from G and adds " Copy"
  // until the name is free: G Copy, then G Copy Copy, then G Copy Copy Copy.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Choose({"W", "工程", "组别"}, kTreePasteGroup));
  ASSERT_TRUE(Choose({"W", "工程", "角色", "R"}, kTreeCopyRole));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Choose({"W", "工程", "角色"}, kTreePasteRole));
  // Each list counts its own copies.
  ASSERT_TRUE(Choose({"W", "采购", "角色"}, kTreePasteRole));
  ASSERT_TRUE(Choose({"W", "采购"}, kTreeCopyProject));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Choose({"W"}, kTreePasteProject));

  ExpectInStep(*OpenWorkspace());
  std::unique_ptr<VTRWorkspace> saved = SavedWorkspace();
  ASSERT_EQ(saved->GetCount(), 4);
  EXPECT_EQ(Names(saved->GetAt(0)->m_groupList), (std::vector<std::string>{"G", "G Copy", "G Copy Copy", "G Copy Copy Copy"}));
  EXPECT_EQ(Names(saved->GetAt(0)->m_roleList), (std::vector<std::string>{"R", "R Copy", "R Copy Copy"}));
  // One paste gives one " Copy" here, although 工程 already has R Copy and R Copy Copy.
  EXPECT_EQ(Names(saved->GetAt(1)->m_roleList), (std::vector<std::string>{"R", "R2", "R Copy"}));
  EXPECT_EQ(Names(*saved), (std::vector<std::string>{Cp("工程"), Cp("采购"), Cp("采购 Copy"), Cp("采购 Copy Copy")}));
  EXPECT_EQ(Tree()->topLevelItem(0)->child(3)->text(0), QStringLiteral("采购 Copy Copy"));
  EXPECT_TRUE(Prompts().Transcript().empty());
}

TEST_F(TreeClipboard, TheEditCommandsAreTheTreesWhileItHasTheFocus) {
  Start();
  OpenTwoProjects();
  Tree()->setCurrentItem(Item({"W", "工程", "组别", "G"}));
  Tree()->setFocus();
  // Brings the enabled state of the actions up to date with the new focus before they are checked.
  Frame()->UpdateCommandUI();
  for (int nID : {kEditCopy, kEditCut, kEditPaste}) EXPECT_TRUE(Action(nID)->isEnabled()) << nID;
  Action(kEditCopy)->trigger();
  Flush();
  EXPECT_EQ(Formats(), QStringList{QStringLiteral("fmt_group")});
  Tree()->setCurrentItem(Item({"W", "采购", "组别"}));
  Action(kEditPaste)->trigger();
  Flush();
  EXPECT_EQ(Lines({"W", "采购", "组别"}).back(), "  G Copy 4 6/6");

  // Elsewhere they are not the tree's.
  Tree()->setCurrentItem(Item({"W", "工程", "主作业程序", "Main"}));
  Tree()->OpenItem(false);
  Flush();
  // Moves the focus off the tree while Main stays its current item. If the tree still took the
  // command, fmt_proc would appear on the clipboard emptied below.
  Windows()[0]->GetGraphView()->setFocus();
  Clipboard()->clear();
  Frame()->OnCommand(kEditCopy);
  EXPECT_FALSE(Formats().contains(QStringLiteral("fmt_proc")));
}

TEST_F(TreeClipboard, TheKeysASubProceduresMenuNamesDoWhatItsEntriesDo) {
  Start();
  OpenTwoProjects();
  Key({"W", "工程", "子作业程序", "Sub"}, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Formats(), QStringList{QStringLiteral("fmt_proc")});
  // Over a group or a role this key asks to overwrite; on a procedure it adds a copy beside it, so
  // no answer is queued.
  Key({"W", "工程", "子作业程序", "Sub"}, Qt::Key_V, Qt::ControlModifier);
  Key({"W", "工程", "子作业程序"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines({"W", "工程", "子作业程序"}),
            (std::vector<std::string>{"子作业程序 10 3/4", "  Sub 9 7/7", "  Sub Copy 9 8/8", "  Sub Copy Copy 9 8/8"}));

  // Cut and Del ask first, as the menu's entries do.
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "工程", "子作业程序", "Sub Copy"}, Qt::Key_X, Qt::ControlModifier);
  Prompts().AnswerMessage(Answer::No);
  // Answered No, this leaves Sub Copy Copy in place for the second Del, which would otherwise have
  // no item to act on.
  Key({"W", "工程", "子作业程序", "Sub Copy Copy"}, Qt::Key_Delete);
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "工程", "子作业程序", "Sub Copy Copy"}, Qt::Key_Delete);
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>(3, "是否确定删除当前作业程序？"));
  EXPECT_EQ(Lines({"W", "工程", "子作业程序"}), (std::vector<std::string>{"子作业程序 10 3/4", "  Sub 9 7/7"}));
  // What was cut pastes back under its own name.
  Key({"W", "采购", "子作业程序"}, Qt::Key_V, Qt::ControlModifier);
  // Sub Copy was cut and Sub Copy Copy deleted later, so the name also shows that Del leaves the
  // clipboard alone.
  EXPECT_EQ(Lines({"W", "采购", "子作业程序"}), (std::vector<std::string>{"子作业程序 10 3/4", "  Sub Copy 9 8/8"}));
  ExpectInStep(*OpenWorkspace());
}

TEST_F(TreeClipboard, ASecondDesignerPastesWhatTheFirstCopied) {
  Start();
  OpenTwoProjects();
  VTRWorkspace other;
  other.SetString("Name", "W2");
  other.AddProject(NewProject("X").release());
  const std::string strOther = Write("w2.vqw", FileWorkspace, other);

  // A second main frame in the same process stands in for another designer: it has its own tree
  // and workspace and shares just the clipboard with the first.
  CMainFrame second(nullptr);
  ASSERT_TRUE(second.LoadFrame());
  ASSERT_TRUE(second.OpenFile(strOther));
  CTreeViewProc* pSecond = second.m_pTreeView;
  ASSERT_NE(pSecond, nullptr);
  // Choose() works on the first frame's tree, so the second tree gets its current item and command
  // directly.
  auto run = [pSecond](QTreeWidgetItem* pItem, int nID) {
    pSecond->setCurrentItem(pItem);
    EXPECT_TRUE(pSecond->OnCommand(nID)) << nID;
  };
  QTreeWidgetItem* pW2 = pSecond->topLevelItem(0);
  QTreeWidgetItem* pX = pW2->child(0);

  ASSERT_TRUE(Choose({"W", "工程", "主作业程序", "Main"}, kTreeCopyProcedure));
  run(pX, kTreePasteProcedure);
  ASSERT_TRUE(Choose({"W", "采购", "组别", "A", "B"}, kTreeCopyGroup));
  run(pX, kTreePasteGroup);
  ASSERT_TRUE(Choose({"W", "采购", "角色", "R2"}, kTreeCopyRole));
  run(pX, kTreePasteRole);
  ASSERT_TRUE(Choose({"W", "采购"}, kTreeCopyProject));
  run(pW2, kTreePasteProject);

  std::vector<std::string> lines;
  AddLines(pW2, 0, lines);
  // Main has no Sub below it because X has none, A.B arrives in X as a top-level B, and 采购 keeps
  // its name because W2 holds no other project of that name.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "W2 1 0/0 bold", "  X 2 1/1", "    主作业程序 6 3/4", "      Main 3 2/2", "    子作业程序 10 3/4",
                       "    组别 7 3/4", "      G 4 6/6", "      B 4 6/6", "    角色 8 3/4", "      R 5 5/5",
                       "      R2 5 5/5", "  采购 2 1/1", "    主作业程序 6 3/4", "      Order 3 2/2",
                       "    子作业程序 10 3/4", "    组别 7 3/4", "      + 4 6/6", "      A 4 6/6", "        B 4 6/6",
                       "      B 4 6/6", "      G 4 6/6", "    角色 8 3/4", "      R 5 5/5", "      R2 5 5/5"}));
  ExpectInStep(*pSecond->m_pWorkspace);
  EXPECT_TRUE(pSecond->m_pWorkspace->m_bModified);
  // Copying alone must not mark the source workspace as changed.
  EXPECT_FALSE(OpenWorkspace()->m_bModified);
  EXPECT_EQ(pSecond->m_pWorkspace->m_arrProjects[0]->m_pRecord->GetProcedure(0)->GetTaskCount(),
            ProjectAt(0)->m_pRecord->GetProcedure(0)->GetTaskCount());
}

// ---------------------------------------------------------------- payloads from outside

TEST_F(TreeClipboard, AShortOrForgedPayloadOfEachFormatChangesNothingAndSaysSo) {
  Start();
  OpenTwoProjects();
  // The real payloads, to cut short.
  std::map<std::string, std::string> real;
  const struct {
    std::vector<std::string> path;
    int nCopy;
    const char* format;
  } copies[] = {
      {{"W", "工程"}, kTreeCopyProject, "fmt_proj"},
      {{"W", "工程", "主作业程序", "Main"}, kTreeCopyProcedure, "fmt_proc"},
      {{"W", "采购", "组别", "A", "B"}, kTreeCopyGroup, "fmt_group"},
      {{"W", "采购", "角色", "R2"}, kTreeCopyRole, "fmt_role"},
  };
  // Taking the bytes from real copies keeps the cut-off cases true to the current form, even if
  // its length changes. An empty one is ruled out here, as the lengths computed below subtract
  // from its size.
  for (const auto& c : copies) {
    ASSERT_TRUE(Choose(c.path, c.nCopy));
    real[c.format] = Payload(c.format);
    ASSERT_FALSE(real[c.format].empty()) << c.format;
  }
  // A procedure form whose counts promise more than follows, and a project form that
  // promises procedures it does not hold.
  VTRArchive procedure;
  VTRProcedure blank;
  SerializeAttributes(procedure, blank);
  procedure << 1000000 << 0 << 0;
  VTRArchive project;
  VTRProject blankProject;
  SerializeAttributes(project, blankProject, {"Name", "Desc", "CreateUser", "CreateDate", "ModifyUser", "ModifyDate"});
  // The count is the last thing written, so reading the first promised procedure runs straight
  // into the end of the data.
  project << 3;

  // Taken once, after the copies and before the first bad paste; every case must come back to
  // exactly this state.
  const std::vector<std::string> before = State();
  // Rows with kEditPaste go over an existing item by Ctrl+V, the others through the context menu.
  // A literal written in two pieces keeps the letters after a hex escape from being read as more
  // of its digits.
  const struct {
    const char* format;
    std::string bytes;
    std::vector<std::string> target;
    int nPaste;
  } cases[] = {
      {"fmt_proj", real["fmt_proj"].substr(0, real["fmt_proj"].size() - 1), {"W"}, kTreePasteProject},
      {"fmt_proj", project.Bytes(), {"W"}, kTreePasteProject},
      {"fmt_proj", "\xff\xff\xff\xff", {"W"}, kTreePasteProject},
      {"fmt_proc", real["fmt_proc"].substr(0, real["fmt_proc"].size() / 2), {"W", "工程"}, kTreePasteProcedure},
      {"fmt_proc", procedure.Bytes(), {"W", "工程", "子作业程序"}, kTreePasteSubProcedure},
      {"fmt_proc", "", {"W", "工程", "主作业程序"}, kTreePasteProcedure},
      {"fmt_group", real["fmt_group"].substr(0, 3), {"W", "工程", "组别"}, kTreePasteGroup},
      {"fmt_group", "\xff\xff\xff", {"W", "工程", "组别", "G"}, kEditPaste},  // over: no question first
      {"fmt_role", real["fmt_role"].substr(0, real["fmt_role"].size() - 1), {"W", "工程", "角色"}, kTreePasteRole},
      {"fmt_role", std::string("\x05" "ab", 3), {"W", "工程", "角色", "R"}, kEditPaste},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.bytes.size()) + " bytes");
    SetPayload(c.format, c.bytes);
    Prompts().AnswerMessage(Answer::Ok);
    if (c.nPaste == kEditPaste)
      Key(c.target, Qt::Key_V, Qt::ControlModifier);
    else
      ASSERT_TRUE(Choose(c.target, c.nPaste));
    // Exactly one message is allowed, so for the paste-over rows this also proves that the data is
    // checked before the overwrite question.
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{kDamaged});
    EXPECT_EQ(State(), before);
    // Empties the record of messages, so that the next case, and the check for silence at the end,
    // see just their own.
    Prompts().Clear();
  }

  // Bytes past a whole form are no part of it.
  SetPayload("fmt_role", real["fmt_role"] + "trailing");
  ASSERT_TRUE(Choose({"W", "工程", "角色"}, kTreePasteRole));
  // R2 under its plain name also shows that the shortened R2 payload above left no role behind;
  // otherwise this would be R2 Copy.
  EXPECT_EQ(Lines({"W", "工程", "角色"}).back(), "  R2 5 5/5");
  EXPECT_TRUE(Prompts().Transcript().empty());
}

}  // namespace
}  // namespace vtr::test
