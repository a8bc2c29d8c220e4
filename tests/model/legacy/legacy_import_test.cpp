/*
 * Checks the import of legacy procedure files and project containers. LegacyWriter builds object
 * streams in memory, MakeLegacyContainer wraps them as named blocks, and the resulting records are
 * compared attribute by attribute. The procedure tests follow node ids as they are renumbered
 * along with the flows that name them, and the conversion of pixel positions to twips. The project
 * tests follow each block by its name and status. Damaged input runs through both halves: cut
 * files, oversized lengths, and blocks that lie outside the file or overlap.
 */
#include <gtest/gtest.h>

#include "model/legacy/legacy_import.h"
#include "platform/codepage.h"
#include "tests/model/legacy/legacy_writer.h"
#include "tests/support/test_env.h"

using vtr::test::LegacyBlock;
using vtr::test::LegacyWriter;
using vtr::test::MakeLegacyContainer;

namespace {

// Added to a stop node's id to make its task id, which keeps end tasks in a range apart from plain
// ones: stop node 9 becomes 0x40000009.
constexpr std::int32_t kEndBase = 0x40000000;

// Leaves the object open so that a caller can append more properties. The caller must close it
// with EndObject before starting the next one.
LegacyWriter& Node(LegacyWriter& w, std::string_view cls, std::string_view icon, std::int32_t id,
                   std::int32_t left, std::int32_t top) {
  return w.BeginObject(cls).Int("NodeID", id).Text("IconFile", icon).Int("Left", left).Int("Top", top);
}

// Unlike Node, this closes its object. All flows share the position (60, 30), from which the
// import makes their single route point.
LegacyWriter& Flow(LegacyWriter& w, std::int32_t id, std::int32_t from, std::int32_t to) {
  return w.BeginObject("TVQFlowNode")
      .Int("NodeID", id)
      .Int("StartNodeID", from)
      .Int("EndNodeID", to)
      .Int("Left", 60)
      .Int("Top", 30)
      .EndObject();
}

// A procedure of a start, a serial and a stop node and three flows, one of them leading
// back into the start node.
std::string SmallProcedureFile(std::string_view name = "Leave") {
  // The ids are chosen to show renumbering: start 7 becomes 1, serial 5 stays, and stop 9 moves
  // into the end range. The largest id in the file is the flow's 12, still below the floor for new
  // ids.
  LegacyWriter w;
  w.BeginObject("TProcedure", "Proc").Text("ProcName", name).EndObject();
  Node(w, "TVQStartNode", "Start.bmp", 7, 20, 10).EndObject();
  Node(w, "TVQSerialNode", "Serial", 5, 100, 10).Text("TaskName", vtr::Cp("审批")).EndObject();
  Node(w, "TVQStopNode", "Stop", 9, 200, 40).EndObject();
  Flow(w, 10, 7, 5);
  Flow(w, 11, 5, 9);
  Flow(w, 12, 5, 7);
  return w.Data();
}

// The two ends of a flow as a comparable value, so that a whole procedure's flows can be checked
// in one expectation.
struct FlowEnds {
  std::int32_t prev, next;
  bool operator==(const FlowEnds&) const = default;
};

// Reads the ends as they stand after renumbering, in the order the flows have in the file.
std::vector<FlowEnds> EndsOf(const VTRProcedure& proc) {
  std::vector<FlowEnds> out;
  for (const VTRFlow* f : proc.m_flows) out.push_back({f->GetInt("PrevTaskID"), f->GetInt("NextTaskID")});
  return out;
}

std::vector<std::int32_t> IdsOf(const VTRProcedure& proc) {
  std::vector<std::int32_t> out;
  for (const VTRTask* t : proc.m_tasks) out.push_back(t->GetInt("TaskID"));
  return out;
}

TEST(LegacyImportProcedure, SmallProcedureFile) {
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(SmallProcedureFile());
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->GetString("Name"), "Leave");
  // The file's largest id is 12, but new ids start no lower than 101. Tasks, flows and labels
  // share the same starting value.
  EXPECT_EQ(proc->GetInt("CurTaskID"), 101);
  EXPECT_EQ(proc->GetInt("CurFlowID"), 101);
  EXPECT_EQ(proc->GetInt("CurLabelID"), 101);
  EXPECT_EQ(proc->GetInt("isSub"), 0);
  EXPECT_EQ(proc->GetLabelCount(), 0);

