// The workspace tree: what a loaded workspace or project shows (kinds, pictures, call
// nodes, marks, group places), its lookups, its context menus and opening items.
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "editor/frame/child_frame.h"
#include "model/checkdlg/check_rep_dlg.h"
#include "resources/command_ids.h"
#include "shell/frame/shell_pictures.h"
#include "tests/shell/document_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

VTRProcedure* Calling(VTRProject& proj, const std::string& name, std::initializer_list<const char*> calls,
                      bool bSub = false) {
  VTRProcedure* p = AddProcedure(proj, name);
  p->SetInt("isSub", bSub ? 1 : 0);
  AddTask(*p, kNodeStart, 1, name);
  // 子流 and 辅流 tasks alike call a procedure.
  std::int32_t id = 10;
  for (const char* called : calls) {
    AddTask(*p, id % 2 ? kNodeAuxFlow : kNodeSubFlow, id, called);
    ++id;
  }
  AddTask(*p, kNodeEnd, kEndID, "结束");
  return p;
}

// Main calls Sub and P; P and Q call each other; Self calls itself; Lone is a sub procedure
// nothing calls. Groups come in an order that leaves one without its parent.
std::unique_ptr<VTRProject> CallingProject() {
  auto proj = std::make_unique<VTRProject>();
  proj->SetString("Name", Cp("采购"));
  Calling(*proj, "Main", {"Sub", "P"});
  Calling(*proj, "Sub", {});
  Calling(*proj, "Lone", {}, true);
  Calling(*proj, "P", {"Q"});
  Calling(*proj, "Q", {"P"});
  Calling(*proj, "Self", {"Self"});
  for (const char* name : {"C", "B.Y", "A.X", "A", "A.Z"}) {
    auto* g = new VTRGroup;
    g->SetString("Name", name);
    proj->m_groupList.Add(g);
  }
  for (const char* name : {"r2", "r1"}) {
    auto* r = new VTRRole;
    r->SetString("Name", name);
    proj->m_roleList.Add(r);
  }
  return proj;
}

class TreeTest : public DocumentTest {
 protected:
  void OpenCallingProject() {
    auto proj = CallingProject();
    ASSERT_TRUE(Open(Write("calls.vqp", FileProject, *proj)));
  }
};

TEST_F(TreeTest, ProjectShowsItsFoldersProceduresCallNodesMarksGroupsAndRoles) {
  Start();
  Frame()->m_wndWorkspaceBar->hide();
  OpenCallingProject();
  // Reading the file sorts the procedures and makes every called one a sub procedure.
  EXPECT_EQ(TreeLines(), (std::vector<std::string>{
                             "采购 2 1/1",
                             "  主作业程序 6 3/4",
                             "    Main 3 2/2",
                             "      Sub 11 2/2",
                             "      P 11 2/2",
                             "        Q 11 2/2",
                             "          P 11 2/2",
                             "  子作业程序 10 3/4",
                             "    Lone 9 8/8",
                             "    P 9 7/7",
                             "      Q 11 2/2",
                             "        P 11 2/2",
                             "    Q 9 7/7",
                             "      P 11 2/2",
                             "        Q 11 2/2",
                             "    Self 9 7/7",
                             "      Self 11 2/2",
                             "    Sub 9 7/7",
                             "  组别 7 3/4",
                             "    A 4 6/6",
                             "      Z 4 6/6",
                             "    A.X 4 6/6",  // its parent came later: whole name, in the folder
                             "    B.Y 4 6/6",
                             "    C 4 6/6",
                             "  角色 8 3/4",
                             "    r1 5 5/5",
                             "    r2 5 5/5",
                         }));
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  EXPECT_FALSE(OpenProject()->m_bModified);
  EXPECT_TRUE(Frame()->IsWorkspaceBarVisible());
  EXPECT_EQ(Tree()->m_arrCallNodes.size(), 9u);
  // Objects and records stay in step, and the group objects carry the whole names.
  CVTRProject* p = OpenProject();
  ASSERT_EQ(p->m_arrProcedures.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(p->m_arrProcedures[i]->m_pRecord, p->m_pRecord->GetProcedure(static_cast<std::int32_t>(i)));
  CVTRGroup* pZ = static_cast<CVTRGroup*>(CTreeViewProc::ItemObject(Item({"采购", "组别", "A", "Z"})));
  EXPECT_EQ(pZ->m_strName, "A.Z");
  EXPECT_EQ(pZ->m_pRecord, p->m_pRecord->m_groupList.GetAt(4));

  // A folder shows the open picture while it is selected.
  QTreeWidgetItem* pFolder = Item({"采购", "组别"});
  const QIcon icon = pFolder->icon(0);
  EXPECT_EQ(icon.pixmap(16, QIcon::Normal).toImage(), TreeImage(3).toImage());
  EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), TreeImage(4).toImage());
}

