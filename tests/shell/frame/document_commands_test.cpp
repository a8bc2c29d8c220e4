// The frame's File/New with its New dialog, the start and end nodes of a new procedure,
// and Help.
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include "editor/graph/view_graph.h"
#include "resources/command_ids.h"
#include "shell/app/recent_file_list.h"
#include "shell/dialogs/new_dlg.h"
#include "shell/frame/shell_pictures.h"
#include "tests/shell/document_fixture.h"
#include "tests/support/dialog_driver.h"

namespace vtr::test {

// Receives the addresses the program hands to the desktop; QDesktopServices calls a slot
// by its name.
class HelpUrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  // The handler is registered with the text "Open", so renaming this slot still compiles and fails
  // only at run time.
  void Open(const QUrl& url) { m_arrUrls.push_back(url); }

 public:
  // Keeps the addresses in the order they were opened, so the tests can tell the first Help from
  // the second by index.
  std::vector<QUrl> m_arrUrls;
};

namespace {

using namespace vtr::cmd;

// ---------------------------------------------------------------- the New dialog

QListWidget* List(CNewDlg& d) { return Ctl<QListWidget>(&d, CNewDlg::kListId); }

// A real double-click starts with an ordinary click, so both are sent. They go to the viewport,
// which is the widget that takes an item view's mouse input, and pt is in its coordinates.
void DoubleClickAt(QListWidget* pList, QPoint pt) {
  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pt);
  QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, pt);
}

