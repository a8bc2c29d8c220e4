// The table view: what its two tables show, its settings, the split, and the property
// dialogs its rows open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "editor/table/form_disp_config.h"
#include "editor/table/report_list.h"
#include "editor/table/table_model.h"
#include "platform/codepage.h"
#include "resources/command_ids.h"
#include "tests/editor/table/table_fixtures.h"
#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

using Cells = std::vector<std::string>;

// The left list is taken by value, so shared lists such as kReview can be joined without being
// changed.
Cells operator+(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr const char* kTaskKey = CVTRViewForm::kRegTaskColumns;
constexpr const char* kFlowKey = CVTRViewForm::kRegFlowColumns;
constexpr const char* kSplitKey = CVTRViewForm::kRegSplit;

// A window stores its column and split settings when it closes, and the next window built would
// read them. Clearing the keys before and after a test keeps one test's windows from shaping
// another's.
class TableView : public ::testing::Test {
 protected:
  void SetUp() override { ClearTableSettings(); }
  void TearDown() override { ClearTableSettings(); }
};

void SetTexts(VTRDBase& r, std::initializer_list<std::pair<const char*, const char*>> texts) {
  for (const auto& [key, utf8] : texts) r.SetString(key, Cp(utf8));
}

// Every attribute a column shows, with the modes at their defaults.
void FillShownAttributes(VTRTask& t) {
  SetTexts(t, {{"Desc", "说明"},        {"TaskGroup", "办公室"},     {"TaskRole", "科员"},
               {"LaunchProg", "run.exe"}, {"SectionValue", "区1"},     {"HiddenValue", "隐1"},
               {"CommentGroup", "阅组"},  {"CommentRole", "阅角"},      {"CommentApplmsg", "请阅"},
               {"CommentSectionValue", "阅区"}, {"CommentHiddenValue", "阅隐"}});
  t.SetInt("TaskDuration", 8);
}

// Records are added in case order, so table row i belongs to case i. Whole rows are compared, so a
// value that lands in the wrong column fails as well.
TEST_F(TableView, CellsOfEveryNodeKindAndFlowType) {
  struct TaskCase {
    int nKind, nForward;
    std::function<void(VTRTask&)> fnModes;
    Cells cells;  // all 17 columns
  };
  const auto none = [](VTRTask&) {};
  const Cells kEmpty15(15, "");
  // Makes the 17 cells of an ordinary task: ten from the name to the hidden value, the control
  // cell, then six empty ones for the countersign kind and the five review columns.
  auto Plain = [](const char* name, const char* forward, const char* control = "无") {
    return Cells{name, "说明", "办公室", "科员", forward, "run.exe", "8", "工作时", "区1", "隐1",
                 control, "", "", "", "", "", ""};
  };
  const Cells kReview = {"阅组", "阅角", "请阅", "阅区", "阅隐"};
  auto WithTail = [](const Cells& head, const Cells& tail) { return head + tail; };
  const std::vector<TaskCase> tasks = {
      // Start and end show the procedure's name and their description only.
      {133, 0, none, WithTail({"报销", "说明"}, kEmpty15)},
      {134, 0, none, WithTail({"报销", "说明"}, kEmpty15)},
      // The handler wins over the countersign; the countersign kind still shows.
      {136, 1, [](VTRTask& t) { t.SetInt("CaseHandleMode", 1); t.SetInt("CycleMode", 1); },
       WithTail({"n2", "说明", "办公室", "科员", "直流", "run.exe", "8", "工作时", "区1", "隐1",
                 "经办人", "人员会签"}, Cells(5, ""))},
      // Countersign over review, and the five review columns are filled all the same.
      {137, 2,
       [](VTRTask& t) {
         // CycleMode and CommentMode are both 1 to show their rank: the control cell reads "会签",
         // not "阅示". CycleType 1 makes the kind "组别会签", and LeadDayMode 1 changes the unit from
         // "工作时" to "实际天数".
         t.SetInt("CycleMode", 1); t.SetInt("CycleType", 1); t.SetInt("CommentMode", 1);
         t.SetInt("LeadDayMode", 1);
       },
       WithTail({"n3", "说明", "办公室", "科员", "分流", "run.exe", "8", "实际天数", "区1", "隐1",
                 "会签", "组别会签"}, kReview)},
      {138, 3, [](VTRTask& t) { t.SetInt("CommentMode", 1); },
       WithTail({"n4", "说明", "办公室", "科员", "并流", "run.exe", "8", "工作时", "区1", "隐1",
                 "阅示", ""}, kReview)},
      {139, 4, none, WithTail({"n5", "说明"}, kEmpty15)},
      {140, 5, none, WithTail({"n6", "说明"}, kEmpty15)},
      {169, 6, none, Plain("n7", "汇合")},
      // A countersign kind other than 0 and 1 shows nothing.
      {170, 7, [](VTRTask& t) { t.SetInt("CycleMode", 1); t.SetInt("CycleType", 2); },
       Plain("n8", "并发", "会签")},
      {155, 2, none, Plain("n9", "分流")},
      {156, 2, none, Plain("n10", "分流")},
      {157, 3, none, Plain("n11", "并流")},
      {158, 1, none, Plain("n12", "直流")},
      {159, 1, none, Plain("n13", "直流")},
      {160, 3, none, Plain("n14", "并流")},
      // A forward type with no name leaves its own cell empty, not the others.
      {136, 9, none, Plain("n15", "")},
  };

  auto rec = std::make_unique<VTRProcedure>();
  rec->SetString("Name", Cp("报销"));
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // The first two cases get the IDs 1 and 0x40000000, the others 10 + i, so case 2 is task 12
    // and case 3 is task 13. The flow cases below name their ends by these IDs, so a task case
    // inserted in the middle shifts them.
    const std::int32_t nID = i == 0 ? 1 : i == 1 ? 0x40000000 : static_cast<std::int32_t>(10 + i);
    // The start and end get the names "n0" and "n1" here, but their rows must show the procedure's
    // name instead.
    VTRTask* t = AddTask(*rec, tasks[i].nKind, tasks[i].nForward, nID, "n" + std::to_string(i));
    FillShownAttributes(*t);
    tasks[i].fnModes(*t);
  }

  struct FlowCase {
    std::int32_t nPrev, nNext;
    std::function<void(VTRFlow&)> fnFill;
    Cells cells;
  };
  // The first two flows set two modes each to fix their rank: PickMode wins over DistributeMode,
  // and DistributeMode wins over CycleMode. The first one also sets no Type and is expected to
  // read "主流".
  const std::vector<FlowCase> flows = {
      {1, 12,
       [](VTRFlow& f) {
         SetTexts(f, {{"Desc", "送审"}, {"SelectionCode", "A@1"}, {"ApplMsg", "请办理"}});
         f.SetInt("PickMode", 1); f.SetInt("DistributeMode", 1);
       },
       {"送审", "A@1", "直送经办人", "请办理", "主流", "报销", "n2"}},
      {12, 13,
       [](VTRFlow& f) {
         SetTexts(f, {{"Type", "辅流"}});
         f.SetInt("DistributeMode", 1); f.SetInt("CycleMode", 1);
       },
       {"", "", "分发", "", "辅流", "n2", "n3"}},
      {13, 0x40000000, [](VTRFlow& f) { SetTexts(f, {{"Type", "主流"}}); f.SetInt("CycleMode", 1); },
       {"", "", "预选会签者", "", "主流", "n3", "报销"}},
      {15, 16, [](VTRFlow& f) { SetTexts(f, {{"Type", "子流"}}); },
       {"", "", "无", "", "子流", "n5", "n6"}},
  };
  for (const FlowCase& c : flows) c.fnFill(*AddFlow(*rec, c.nPrev, c.nNext));

  TableWindow w(std::move(rec));
  // Records that have no drawing object: the task row is empty, the flow row has no ends.
  AddTask(*w.m_proc.m_pRecord, 136, 1, 99, "lost")->SetString("Desc", "x");
  SetTexts(*AddFlow(*w.m_proc.m_pRecord, 1, 99, ""), {{"Desc", "孤"}});
  // The window filled its tables before these two records were added. The signal makes it fill
  // them again, and the records become the last row of each table.
  emit w.m_doc.ViewsUpdated();

  // ASSERT ends the test on a wrong row count, because the loops below would otherwise ask for
  // rows that are not there.
  ASSERT_EQ(w.View().m_pTaskModel->rowCount(), static_cast<int>(tasks.size()) + 1);
  ASSERT_EQ(w.View().m_pFlowModel->rowCount(), static_cast<int>(flows.size()) + 1);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    Cells shown;
    for (int k = 0; k < kTaskColumns; ++k) shown.push_back(w.TaskCell(static_cast<int>(i), k));
    EXPECT_EQ(shown, tasks[i].cells) << "task row " << i << " kind " << tasks[i].nKind;
  }
  for (int k = 0; k < kTaskColumns; ++k) EXPECT_EQ(w.TaskCell(static_cast<int>(tasks.size()), k), "");
  for (std::size_t j = 0; j < flows.size(); ++j) {
    Cells shown;
    for (int k = 0; k < kFlowColumns; ++k) shown.push_back(w.FlowCell(static_cast<int>(j), k));
    EXPECT_EQ(shown, flows[j].cells) << "flow row " << j;
  }
  // The lost flow comes from task 1, which has a row of its own, yet both end cells are expected
  // to be empty.
  const int nLost = static_cast<int>(flows.size());
  EXPECT_EQ((Cells{w.FlowCell(nLost, 0), w.FlowCell(nLost, 4), w.FlowCell(nLost, 5), w.FlowCell(nLost, 6)}),
            (Cells{"孤", "主流", "", ""}));
}