  // Positions are pixels times 15, with y negated: (20, 10) becomes (300, -150) and (200, 40)
  // becomes (3000, -600). The start and stop nodes carry no TaskName in the file, so the names
  // expected for them come from the import side.
  struct Task {
    std::int32_t id, kind, forward, x, y;
    std::string name;
  } expected[] = {
      {1, 133, 0, 300, -150, vtr::Cp("任务")},
      {5, 136, 1, 1500, -150, vtr::Cp("审批")},
      {9 + kEndBase, 134, 0, 3000, -600, vtr::Cp("结束")},
  };
  ASSERT_EQ(proc->GetTaskCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const VTRTask* t = proc->GetTask(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(t->m_pParent, proc.get());
    EXPECT_EQ(t->GetInt("TaskID"), expected[i].id);
    EXPECT_EQ(t->GetInt("DIBID"), expected[i].kind);
    EXPECT_EQ(t->GetInt("ForwardType"), expected[i].forward);
    EXPECT_EQ(t->GetInt("ptAtX"), expected[i].x);
    EXPECT_EQ(t->GetInt("ptAtY"), expected[i].y);
    EXPECT_EQ(t->GetString("Name"), expected[i].name);
  }

  // The flow back into the start keeps the start's old id as its end.
  EXPECT_EQ(EndsOf(*proc), (std::vector<FlowEnds>{{1, 5}, {5, 9 + kEndBase}, {5, 7}}));
  for (int i = 0; i < 3; ++i) {
    const VTRFlow* f = proc->GetFlow(i);
    EXPECT_EQ(f->m_pParent, proc.get());
    EXPECT_EQ(f->GetInt("FlowID"), 10 + i);
    ASSERT_EQ(f->GetPointCount(), 1);
    // The point is the flow's corner moved by 16 and 9 pixels, then scaled: 76 * 15 = 1140 and -39
    // * 15 = -585.
    EXPECT_EQ(f->GetPoint(0)->x, (60 + 16) * 15);
    EXPECT_EQ(f->GetPoint(0)->y, -(30 + 9) * 15);
    // Attributes the import does not fill keep their defaults.
    EXPECT_EQ(f->GetInt("BeginPort"), 3);
    EXPECT_EQ(f->GetInt("EndPort"), 3);
    EXPECT_EQ(f->GetInt("LineType"), 0);
  }
}

// The next id is one past the larger of 100 and the file's largest id, so 100 still gives 101
// while 101 gives 102. All three counters are set alike.
TEST(LegacyImportProcedure, NextIdsFollowTheLargestNodeId) {
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t next;
  } cases[] = {
      {{5, 7, 12}, 101},
      {{250}, 251},
      {{}, 101},
      {{100}, 101},
      {{101, 3}, 102},
      // Compared unsigned: -1 is the largest id, and the next one wraps to 0.
      {{5, -1, 7}, 0},
      {{INT32_MAX}, INT32_MIN},
  };
  for (const Case& c : cases) {
    // A fresh writer for each case, because the largest id is taken over the whole file.
    LegacyWriter w;
    w.BeginObject("TProcedure").EndObject();
    // Objects of any class count, also those the import skips.
    for (std::int32_t id : c.ids) w.BeginObject("TVQLabel").Int("NodeID", id).EndObject();
    std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc->GetInt("CurTaskID"), c.next) << testing::PrintToString(c.ids);
    EXPECT_EQ(proc->GetInt("CurFlowID"), c.next);
    EXPECT_EQ(proc->GetInt("CurLabelID"), c.next);
    EXPECT_EQ(proc->GetTaskCount(), 0);
  }
}

// The extremes of the id and position fields. The file holds no TProcedure object, which does not
// stop it from being imported.
TEST(LegacyImportProcedure, IdAndCoordinateArithmeticWraps) {
  LegacyWriter w;
  Node(w, "TVQStopNode", "Stop", INT32_MAX, INT32_MAX, INT32_MIN).EndObject();
  w.BeginObject("TVQFlowNode").Int("EndNodeID", INT32_MAX).Int("Left", INT32_MAX).Int("Top", INT32_MAX).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  const VTRTask* t = proc->GetTask(0);
  // Signed 32-bit overflow is undefined in C++, so the expected value is worked out in 64 bits and
  // then cut to its low 32. For example, -(INT32_MIN * 15) keeps only bit 31 and comes out as
  // INT32_MIN again.
  const auto wrap = [](std::int64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); };
  // An end id past the largest would wrap to a negative one: the task takes the first free.
  EXPECT_EQ(t->GetInt("TaskID"), kEndBase);
  EXPECT_EQ(t->GetInt("ptAtX"), wrap(std::int64_t{INT32_MAX} * 15));
  EXPECT_EQ(t->GetInt("ptAtY"), wrap(-(std::int64_t{INT32_MIN} * 15)));
  // The flow named INT32_MAX in the file and has to end at the id the task was finally given.
  EXPECT_EQ(proc->GetFlow(0)->GetInt("NextTaskID"), t->GetInt("TaskID"));
  EXPECT_EQ(proc->GetFlow(0)->GetPoint(0)->x, wrap((std::int64_t{INT32_MAX} + 16) * 15));
  EXPECT_EQ(proc->GetFlow(0)->GetPoint(0)->y, wrap(-((std::int64_t{INT32_MAX} + 9) * 15)));
}