// How many items there are at each depth below the item, from its children on.
void CountByDepth(const QTreeWidgetItem* pItem, std::size_t nDepth, std::vector<std::size_t>& arrCounts) {
  for (int i = 0; i < pItem->childCount(); ++i) {
    if (arrCounts.size() <= nDepth) arrCounts.resize(nDepth + 1);
    ++arrCounts[nDepth];
    CountByDepth(pItem->child(i), nDepth + 1, arrCounts);
  }
}

TEST_F(TreeTest, TheCallNodeLimitIsSpentLevelByLevel) {
  Start();
  // Nine procedures that all call each other: far more call paths than the tree shows.
  auto proj = NewProject("P");
  const std::vector<std::string> arrNames{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"};
  for (const std::string& strName : arrNames) {
    VTRProcedure* p = AddProcedure(*proj, strName);
    AddTask(*p, kNodeStart, 1, strName);
    std::int32_t id = 10;
    for (const std::string& strCalled : arrNames)
      if (strCalled != strName) AddTask(*p, kNodeSubFlow, id++, strCalled);
  }
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));
  EXPECT_EQ(Tree()->m_arrCallNodes.size(), CTreeViewProc::kMaxCallNodes);

  // Every procedure shows its calls before any call node shows its own: each level is
  // whole (a node on its own path has no children) until the one the limit ends in.
  auto countByDepth = [this] {
    std::vector<std::size_t> arrCounts;
    std::size_t nProcedures = 0;
    for (QTreeWidgetItem* pFolder : {Item({"P", "主作业程序"}), Item({"P", "子作业程序"})})
      for (int i = 0; i < pFolder->childCount(); ++i) {
        ++nProcedures;
        EXPECT_EQ(pFolder->child(i)->childCount(), 8) << pFolder->child(i)->text(0).toStdString();
        CountByDepth(pFolder->child(i), 0, arrCounts);
      }
    EXPECT_EQ(nProcedures, 9u);
    return arrCounts;
  };
  const std::vector<std::size_t> arrLoaded{9 * 8, 9 * 8 * 8, 9 * 8 * 7 * 8, 9 * 8 * 7 * 6 * 8,
                                           CTreeViewProc::kMaxCallNodes - 9 * 8 * (1 + 8 + 7 * 8 + 7 * 6 * 8)};
  EXPECT_EQ(countByDepth(), arrLoaded);

  // Shown again after a change, the calls spend the limit as the load did: P9 calls P1 no
  // more, and then again.
  VTRTask* pCall = OpenProject()->m_pRecord->FindProcedure("P9")->GetTask(1);
  for (const char* pszCallee : {"nothing", "p1"}) {
    SCOPED_TRACE(pszCallee);
    pCall->SetString("Name", pszCallee);
    Tree()->SyncCalls(Tree()->topLevelItem(0));
    EXPECT_EQ(Tree()->m_arrCallNodes.size(), CTreeViewProc::kMaxCallNodes);
    if (std::string(pszCallee) == "p1") {
      EXPECT_EQ(countByDepth(), arrLoaded);
    }
  }
}