// A stored column string holds one "flag,width;" pair per column, where flag 0 hides the column.
// The split is stored in thousandths of the view's height. Columns that the string does not reach
// stay shown at width 60.
TEST_F(TableView, StoredSettingsChooseTheColumnsWidthsAndSplit) {
  const Cells kAllTasks = {"名称", "描述", "组别", "角色", "流向类型", "接口程序", "预计时间", "时间单元",
                           "区段", "隐藏", "任务控制", "会签种类", "阅示组别", "阅示角色", "阅示提示",
                           "阅示区段", "阅示隐藏"};
  const Cells kAllFlows = {"描述", "分流控制码", "流程控制", "任务提示", "类型", "来自任务", "送往任务"};
  struct Case {
    const char* what;
    std::optional<std::string> tasks, flows, split;
    Cells taskHeaders;
    std::vector<int> taskWidths;  // of the first three columns
    Cells flowHeaders;
    int nTaskListHeight;  // in a 400-pixel view
  };
  // In the second case the flags hide task columns 0 and 2, and the split puts the line at 0.25 *
  // 400 = 100, which leaves a list 100 - 10 = 90 high. In the third, the 80 has no closing
  // semicolon, so column 1 stays at 60. Splits of 0 and 1000 fall back to one half: 200 - 10 =
  // 190.
  const std::vector<Case> cases = {
      {"nothing stored", {}, {}, {}, kAllTasks, {60, 60, 60}, kAllFlows, 190},
      {"some hidden, one wider",
       "0,60;1,120;0,60;1,75;", "1,60;1,60;1,60;1,60;0,60;0,60;1,90;", "250",
       Cells(kAllTasks.begin() + 1, kAllTasks.begin() + 2) + Cells(kAllTasks.begin() + 3, kAllTasks.end()),
       {60, 120, 60}, {"描述", "分流控制码", "流程控制", "任务提示", "送往任务"}, 90},
      {"a width of 0 is 60; a flag without its width still counts",
       "1,0;0,80", "0,", "0", Cells(kAllTasks.begin(), kAllTasks.begin() + 1) +
                                   Cells(kAllTasks.begin() + 2, kAllTasks.end()),
       {60, 60, 60}, Cells(kAllFlows.begin() + 1, kAllFlows.end()), 190},
      {"garbage and a ratio of one are ignored", "abc", "", "1000", kAllTasks, {60, 60, 60}, kAllFlows, 190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the same keys, so each one starts with them removed; settings left by the
    // case before could otherwise reach this window.
    ClearTableSettings();
    FakeMainFrameLink frame;
    if (c.tasks) frame.WriteRegString(nullptr, kTaskKey, *c.tasks);
    if (c.flows) frame.WriteRegString(nullptr, kFlowKey, *c.flows);
    if (c.split) frame.WriteRegString(nullptr, kSplitKey, *c.split);
    // The settings have to be stored before this line, since the view takes them while it is being
    // built.
    TableWindow w(ChainProcedure(1), 600, 400);
    EXPECT_EQ(w.ShownHeaders(true), c.taskHeaders);
    EXPECT_EQ(w.ShownHeaders(false), c.flowHeaders);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(w.View().m_nTaskColWidth[k], c.taskWidths[k]) << "column " << k;
      // Qt reports a width of 0 for a hidden column, so there the remembered width is the one that
      // can be checked.
      if (!w.View().m_listTasks->isColumnHidden(k)) {
        EXPECT_EQ(w.View().m_listTasks->columnWidth(k), c.taskWidths[k]) << "column " << k;
      }
    }
    EXPECT_EQ(w.View().m_listTasks->height(), c.nTaskListHeight);
  }
}

