// Roads through the real main frame to what a user sees and what lands on disk: a node
// tool dragged from the flow bar, a table row's property dialog, the panes by keyboard,
// Save As cancelled or failing, and a procedure file whose label has an extreme font.
#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <sys/stat.h>

#include <filesystem>

#include "editor/dialogs/task_basic_page.h"
#include "editor/table/report_list.h"
#include "editor/table/view_form.h"
#include "resources/command_ids.h"
#include "tests/editor/support/procedure_window.h"
#include "tests/shell/document_fixture.h"

namespace vtr::test {
namespace {

using namespace vtr::cmd;
using namespace vtr::fixture;

// ACancelledSaveAsSaysNothingAndAFailedSaveStillSaysSo expects this one text in two places, the
// message box and the status pane, so a change of wording in either alone makes the failing case
// fail.
constexpr const char* kSaveFailed = "存储失败, 请检查空间是否足夠与文件是否为只读";

// start -> 审批 -> 复核 -> end.
std::unique_ptr<VTRProcedure> Procedure(const std::string& name) {
  // CurTaskID is the next free id, one past 复核's 11. A task added by a tool takes 12 and leaves 13
  // behind, which the drag test counts on.
  auto proc = std::make_unique<VTRProcedure>();
  proc->SetString("Name", Cp(name));
  proc->SetString("URL", "http://host/p");
  proc->SetInt("CurTaskID", 12);
  AddTask(*proc, kNodeStart, 1, name);
  AddHandledTask(*proc, kNodeStraight, 10, "审批");
  AddHandledTask(*proc, kNodeStraight, 11, "复核");
  AddTask(*proc, kNodeEnd, kEndID, "结束");
  for (int i = 0; i < proc->GetTaskCount(); ++i) {
    // The tasks stand in one row at x 1000, 2500, 4000 and 5500, so a drop or a label near y -2000
    // lands below them and not on a task.
    proc->GetTask(i)->SetInt("ptAtX", 1000 + 1500 * i);
    proc->GetTask(i)->SetInt("ptAtY", -1000);
  }
  AddFlow(*proc, 1, 10);
  AddFlow(*proc, 10, 11);
  AddFlow(*proc, 11, kEndID);
  return proc;
}

// Each test writes a record to disk, opens it through the frame, works it with Qt events or menu
// actions, and then reads the file back. m_strProc keeps the path between opening and rereading.
class FrameRoads : public DocumentTest {
 protected:
  // A stand-alone procedure opened from its file, its graph view focused.
  CChildFrame* OpenProcedure(const std::string& name, std::unique_ptr<VTRProcedure> proc) {
    m_strProc = Write(name + ".vqf", FileProcedure, *proc);
    EXPECT_TRUE(Open(m_strProc));
    // Without exactly one window the result is null, so each caller asserts on it before going on.
    if (Windows().size() != 1) return nullptr;
    CChildFrame* pChild = Windows()[0];
    pChild->GetGraphView()->setFocus();
    Flush();
    return pChild;
  }
  static std::string Text(const QString& s) { return s.toStdString(); }
  // The keys a user presses, to whatever has the focus; the frame's accelerators see them.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* pFocus = QApplication::focusWidget();
    // A failed ASSERT leaves this helper only, not the test that called it, but it keeps keyClick
    // from getting a null widget.
    ASSERT_NE(pFocus, nullptr);
    QTest::keyClick(pFocus, key, modifiers);
    Flush();
  }
  std::string m_strProc;
};

// ---------------------------------------------------------------- the flow bar's tools

TEST_F(FrameRoads, AToolDraggedFromTheFlowBarIsATaskInTheRecordTheTableAndTheSavedFile) {
  Start();
  CChildFrame* pChild = OpenProcedure("审批流", Procedure("审批流"));
  ASSERT_NE(pChild, nullptr);
  CVTRViewGraph* pView = pChild->GetGraphView();
  CVTRProcedure* pProc = Frame()->m_arrProcedures.at(0);
  CVTRViewForm* pForm = pChild->GetFormView();
  ASSERT_EQ(pForm->m_listTasks->model()->rowCount(), 4);

  // 直流, the third tool, pressed on the bar and released over the graph at (3000, -1995).
  const LPoint ptDrop{3000, -1995};
  // The third tool sits at index 4 because two other actions come before it in the bar's list. An
  // entry added ahead of it shifts this index; the DIBID check below would then show the wrong
  // tool.
  QWidget* pTool = Frame()->m_wndFlowBar->widgetForAction(Frame()->m_wndFlowBar->actions()[4]);
  // The drop point goes from the graph's units to viewport pixels and on to screen pixels. The
  // release is then sent to the tool in the tool's own coordinates, as Qt does while a button is
  // held down, so it lies outside the tool's rectangle.
  const QPoint ptScreen = pView->viewport()->mapToGlobal(ViewPoint(pView, ptDrop));
  QTest::mousePress(pTool, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(pTool, Qt::LeftButton, {}, pTool->mapFromGlobal(ptScreen));
  Flush();

  // In the record, with the next id, where it was dropped.
  VTRProcedure* pRecord = pProc->m_pRecord;
  ASSERT_EQ(pRecord->GetTaskCount(), 5);
  ASSERT_EQ(pProc->m_graphList.GetCount(), 5);
  const VTRTask* pTask = pRecord->GetTask(4);
  EXPECT_EQ(pTask->GetInt("DIBID"), kNodeStraight);
  EXPECT_EQ(pTask->GetInt("ForwardType"), ForwardStraight);
  // The id is the 12 that CurTaskID held before the drop, and the counter has moved on to 13.
  EXPECT_EQ(pTask->GetInt("TaskID"), 12);
  EXPECT_EQ(pRecord->GetInt("CurTaskID"), 13);
  // The comparison is exact although the point went through whole pixels on its way, so another
  // drop point may not come back unchanged.
  EXPECT_EQ(pProc->m_graphList.GetAt(4)->m_ptPos, ptDrop);
  EXPECT_TRUE(pProc->m_bModified);
  // The whole drag is a single undo step.
  EXPECT_EQ(pChild->GetDocument()->m_nUndoCount, 1);
  // In the table, as the last row, under its name.
  QAbstractItemModel* pRows = pForm->m_listTasks->model();
  ASSERT_EQ(pRows->rowCount(), 5);
  EXPECT_EQ(Text(pRows->index(4, 0).data().toString()), Text(toUi(pTask->GetString("Name"))));
  // In the file, once saved.
  Action(kMyFileSave)->trigger();
  Flush();
  // Reread builds a new record from the file, so these checks cannot be met by what is still in
  // memory.
  const auto saved = Reread<VTRProcedure>(m_strProc);
  ASSERT_EQ(saved->GetTaskCount(), 5);
  EXPECT_EQ(saved->GetTask(4)->GetInt("DIBID"), kNodeStraight);
  EXPECT_EQ(saved->GetTask(4)->GetInt("TaskID"), 12);
  EXPECT_EQ(saved->GetTask(4)->GetInt("ptAtX"), ptDrop.x);
  EXPECT_EQ(saved->GetTask(4)->GetInt("ptAtY"), ptDrop.y);
  EXPECT_FALSE(pProc->m_bModified);
  // Neither the drop nor the save may have asked or told the user anything.
  EXPECT_TRUE(Prompts().Transcript().empty());
}

// ---------------------------------------------------------------- the table's rows

TEST_F(FrameRoads, ATableRowOpensThePropertiesOfItsOwnTask) {
  Start();
  CChildFrame* pChild = OpenProcedure("审批流", Procedure("审批流"));
  ASSERT_NE(pChild, nullptr);
  Action(kViewTable)->trigger();
  Flush();
  CReportList* pList = pChild->GetFormView()->m_listTasks;
  // Rows follow the record: 0 is the start, 1 审批, 2 复核, 3 the end. Taking row 2 before row 1
  // catches a dialog that shows the first task or sticks to the one opened before.
  for (const auto& [nRow, name] : {std::pair{2, "复核"}, std::pair{1, "审批"}}) {
    SCOPED_TRACE(nRow);
    std::string strShown;
    // The script is queued before the double click so that it is ready when the dialog comes up.
    // If the name field is not found, strShown stays empty and the comparison below fails.
    Prompts().AnswerModal([&](ModalDialog& modal) {
      auto* pSheet = static_cast<QWidget*>(modal.Object());
      if (auto* pName = pSheet->findChild<QLineEdit*>(QString::number(CTaskBasicPage::kNameId)))
        strShown = Text(pName->text());
      return false;
    });
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {},
                       pList->visualRect(pList->model()->index(nRow, 0)).center());
    Flush();
    EXPECT_EQ(strShown, name);
    // A script still pending would mean that the double click opened no dialog.
    EXPECT_EQ(Prompts().Pending(), 0u);
  }
}

// ---------------------------------------------------------------- panes by keyboard

TEST_F(FrameRoads, F6MovesBetweenThePanesAndTheSplitMovesByKeyboard) {
  Start();
  CChildFrame* pChild = OpenProcedure("审批流", Procedure("审批流"));
  ASSERT_NE(pChild, nullptr);
  CVTRViewGraph* pView = pChild->GetGraphView();
  CVTRViewForm* pForm = pChild->GetFormView();
  QSplitter* pSplitter = pChild->GetSplitter();
  // The enabled state of the actions is brought up to date first, since the loop below reads it
  // without opening a menu.
  Frame()->UpdateCommandUI();
  for (int nID : {kNextPane, kPrevPane, kWindowSplit}) EXPECT_TRUE(Action(nID)->isEnabled()) << nID;

  // The table is collapsed: F6 has nowhere to go.
  ASSERT_TRUE(pView->hasFocus());
  Press(Qt::Key_F6);
  EXPECT_TRUE(pView->hasFocus());

  // 窗口/分隔, then the arrow keys and Enter give the table 160 pixels.
  const int nHeight = pSplitter->sizes()[0];
  Action(kWindowSplit)->trigger();
  Flush();
  // Ten presses make 160 pixels, so an arrow key moves the bar by 16. The table was collapsed, so
  // what it gains comes off the graph's nHeight.
  for (int i = 0; i < 10; ++i) Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{nHeight - 160, 160}));
  EXPECT_TRUE(pView->hasFocus());

  Press(Qt::Key_F6);
  // The focus goes to a child of the form, hence the test for an ancestor and not hasFocus() on
  // the form itself. With two panes, F6 and Shift+F6 both lead to the other one.
  EXPECT_TRUE(pForm->isAncestorOf(QApplication::focusWidget()));
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(pView->hasFocus());
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(pForm->isAncestorOf(QApplication::focusWidget()));

  // Escape puts the bar back where the move began.
  Action(kWindowSplit)->trigger();
  Flush();
  // Two steps down would leave the table 160 - 32 = 128 pixels if Enter followed. Escape has to
  // give 160 again.
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Escape);
  EXPECT_EQ(pSplitter->sizes(), (QList<int>{nHeight - 160, 160}));
  // The focus returns to where it was when the split began: here the form, after the first split
  // the graph.
  EXPECT_TRUE(pForm->isAncestorOf(QApplication::focusWidget()));
}

