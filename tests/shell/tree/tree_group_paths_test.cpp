// Groups placed by their dotted paths: a parent's rename reaching every sub-group wherever
// the list holds it, the folder's index of paths kept right through every edit, and the
// cost of placing groups following their number.
#include <QApplication>
#include <QClipboard>

#include "tests/shell/tree/tree_edit_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

VTRGroup* AddGroup(VTRProject& proj, const std::string& strName) {
  auto* pGroup = new VTRGroup;
  pGroup->SetString("Name", strName);
  proj.m_groupList.Add(pGroup);
  return pGroup;
}

class TreeGroupPaths : public TreeEditTest {
 protected:
  QTreeWidgetItem* GroupsFolder(const std::vector<std::string>& arrProject) {
    std::vector<std::string> arrPath = arrProject;
    arrPath.push_back("组别");
    return Item(arrPath);
  }
};

TEST_F(TreeGroupPaths, AParentsNewNameReachesEverySubGroupWhereverTheListHoldsIt) {
  Start();
  // An older file lists A.B (and A.B.C) before A: their items stand apart from A's.
  auto proj = NewProject("P");
  for (const char* pszName : {"A.B", "A.B.C", "A", "A.D", "AB", "X"}) AddGroup(*proj, pszName);
  // Main: start, a task for each pattern in a line, end.
  VTRProcedure* pMain = AddProcedure(*proj, "Main");
  AddTask(*pMain, kNodeStart, 1, "Main");
  std::int32_t nPrev = 1;
  for (const char* pszPattern : {"A.B", "A.B.C", "A", "A.D", "AB"}) {
    const std::int32_t nId = nPrev < 20 ? 20 : nPrev + 1;
    AddHandledTask(*pMain, 136, nId, "t" + std::to_string(nId))->SetString("TaskGroup", pszPattern);
    AddFlow(*pMain, nPrev, nId);
    nPrev = nId;
  }
  AddTask(*pMain, kNodeEnd, kEndID, "结束");
  AddFlow(*pMain, nPrev, kEndID);
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"P"}, kTreeCheckProject));
  ASSERT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"检查结束，作业程序定义合法"});
  Prompts().Clear();

  AnswerEntry<CGroupDlg>({"Q"});
  ASSERT_TRUE(Choose({"P", "组别", "A"}, kTreeGroupProperties));
  EXPECT_EQ(Names(OpenProject()->m_pRecord->m_groupList),
            (std::vector<std::string>{"G", "Q.B", "Q.B.C", "Q", "Q.D", "AB", "X"}));
  EXPECT_EQ(Lines({"P", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  Q 4 6/6", "    D 4 6/6", "  Q.B 4 6/6",
                                                             "    C 4 6/6", "  AB 4 6/6", "  G 4 6/6", "  X 4 6/6"}));
  ExpectInStep(*OpenProject());

  // The check passes as before, and the file holds the new names.
  Prompts().AnswerMessage(Answer::Ok);
  ASSERT_TRUE(Choose({"P"}, kTreeCheckProject));
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"检查结束，作业程序定义合法"});
  std::unique_ptr<VTRProject> saved = SavedProject();
  EXPECT_EQ(Names(saved->m_groupList), (std::vector<std::string>{"G", "Q.B", "Q.B.C", "Q", "Q.D", "AB", "X"}));
  const VTRProcedure* pSaved = saved->FindProcedure("Main");
  std::vector<std::string> arrPatterns;
  for (std::int32_t i = 0; i < pSaved->GetTaskCount(); ++i)
    if (pSaved->GetTask(i)->GetInt("DIBID") == 136) arrPatterns.push_back(pSaved->GetTask(i)->GetString("TaskGroup"));
  EXPECT_EQ(arrPatterns, (std::vector<std::string>{"Q.B", "Q.B.C", "Q", "Q.D", "AB"}));
}