// Both windows are open at once with different widths. Closing one overwrites the stored strings
// with that window's own state, so the order of the two Close calls decides what the third window
// reads.
TEST_F(TableView, TheLastWindowClosedWritesTheSettingsTheNextWindowReads) {
  auto pFirst = std::make_unique<TableWindow>(ChainProcedure(1, "A"));
  auto pSecond = std::make_unique<TableWindow>(ChainProcedure(2, "B"));
  pFirst->View().m_listTasks->setColumnWidth(0, 111);
  pFirst->View().m_listFlows->setColumnWidth(6, 42);
  pSecond->View().m_listTasks->setColumnWidth(0, 222);
  emit pSecond->m_doc.ViewsUpdated();  // a refill keeps what the user did to the columns

  // Hide "组别" and "类型" in the first window only.
  Prompts().AnswerModal([](ModalDialog& d) {
    auto* dlg = DialogOf<CFormDispConfig>(d);
    // Box 1101 belongs to task column 2 and box 1120 to flow column 4, the two pairs that come out
    // as "0,60;" in the strings stored below.
    dlg->findChild<QCheckBox*>(QStringLiteral("1101"))->setChecked(false);
    dlg->findChild<QCheckBox*>(QStringLiteral("1120"))->setChecked(false);
    return true;
  });
  // The modal dialog runs inside this call, so its answer has to be queued first.
  pFirst->View().OnCmdMsg(cmd::kDisplaySettings, nullptr);

  pSecond->Close();
  // Column 0 is written out by hand below, so the loop adds the other 16 pairs. Their flags are
  // all 1: what the first window hid must not appear in the settings of the second.
  std::string strSixteen;
  for (int k = 1; k < kTaskColumns; ++k) strSixteen += "1,60;";
  EXPECT_EQ(StoredSetting(kTaskKey), "1,222;" + strSixteen);
  pFirst->Close();
  EXPECT_EQ(StoredSetting(kTaskKey),
            "1,111;1,60;0,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;1,60;");
  EXPECT_EQ(StoredSetting(kFlowKey), "1,60;1,60;1,60;1,60;0,60;1,60;1,42;");
  EXPECT_EQ(StoredSetting(kSplitKey), "500");

  TableWindow next(ChainProcedure(1, "C"));
  EXPECT_TRUE(next.View().m_listTasks->isColumnHidden(2));
  EXPECT_TRUE(next.View().m_listFlows->isColumnHidden(4));
  EXPECT_EQ(next.View().m_listTasks->columnWidth(0), 111);
  EXPECT_EQ(next.View().m_listFlows->columnWidth(6), 42);
}