TEST_F(TreeTest, WorkspaceIsBoldWithItsProjectsAndMarksAndNodesFollowCallsInEveryProject) {
  Start();
  VTRWorkspace ws;
  ws.SetString("Name", Cp("总部"));
  ws.AddProject(SmallProject().release());
  ws.AddProject(CallingProject().release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  ASSERT_EQ(Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(ItemLine(Tree()->topLevelItem(0), 0), "总部 1 0/0 bold");
  EXPECT_EQ(ItemLine(Item({"总部", "工程"}), 1), "  工程 2 1/1");
  EXPECT_EQ(ItemLine(Item({"总部", "采购", "子作业程序", "Lone"}), 0), "Lone 9 8/8");
  EXPECT_FALSE(OpenWorkspace()->m_bModified);

  // A sub-flow task of the second project's Main now calls Lone instead of Sub.
  VTRProject* pRecord = OpenWorkspace()->m_arrProjects[1]->m_pRecord;
  VTRProcedure* pMain = pRecord->FindProcedure("Main");
  const QTreeWidgetItem* pP = Item({"总部", "采购", "主作业程序", "Main", "P"});
  pMain->GetTask(1)->SetString("Name", "Lone");
  Tree()->UpdateSubProcedureMarks(pRecord);
  EXPECT_EQ(ItemLine(Item({"总部", "采购", "子作业程序", "Lone"}), 0), "Lone 9 7/7");
  EXPECT_EQ(ItemLine(Item({"总部", "采购", "子作业程序", "Sub"}), 0), "Sub 9 8/8");
  const QTreeWidgetItem* pMainItem = Item({"总部", "采购", "主作业程序", "Main"});
  ASSERT_EQ(pMainItem->childCount(), 2);
  EXPECT_EQ(ItemLine(pMainItem->child(0), 0), "Lone 11 2/2");
  EXPECT_EQ(ItemLine(pMainItem->child(1), 0), "P 11 2/2");
  EXPECT_EQ(pMainItem->child(1), pP) << "the branch that still stands is kept";
  EXPECT_TRUE(OpenWorkspace()->m_bModified);

  // A record outside the tree changes nothing.
  VTRProject stranger;
  OpenWorkspace()->m_bModified = false;
  Tree()->UpdateSubProcedureMarks(&stranger);
  EXPECT_EQ(ItemLine(Item({"总部", "采购", "子作业程序", "Lone"}), 0), "Lone 9 7/7");
  EXPECT_FALSE(OpenWorkspace()->m_bModified);
}

TEST_F(TreeTest, LookupsFindGroupPlacesSubProceduresAndItemsByObject) {
  Start();
  OpenCallingProject();
  QTreeWidgetItem* pFolder = Item({"采购", "组别"});
  QTreeWidgetItem* pA = Item({"采购", "组别", "A"});
  const struct {
    const char* name;
    QTreeWidgetItem* parent;
  } places[] = {
      {"", pFolder},      {"New", pFolder},     {"A.New", pA},
      {"A.Z.New", Item({"采购", "组别", "A", "Z"})},
      {"a.New", nullptr},  // names are compared exactly
      {"Q.New", nullptr},  {"A.Q.New", nullptr},
  };
  for (const auto& c : places) EXPECT_EQ(Tree()->FindGroupParentItem(pFolder, c.name), c.parent) << c.name;

  // A call node finds its sub procedure by its text; a main procedure is not one.
  QTreeWidgetItem* pNode = Item({"采购", "主作业程序", "Main", "P"});
  CVTRProcedure* pP = Tree()->FindSubProcedure("P", pNode);
  ASSERT_NE(pP, nullptr);
  EXPECT_EQ(pP->m_strName, "P");
  EXPECT_EQ(pP, CTreeViewProc::ItemObject(Item({"采购", "子作业程序", "P"})));
  EXPECT_EQ(Tree()->FindSubProcedure("Main", pNode), nullptr);
  EXPECT_EQ(Tree()->FindSubProcedure("p", pNode), nullptr);

  // The graph view's rename reaches the item of the object, and only that one.
  Frame()->RenameTreeItem(pP, Cp("审批"));
  EXPECT_EQ(Item({"采购", "子作业程序"})->child(1)->text(0), QStringLiteral("审批"));
  EXPECT_EQ(pNode->text(0), QStringLiteral("P"));
  CVTRObject stray(KindGroup);
  const std::vector<std::string> before = TreeLines();
  EXPECT_FALSE(Tree()->SetTextOfDataItem(Tree()->topLevelItem(0), &stray, "x"));
  Tree()->SetItemTextByData(&stray, "x");
  EXPECT_EQ(TreeLines(), before);
  Tree()->SetItemTextByData(OpenProject(), Cp("新名"));
  EXPECT_EQ(Tree()->topLevelItem(0)->text(0), QStringLiteral("新名"));
}

TEST_F(TreeTest, ClearTreeClosesTheWindowsAndFreesWhatItHolds) {
  Start();
  Tree()->ClearTree();  // nothing open: only the items, of which there are none
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);

  OpenCallingProject();
  Tree()->setCurrentItem(Item({"采购", "主作业程序", "Main"}));
  Tree()->OpenItem(false);
  ASSERT_EQ(Windows().size(), 1u);
  Tree()->ClearTree();
  Flush();
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(OpenProject(), nullptr);
  EXPECT_TRUE(Tree()->m_arrCallNodes.empty());
}

// ---------------------------------------------------------------- context menus

struct MenuShown {
  std::vector<std::string> entries;  // "caption" or "-" for a separator; "(grey)" after a greyed one
  std::vector<int> ids;
};

MenuShown Shown(QMenu* pMenu) {
  MenuShown shown;
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->isSeparator()) {
      shown.entries.push_back("-");
      continue;
    }
    shown.entries.push_back(pAction->text().toStdString() + (pAction->isEnabled() ? "" : " (grey)"));
    shown.ids.push_back(pAction->objectName().toInt());
  }
  return shown;
}