// Tasks are renumbered in list order, each moving the flows that hold its id at that
// moment: a flow can follow a chain of renumberings. An end node whose id gives no end id
// takes a free one after all the others, and only the flows that name it in the file
// follow it.
TEST(LegacyImportProcedure, RenumberingFollowsTaskOrder) {
  LegacyWriter w;
  // Stop 9 turns next ends of 9 into 0x40000009. The second stop would overflow and waits. Start 4
  // turns previous ends of 4 into 1, and the last stop turns next ends of 4 into 0x40000004. Then
  // the waiting stop takes 0x40000000, and only flow 22, which named it in the file, follows. Flow
  // 20 also ends at 0x40000009 by then but stays.
  Node(w, "TVQStopNode", "Stop", 9, 0, 0).EndObject();
  Node(w, "TVQStopNode", "Stop", 9 + kEndBase, 0, 0).EndObject();
  Node(w, "TVQStartNode", "Start", 4, 0, 0).EndObject();
  Node(w, "TVQStartNode", "Start", 1, 0, 0).EndObject();
  Node(w, "TVQStopNode", "Stop", 4, 0, 0).EndObject();
  Flow(w, 20, 4, 9);
  Flow(w, 21, 9, 4);
  Flow(w, 22, 1, 9 + kEndBase);
  Flow(w, 23, 4, 3);
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  EXPECT_EQ(IdsOf(*proc), (std::vector<std::int32_t>{9 + kEndBase, kEndBase, 1, 1, 4 + kEndBase}));
  // A start moves only the flows that leave it and a stop only those that enter it, so flow 21
  // keeps 9 as its beginning. Flow 23 keeps its end 3, though no node has that id.
  EXPECT_EQ(EndsOf(*proc), (std::vector<FlowEnds>{{1, 9 + kEndBase}, {9, 4 + kEndBase},
                                                  {1, kEndBase}, {1, 3}}));
}

// A plain node whose id is an end id or the start's takes a free plain id; its flows follow.
TEST(LegacyImportProcedure, APlainNodeOfAnotherKindsIdTakesAFreeOne) {
  // The start takes 1 and the last node already holds 2, so the first free plain ids are 3 and 4.
  // The node with an end id gets 3 and the node numbered 1 gets 4. Both ends of their flows move,
  // unlike those of a start or a stop.
  LegacyWriter w;
  Node(w, "TVQStartNode", "Start", 7, 0, 0).EndObject();
  Node(w, "TVQSerialNode", "Serial", 3 + kEndBase, 0, 0).EndObject();
  Node(w, "TVQSerialNode", "Serial", 1, 0, 0).EndObject();
  Node(w, "TVQSerialNode", "Serial", 2, 0, 0).EndObject();
  Flow(w, 20, 7, 3 + kEndBase);
  Flow(w, 21, 3 + kEndBase, 1);
  Flow(w, 22, 1, 2);
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  EXPECT_EQ(IdsOf(*proc), (std::vector<std::int32_t>{1, 3, 4, 2}));
  EXPECT_EQ(EndsOf(*proc), (std::vector<FlowEnds>{{1, 3}, {3, 4}, {4, 2}}));
  // One past the last id handed out. Counting from the file's own largest id would have put new
  // plain tasks into the end range.
  EXPECT_EQ(proc->GetInt("CurTaskID"), 5);
}

// Names are matched whole: the ".bmp" ending is not stripped, so "SMeet" has a row and "SMeet.bmp"
// has none, and a trailing blank also prevents a match. The table size is pinned so that a row
// cannot be added or lost unnoticed.
TEST(LegacyIconTable, Lookup) {
  struct Case {
    std::string name;
    std::int32_t kind, forward;
  } cases[] = {
      {"Serial", 136, 1},      {"Serial.bmp", 136, 1},  {"SGroup", 158, 1},
      {"SGroup.bmp", 158, 1},  {"SMeet", 159, 1},       {"Branch", 137, 2},
      {"BMeet", 156, 2},       {"BMeet.bmp", 156, 2},   {"BGroup", 155, 2},
      {"BGroup.bmp", 155, 2},  {"Parallel", 170, 7},    {"PGroup", 170, 7},
      {"PMeet", 170, 7},       {"supplement", 140, 5},  {"Supplement.bmp", 140, 5},
      {"subflow", 139, 4},     {"Start.bmp", 133, 0},   {"Start", 133, 0},
      {"Stop.bmp", 134, 0},    {"Stop", 134, 0},
      // Latin letters match without regard to case.
      {"sERIAL.BMP", 136, 1},  {"Supplement", 140, 5},  {"SUBFLOW", 139, 4},
      // No row: the outputs are left as they were.
      {"SMeet.bmp", -7, -8},   {"PGroup.bmp", -7, -8},  {"Serial ", -7, -8},
      {"", -7, -8},            {"Subflow.bmp", -7, -8}, {vtr::Cp("直流"), -7, -8},
  };
  EXPECT_EQ(LegacyIconTable.size(), 20u);
  for (const Case& c : cases) {
    // Values that no row contains, so an output that was left alone can be told from one that was
    // written.
    std::int32_t kind = -7, forward = -8;
    LookupLegacyIcon(c.name, kind, forward);
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(forward, c.forward) << c.name;
  }
}