TEST_F(TreeGroupPaths, EachGroupFindsItsParentAfterEveryKindOfEdit) {
  Start();
  auto proj = NewProject("P");
  for (const char* pszName : {"A", "A.B", "K"}) AddGroup(*proj, pszName);
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ws.AddProject(proj.release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  VTRGroups list;
  for (const char* pszName : {"A.C", "Q.E", "K.F", "Z.Y"}) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", pszName);
    list.Add(pGroup);
  }
  const std::string strList = Write("more.vqg", FileGroups, list);
  auto parentOf = [this](const std::string& strName) {
    QTreeWidgetItem* pParent = Tree()->FindGroupParentItem(GroupsFolder({"W", "P"}), strName);
    return pParent ? pParent->text(0).toStdString() : std::string("-");
  };

  // Deleted with its sub-group, A is gone; a new A takes its place.
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", "P", "组别", "A"}, kTreeDeleteGroup));
  EXPECT_EQ(parentOf("A.x"), "-");
  EXPECT_EQ(parentOf("A.B.x"), "-");
  AnswerEntry<CGroupDlg>({"A"});
  ASSERT_TRUE(Choose({"W", "P", "组别"}, kTreeNewGroup));
  EXPECT_EQ(parentOf("A.x"), "A");
  // K renamed to Q: its path is Q's now.
  AnswerEntry<CGroupDlg>({"Q"});
  ASSERT_TRUE(Choose({"W", "P", "组别", "K"}, kTreeGroupProperties));
  EXPECT_EQ(parentOf("K.x"), "-");
  EXPECT_EQ(parentOf("Q.x"), "Q");
  // Imported: each goes below the parent it names, or stands apart by its whole name.
  Prompts().AnswerFile(strList);
  ASSERT_TRUE(Choose({"W", "P", "组别"}, kTreeImportGroups));
  EXPECT_EQ(Lines({"W", "P", "组别"}), (std::vector<std::string>{"组别 7 3/4", "  A 4 6/6", "    C 4 6/6", "  G 4 6/6",
                                                                  "  K.F 4 6/6", "  Q 4 6/6", "    E 4 6/6",
                                                                  "  Z.Y 4 6/6"}));
  EXPECT_EQ(parentOf("A.C.x"), "C");
  // Pasted over, A.C is A.G; pasted as a new group, G Copy stands at the top.
  ASSERT_TRUE(Choose({"W", "P", "组别", "G"}, kTreeCopyGroup));
  Prompts().AnswerMessage(Answer::Yes);
  Key({"W", "P", "组别", "A", "C"}, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(parentOf("A.C.x"), "-");
  EXPECT_EQ(parentOf("A.G.x"), "G");
  ASSERT_TRUE(Choose({"W", "P", "组别"}, kTreePasteGroup));
  EXPECT_EQ(parentOf("G Copy.x"), "G Copy");
  // A pasted project has an index of its own.
  ASSERT_TRUE(Choose({"W", "P"}, kTreeCopyProject));
  ASSERT_TRUE(Choose({"W"}, kTreePasteProject));
  EXPECT_EQ(Lines({"W", "P Copy", "组别", "Q"}), (std::vector<std::string>{"Q 4 6/6", "  E 4 6/6"}));
  EXPECT_EQ(Tree()->FindGroupParentItem(GroupsFolder({"W", "P Copy"}), "Q.E.x"),
            Item({"W", "P Copy", "组别", "Q", "E"}));
  // Deleting a project takes its index with it; the other keeps its own.
  Prompts().AnswerMessage(Answer::Yes);
  ASSERT_TRUE(Choose({"W", "P"}, kTreeDeleteProject));
  EXPECT_EQ(Tree()->FindGroupParentItem(GroupsFolder({"W", "P Copy"}), "A.G.x"),
            Item({"W", "P Copy", "组别", "A", "G"}));
  ExpectInStep(*OpenWorkspace());
}

// ---------------------------------------------------------------- the cost of placing

// 16 departments with nOffices offices among them, each office with a team: every office
// and team is placed among as many siblings as its department has offices.
std::unique_ptr<VTRProject> Departments(int nOffices) {
  auto proj = NewProject("P");
  proj->m_groupList.DeleteAll();
  char szName[32];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(szName, sizeof szName, "D%02d", i);
    AddGroup(*proj, szName);
  }
  for (int i = 0; i < nOffices; ++i) {
    std::snprintf(szName, sizeof szName, "D%02d.S%05d", i % 16, i);
    AddGroup(*proj, szName);
    AddGroup(*proj, std::string(szName) + ".T");
  }
  return proj;
}