// ---------------------------------------------------------------- saving

TEST_F(FrameRoads, ACancelledSaveAsSaysNothingAndAFailedSaveStillSaysSo) {
  Start();
  const std::string proj = Write("p.vqp", FileProject, *SmallProject());
  const std::string locked = m_strDir + "/locked";
  // The folder exists but lets nobody create a file in it, so the Save As gets a valid path and
  // fails only on writing.
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0555);
  // pszStatus serves twice: it is the expected status text, and by being the success text or not
  // it tells whether the project should still be marked as modified.
  const struct {
    const char* what;
    int nCommand;
    bool bWithPath;
    std::optional<std::string> answer;  // of the Save As dialog
    std::vector<std::string> messages;
    const char* pszStatus;
  } cases[] = {
      {"Save As cancelled", kMyFileSaveAs, true, std::nullopt, {}, ""},
      {"Save of a project without a file, its Save As cancelled", kMyFileSave, false, std::nullopt, {}, ""},
      {"Save As into a read-only folder", kMyFileSaveAs, true, locked + "/q.vqp", {kSaveFailed}, kSaveFailed},
      {"Save to its file", kMyFileSave, true, std::nullopt, {}, "存储成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The project is opened again for each case, because the second case empties its path and the
    // later ones need it back.
    ASSERT_TRUE(Open(proj));
    if (!c.bWithPath) OpenProject()->m_strPath.clear();
    OpenProject()->m_bModified = true;
    // Emptied first, so an empty pane afterwards proves that this case wrote nothing and not that
    // an old text was left.
    Frame()->SetStatusText(QString());
    Prompts().Clear();
    // An answer is queued just where a dialog is due: for Save As, and for Save when the project
    // has no path. The plain save gets none.
    if (c.nCommand == kMyFileSaveAs || !c.bWithPath) Prompts().AnswerFile(c.answer);
    if (!c.messages.empty()) Prompts().AnswerMessage(Answer::Ok);
    Action(c.nCommand)->trigger();
    Flush();
    EXPECT_EQ(Prompts().MessageTexts(), c.messages);
    EXPECT_EQ(Frame()->StatusPaneText(0), QString::fromUtf8(c.pszStatus));
    EXPECT_EQ(OpenProject()->m_bModified, std::string(c.pszStatus) != "存储成功");
    // The mark is taken off so that the next round's Open does not meet unsaved changes.
    OpenProject()->m_bModified = false;
  }
  ::chmod(locked.c_str(), 0755);
}