// The icon decides the kind, not the class: a branch node with an icon the table lacks still
// becomes a task, but with kind and forward type 0. The first node shows that case does not matter
// here either.
TEST(LegacyImportProcedure, UnknownIconGivesKindZero) {
  LegacyWriter w;
  Node(w, "TVQSerialNode", "serial.BMP", 5, 1, 1).EndObject();
  Node(w, "TVQSerialNode", "Mystery", 6, 1, 1).EndObject();
  Node(w, "TVQBranchNode", "SMeet.bmp", 7, 1, 1).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  ASSERT_EQ(proc->GetTaskCount(), 3);
  EXPECT_EQ(proc->GetTask(0)->GetInt("DIBID"), 136);
  EXPECT_EQ(proc->GetTask(0)->GetInt("ForwardType"), 1);
  for (int i : {1, 2}) {
    EXPECT_EQ(proc->GetTask(i)->GetInt("DIBID"), 0);
    EXPECT_EQ(proc->GetTask(i)->GetInt("ForwardType"), 0);
  }
}

// One mapping to check: the record's attribute, the file property it is filled from, and whether
// the value is a text or a number.
struct AttrRow {
  std::string_view attr;
  std::string_view property;
  bool text;
};

// Writes each listed property with a value of its own, so a mix-up of two rows shows.
LegacyWriter& WriteRows(LegacyWriter& w, const std::vector<AttrRow>& rows) {
  // Counts text rows too, so a number's value tells its place in the list: the eighth row is
  // written as 1008. ExpectRows counts the same way and must be given the same rows in the same
  // order.
  std::int32_t n = 0;
  for (const AttrRow& r : rows) {
    ++n;
    if (r.text)
      w.Text(r.property, "v_" + std::string(r.property));
    else
      w.Int(r.property, 1000 + n);
  }
  return w;
}

// The reading half of WriteRows. It takes the common record base, so procedures, tasks and flows
// can all be checked with it.
void ExpectRows(const VTRDBase& record, const std::vector<AttrRow>& rows) {
  std::int32_t n = 0;
  for (const AttrRow& r : rows) {
    ++n;
    if (r.text)
      EXPECT_EQ(record.GetString(r.attr), "v_" + std::string(r.property)) << r.attr;
    else
      EXPECT_EQ(record.GetInt(r.attr), 1000 + n) << r.attr;
  }
}

TEST(LegacyImportProcedure, ProcedureAttributes) {
  const std::vector<AttrRow> rows = {
      {"Name", "ProcName", true},           {"Desc", "ProcDesc", true},
      {"Remarks", "ProcMemo", true},        {"CreateUser", "ProcAuthor", true},
      {"CreateDate", "ProcCreatedDay", true}, {"ModifyUser", "ProcModifiedPerson", true},
      {"ModifyDate", "ProcModifiedDay", true}, {"InBasketMode", "ProcInBasketCnt1", false},
  };
  LegacyWriter w;
  WriteRows(w.BeginObject("TProcedure"), rows).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  ExpectRows(*proc, rows);
  // Not among the rows written above, so this 1 does not come from the file.
  EXPECT_EQ(proc->GetInt("ProcDuration"), 1);
}

TEST(LegacyImportProcedure, WorkNodeAttributes) {
  // The property names are the keys the import looks up, so uncommon spellings such as
  // "TakGrpCommentCntl" and "TaskHidenCntl" have to stay exactly as they are. An edited key would
  // no longer show that the real property is read.
  const std::vector<AttrRow> rows = {
      {"Name", "TaskName", true},
      {"Desc", "TaskDesc", true},
      {"TaskGroup", "TaskGroup", true},
      {"TaskRole", "TaskRole", true},
      {"TaskDuration", "TaskDuration", false},
      {"LeadDayMode", "TaskDurLeadDayCntl", false},
      {"LaunchProg", "TaskLaunchAgent", true},
      {"SectionValue", "TaskNotesSecCntl", true},
      {"HiddenValue", "TaskHidenCntl", true},
      {"CaseHandleMode", "TaskCaseHandlerCntl", false},
      {"CycleMode", "TaskCycleStatus", false},
      {"CycleType", "TaskCycleKind", false},
      {"CommentMode", "TakGrpCommentCntl", false},
      {"CommentGroup", "TaskGrpCommentGroup", true},
      {"CommentRole", "TaskGrpCommentRole", true},
      {"CommentApplmsg", "TaskReviewApplMsg", true},
      {"CommentSectionValue", "TaskNotesReviewSecCntl", true},
      {"CommentHiddenValue", "TaskReviewHidenCntl", true},
  };
  // The three classes share one mapping. The icon is the same in each round, so only the class
  // name varies.
  for (std::string_view cls : {"TVQSerialNode", "TVQBranchNode", "TVQParallelNode"}) {
    SCOPED_TRACE(cls);
    LegacyWriter w;
    WriteRows(Node(w, cls, "Branch", 5, 2, 3), rows).EndObject();
    std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
    ASSERT_TRUE(proc);
    ASSERT_EQ(proc->GetTaskCount(), 1);
    const VTRTask* t = proc->GetTask(0);
    ExpectRows(*t, rows);
    // The work nodes' TaskName goes to Name alone; the supplement and detail nodes fill ProcName
    // with it as well.
    EXPECT_EQ(t->GetString("ProcName"), "");
    EXPECT_EQ(t->GetInt("JoinConfig"), 0);
  }
}

