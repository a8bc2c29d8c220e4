#include <gtest/gtest.h>

#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"

namespace {

using vtr::Cp;

// The procedure takes ownership, so the returned pointer is borrowed and is valid only while the
// procedure lives and keeps the task. The kind goes into "DIBID", which the procedure's methods
// use to tell call and start tasks from the rest.
VTRTask* AddTask(VTRProcedure& proc, int kind, const std::string& name, const std::string& group = "") {
  auto* t = new VTRTask;
  t->SetInt("DIBID", kind);
  t->SetString("Name", name);
  t->SetString("TaskGroup", group);
  proc.AddTask(t);
  return t;
}

// The project owns the new procedure. The pointer returned still identifies it after sorting,
// which moves pointers and not records.
VTRProcedure* AddProcedure(VTRProject& proj, const std::string& name) {
  auto* p = new VTRProcedure;
  p->SetString("Name", name);
  proj.AddProcedure(p);
  return p;
}

std::vector<std::string> Names(const VTRProject& proj) {
  std::vector<std::string> out;
  for (int i = 0; i < proj.GetProcedureCount(); ++i) out.push_back(proj.GetProcedure(i)->GetString("Name"));
  return out;
}

TEST(Records, ParentLinksAreSetOnlyByAddingAndRemovingNeverDeletes) {
  auto* ws = new VTRWorkspace;
  auto* proj = new VTRProject;
  auto* proc = new VTRProcedure;
  auto* task = new VTRTask;
  auto* flow = new VTRFlow;
  auto* label = new VTRLabel;
  EXPECT_EQ(proj->m_pParent, nullptr);
  EXPECT_EQ(proc->m_pParent, nullptr);
  EXPECT_EQ(task->m_pParent, nullptr);
  EXPECT_EQ(flow->m_pParent, nullptr);
  EXPECT_EQ(label->m_pParent, nullptr);
  // Each record is attached to its parent here, so that one delete of the workspace has to reach
  // every level, including the flow's point and the project's three lists.
  ws->AddProject(proj);
  proj->AddProcedure(proc);
  proc->AddTask(task);
  proc->AddFlow(flow);
  proc->AddLabel(label);
  flow->AddPoint(new VTRPoint(1, -2));
  proj->m_groupList.Add(new VTRGroup);
  proj->m_roleList.Add(new VTRRole);
  proj->m_userList.Add(new VTRUser);
  EXPECT_EQ(proj->m_pParent, ws);
  EXPECT_EQ(proc->m_pParent, proj);
  EXPECT_EQ(task->m_pParent, proc);
  EXPECT_EQ(flow->GetPoint(0)->y, -2);

  // Removing hands the task back to the caller, who must delete it. The parent link is not cleared
  // and dangles once the workspace is gone, so it must not be followed after that.
  proc->RemoveTask(0);
  EXPECT_EQ(proc->GetTaskCount(), 0);
  EXPECT_EQ(task->m_pParent, proc);  // stale, as removal leaves it
  delete ws;                         // deletes everything but the removed task
  task->SetInt("TaskID", 3);         // still alive: the sanitizer build would catch a use after free
  EXPECT_EQ(task->GetInt("TaskID"), 3);
  delete task;
}

TEST(Records, LookupsMatchAsEachListRequires) {
  VTRProject proj;
  AddProcedure(proj, "Main");
  VTRProcedure* sub = AddProcedure(proj, "Sub");
  EXPECT_EQ(proj.FindProcedure("Sub"), sub);
  // Procedure names are compared exactly, unlike the role names below.
  EXPECT_EQ(proj.FindProcedure("sub"), nullptr);  // names are exact

  auto* role = new VTRRole;
  role->SetString("Name", "Clerk");
  proj.m_roleList.Add(role);
  auto* cjk = new VTRRole;
  cjk->SetString("Name", "\x81\x41");  // 丄
  proj.m_roleList.Add(cjk);
  EXPECT_EQ(proj.m_roleList.FindByName("CLERK"), role);
  EXPECT_EQ(proj.m_roleList.FindByName("\x81\x41"), cjk);
  // 0x41 and 0x61 are "A" and "a" when they stand alone, but here they are second bytes. Folding
  // byte by byte would wrongly find the role added above.
  EXPECT_EQ(proj.m_roleList.FindByName("\x81\x61"), nullptr);  // 乤 is another character

  VTRTask* t = AddTask(*sub, 136, "a");
  t->SetInt("TaskID", 12);
  EXPECT_EQ(sub->FindTaskByID(12), t);
  EXPECT_EQ(sub->FindTaskByID(13), nullptr);
}

TEST(Records, SortingIsByUnsignedBytesAndStable) {
  VTRProject proj;
  const std::string chinese = Cp("审批");
  VTRProcedure* first = AddProcedure(proj, "b");
  AddProcedure(proj, "B");
  AddProcedure(proj, chinese);
  AddProcedure(proj, "a");
  VTRProcedure* second = AddProcedure(proj, "b");
  AddProcedure(proj, "ab");
  proj.SortProcedures();
  // "B" (0x42) comes before "a" (0x61), so case is not folded. The Chinese name starts with a byte
  // above 0x7F and comes last only if bytes compare unsigned; as signed chars it would come first.
  EXPECT_EQ(Names(proj), (std::vector<std::string>{"B", "a", "ab", "b", "b", chinese}));
  // The two procedures named "b" can be told apart only by pointer. They must keep the order in
  // which they were added.
  EXPECT_EQ(proj.GetProcedure(3), first);
  EXPECT_EQ(proj.GetProcedure(4), second);
}

TEST(Records, CalledProcedureNames) {
  VTRProject proj;
  VTRProcedure* main = AddProcedure(proj, "Main");
  AddTask(*main, 139, "P");
  AddTask(*main, 136, "Q");
  AddTask(*main, 140, "P");
  // Kinds 139 and 140 are call tasks and are collected; 136 is not. The list keeps duplicates, so
  // the two tasks named "P" give two entries.
  main->CollectSubProcedureNames();
  ASSERT_EQ(main->m_subProcNames.GetSize(), 2);
  EXPECT_EQ(main->m_subProcNames[0], "P");
  EXPECT_EQ(main->m_subProcNames[1], "P");
  // The project asks its procedures' collected lists, here without regard to case. The answer
  // depends on CollectSubProcedureNames having run first.
  EXPECT_TRUE(proj.IsSubProcedureName("p"));
  EXPECT_FALSE(proj.IsSubProcedureName("Q"));

  main->SetStartTaskName("ignored");  // no start task: nothing changes
  VTRTask* start = AddTask(*main, 133, "old");
  // The start task is found by its kind, 133, and not by its position: it is the fourth task here,
  // and the first keeps its name.
  main->SetStartTaskName("Main2");
  EXPECT_EQ(start->GetString("Name"), "Main2");
  EXPECT_EQ(main->GetTask(0)->GetString("Name"), "P");
}

// A new task's id is one of its kind that no task has, whatever the counter read from a
// file; the counter goes on from a plain task's id, and by one from the start's or an end's.
TEST(Records, ANewTaskTakesAFreeIdOfItsKind) {
  constexpr std::int32_t kEnd = kFirstEndTaskID;
  const struct Case {
    std::int32_t nCounter;
    std::vector<std::int32_t> used;
    std::int32_t nKind;
    std::int32_t nID, nNext;
  } cases[] = {
      {9, {}, kNodeStraight, 9, 10},
      {9, {}, kNodeEnd, kEnd + 9, 10},
      {9, {1}, kNodeStart, 1, 10},
      {10, {10, 11, 13}, kNodeBranch, 12, 13},
      {10, {kEnd + 10}, kNodeEnd, kEnd + 11, 11},
      // A counter that reached the end ids, or past the largest id, or below the start's.
      {kEnd, {}, kNodeStraight, 2, 3},
      {kEnd, {2, 3}, kNodeSubFlow, 4, 5},
      {kEnd, {}, kNodeEnd, kEnd, kEnd + 1},
      {kEnd, {kEnd}, kNodeEnd, kEnd + 1, kEnd + 1},
      {INT32_MAX, {}, kNodeEnd, kEnd, INT32_MIN},
      {INT32_MAX, {}, kNodeStraight, 2, 3},
      {INT32_MIN, {}, kNodeEnd, kEnd, INT32_MIN + 1},
      {-5, {}, kNodeJoin, 2, 3},
      {1, {1}, kNodeStraight, 2, 3},
      {0, {}, kNodeEnd, kEnd, 1},
      // The last ids of each range are taken; the next free is found from the first.
      {kEnd - 1, {}, kNodeStraight, kEnd - 1, kEnd},
      {kEnd - 1, {kEnd - 1, 2}, kNodeStraight, 3, 4},
      {kEnd - 1, {}, kNodeEnd, INT32_MAX, kEnd},
      {kEnd - 1, {INT32_MAX, kEnd}, kNodeEnd, kEnd + 1, kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.nCounter << " kind " << c.nKind);
    VTRProcedure proc;
    proc.SetInt("CurTaskID", c.nCounter);
    for (std::int32_t nUsed : c.used) AddTask(proc, kNodeStraight, "t")->SetInt("TaskID", nUsed);
    const std::int32_t nID = proc.TakeTaskID(c.nKind);
    EXPECT_EQ(nID, c.nID);
    EXPECT_TRUE(IsTaskIDOfKind(nID, c.nKind));
    EXPECT_EQ(proc.GetInt("CurTaskID"), c.nNext);
  }
}

TEST(Records, RenameSubProcedure) {
  VTRProcedure proc;
  VTRTask* aux = AddTask(proc, 140, "SUB");
  VTRTask* sub = AddTask(proc, 139, "Sub");
  VTRTask* plain = AddTask(proc, 136, "Sub");
  // A call task names what it calls in "ProcName" too; other tasks name their own procedure.
  aux->SetString("ProcName", "SUB");
  sub->SetString("ProcName", "Other");
  plain->SetString("ProcName", "Sub");
  proc.m_subProcNames.Add("Sub");
  proc.m_subProcNames.Add("SUB");
  // Call tasks are matched without case, so "SUB" is renamed as well. "ProcName" follows only
  // where it held the old name, which is why "Other" stays.
  proc.RenameSubProcedure("Sub", "Sub2");
  EXPECT_EQ(aux->GetString("Name"), "Sub2");
  EXPECT_EQ(aux->GetString("ProcName"), "Sub2");
  EXPECT_EQ(sub->GetString("Name"), "Sub2");
  EXPECT_EQ(sub->GetString("ProcName"), "Other");
  EXPECT_EQ(plain->GetString("Name"), "Sub");  // calls nothing
  EXPECT_EQ(plain->GetString("ProcName"), "Sub");
  EXPECT_EQ(proc.m_subProcNames[0], "Sub2");
  EXPECT_EQ(proc.m_subProcNames[1], "SUB");  // the list is matched exactly

  // The procedure's own name in its tasks and flows; call tasks keep what they call.
  auto* flow = new VTRFlow;
  flow->SetString("ProcName", "sub");
  proc.AddFlow(flow);
  // The flow's "sub" matches "Sub" without case, and the new name is written as given.
  proc.RenameOwnProcName("Sub", "Mine");
  EXPECT_EQ(plain->GetString("ProcName"), "Mine");
  EXPECT_EQ(flow->GetString("ProcName"), "Mine");
  EXPECT_EQ(aux->GetString("ProcName"), "Sub2");
}

TEST(Records, RenameRoleInTasksTakesTheWholeNameExactly) {
  const struct {
    const char* oldName;
    const char* role;
    const char* expected;
  } rows[] = {
      {"R", "R", "Q"},
      {"R", "r", "r"},    // another role: roles are named with regard to case
      {"R", "R1", "R1"},  // begins with the old name: another role
      {"R", "", ""},
      {"\x81\x52", "\x81\x52", "Q"},
      {"\x81\x52", "\x81\x72", "\x81\x72"},  // a trail byte is never folded as a letter
  };
  for (const auto& r : rows) {
    VTRProcedure proc;
    VTRTask* t = AddTask(proc, 136, "t");
    t->SetString("TaskRole", r.role);
    t->SetString("CommentRole", r.role);
    t->SetString("TaskGroup", r.oldName);
    proc.RenameRoleInTasks(r.oldName, "Q");
    EXPECT_EQ(t->GetString("TaskRole"), r.expected) << r.role;
    EXPECT_EQ(t->GetString("CommentRole"), r.expected) << r.role;
    EXPECT_EQ(t->GetString("TaskGroup"), r.oldName);
  }
}

TEST(Records, AGroupPathSplitsAtItsLastPoint) {
  struct Row {
    const char* name;
    const char* last;
    const char* parent;
    const char* replaced;  // the last segment replaced by "N"
  } rows[] = {
      {"A.B.C", "C", "A.B", "A.B.N"},
      {"G", "G", "", "N"},
      {".B", "B", "", "N"},  // an empty parent is no parent
      {"A.", "", "A", "A.N"},
      {"", "", "", "N"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(LastGroupSegment(r.name), r.last) << r.name;
    EXPECT_EQ(ParentGroupPath(r.name), r.parent) << r.name;
    EXPECT_EQ(ReplaceLastGroupSegment(r.name, "N"), r.replaced) << r.name;
  }
  // Below a group lies what goes on from its whole path after a point.
  const struct {
    const char* name;
    const char* parent;
    bool below;
  } below[] = {{"A.B", "A", true}, {"A.B.C", "A", true}, {"A.B.C", "A.B", true}, {"A", "A", false},
               {"AB", "A", false}, {"AB.C", "A", false}, {"B.A", "A", false}};
  for (const auto& r : below) EXPECT_EQ(IsGroupBelow(r.name, r.parent), r.below) << r.name << " " << r.parent;
}

// A pattern is compared with the old path segment by segment, where "*" or "+++" can stand for a
// parent segment. Only the segment at the old path's last place is replaced; what comes before and
// after stays as written. Renaming "A.B" to "A.C" turns "a.b.D" into "a.C.D": "a" keeps its case
// and "D" its place. A pattern shorter than the old path, such as "A", is left alone.
TEST(Records, RenameGroupInTaskPatterns) {
  struct Row {
    const char* oldName;
    const char* newName;
    std::string pattern;
    std::string expected;
  } rows[] = {
      {"A.B", "A.C", "A.B", "A.C"},
      {"A.B", "A.C", "*.B", "*.C"},
      {"A.B", "A.C", "+++.B", "+++.C"},
      {"A.B", "A.C", "a.b.D", "a.C.D"},
      {"A.B", "A.C", "A.*", "A.*"},  // a wildcard in the last place does not count
      {"A.B", "A.C", "A", "A"},
      {"A.B", "A.C", "X.B", "X.B"},
      {"G", "H", "G", "H"},
      {"G", "H", "g.x", "H.x"},
      {"G", "H", "*", "*"},
      {"G", "H", "G2", "G2"},
      {"G", "H", "", ""},
      {"\x81\x41.B", "\x81\x41.C", "\x81\x61.B", "\x81\x61.B"},  // 乤 is not 丄
      {"\x81\x41.B", "\x81\x41.C", "\x81\x41.b.z", "\x81\x41.C.z"},
      // A new name shorter than the old one's parent path gives its own last segment.
      {"Group.Sub", ".X", "Group.Sub.y", "Group.X.y"},
      {"Group.Sub", "Y", "*.sub", "*.Y"},
  };
  for (const Row& r : rows) {
    VTRProcedure proc;
    VTRTask* t = AddTask(proc, 136, "t", r.pattern);
    // The comment group holds the same text and must come out unchanged, since this rename covers
    // "TaskGroup" alone.
    t->SetString("CommentGroup", r.pattern);
    proc.RenameGroupInTasks(r.oldName, r.newName);
    EXPECT_EQ(t->GetString("TaskGroup"), r.expected) << r.oldName << " -> " << r.newName << " on " << r.pattern;
    EXPECT_EQ(t->GetString("CommentGroup"), r.pattern);
  }
}

}  // namespace