class TreeMenus : public TreeTest {
 protected:
  // A right click on the item as the user makes it: press and release.
  bool RightClick(QTreeWidgetItem* pItem) {
    Tree()->m_menuPopup->hide();
    if (pItem) Tree()->scrollToItem(pItem);  // its folders open, as the user opens them
    const QPoint pt = pItem ? Tree()->visualItemRect(pItem).center() : QPoint(5, Tree()->viewport()->height() - 3);
    QTest::mouseClick(Tree()->viewport(), Qt::RightButton, {}, pt);
    Flush();
    return Tree()->m_menuPopup->isVisible();
  }
};

TEST_F(TreeMenus, EachKindHasItsMenuWithTheEntriesThatCanRunEnabled) {
  Start();
  QGuiApplication::clipboard()->clear();
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ws.AddProject(CallingProject().release());
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  const std::string g = " (grey)";
  const struct {
    std::vector<std::string> path;
    std::vector<std::string> entries;
  } menus[] = {
      {{"W"}, {"新建工程", "粘贴工程" + g, "-", "引入工程", "检查工作空间", "提取工程", "-", "工作空间属性"}},
      {{"W", "采购"},
       {"拷贝工程    (Ctrl+C)", "剪切工程    (Ctrl+X)", "删除工程    (Del)", "-", "粘贴主作业程序 (Ctrl+V)" + g,
        "粘贴组别    (Ctrl+V)" + g, "粘贴角色    (Ctrl+V)" + g, "-", "提交工程", "-", "导出工程",
        "引入主作业程序", "-", "检查工程", "-", "工程属性"}},
      {{"W", "采购", "主作业程序", "Main"},
       {"剪切主作业程序    (Ctrl+X)", "拷贝主作业程序    (Ctrl+C)", "粘贴主作业程序 (Ctrl+V)" + g,
        "删除主作业程序    (Del)", "-", "导出主作业程序", "检查主作业程序", "-", "主作业程序属性"}},
      {{"W", "采购", "子作业程序", "Sub"},
       {"剪切子作业程序    (Ctrl+X)", "拷贝子作业程序    (Ctrl+C)", "粘贴子作业程序 (Ctrl+V)" + g,
        "删除子作业程序    (Del)", "-", "导出子作业程序", "检查子作业程序", "-", "子作业程序属性"}},
      {{"W", "采购", "组别", "C"},
       {"新增组别", "剪切组别    (Ctrl+X)", "拷贝组别    (Ctrl+C)", "删除组别    (Del)", "-", "组别属性"}},
      {{"W", "采购", "角色", "r1"},
       {"剪切角色    (Ctrl+X)", "拷贝角色    (Ctrl+C)", "删除角色    (Del)", "-", "角色属性"}},
      {{"W", "采购", "主作业程序"}, {"新增主作业程序", "粘贴主作业程序 (Ctrl+V)" + g, "引入主作业程序", "-", "排序"}},
      {{"W", "采购", "子作业程序"}, {"新增子作业程序", "粘贴子作业程序 (Ctrl+V)" + g, "引入子作业程序", "-", "排序"}},
      {{"W", "采购", "组别"},
       {"新增组别", "粘贴组别    (Ctrl+V)" + g, "-", "导出组别", "引入组别", "-", "排序", "编辑"}},
      {{"W", "采购", "角色"},
       {"新增角色", "粘贴角色    (Ctrl+V)" + g, "-", "导出角色", "引入角色", "-", "排序", "编辑"}},
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.path.back());
    QTreeWidgetItem* pItem = Item(m.path);
    ASSERT_TRUE(RightClick(pItem));
    EXPECT_EQ(Tree()->SelectedItem(), pItem);
    EXPECT_EQ(Shown(Tree()->m_menuPopup).entries, m.entries);
  }
  // The ids behind a project's entries, for the operations that fill them in.
  ASSERT_TRUE(RightClick(Item({"W", "采购"})));
  EXPECT_EQ(Shown(Tree()->m_menuPopup).ids,
            (std::vector<int>{1030, 1031, 1032, 1010, 1011, 1012, 1021, 1020, 1018, 1013, 1014}));

  // A call node is selected and shows nothing; empty space keeps the selection.
  QTreeWidgetItem* pNode = Item({"W", "采购", "主作业程序", "Main", "Sub"});
  EXPECT_FALSE(RightClick(pNode));
  EXPECT_EQ(Tree()->SelectedItem(), pNode);
  EXPECT_TRUE(Tree()->m_menuPopup->actions().isEmpty());
  EXPECT_FALSE(RightClick(nullptr));
  EXPECT_EQ(Tree()->SelectedItem(), pNode);
  EXPECT_TRUE(Prompts().Transcript().empty());
}

