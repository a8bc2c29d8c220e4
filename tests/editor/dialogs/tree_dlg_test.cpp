// The group picker on its own: the tree it builds from a project's groups, and the path a
// click hands to its owner.
#include "editor/dialogs/tree_dlg.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "editor/common/cmd_target.h"
#include "resources/command_ids.h"
#include "tests/editor/dialogs/dialog_fixtures.h"
#include "tests/support/dialog_driver.h"

namespace {

// The owner page's side: it reads the picked path when told of the pick.
class Owner : public CCmdTarget {
 public:
  bool OnCmdMsg(int nID, CCmdUI* pUI) override {
    // Only the command itself counts as a pick. A state query comes with a pUI and is turned down,
    // so it can't add an entry.
    if (nID != vtr::cmd::kPickGroupDone || pUI) return false;
    // The command carries no path, so the picker must have stored m_strPickedPath before it sends
    // kPickGroupDone.
    m_arrPicked.push_back(m_pPicker->m_strPickedPath);
    return true;
  }
  CTreeDlg* m_pPicker = nullptr;
  std::vector<std::string> m_arrPicked;
};

// The tree as text: each item, then its children indented, in tree order.
void Outline(const QTreeWidgetItem* pItem, int nDepth, std::string& out) {
  out += std::string(static_cast<std::size_t>(nDepth) * 2, ' ') + pItem->text(0).toStdString() + "\n";
  for (int i = 0; i < pItem->childCount(); ++i) Outline(pItem->child(i), nDepth + 1, out);
}

class GroupPicker : public ::testing::Test {
 protected:
  // A picker for the project (null: stand-alone), filled and shown below a drop rectangle.
  CTreeDlg& Open(VTRProject* pProject, const std::string& strInitPath = "") {
    m_pPicker = std::make_unique<CTreeDlg>(nullptr, &m_owner);
    // The unique_ptr owns the picker. With delete-on-close left on, Qt would delete it after a
    // pick and the pointer would delete it again; the tests also read isVisible() after the close.
    m_pPicker->setAttribute(Qt::WA_DeleteOnClose, false);
    m_owner.m_pPicker = m_pPicker.get();
    // The project, initial path and drop rectangle go in before OnInitDialog(), which works from
    // them.
    m_pPicker->m_pProject = pProject;
    m_pPicker->m_strInitPath = strInitPath;
    m_pPicker->m_rcDrop = QRect(100, 50, 180, 20);
    m_pPicker->OnInitDialog();
    m_pPicker->show();
    return *m_pPicker;
  }
  std::string Tree() const {
    std::string out;
    // Every top-level item is walked, not just Root(), because a group can land beside the root.
    for (int i = 0; i < m_pPicker->Tree()->topLevelItemCount(); ++i)
      Outline(m_pPicker->Tree()->topLevelItem(i), 0, out);
    return out;
  }
  QTreeWidgetItem* Find(const char* pszPath) const {
    // The search starts below the root, so an item beside the root is not found. An empty path has
    // no segments and gives the root itself.
    QTreeWidgetItem* pItem = m_pPicker->Root();
    for (const QString& segment : QString::fromUtf8(pszPath).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
      QTreeWidgetItem* pNext = nullptr;
      for (int i = 0; pItem && i < pItem->childCount() && !pNext; ++i)
        if (pItem->child(i)->text(0) == segment) pNext = pItem->child(i);
      pItem = pNext;
    }
    if (!pItem) ADD_FAILURE() << "no item " << pszPath;
    return pItem;
  }
  void Click(QTreeWidgetItem* pItem) {
    QTreeWidget* pTree = m_pPicker->Tree();
    // visualItemRect() is in viewport coordinates; an item scrolled out of sight would put the
    // click outside the viewport.
    pTree->scrollToItem(pItem);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pItem).center());
  }

  Owner m_owner;
  std::unique_ptr<CTreeDlg> m_pPicker;
};

TEST_F(GroupPicker, ShowsTheGroupsBelowTheRootWithWildcardLeavesUnderGroupsThatHaveSubGroups) {
  const auto pProject = vtr::test::MakeProject({"A", "A.B", "C"}, {});
  CTreeDlg& picker = Open(pProject.get());
  // A has the sub-group B and so gets its own * and ***; C has none and stays a bare leaf.
  EXPECT_EQ(Tree(),
            "组别\n"
            "  *\n"
            "  ***\n"
            "  +\n"
            "  +++\n"
            "  A\n"
            "    *\n"
            "    ***\n"
            "    B\n"
            "  C\n");
  EXPECT_TRUE(picker.Root()->isExpanded());
  // The rectangle starts at y 50 and is 20 high, so the picker opens at 50 + 20 = 70, as wide as
  // the rectangle.
  EXPECT_EQ(picker.geometry().topLeft(), QPoint(100, 70));
  EXPECT_EQ(picker.width(), 180);
  EXPECT_EQ(picker.Tree()->objectName(), QStringLiteral("1147"));
}