// For a work node each mapped attribute is written even when the file lacks the property. The
// duration therefore becomes 0, not the 999 that a task keeps when the import does not touch that
// attribute.
TEST(LegacyImportProcedure, MissingPropertiesReplaceDefaults) {
  LegacyWriter w;
  Node(w, "TVQSerialNode", "Serial", 5, 0, 0).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->GetTask(0)->GetInt("TaskDuration"), 0);
  EXPECT_EQ(proc->GetTask(0)->GetString("Name"), "");
}

// These two classes take a shorter mapping: TaskName fills both ProcName and Name, and TaskDesc
// fills Desc. The group and the duration are put in the file on purpose to show that they are
// ignored, leaving the duration at its default of 999 instead of 4.
TEST(LegacyImportProcedure, SupplementAndDetailNodes) {
  for (std::string_view cls : {"TVQSupplementNode", "TVQDetailNode"}) {
    SCOPED_TRACE(cls);
    LegacyWriter w;
    Node(w, cls, "supplement", 5, 2, 3)
        .Text("TaskName", "Sub")
        .Text("TaskDesc", "Does more")
        .Text("TaskGroup", "Office")
        .Int("TaskDuration", 4)
        .EndObject();
    std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
    ASSERT_TRUE(proc);
    const VTRTask* t = proc->GetTask(0);
    EXPECT_EQ(t->GetString("ProcName"), "Sub");
    EXPECT_EQ(t->GetString("Name"), "Sub");
    EXPECT_EQ(t->GetString("Desc"), "Does more");
    EXPECT_EQ(t->GetInt("DIBID"), 140);
    EXPECT_EQ(t->GetInt("ForwardType"), 5);
    EXPECT_EQ(t->GetString("TaskGroup"), "");
    EXPECT_EQ(t->GetInt("TaskDuration"), 999);
  }
}

TEST(LegacyImportProcedure, FlowAttributes) {
  // With no nodes in the file nothing is renumbered, so the two end ids come through as written,
  // 1004 and 1005.
  const std::vector<AttrRow> rows = {
      {"ApplMsg", "FlowApplMsg", true},       {"FlowID", "NodeID", false},
      {"SelectionCode", "FlowLaunchRC", true}, {"PrevTaskID", "StartNodeID", false},
      {"NextTaskID", "EndNodeID", false},     {"PickMode", "FlowPickStatus", false},
      {"DistributeMode", "FlowDistrStatus", false}, {"CycleMode", "FlowCycleStatus", false},
  };
  LegacyWriter w;
  WriteRows(w.BeginObject("TVQFlowNode").Text("FlowName", "agree").Int("Left", 20).Int("Top", 10), rows)
      .EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  ASSERT_EQ(proc->GetFlowCount(), 1);
  const VTRFlow* f = proc->GetFlow(0);
  ExpectRows(*f, rows);
  // FlowName serves as both name and description, which is why it is kept out of the one-to-one
  // rows.
  EXPECT_EQ(f->GetString("Name"), "agree");
  EXPECT_EQ(f->GetString("Desc"), "agree");
  EXPECT_EQ(f->GetString("Type"), "");
  ASSERT_EQ(f->GetPointCount(), 1);
  // (20 + 16) * 15 = 540 and -(10 + 9) * 15 = -285.
  EXPECT_EQ(f->GetPoint(0)->x, 540);
  EXPECT_EQ(f->GetPoint(0)->y, -285);
}

// Class names are matched with regard to case, unlike icon names, so "tvqStartNode" gives no task.
// The label's id 400 is the largest and sets the counter to 401, although no label record is made.
TEST(LegacyImportProcedure, OtherClassesAreSkippedButTheirIdsCount) {
  LegacyWriter w;
  Node(w, "tvqStartNode", "Start", 300, 1, 1).EndObject();
  w.BeginObject("TVQLabel").Int("NodeID", 400).Text("Caption", "note").EndObject();
  Node(w, "TVQStartNode", "Start", 2, 1, 1).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->GetTaskCount(), 1);
  EXPECT_EQ(proc->GetFlowCount(), 0);
  EXPECT_EQ(proc->GetLabelCount(), 0);
  EXPECT_EQ(proc->GetInt("CurTaskID"), 401);
}

// Neither a bare signature, text without one, nor a cut signature yields an object, and without at
// least one object there is no procedure.
TEST(LegacyImportProcedure, NotASingleObjectGivesNull) {
  for (std::string bytes : {std::string(), std::string("TPF0"), std::string("hello, world"),
                            MakeLegacyContainer({}).substr(0, 3)})
    EXPECT_FALSE(ImportLegacyProcedure(bytes));
}