TEST_F(TreeMenus, SortOrdersOnlyTheItemsAndCheckReportsOnTheSelectedRecord) {
  Start();
  auto proj = NewProject("P");
  MakeLine(*AddProcedure(*proj, "B1"));
  MakeLine(*AddProcedure(*proj, "a2"));
  ASSERT_TRUE(Open(Write("p.vqp", FileProject, *proj)));
  QTreeWidgetItem* pFolder = Item({"P", "主作业程序"});
  // The file keeps its procedures in byte order; the tree sorts letters without case.
  EXPECT_EQ(pFolder->child(0)->text(0), QStringLiteral("B1"));
  ASSERT_TRUE(RightClick(pFolder));
  Tree()->m_menuPopup->findChild<QAction*>(QString::number(kTreeSort))->trigger();
  Flush();
  EXPECT_EQ(pFolder->child(0)->text(0), QStringLiteral("a2"));
  EXPECT_EQ(pFolder->child(1)->text(0), QStringLiteral("B1"));
  EXPECT_EQ(OpenProject()->m_pRecord->GetProcedure(0)->GetString("Name"), "B1");
  EXPECT_FALSE(OpenProject()->m_bModified);

  // The project passes the check as a whole; its procedure a2 is checked alone.
  ASSERT_TRUE(RightClick(Item({"P"})));
  Prompts().AnswerMessage(Answer::Ok);
  EXPECT_TRUE(Tree()->OnCommand(kTreeCheckProject));
  OpenProject()->m_arrProcedures[1]->m_pRecord->SetString("URL", "");
  ASSERT_TRUE(RightClick(Item({"P", "主作业程序", "a2"})));
  std::string strShown;
  Prompts().AnswerModal([&](ModalDialog& modal) {
    strShown = static_cast<CCheckRepDlg*>(static_cast<QDialog*>(modal.Object()))->m_strReport;
    return true;
  });
  Tree()->m_menuPopup->findChild<QAction*>(QString::number(kTreeCheckProcedure))->trigger();
  Flush();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"检查结束，作业程序定义合法"});
  EXPECT_EQ(Prompts().Transcript()[0].message.icon, MsgIcon::Information);
  EXPECT_EQ(strShown, Cp("作业程序：a2\r\n作业程序的网址不应为空, 此网址为缺省网址"));
}