TEST_F(TableView, DisplaySettingsFromThePopupShowTheFlagsAndCancelChangesNothing) {
  TableWindow w(ChainProcedure(1));
  CVTRViewForm& v = w.View();
  // The list's hidden state and the view's flag are separate, so both are set by hand. The width
  // of 90 goes to the list alone; finding it later in m_nTaskColWidth proves that opening the
  // dialog took it over.
  v.m_listTasks->setColumnHidden(5, true);
  v.m_bTaskCol[5] = false;
  v.m_listTasks->setColumnWidth(1, 90);

  // Sends the event straight to the viewport, checks the popup and triggers its one item by hand.
  // The trigger runs the modal dialog, so callers must queue an answer beforehand.
  auto RightClick = [&](CReportList* pList) {
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(10, 10), pList->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(pList->viewport(), &ev);
    const QList<QAction*> items = v.m_menuPopup->actions();
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(items.value(0)->text(), QStringLiteral("显示设置"));
    EXPECT_EQ(items.value(0)->objectName(), QString::number(cmd::kFormDisplayConfig));
    QAction* pItem = items.value(0);
    v.m_menuPopup->hide();
    pItem->trigger();
  };

  Prompts().AnswerModal([](ModalDialog& d) {
    auto* dlg = DialogOf<CFormDispConfig>(d);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("显示设置"));
    EXPECT_EQ(dlg->CheckBox(0)->text(), QStringLiteral("名称"));
    // The boxes are numbered through both tables: 0 to 16 are the task columns, so box 23 is flow
    // column 23 - 17 = 6, the last one.
    EXPECT_EQ(dlg->CheckBox(23)->text(), QStringLiteral("送往任务"));
    EXPECT_EQ(dlg->CheckBox(23)->objectName(), QStringLiteral("1141"));
    EXPECT_FALSE(dlg->CheckBox(5)->isChecked());
    EXPECT_TRUE(dlg->CheckBox(4)->isChecked());
    dlg->CheckBox(0)->setChecked(false);  // then cancelled
    return false;
  });
  RightClick(v.m_listTasks);
  EXPECT_FALSE(v.m_listTasks->isColumnHidden(0));
  EXPECT_TRUE(v.m_listTasks->isColumnHidden(5));
  EXPECT_EQ(v.m_nTaskColWidth[1], 90);  // only the widths were taken

  // Showing a column again gives it its remembered width.
  v.m_nTaskColWidth[5] = 77;
  // Column 5 is hidden when the dialog opens and the widths are read back from the list. It has to
  // be left out of that, because Qt reports 0 for it and the 77 would be lost.
  Prompts().AnswerModal([](ModalDialog& d) {
    DialogOf<CFormDispConfig>(d)->CheckBox(5)->setChecked(true);
    return true;
  });
  // The click is in the flow list but the change is to a task column: both lists lead to the same
  // dialog.
  RightClick(v.m_listFlows);
  EXPECT_FALSE(v.m_listTasks->isColumnHidden(5));
  EXPECT_EQ(v.m_listTasks->columnWidth(5), 77);
  EXPECT_EQ(v.m_listTasks->columnWidth(1), 90);
  EXPECT_EQ(w.TaskCell(1, 0), "t0");  // refilled
}