TEST(NewDlg, OffersThreeKindsAndNeedsAChoice) {
  CNewDlg dlg;
  // The answer is set up before DoModal, which does not return until the dialog closes. The lambda
  // runs in between, while the dialog is open.
  AnswerWith<CNewDlg>([](CNewDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("新建"));
    QListWidget* pList = List(d);
    ASSERT_EQ(pList->count(), 3);
    const QString texts[] = {QStringLiteral("工作空间"), QStringLiteral("工程"), QStringLiteral("主作业程序")};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pList->item(i)->text(), texts[i]);
      // The row number doubles as the picture index, so the order of the three items and of the
      // tree pictures must stay in step.
      EXPECT_EQ(pList->item(i)->icon().pixmap(16).toImage(), TreeImage(i).toImage()) << i;
    }
    EXPECT_TRUE(pList->selectedItems().isEmpty());
    // 确认 and a double-click below the items do nothing without a choice.
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    // Three pixels in from the bottom right corner lies below the last of the three items, so the
    // double-click hits no item.
    DoubleClickAt(pList, QPoint(pList->viewport()->width() - 3, pList->viewport()->height() - 3));
    EXPECT_TRUE(d.isVisible());
    // A selection of -1 stands for no choice, and row numbers from 0 stand for one.
    EXPECT_EQ(d.m_nSelection, -1);
    pList->item(2)->setSelected(true);
    Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
  });
  ASSERT_TRUE(dlg.DoModal());
  EXPECT_EQ(dlg.m_nSelection, 2);

  // A double-click on an item chooses it at once; 取消 chooses nothing.
  CNewDlg again;
  AnswerWith<CNewDlg>([](CNewDlg& d) {
    QListWidget* pList = List(d);
    DoubleClickAt(pList, pList->visualItemRect(pList->item(1)).center());
    // The double-click alone must close the dialog; nobody presses the confirm button here.
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_TRUE(again.DoModal());
  EXPECT_EQ(again.m_nSelection, 1);
  CNewDlg cancelled;
  AnswerWith<CNewDlg>([](CNewDlg& d) { Ctl<QPushButton>(&d, CVtrDialog::kCancelId)->click(); });
  EXPECT_FALSE(cancelled.DoModal());
}

// ---------------------------------------------------------------- File/New

class FileNew : public DocumentTest {
 protected:
  // Pins the current date so that the dates written into a new project can be compared with a
  // fixed text.
  FixedToday m_today{"2024-05-06"};

  // Only prepares the answer, so it must be called before the File/New action is triggered. The
  // file dialog that follows needs its own queued answer.
  void Choose(int nChoice) {
    AnswerWith<CNewDlg>([nChoice](CNewDlg& d) {
      List(d)->item(nChoice)->setSelected(true);
      Ctl<QPushButton>(&d, CVtrDialog::kConfirmId)->click();
    });
  }
  void HideBars() {
    for (QWidget* pBar : Bars()) pBar->hide();
  }
  // This order gives the positions in BarsShown: status bar, toolbar, flow bar, workspace bar.
  std::vector<QWidget*> Bars() const {
    return {Frame()->m_wndStatusBar, Frame()->m_wndToolBar, Frame()->m_wndFlowBar, Frame()->m_wndWorkspaceBar};
  }
  std::vector<bool> BarsShown() const {
    std::vector<bool> arrShown;
    for (QWidget* pBar : Bars()) arrShown.push_back(pBar->isVisible());
    return arrShown;
  }
};

TEST_F(FileNew, AWorkspaceFileStartsWithItsProjectAndPredefinedGroups) {
  Start();
  HideBars();
  Choose(0);
  Prompts().AnswerFile(PathOf("plan.vqw"));
  Action(kMyFileNew)->trigger();
  Flush();
  // Entry 0 is the New dialog, so the file dialog is entry 1.
  const FileDialogRequest& request = Prompts().Transcript()[1].file;
  // Workspaces are named through an open dialog that accepts a file not yet there. Procedures,
  // further down, get an overwrite prompt instead.
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, Cp("新建"));
  EXPECT_EQ(request.defaultExt, "vqw");
  EXPECT_EQ(request.filter, "Vantrel Workspace(*.vqw)|*.vqw||");
  EXPECT_TRUE(request.mayNotExist);

  // The kind is 1 for an open workspace, 2 for a project on its own and 0 when neither is open.
  EXPECT_EQ(Frame()->m_nDocKind, 1);
  EXPECT_EQ(TreeLines(), (std::vector<std::string>{
                             "plan 1 0/0", "  工程1 2 1/1", "    主作业程序 6 3/4", "    子作业程序 10 3/4",
                             "    组别 7 3/4", "      * 4 6/6", "      *** 4 6/6", "      + 4 6/6",
                             "      +++ 4 6/6", "    角色 8 3/4"}));
  CVTRWorkspace* pWorkspace = OpenWorkspace();
  EXPECT_EQ(pWorkspace->m_strPath, PathOf("plan.vqw"));
  EXPECT_EQ(pWorkspace->m_pRecord->GetString("Name"), "plan");
  VTRProject* pProject = pWorkspace->m_pRecord->GetAt(0);
  // The workspace's record and the project object must share one project record. With two separate
  // records, an edit to one would be missing from the other when saving.
  EXPECT_EQ(pProject, pWorkspace->m_arrProjects[0]->m_pRecord);
  for (const char* key : {"CreateDate", "ModifyDate", "EffectiveDate"}) EXPECT_EQ(pProject->GetString(key), "2024-05-06");
  EXPECT_EQ(pProject->m_groupList.GetCount(), 4);
  // All four bars were hidden before the command, so this shows that File/New brings them back.
  EXPECT_EQ(BarsShown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(std::filesystem::exists(PathOf("plan.vqw")));  // written when saved

  // File/Save writes it where it was named.
  Action(kMyFileSave)->trigger();
  EXPECT_TRUE(std::filesystem::exists(PathOf("plan.vqw")));
  EXPECT_EQ(Frame()->StatusPaneText(0), QStringLiteral("存储成功"));
}

TEST_F(FileNew, AProjectFileStandsAloneAndAnotherExtensionMakesNothing) {
  Start();
  Choose(1);
  Prompts().AnswerFile(PathOf("Order.vqp"));
  Action(kMyFileNew)->trigger();
  Flush();
  EXPECT_EQ(Frame()->m_nDocKind, 2);
  ASSERT_NE(OpenProject(), nullptr);
  EXPECT_EQ(OpenProject()->m_strPath, PathOf("Order.vqp"));
  EXPECT_EQ(ItemLine(Tree()->topLevelItem(0), 0), "Order 2 1/1");
  // Child 2 is the groups folder, after the main and sub procedures. A project on its own gets the
  // same four predefined groups as one in a workspace.
  EXPECT_EQ(Tree()->topLevelItem(0)->child(2)->childCount(), 4);

  // The project from above is still open here. The unknown extension creates nothing, yet the old
  // project is closed all the same, leaving kind 0 and an empty tree.
  Choose(1);
  Prompts().AnswerFile(PathOf("Order.txt"));
  Action(kMyFileNew)->trigger();
  Flush();
  EXPECT_EQ(Frame()->m_nDocKind, 0);
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
  EXPECT_EQ(Prompts().Pending(), 0u);
}

TEST_F(FileNew, AMainProcedureOpensWithItsStartAndEndThatUndoKeeps) {
  Start();
  HideBars();
  Choose(2);
  Prompts().AnswerFile(PathOf("note.txt"));
  Action(kMyFileNew)->trigger();
  Flush();
  EXPECT_TRUE(Windows().empty());
  // The workspace bar, last in the list, stays hidden: a procedure on its own brings back only the
  // other three.
  EXPECT_EQ(BarsShown(), (std::vector<bool>{true, true, true, false}));  // shown whatever came of it

  Choose(2);
  Prompts().AnswerFile(PathOf("审批流.vqf"));
  Action(kMyFileNew)->trigger();
  Flush();
  const FileDialogRequest& request = Prompts().Transcript().back().file;
  EXPECT_EQ(request.defaultExt, "vqf");
  EXPECT_EQ(request.filter, "Vantrel Procedure(*.vqf)|*.vqf||");
  EXPECT_TRUE(request.overwritePrompt);

  ASSERT_EQ(WindowTitles(), std::vector<std::string>{"审批流"});
  ASSERT_EQ(Frame()->m_arrProcedures.size(), 1u);
  CVTRProcedure* pProc = Frame()->m_arrProcedures[0];
  EXPECT_EQ(pProc->m_strPath, PathOf("审批流.vqf"));
  EXPECT_EQ(pProc->m_strName, Cp("审批流"));
  VTRProcedure* pRecord = pProc->m_pRecord;
  // Both nodes are checked twice, as task records here and as graph objects below, since the two
  // lists are kept side by side.
  ASSERT_EQ(pRecord->GetTaskCount(), 2);
  const VTRTask* pStart = pRecord->GetTask(0);
  const VTRTask* pEnd = pRecord->GetTask(1);
  EXPECT_EQ(pStart->GetInt("TaskID"), 1);
  EXPECT_EQ(pStart->GetInt("DIBID"), kNodeStart);
  EXPECT_EQ(pStart->GetString("Name"), Cp("审批流"));
  EXPECT_EQ(pStart->GetString("ProcName"), Cp("审批流"));
  // The end's ID is 1073741824 + 10 = 1073741834, far above the start's 1. CurTaskID stands at 11,
  // one past that 10.
  EXPECT_EQ(pEnd->GetInt("TaskID"), 0x40000000 + 10);
  EXPECT_EQ(pEnd->GetString("Name"), Cp("结束"));
  EXPECT_EQ(pRecord->GetInt("CurTaskID"), 11);
  ASSERT_EQ(pProc->m_graphList.GetCount(), 2);
  // Heights run upwards in these coordinates, so -200 lies 200 twips below the top edge.
  EXPECT_EQ(pProc->m_graphList.GetAt(0)->m_ptPos, (vtr::LPoint{200, -200}));
  EXPECT_EQ(pProc->m_graphList.GetAt(1)->m_strText, Cp("结束"));

  // The end node sits 200 twips and a node's width in from the window's right edge, and a
  // node's height less 380 twips up from its bottom.
  CVTRViewGraph* pView = Windows()[0]->GetGraphView();
  const int nDpi = pView->LogPixelsX();
  const QSize client = pView->viewport()->size();
  // Takes a node as 32 pixels square. At 96 dpi a pixel is 15 twips, so a client area of 800 by
  // 600 gives x = 12000 - 200 - 480 = 11320 and y = -9000 + 380 + 480 = -8140. Each term is
  // multiplied before it is divided and rounded by itself; merging the terms could shift the
  // result by a twip at other resolutions.
  EXPECT_EQ(pProc->m_graphList.GetAt(1)->m_ptPos,
            (vtr::LPoint{client.width() * 1440 / nDpi - 200 - 32 * 1440 / nDpi,
                         -client.height() * 1440 / nDpi + 380 + 32 * 1440 / nDpi}));
  // The record must carry the same position as the graph object, as it is the record that holds
  // the task's data.
  EXPECT_EQ(pEnd->GetInt("ptAtX"), pProc->m_graphList.GetAt(1)->m_ptPos.x);

  // The first snapshot already holds both nodes: undoing the first edit keeps them.
  CVantrelDoc* pDoc = Windows()[0]->GetDocument();
  EXPECT_TRUE(pDoc->m_bStandAlone);
  EXPECT_EQ(pDoc->m_nUndoCount, 0);
  pProc->m_graphList.GetAt(0)->m_ptPos = {900, -900};
  // The snapshot is taken after the move, so Undo has to go back to the one made when the document
  // was opened.
  pDoc->SaveUndoSnapshot();
  pDoc->Undo();
  // Read through the document again, because pProc was fetched before the undo.
  ASSERT_EQ(pDoc->GetProcedure()->m_graphList.GetCount(), 2);
  EXPECT_EQ(pDoc->GetProcedure()->m_graphList.GetAt(0)->m_ptPos, (vtr::LPoint{200, -200}));
  EXPECT_EQ(pDoc->GetProcedure()->m_pRecord->GetTaskCount(), 2);
  // The path enters the recent list as soon as the procedure is named, even though no file has
  // been written.
  EXPECT_EQ(App()->GetRecentFileList()->GetAt(0), PathOf("审批流.vqf"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("审批流.vqf")));
}

TEST_F(FileNew, ACancelLeavesTheWorkspaceOpenAndTheDialogsCancelLeavesNothing) {
  Start();
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ASSERT_TRUE(Open(Write("w.vqw", FileWorkspace, ws)));
  OpenWorkspace()->m_bModified = true;
  // Cancel at the save question ends the command before the New dialog, so no modal answer is
  // queued.
  Prompts().AnswerMessage(Answer::Cancel);
  Action(kMyFileNew)->trigger();
  EXPECT_EQ(Prompts().MessageTexts(), std::vector<std::string>{"工作空间: W已被修改，是否存储"});
  EXPECT_EQ(Frame()->m_nDocKind, 1);
  EXPECT_NE(OpenWorkspace(), nullptr);

  // No discards the changes and closes the workspace before the New dialog appears. Cancelling
  // that dialog therefore does not bring the workspace back.
  Prompts().AnswerMessage(Answer::No);
  Prompts().AnswerModal(false);
  Action(kMyFileNew)->trigger();
  Flush();
  EXPECT_EQ(Frame()->m_nDocKind, 0);
  EXPECT_EQ(OpenWorkspace(), nullptr);
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
}

// ---------------------------------------------------------------- Help

class HelpPage : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Takes over file addresses for the whole process, so that Help reaches the catcher and starts
    // no browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "Open");
  }
  void TearDown() override {
    // Must happen while m_catcher still exists, because the desktop service keeps a pointer to it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ShellTest::TearDown();
  }
  HelpUrlCatcher m_catcher;
};