TEST_F(TreeGroupPaths, PlacingGroupsReadsTheTreeInProportionToTheirNumber) {
  Start();
  const std::vector<int> arrSizes{250, 500, 1000, 2000};
  // Items read for each group, by road and size.
  std::map<std::string, std::vector<double>> mapPerGroup;
  for (int nOffices : arrSizes) {
    const double dGroups = 16 + 2.0 * nOffices;
    VTRWorkspace ws;
    ws.SetString("Name", "W");
    ws.AddProject(Departments(nOffices).release());
    auto into = NewProject("E");
    ws.AddProject(into.release());
    const std::string strPath = Write("w" + std::to_string(nOffices) + ".vqw", FileWorkspace, ws);
    VTRGroups list;
    const std::unique_ptr<VTRProject> pFrom = Departments(nOffices);
    for (const VTRGroup* pGroup : pFrom->m_groupList.m_items) {
      auto* pCopy = new VTRGroup;
      pCopy->SetString("Name", pGroup->GetString("Name"));
      list.Add(pCopy);
    }
    const std::string strList = Write("g" + std::to_string(nOffices) + ".vqg", FileGroups, list);

    auto reads = [&](const char* pszRoad, const std::function<void()>& fnRoad) {
      const std::uint64_t nBefore = CTreeViewProc::ItemReadCount();
      fnRoad();
      mapPerGroup[pszRoad].push_back(static_cast<double>(CTreeViewProc::ItemReadCount() - nBefore) / dGroups);
    };
    if (OpenWorkspace()) OpenWorkspace()->m_bModified = false;
    reads("open", [&] { ASSERT_TRUE(Open(strPath)); });
    QTreeWidgetItem* pD00 = Item({"W", "P", "组别", "D00"});
    ASSERT_EQ(pD00->childCount(), (nOffices + 15) / 16);
    ASSERT_EQ(pD00->child(0)->childCount(), 1);
    Prompts().AnswerFile(strList);
    Tree()->setCurrentItem(GroupsFolder({"W", "E"}));
    reads("import", [&] { ASSERT_TRUE(Tree()->OnCommand(kTreeImportGroups)); });
    ASSERT_EQ(Item({"W", "E", "组别", "D15"})->childCount(), nOffices / 16);
    Tree()->setCurrentItem(Item({"W", "P"}));
    ASSERT_TRUE(Tree()->OnCommand(kTreeCopyProject));
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    reads("paste", [&] { ASSERT_TRUE(Tree()->OnCommand(kTreePasteProject)); });
    ASSERT_EQ(Item({"W", "P Copy", "组别", "D07"})->child(0)->childCount(), 1);
    AnswerEntry<CGroupDlg>({"Q"});
    Tree()->setCurrentItem(pD00);
    reads("rename", [&] { ASSERT_TRUE(Tree()->OnCommand(kTreeGroupProperties)); });
    ASSERT_EQ(OpenWorkspace()->m_arrProjects[0]->m_groups.m_arrItems[16]->m_strName, "Q.S00000");
  }
  // Eight times the groups cost about eight times the reads: the reads for each group
  // stay level (a walk among siblings would make them grow with the size).
  for (const auto& [strRoad, arrPerGroup] : mapPerGroup) {
    SCOPED_TRACE(strRoad);
    ASSERT_EQ(arrPerGroup.size(), arrSizes.size());
    EXPECT_LT(arrPerGroup.back(), 1.25 * arrPerGroup.front() + 0.5);
  }
}

}  // namespace
}  // namespace vtr::test