// The x is fixed because the split line is horizontal. A release passes no held buttons, as Qt
// leaves the released button out of that set.
void Mouse(QWidget& w, QEvent::Type type, int y, Qt::MouseButton button = Qt::NoButton) {
  const QPointF pt(100, y);
  QMouseEvent ev(type, pt, w.mapToGlobal(pt), button,
                 type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), {});
  QApplication::sendEvent(&w, &ev);
}

// Hovers just above the split line, presses, drags to y and lets go there.
void DragSplit(CVTRViewForm& v, int y) {
  // At ratio 0.5 and height 400 this gives 200, so the press lands at 197, in the gap between the
  // task list, which ends at 195, and the flow list, which starts at 200.
  const int s = static_cast<int>(v.m_fSplitRatio * static_cast<float>(v.height()));
  Mouse(v, QEvent::MouseMove, s - 3);
  // Without the hover state the rest of the drag proves nothing. ASSERT leaves this helper only;
  // the calling test goes on.
  ASSERT_TRUE(v.m_bSplitCursor);
  EXPECT_EQ(v.cursor().shape(), Qt::SplitVCursor);
  Mouse(v, QEvent::MouseButtonPress, s - 3, Qt::LeftButton);
  Mouse(v, QEvent::MouseMove, y, Qt::LeftButton);
  EXPECT_FALSE(v.m_bNoSplitLine);
  // The line follows the mouse without a limit, even to -40 or 900. The ten-pixel limit shows in
  // the ratio after the release.
  EXPECT_EQ(v.m_nSplitLineY, y);
  Mouse(v, QEvent::MouseButtonRelease, y, Qt::LeftButton);
  EXPECT_FALSE(v.m_bSplitDrag);
  EXPECT_TRUE(v.m_bNoSplitLine);
}