// ---------------------------------------------------------------- a hostile label font

TEST_F(FrameRoads, AProcedureWithAWideHeavyLabelOpensPaintsAndKeepsItsFont) {
  Start();
  auto proc = Procedure("标签");
  // The widths go from one that fits in 16 signed bits, over the largest unsigned 16-bit value, to
  // one far beyond both.
  for (std::int32_t nWidth : {30000, 65535, 1 << 30}) {
    auto* pLabel = new VTRLabel;
    pLabel->SetString("Label", Cp("发"));
    // The remainder keeps the labels near the tasks whatever the width: x is 3000, 2535 and 2824.
    pLabel->SetInt("ptAtX", 1000 + nWidth % 4000);
    pLabel->SetInt("ptAtY", -2000);
    pLabel->SetInt("lfHeight", -512);
    pLabel->SetInt("lfWidth", nWidth);
    // Font weights in a LOGFONT run from 0 to 1000, so this one is far out of range.
    pLabel->SetInt("lfWeight", 9148);
    proc->AddLabel(pLabel);
  }
  CChildFrame* pChild = OpenProcedure("标签", std::move(proc));
  ASSERT_NE(pChild, nullptr);
  QWidget* pViewport = pChild->GetGraphView()->viewport();
  // Qt skips the repaint of a hidden widget, and the test would then pass without painting the
  // labels.
  ASSERT_TRUE(pViewport->isVisible());
  // repaint() paints at once and not at the next event, so trouble with the fonts shows here.
  pViewport->repaint();
  const QImage shown = pViewport->grab().toImage();
  EXPECT_FALSE(shown.isNull());

  // Saved as it was stored.
  Frame()->m_arrProcedures.at(0)->m_bModified = true;
  Action(kMyFileSave)->trigger();
  const auto saved = Reread<VTRProcedure>(m_strProc);
  ASSERT_EQ(saved->GetLabelCount(), 3);
  // A limit that painting puts on a font may not find its way into the record: the file has to
  // give back the extreme numbers.
  EXPECT_EQ(saved->GetLabel(0)->GetInt("lfWidth"), 30000);
  EXPECT_EQ(saved->GetLabel(2)->GetInt("lfWidth"), 1 << 30);
  EXPECT_EQ(saved->GetLabel(0)->GetInt("lfWeight"), 9148);
  EXPECT_EQ(saved->GetLabel(0)->GetInt("lfHeight"), -512);
}

}  // namespace
}  // namespace vtr::test