// ---------------------------------------------------------------- opening items

TEST_F(TreeTest, DoubleClickOpensAProcedureOnceAndCallNodesOpenTheirSubProcedure) {
  Start();
  OpenCallingProject();
  auto doubleClick = [this](QTreeWidgetItem* pItem) {
    Tree()->scrollToItem(pItem);
    const QPoint pt = Tree()->visualItemRect(pItem).center();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, pt);
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, pt);
    Flush();
  };
  QTreeWidgetItem* pSub = Item({"采购", "子作业程序", "Sub"});
  auto* pProc = static_cast<CVTRProcedure*>(CTreeViewProc::ItemObject(pSub));
  doubleClick(pSub);
  ASSERT_EQ(WindowTitles(), std::vector<std::string>{"Sub"});
  CVantrelDoc* pDoc = Windows()[0]->GetDocument();
  EXPECT_EQ(pDoc->GetProcedure(), pProc);
  EXPECT_FALSE(pDoc->m_bStandAlone);
  EXPECT_FALSE(pProc->m_bClosed);
  EXPECT_EQ(pDoc->m_nUndoCount, 0);

  // Again, and through a call node naming it: the same window comes to the front.
  doubleClick(Item({"采购", "主作业程序", "Main"}));
  ASSERT_EQ(Windows().size(), 2u);
  doubleClick(Item({"采购", "主作业程序", "Main", "Sub"}));
  doubleClick(pSub);
  EXPECT_EQ(Windows().size(), 2u);
  EXPECT_EQ(Frame()->MdiArea()->activeSubWindow(), Windows()[0]);

  // Closed, the procedure keeps its edits for the next window.
  pProc->m_graphList.GetAt(1)->m_ptPos = {4321, -1234};
  Windows()[0]->close();
  Flush();
  EXPECT_TRUE(pProc->m_bClosed);
  doubleClick(pSub);
  ASSERT_EQ(WindowTitles(), (std::vector<std::string>{"Main", "Sub"}));
  EXPECT_EQ(Windows()[1]->GetDocument()->GetProcedure()->m_graphList.GetAt(1)->m_ptPos, (vtr::LPoint{4321, -1234}));

  // Enter opens the groups folder's new-group dialog and a group's properties; Del asks
  // to delete a project, opened alone it stays, a group and a sub procedure. Neither key
  // opens the others.
  Prompts().AnswerMessage(Answer::Yes);  // 删除工程: a project opened alone stays
  Prompts().AnswerModal(false);          // the new-group dialog, cancelled
  Prompts().AnswerModal(false);          // the properties of C, cancelled
  Prompts().AnswerMessage(Answer::No);   // 删除组别
  Prompts().AnswerMessage(Answer::No);   // 删除子作业程序
  for (const std::vector<std::string>& path : std::vector<std::vector<std::string>>{
           {"采购"}, {"采购", "组别"}, {"采购", "组别", "C"}, {"采购", "子作业程序", "Lone"}}) {
    Tree()->setCurrentItem(Item(path));
    Tree()->setFocus();
    QTest::keyClick(Tree(), Qt::Key_Return);
    QTest::keyClick(Tree(), Qt::Key_Delete);
  }
  Flush();
  EXPECT_EQ(Windows().size(), 3u);  // Lone opened on Enter
  EXPECT_EQ(OpenProject()->m_arrProcedures.size(), 6u);
  EXPECT_EQ(Prompts().MessageTexts(), (std::vector<std::string>{"是否确定删除当前工程？", "是否确定删除当前组别？",
                                                                "是否确定删除当前作业程序？"}));
  EXPECT_EQ(Prompts().Pending(), 0u);
  EXPECT_EQ(TreeLines().size(), 27u);
}