TEST_F(GroupPicker, ARealSubGroupStarTakesThePlaceOfItsWildcardLeaf) {
  const auto pProject = vtr::test::MakeProject({"A", "A.*", "A.C"}, {});
  Open(pProject.get());
  EXPECT_EQ(Tree(), "组别\n  *\n  ***\n  +\n  +++\n  A\n    *\n    ***\n    C\n");
  // Both items look like wildcards; the group pointer tells them apart, and it is null for a leaf
  // the tree made up.
  EXPECT_NE(CTreeDlg::ItemGroup(Find("A/*")), nullptr);  // the real group
  EXPECT_EQ(CTreeDlg::ItemGroup(Find("A/***")), nullptr);
  Click(Find("A/*"));
  EXPECT_EQ(m_owner.m_arrPicked, std::vector<std::string>{"A.*"});
}

TEST_F(GroupPicker, AClickHandsTheItemsPathToTheOwnerAndCloses) {
  const auto pProject = vtr::test::MakeProject({"A", "A.B", "组长", "组长.财务"}, {});
  // Items are looked up by their UTF-8 text, while the picked path is compared in the code page,
  // hence vtr::Cp. The empty entry clicks the root and expects an empty path.
  const struct {
    const char* item;
    const char* path;
  } cases[] = {{"A/***", "A.***"}, {"A/B", "A.B"}, {"", ""}, {"组长/*", "组长.*"}, {"组长/财务", "组长.财务"}};
  for (const auto& c : cases) {
    m_owner.m_arrPicked.clear();
    // A pick closes the picker, so each case opens a new one and finds its item in that tree.
    Open(pProject.get());
    Click(Find(c.item));
    EXPECT_EQ(m_owner.m_arrPicked, std::vector<std::string>{vtr::Cp(c.path)}) << c.item;
    EXPECT_FALSE(m_pPicker->isVisible()) << c.item;
  }
}

TEST_F(GroupPicker, TheCurrentGroupIsSelectedAndNeitherItNorTheKeysPick) {
  const auto pProject = vtr::test::MakeProject({"A", "A.B"}, {});
  Open(pProject.get(), "A.B");
  EXPECT_EQ(m_pPicker->Tree()->currentItem(), Find("A/B"));
  // The item is already current, so clicking it changes nothing and must not count as a pick.
  Click(Find("A/B"));
  QTest::keyClick(m_pPicker->Tree(), Qt::Key_Up);
  QTest::keyClick(m_pPicker->Tree(), Qt::Key_Home);
  EXPECT_TRUE(m_owner.m_arrPicked.empty());
  EXPECT_TRUE(m_pPicker->isVisible());
}

TEST_F(GroupPicker, AGroupListedBeforeItsParentLandsAtTheTopLevelAndStillPicksItsName) {
  auto pProject = std::make_unique<VTRProject>();
  // The child comes first on purpose: when A.B is placed there is no A to hang it on.
  for (const char* name : {"A.B", "A"}) {
    auto* pGroup = new VTRGroup;
    pGroup->SetString("Name", name);
    pProject->m_groupList.Add(pGroup);
  }
  Open(pProject.get());
  // B stands outside the root, and A, left without children, gets no wildcard leaves. The item
  // shows only the last segment, but the pick gives the full A.B.
  EXPECT_EQ(Tree(), "B\n组别\n  *\n  ***\n  A\n");
  Click(m_pPicker->Tree()->topLevelItem(0));
  EXPECT_EQ(m_owner.m_arrPicked, std::vector<std::string>{"A.B"});
}

TEST_F(GroupPicker, AStandAloneProcedureShowsOnlyTheRoot) {
  Open(nullptr);
  // Without a project even the wildcard leaves are left out.
  EXPECT_EQ(Tree(), "组别\n");
  Click(m_pPicker->Root());
  EXPECT_EQ(m_owner.m_arrPicked, std::vector<std::string>{""});
}

}  // namespace