// With the line at 200, the task list starts at 5 and is 200 - 10 = 190 high, and the flow list
// starts on the line and is 400 - 200 - 5 = 195 high.
TEST_F(TableView, TheSplitFollowsADragStopsTenPixelsFromTheEdgesAndKeepsItsRatio) {
  TableWindow w(ChainProcedure(1), 600, 400);
  CVTRViewForm& v = w.View();
  EXPECT_EQ(v.m_listTasks->geometry(), QRect(5, 5, 590, 190));
  EXPECT_EQ(v.m_listFlows->geometry(), QRect(5, 200, 590, 195));

  Mouse(v, QEvent::MouseMove, 150);  // far from the split
  EXPECT_FALSE(v.m_bSplitCursor);

  DragSplit(v, 100);
  EXPECT_FLOAT_EQ(v.m_fSplitRatio, 0.25f);
  EXPECT_EQ(v.m_listTasks->geometry(), QRect(5, 5, 590, 90));
  EXPECT_EQ(v.m_listFlows->geometry(), QRect(5, 100, 590, 295));

  // The ratio is kept, not the pixel position: 0.25 * 800 puts the line at 200 again, and the flow
  // list takes the extra height, 800 - 200 - 5 = 595.
  v.resize(800, 800);
  EXPECT_FLOAT_EQ(v.m_fSplitRatio, 0.25f);
  EXPECT_EQ(v.m_listTasks->geometry(), QRect(5, 5, 790, 190));
  EXPECT_EQ(v.m_listFlows->geometry(), QRect(5, 200, 790, 595));

  // A drop at -40 is held at 10 and one at 900 is held at 790, which gives the ratios 10 / 800 and
  // 790 / 800.
  DragSplit(v, -40);
  EXPECT_FLOAT_EQ(v.m_fSplitRatio, 10.0f / 800);
  DragSplit(v, 900);
  EXPECT_FLOAT_EQ(v.m_fSplitRatio, 1.0f - 10.0f / 800);
  DragSplit(v, 600);
  w.Close();
  EXPECT_EQ(StoredSetting(kSplitKey), "750");
}