// Objects have no index to resume from, so after the junk the stop node is out of reach. What was
// read before it is kept instead of failing the whole file.
TEST(LegacyImportProcedure, ReadingStopsAtTheFirstBrokenObject) {
  LegacyWriter w;
  Node(w, "TVQStartNode", "Start", 7, 1, 1).EndObject();
  w.Raw("junk");
  Node(w, "TVQStopNode", "Stop", 9, 1, 1).EndObject();
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->GetTaskCount(), 1);
}

// Every prefix of the file either gives nothing or the objects read before the cut.
TEST(LegacyImportProcedure, TruncatedAtEveryOffset) {
  const std::string file = SmallProcedureFile();
  // The signature, then class name and object name, each behind a length byte: 4 + 1 + 10 + 1 + 4
  // = 20. From 20 bytes on the first object has its head and counts, even with no property read
  // yet.
  const std::size_t firstHead = 4 + 1 + std::string("TProcedure").size() + 1 + std::string("Proc").size();
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(std::string_view(file).substr(0, cut));
    ASSERT_EQ(proc != nullptr, cut >= firstHead) << cut;
    // Cuts before the first head have no records to look at.
    if (!proc) continue;
    EXPECT_LE(proc->GetTaskCount(), 3) << cut;
    EXPECT_LE(proc->GetFlowCount(), 3) << cut;
    // A flow cut off among its properties still gets its route point, so code that relies on one
    // point per imported flow holds for damaged files as well.
    for (const VTRFlow* f : proc->m_flows) EXPECT_EQ(f->GetPointCount(), 1);
  }
}

// A property that claims more bytes than remain ends its object, and what was read before it
// stays: the id is 3, while Left, written after the bad length, is never reached and the position
// stays 0. The object names no icon, and its id is not changed to the start's 1.
TEST(LegacyImportProcedure, LongLengthInATinyFileEndsTheObject) {
  LegacyWriter w;
  // The four bytes are the little-endian length 0x7FFFFFF0. The literal is split because "a" and
  // "b" are hex digits and would otherwise be read as part of the \x7F escape.
  w.BeginObject("TVQStartNode").Int("NodeID", 3).Property("Memo", 12, "\xF0\xFF\xFF\x7F" "ab").Int("Left", 1);
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(w.Data());
  ASSERT_TRUE(proc);
  ASSERT_EQ(proc->GetTaskCount(), 1);
  EXPECT_EQ(proc->GetTask(0)->GetInt("TaskID"), 3);
  EXPECT_EQ(proc->GetTask(0)->GetInt("ptAtX"), 0);
}

// The content of a "J" block. The memo is written as a long string and the other texts as short
// ones, so both forms are read in one object.
std::string ProjectObject() {
  LegacyWriter w;
  w.BeginObject("TProject")
      .Text("ProjectName", vtr::Cp("人事"))
      .LongText("ProjectMemo", "All of it")
      .Text("ProjectCreatedDay", "2001-02-03")
      .Text("ProjectModifiedDay", "2001-02-04")
      .Text("ProjectEffDate", "2001-03-01")
      .EndObject();
  return w.Data();
}

TEST(LegacyImportProject, BlocksByName) {
  // "J" describes the project, "G" and "R" list groups and roles one to a line, and other names
  // hold procedures. The deleted entry and the block without an object are left out with no harm
  // to their neighbours.
  const std::string bytes = MakeLegacyContainer({
      {.name = "J", .bytes = ProjectObject()},
      {.name = "Old", .bytes = SmallProcedureFile("Old"), .status = "Deleted"},
      {.name = "G", .bytes = vtr::Cp("财务\r\n  人事 \r\n后勤\r\n")},
      {.name = "Leave", .bytes = SmallProcedureFile("Leave")},
      {.name = "R", .bytes = "clerk\nhead"},
      {.name = "Empty", .bytes = "no object here"},
      {.name = "Audit", .bytes = SmallProcedureFile("Audit")},
  });
  std::unique_ptr<VTRProject> project = ImportLegacyProject(bytes);
  ASSERT_TRUE(project);
  EXPECT_EQ(project->GetString("Name"), vtr::Cp("人事"));
  EXPECT_EQ(project->GetString("Desc"), "All of it");
  EXPECT_EQ(project->GetString("CreateDate"), "2001-02-03");
  EXPECT_EQ(project->GetString("ModifyDate"), "2001-02-04");
  EXPECT_EQ(project->GetString("EffectiveDate"), "2001-03-01");
  EXPECT_EQ(project->GetString("CreateUser"), "");

  // Lines may end in CR LF or LF alone, blanks around a name are trimmed, and the closing line
  // break does not add a fourth, empty group.
  ASSERT_EQ(project->m_groupList.GetCount(), 3);
  const std::string groups[] = {vtr::Cp("财务"), vtr::Cp("人事"), vtr::Cp("后勤")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(project->m_groupList.GetAt(i)->GetString("Name"), groups[i]);
    EXPECT_EQ(project->m_groupList.GetAt(i)->GetString("Desc"), "");
  }
  ASSERT_EQ(project->m_roleList.GetCount(), 2);
  EXPECT_EQ(project->m_roleList.GetAt(0)->GetString("Name"), "clerk");
  EXPECT_EQ(project->m_roleList.GetAt(1)->GetString("Name"), "head");

  // In directory order, not sorted; no sub-procedure marks.
  ASSERT_EQ(project->GetProcedureCount(), 2);
  EXPECT_EQ(project->GetProcedure(0)->GetString("Name"), "Leave");
  EXPECT_EQ(project->GetProcedure(1)->GetString("Name"), "Audit");
  for (const VTRProcedure* p : project->m_procedures) {
    EXPECT_EQ(p->m_pParent, project.get());
    EXPECT_EQ(p->GetInt("isSub"), 0);
    EXPECT_EQ(p->GetTaskCount(), 3);
    EXPECT_EQ(EndsOf(*p), (std::vector<FlowEnds>{{1, 5}, {5, 9 + kEndBase}, {5, 7}}));
  }
}