TEST_F(HelpPage, OpensThePageNamedAfterTheProgramInTheBrowser) {
  Start();
  // The page is named after the running program, here the test binary. The complete base name
  // drops only the last extension, so "a.b.exe" would give "a.b.html".
  const QString strName = QStringLiteral("%1.html").arg(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
  // None beside the user's files: the program's own page, written out.
  Action(kHelpFinder)->trigger();
  ASSERT_EQ(m_catcher.m_arrUrls.size(), 1u);
  const QString strShown = m_catcher.m_arrUrls[0].toLocalFile();
  EXPECT_EQ(QFileInfo(strShown).fileName(), strName);
  // The page text is looked for in the file itself, which proves that it was written out before
  // its address was handed over.
  EXPECT_TRUE(ReadFile(strShown.toStdString()).find("Vantrel Designer 帮助") != std::string::npos);

  // One in the current folder is opened as it is.
  const QString strOld = QDir::currentPath();
  const std::string strDir = TempDir();
  WriteFile(strDir + "/" + strName.toStdString(), "<html>own</html>");
  QDir::setCurrent(QString::fromStdString(strDir));
  Action(kHelpFinder)->trigger();
  QDir::setCurrent(strOld);
  ASSERT_EQ(m_catcher.m_arrUrls.size(), 2u);
  EXPECT_EQ(m_catcher.m_arrUrls[1].toLocalFile(), QString::fromStdString(strDir + "/") + strName);
  EXPECT_TRUE(Prompts().Transcript().empty());
}

}  // namespace
}  // namespace vtr::test

#include "document_commands_test.moc"