// The view notes the dialogs it opens in m_arrOpened, and m_bAccept sets whether they count as
// accepted.
TEST_F(TableView, RowsOpenTheDialogsOfTheirTasksAndFlows) {
  // Rows: start, a task, the end, two more tasks.
  auto rec = std::make_unique<VTRProcedure>();
  AddTask(*rec, 133, 0, 1, "");
  AddTask(*rec, 136, 1, 10, "a");
  AddTask(*rec, 134, 0, 0x40000000, "");
  AddTask(*rec, 137, 2, 11, "b");
  AddTask(*rec, 136, 1, 12, "c");
  for (auto [from, to] : {std::pair{1, 10}, {10, 11}, {11, 12}, {12, 0x40000000}}) AddFlow(*rec, from, to);
  TableWindow w(std::move(rec));
  auto& v = w.View();
  CReportList* pTasks = v.m_listTasks;
  // Adds rows in the order given. The cases pass them out of order, so the row order they expect
  // cannot come from the order of selection.
  auto Select = [](CReportList* pList, std::initializer_list<int> rows) {
    pList->clearSelection();
    for (int r : rows)
      pList->selectionModel()->select(pList->model()->index(r, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };

  for (int i : {3, 1, 4}) {
    v.m_arrOpened.clear();
    QTest::mouseDClick(pTasks->viewport(), Qt::LeftButton, {},
                       pTasks->visualRect(pTasks->model()->index(i, 0)).center());
    EXPECT_EQ(v.m_arrOpened, (Cells{"task " + std::to_string(i)}));
  }

  struct Case {
    const char* what;
    std::initializer_list<int> rows;
    bool bAccept;
    Cells opened;
  } cases[] = {
      {"every selected task in row order", {4, 1, 3}, false, {"task 1", "task 3", "task 4"}},
      {"an accepted dialog refills the table and ends the walk", {3, 1}, true, {"task 1"}},
      {"the end task ends the walk", {3, 2, 1}, false, {"task 1"}},
      {"the start task opens the procedure only", {0, 1}, false, {"procedure"}},
  };
  // The walk goes upwards from the lowest selected row. With rows 3, 2 and 1, task 1 opens, then
  // row 2 is the end task and stops the walk before task 3. With rows 0 and 1, the procedure opens
  // and task 1 does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    v.m_arrOpened.clear();
    v.m_bAccept = c.bAccept;
    Select(pTasks, c.rows);
    pTasks->setFocus();
    QTest::keyClick(pTasks, Qt::Key_Return);
    EXPECT_EQ(v.m_arrOpened, c.opened);
  }
  // The start node takes the procedure's name, as it was changed in its dialog.
  EXPECT_EQ(w.m_proc.m_graphList.GetAt(0)->m_strText, "Renamed");
  EXPECT_EQ(w.TaskCell(0, 0), "Renamed");

  v.m_arrOpened.clear();
  v.m_bAccept = false;
  Select(v.m_listFlows, {3, 0});
  // Key_Enter is the keypad key, while the task table was tested with Key_Return, so both keys are
  // covered.
  QTest::keyClick(v.m_listFlows, Qt::Key_Enter);
  EXPECT_EQ(v.m_arrOpened, (Cells{"flow 0", "flow 3"}));
}

// Modes 0 and 1 have a unit to show; 2 and -1 lie just outside them on either side. Two rows are
// bad, yet one refill gives one message.
TEST_F(TableView, AnUnknownTimeUnitIsReportedOncePerRefill) {
  auto rec = ChainProcedure(3);
  rec->GetTask(1)->SetInt("LeadDayMode", 2);
  rec->GetTask(3)->SetInt("LeadDayMode", -1);
  rec->GetTask(0)->SetInt("LeadDayMode", 7);  // the start task shows no time unit
  // The tables are first filled while the window is being built, so the answer must be queued
  // before that.
  Prompts().AnswerMessage(Answer::Ok);
  TableWindow w(std::move(rec));
  EXPECT_EQ(Prompts().MessageTexts(), (Cells{"时间类型出错！"}));
  EXPECT_EQ(Prompts().Transcript().at(0).Caption(), "Vantrel");
  EXPECT_EQ(w.TaskCell(1, 7), "");
  EXPECT_EQ(w.TaskCell(2, 7), "工作时");

  Prompts().AnswerMessage(Answer::Ok);
  emit w.m_doc.ViewsUpdated();
  // The texts add up over the whole test: one from building the window and one from the refill.
  EXPECT_EQ(Prompts().MessageTexts().size(), 2u);

  // Nothing to report while the column is hidden.
  Prompts().AnswerModal([](ModalDialog& d) {
    DialogOf<CFormDispConfig>(d)->CheckBox(kTaskColTimeUnit)->setChecked(false);
    return true;
  });
  // No further message answer is queued. The accepted dialog and the signal both refill the table,
  // and the count must stay at 2.
  w.View().OnCmdMsg(cmd::kDisplaySettings, nullptr);
  emit w.m_doc.ViewsUpdated();
  EXPECT_EQ(Prompts().MessageTexts().size(), 2u);
}

TEST_F(TableView, HandlesItsOwnCommandsOnly) {
  TableWindow w(ChainProcedure(1));
  for (int nID : {cmd::kDisplaySettings, cmd::kFormDisplayConfig, cmd::kFilePrint,
                  cmd::kFilePrintDirect, cmd::kFilePrintPreview}) {
    CCmdUI ui(nID);
    // Starting disabled proves that the view itself enables the command. With a CCmdUI the call
    // asks for the state without running the command, so no dialog answer is needed.
    ui.m_bEnabled = false;
    EXPECT_TRUE(w.View().OnCmdMsg(nID, &ui)) << nID;
    EXPECT_TRUE(ui.m_bEnabled) << nID;
  }
  // A false result marks a command as not the view's own, both when its state is asked for and
  // when it is to run.
  CCmdUI ui(cmd::kEditCopy);
  EXPECT_FALSE(w.View().OnCmdMsg(cmd::kEditCopy, &ui));
  EXPECT_FALSE(w.View().OnCmdMsg(cmd::kViewGraph, nullptr));
}

}  // namespace
}  // namespace vtr::test