// The status is compared with regard to case, so "available" does not count. When no entry is
// available the result is null, not an empty project, and a container without entries is treated
// the same way.
TEST(LegacyImportProject, NoAvailableEntryIsNotAProject) {
  for (std::string status : {"available", "Deleted", "", "Available "}) {
    const std::string bytes = MakeLegacyContainer(
        {{.name = "G", .bytes = "a", .status = status}, {.name = "P", .bytes = SmallProcedureFile(), .status = status}});
    // A status is trimmed like every text, so a trailing blank still reads "Available".
    EXPECT_EQ(ImportLegacyProject(bytes) != nullptr, status == "Available ") << status;
  }
  EXPECT_FALSE(ImportLegacyProject(MakeLegacyContainer({})));
}

TEST(LegacyImportProject, ProcedureFileIsNotAContainer) {
  // The class name's length byte, 12, is also the mark of a long string. The four letters after it
  // then form the length 0x53515654, about 1.4 billion bytes, which the reader has to reject
  // against the size of the file.
  LegacyWriter startFirst;
  // A class name 12 bytes long reads as a long string whose length is "TVQS".
  Node(startFirst, "TVQStartNode", "Start", 7, 1, 1).EndObject();
  for (const std::string& file : {SmallProcedureFile(), startFirst.Data()}) {
    EXPECT_FALSE(ImportLegacyProject(file));
    // The same bytes are a good procedure file, so the refusal above is about the format and not
    // about damage.
    EXPECT_TRUE(ImportLegacyProcedure(file));
  }
}

TEST(LegacyImportProject, BlocksOutsideTheFile) {
  // Negative offsets and sizes, and ranges that begin or end far past the file. The two cases of
  // size 0 separate an empty block from an unreadable one.
  struct Case {
    std::int32_t offset, size;
  } cases[] = {{-1, 4}, {0, -1}, {0x7FFFFFF0, 4}, {0, 0x7FFFFFF0}, {INT32_MIN, 0}, {0x7FFFFFF0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.size);
    // A group or role list that cannot be read fails the whole project, while procedures and the
    // description below are merely left out.
    for (std::string name : {"G", "R"}) {
      // An empty list is no failure wherever it points; any other block outside the file is.
      std::unique_ptr<VTRProject> named = ImportLegacyProject(
          MakeLegacyContainer({{.name = name, .bytes = "a\nb", .offset = c.offset, .size = c.size}}));
      ASSERT_EQ(named != nullptr, c.size == 0);
      if (named) {
        EXPECT_EQ(named->m_groupList.GetCount() + named->m_roleList.GetCount(), 0);
      }
    }
    // A procedure block the file cannot supply is skipped; the rest stays.
    std::unique_ptr<VTRProject> project = ImportLegacyProject(MakeLegacyContainer({
        {.name = "P", .bytes = SmallProcedureFile(), .offset = c.offset, .size = c.size},
        {.name = "G", .bytes = "a\nb"},
    }));
    // The bad procedure entry comes first, so this also shows that reading goes on to the entries
    // behind it.
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetProcedureCount(), 0);
    EXPECT_EQ(project->m_groupList.GetCount(), 2);
    // An unreadable project description leaves the texts empty.
    project = ImportLegacyProject(
        MakeLegacyContainer({{.name = "J", .bytes = ProjectObject(), .offset = c.offset, .size = c.size}}));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetString("Name"), "");
  }
}

