#pragma once
// The real main frame with files of its own: record files written into the test's folder,
// opened the way File/Open opens them, and the workspace tree read back as text.
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItem>
#include <string>
#include <vector>

#include "editor/document/vantrel_doc.h"
#include "model/files/vtr_record_file.h"
#include "model/objects/cvtr_workspace.h"
#include "platform/ui_text.h"
#include "shell/tree/tree_view_proc.h"
#include "tests/model/files/record_fixtures.h"
#include "tests/shell/shell_fixture.h"

namespace vtr::test {

class DocumentTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_strDir = TempDir();
  }

  CTreeViewProc* Tree() const { return Frame()->m_pTreeView; }
  std::string PathOf(const std::string& strName) const { return m_strDir + "/" + strName; }

  // The record as a file of its kind in the test's folder.
  std::string Write(const std::string& strName, int nKind, VTRDBase& record) const {
    const std::string strPath = PathOf(strName);
    EXPECT_TRUE(SaveRecordFile(strPath, nKind, record)) << strPath;
    return strPath;
  }
  bool Open(const std::string& strPath) {
    const bool bOpened = Frame()->OpenFile(strPath);
    Flush();
    return bOpened;
  }

  // The procedure windows, in the order they were opened.
  std::vector<CChildFrame*> Windows() const {
    std::vector<CChildFrame*> arrWindows;
    for (QMdiSubWindow* pSub : Frame()->MdiArea()->subWindowList())
      if (auto* pChild = qobject_cast<CChildFrame*>(pSub)) arrWindows.push_back(pChild);
    return arrWindows;
  }
  std::vector<std::string> WindowTitles() const {
    std::vector<std::string> arrTitles;
    for (CChildFrame* pChild : Windows()) arrTitles.push_back(pChild->windowTitle().toStdString());
    return arrTitles;
  }

  // One line per item, two blanks deeper per level: the text, the kind and the picture
  // numbers normal/selected, and "bold" for a bold item.
  static std::string ItemLine(const QTreeWidgetItem* pItem, int nDepth) {
    std::string strLine(static_cast<std::size_t>(nDepth) * 2, ' ');
    strLine += pItem->text(0).toStdString() + " " + std::to_string(CTreeViewProc::ItemKind(pItem)) + " " +
               std::to_string(pItem->data(0, CTreeViewProc::kImageData).toInt()) + "/" +
               std::to_string(pItem->data(0, CTreeViewProc::kSelectedImageData).toInt());
    if (pItem->font(0).bold()) strLine += " bold";
    return strLine;
  }
  static void AddLines(const QTreeWidgetItem* pItem, int nDepth, std::vector<std::string>& arrLines) {
    arrLines.push_back(ItemLine(pItem, nDepth));
    for (int i = 0; i < pItem->childCount(); ++i) AddLines(pItem->child(i), nDepth + 1, arrLines);
  }
  std::vector<std::string> TreeLines() const {
    std::vector<std::string> arrLines;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) AddLines(Tree()->topLevelItem(i), 0, arrLines);
    return arrLines;
  }

  // The item reached from the top level by texts (UTF-8); null when there is none.
  QTreeWidgetItem* Item(const std::vector<std::string>& arrPath) const {
    QTreeWidgetItem* pItem = nullptr;
    for (const std::string& strText : arrPath) {
      const int nCount = pItem ? pItem->childCount() : Tree()->topLevelItemCount();
      QTreeWidgetItem* pNext = nullptr;
      for (int i = 0; i < nCount && !pNext; ++i) {
        QTreeWidgetItem* pChild = pItem ? pItem->child(i) : Tree()->topLevelItem(i);
        if (pChild->text(0).toStdString() == strText) pNext = pChild;
      }
      if (!pNext) {
        ADD_FAILURE() << "no item " << strText;
        return nullptr;
      }
      pItem = pNext;
    }
    return pItem;
  }

  // A right click on the item and a click on the menu entry with the id, as the user
  // makes them; false when the entry is not there or greyed.
  bool ChooseTreeEntry(const std::vector<std::string>& arrPath, int nID) {
    QTreeWidgetItem* pItem = Item(arrPath);
    if (!pItem) return false;
    Tree()->scrollToItem(pItem);
    QTest::mouseClick(Tree()->viewport(), Qt::RightButton, {}, Tree()->visualItemRect(pItem).center());
    Flush();
    QMenu* pMenu = Tree()->m_menuPopup;
    QAction* pEntry = pMenu->findChild<QAction*>(QString::number(nID));
    const bool bRuns = pMenu->isVisible() && pEntry && pEntry->isEnabled();
    if (bRuns) pEntry->trigger();
    pMenu->hide();
    Flush();
    return bRuns;
  }

  // The tree's open workspace or project.
  CVTRWorkspace* OpenWorkspace() const { return Tree() ? Tree()->m_pWorkspace : nullptr; }
  CVTRProject* OpenProject() const { return Tree() ? Tree()->m_pProject : nullptr; }

  // The root record of a file as it is on disk.
  template <class T>
  static std::unique_ptr<T> Reread(const std::string& strPath) {
    RecordFileLoad load = LoadRecordFile(strPath);
    EXPECT_TRUE(load.Ok()) << strPath;
    return load.Take<T>();
  }

  std::string m_strDir;
};

}  // namespace vtr::test