// ---------------------------------------------------------------- long names

TEST_F(TreeTest, ANameWiderThanTheBarScrollsSidewaysAndShowsWholeAsATip) {
  Start();
  const std::string strLong = "费用报销 Copy Copy Copy of the travel expenses procedure";
  auto proj = NewProject("采购");
  MakeLine(*AddProcedure(*proj, strLong));
  MakeLine(*AddProcedure(*proj, "P"));
  ASSERT_TRUE(Open(Write("long.vqp", FileProject, *proj)));
  Frame()->m_wndWorkspaceBar->show();
  Frame()->resizeDocks({Frame()->m_wndWorkspaceBar}, {160}, Qt::Horizontal);
  Flush();
  QTreeWidgetItem* pLong = Item({"采购", "主作业程序", strLong});
  QTreeWidgetItem* pShort = Item({"采购", "主作业程序", "P"});
  ASSERT_TRUE(pLong && pShort);
  Tree()->scrollToItem(pLong);
  Tree()->horizontalScrollBar()->setValue(0);
  Flush();
  QWidget* pViewport = Tree()->viewport();
  const int nTextWidth = Tree()->fontMetrics().horizontalAdvance(pLong->text(0));
  ASSERT_GT(nTextWidth, pViewport->width());

  // The whole name lies on the tree's width, reached by its horizontal scroll bar.
  QScrollBar* pBar = Tree()->horizontalScrollBar();
  EXPECT_NE(Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(pBar->isVisible());
  EXPECT_GE(Tree()->visualItemRect(pLong).width(), nTextWidth);
  EXPECT_GE(pBar->maximum() + pViewport->width(), Tree()->visualItemRect(pLong).right());

  // Over a name that shows whole there is no tip; over the cut one, its whole name.
  const auto hover = [pViewport](QTreeWidgetItem* pItem, QTreeWidget* pTree) {
    const QPoint pt = pTree->visualItemRect(pItem).topLeft() + QPoint(30, 4);
    QHelpEvent help(QEvent::ToolTip, pt, pViewport->mapToGlobal(pt));
    QApplication::sendEvent(pViewport, &help);
  };
  hover(pShort, Tree());
  EXPECT_FALSE(QToolTip::isVisible());
  hover(pLong, Tree());
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), pLong->text(0));
  // Scrolled to its end the name is still wider than the bar.
  pBar->setValue(pBar->maximum());
  Flush();
  hover(pLong, Tree());
  EXPECT_EQ(QToolTip::text(), pLong->text(0));
  QToolTip::hideText();
}

}  // namespace
}  // namespace vtr::test