// Entries that point into bytes an earlier entry has taken are damaged: each byte of the
// file is imported once, so a small file cannot grow into a huge project.
TEST(LegacyImportProject, BlocksOverlappingAnEarlierOneAreSkipped) {
  const std::string proc = SmallProcedureFile("Leave");
  // Again covers exactly the first block, Tail starts 8 bytes into it and runs 8 past its end, and
  // R lies wholly inside it. The remaining entries have bytes of their own.
  auto build = [&](std::int32_t at) {
    return MakeLegacyContainer({
        {.name = "Leave", .bytes = proc},
        {.name = "Again", .bytes = "", .offset = at, .size = static_cast<std::int32_t>(proc.size())},
        {.name = "Tail", .bytes = "", .offset = at + 8, .size = static_cast<std::int32_t>(proc.size())},
        {.name = "G", .bytes = "a\nb"},
        {.name = "R", .bytes = "", .offset = at + 2, .size = 4},
        {.name = "Audit", .bytes = SmallProcedureFile("Audit")},
    });
  };
  // The block's place is known only once the container is built. A first build with 0 finds it and
  // a second writes it into the entries; the assertion below confirms that the block has not moved
  // in between.
  const std::string first = build(0);
  const auto at = static_cast<std::int32_t>(first.find(proc));
  const std::string bytes = build(at);
  ASSERT_EQ(bytes.find(proc), static_cast<std::size_t>(at));
  std::unique_ptr<VTRProject> project = ImportLegacyProject(bytes);
  ASSERT_TRUE(project);
  ASSERT_EQ(project->GetProcedureCount(), 2);
  EXPECT_EQ(project->GetProcedure(0)->GetString("Name"), "Leave");
  EXPECT_EQ(project->GetProcedure(1)->GetString("Name"), "Audit");
  // The lists differ in outcome: a role list over taken bytes is skipped and leaves no roles,
  // where one outside the file would have failed the import.
  EXPECT_EQ(project->m_groupList.GetCount(), 2);
  EXPECT_EQ(project->m_roleList.GetCount(), 0);

  // A hundred entries over the same block import it once.
  auto crowd = [&](std::int32_t nAt) {
    std::vector<LegacyBlock> many{{.name = "Leave", .bytes = proc}};
    for (int i = 1; i < 100; ++i)
      many.push_back({.name = "P" + std::to_string(i), .bytes = "", .offset = nAt,
                      .size = static_cast<std::int32_t>(proc.size())});
    return MakeLegacyContainer(many);
  };
  const auto crowdedAt = static_cast<std::int32_t>(crowd(0).find(proc));
  const std::string crowded = crowd(crowdedAt);
  ASSERT_EQ(crowded.find(proc), static_cast<std::size_t>(crowdedAt));
  project = ImportLegacyProject(crowded);
  ASSERT_TRUE(project);
  EXPECT_EQ(project->GetProcedureCount(), 1);
}

// A long string that claims 0x7FFFFFF0 bytes where three are left. The length has to be checked
// against what remains before anything is reserved or read for it.
TEST(LegacyImportProject, LongLengthInATinyFileFailsAtOnce) {
  LegacyWriter w;
  w.Signature().Byte(12).Dword(0x7FFFFFF0).Raw("Pro");
  EXPECT_FALSE(ImportLegacyProject(w.Data()));
}

// A cut in the header or directory is no project; a cut in the group list fails it; a
// cut in the procedure block after it loses only that procedure.
TEST(LegacyImportProject, TruncatedAtEveryOffset) {
  const std::string groups = "a\nb\n";
  const std::string file = MakeLegacyContainer({{.name = "G", .bytes = groups}, {.name = "P", .bytes = SmallProcedureFile()}});
  // The procedure block is the last in the file, so it starts where the group list has just ended.
  // From this cut on the groups are whole and the project exists.
  const std::size_t procAt = file.size() - SmallProcedureFile().size();
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    std::unique_ptr<VTRProject> project = ImportLegacyProject(std::string_view(file).substr(0, cut));
    ASSERT_EQ(project != nullptr, cut >= procAt) << cut;
    if (!project) continue;
    EXPECT_EQ(project->m_groupList.GetCount(), 2);
    // The directory still states the full size, so a shortened block lies partly outside the file
    // and is dropped whole. A procedure file cut at the same place would keep the objects before
    // the cut.
    EXPECT_EQ(project->GetProcedureCount(), 0);
  }
  std::unique_ptr<VTRProject> whole = ImportLegacyProject(file);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->GetProcedureCount(), 1);
}

// The file versions give the same results as the in-memory ones. A procedure file opened as a
// project and a path that does not exist both give null.
TEST(LegacyImport, FromFiles) {
  const std::string dir = vtr::test::TempDir();
  vtr::test::WriteFile(dir + "/leave.vqf", SmallProcedureFile());
  vtr::test::WriteFile(dir + "/office.vqp",
                       MakeLegacyContainer({{.name = "P", .bytes = SmallProcedureFile()}}));
  std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedureFile(dir + "/leave.vqf");
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->GetTaskCount(), 3);
  std::unique_ptr<VTRProject> project = ImportLegacyProjectFile(dir + "/office.vqp");
  ASSERT_TRUE(project);
  EXPECT_EQ(project->GetProcedureCount(), 1);
  EXPECT_FALSE(ImportLegacyProjectFile(dir + "/leave.vqf"));
  EXPECT_FALSE(ImportLegacyProcedureFile(dir + "/missing.vqf"));
  EXPECT_FALSE(ImportLegacyProjectFile(dir + "/missing.vqp"));
}

}  // namespace
