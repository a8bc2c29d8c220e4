/*
 * Runs the checks of workspace, project, procedure, task and flow records, with the text helpers
 * beneath them, and compares the reports with expected lines. The record tests build their data
 * through the fixtures, spoil some values and hand Check a string to append to. A record that
 * passes leaves the string as it was. One that fails writes its header first and then its
 * messages, so a container's header stands before those of its contents. Expected text is UTF-8
 * turned by Cp into the code page bytes of the reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/check/vtr_check.h"
#include "model/records/vtr_workspace.h"
#include "tests/model/files/record_fixtures.h"

namespace {

using vtr::Cp;
namespace fx = vtr::fixture;

// The expected report: UTF-8 lines joined by "\r\n", in code page 936.
std::string Report(const std::vector<std::string>& lines) {
  // The separator goes in front of each line but the first. No lines give an empty string, as a
  // passing check leaves it, and {"A", ""} gives "A\r\n".
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + Cp(lines[i]);
  return out;
}

// Starts from an empty report, so the text returned is what this one check wrote. A wrong result
// does not stop the test, so the caller still compares the text.
template <class Record>
std::string CheckReport(Record& r, bool expectOk) {
  std::string report;
  EXPECT_EQ(r.Check(report), expectOk);
  return report;
}

std::vector<std::string> Split(std::string_view text) {
  VTRStringArray a;
  SplitByDot(text, a);
  return std::vector<std::string>(a.begin(), a.end());
}

bool Matches(std::string_view group, std::string_view pattern) {
  VTRStringArray a;
  SplitByDot(pattern, a);
  return MatchGroupName(group, a);
}

// A separator is written only when the report already holds text. An empty line after "a"
// therefore still shows, as "a\r\n", and "b" after that stands on the third line.
TEST(CheckHelpers, ReportLinesAndSeparators) {
  std::string r;
  AppendReportLine(r, "a");
  EXPECT_EQ(r, "a");
  AppendReportLine(r, "");
  EXPECT_EQ(r, "a\r\n");
  AppendReportLine(r, "b");
  EXPECT_EQ(r, "a\r\n\r\nb");

  for (const char* s : {"a,b", "a;b", "a\nb", ","}) EXPECT_TRUE(HasMultiValueSeparator(s)) << s;
  for (const char* s : {"", "a b", "a\rb", "a.b", "a，b"}) EXPECT_FALSE(HasMultiValueSeparator(s)) << s;
}

// A text with n dots gives n + 1 segments, so even the empty text gives one.
TEST(CheckHelpers, SplitByDotKeepsEmptySegments) {
  const struct {
    const char* text;
    std::vector<std::string> segments;
  } cases[] = {
      {"", {""}}, {"A", {"A"}}, {"A.B", {"A", "B"}}, {"a..b", {"a", "", "b"}}, {".", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.segments) << c.text;
}

// Group and pattern need the same number of segments, and each pair must agree without regard to
// ASCII case. A segment "*", "+", "***" or "+++" stands for one whole segment, and "*" accepts an
// empty one, as in "A.". In "A.*x" and "A.**" the signs are no wildcards.
TEST(CheckHelpers, GroupPatternsMatchSegmentBySegment) {
  const struct {
    const char* group;
    const char* pattern;
    bool match;
  } cases[] = {
      {"A.Sales", "*.Sales", true},   {"B.sales", "*.Sales", true},  {"A.B.Sales", "*.Sales", false},
      {"Sales", "*.Sales", false},    {"A.B", "A.+++", true},        {"A", "A.+++", false},
      {"A.B", "*.*", true},           {"A", "*.*", false},           {"A.", "A.*", true},
      {"A.x", "A.***", true},         {"A.x", "A.+", true},          {"A.x", "A.*x", false},
      {"A.x", "A.**", false},         {"g.x", "G.X", true},          {"G", "G", true},
      {"G", "", false},               {"", "*", true},               {"a.b.c", "a.b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Matches(c.group, c.pattern), c.match) << c.group << " ~ " << c.pattern;
}

// ---- reports of nested records ----

TEST(CheckReports, WorkspaceWithoutNameOverAPassingProject) {
  VTRWorkspace ws;
  auto proj = fx::NewProject("J");
  fx::MakeLine(*fx::AddProcedure(*proj, "P"));
  ws.AddProject(proj.release());
  EXPECT_EQ(CheckReport(ws, false), Report({"工作空间：", "工作空间的名称不应为空"}));
}

TEST(CheckReports, AValidProjectAddsNothing) {
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  ws.AddProject(fx::SmallProject().release());
  EXPECT_EQ(CheckReport(ws, true), "");
}

// The task fails for its kind alone, although it lies on a complete path from 1 over 10 to the
// end. Its message is empty, so the report ends in a line break, and procedure, project and
// workspace fail with it, each adding its header.
TEST(CheckReports, ATaskOfAnUncheckedKindFailsEveryContainerWithAnEmptyLine) {
  VTRWorkspace ws;
  ws.SetString("Name", "W");
  auto proj = fx::NewProject("J");
  VTRProcedure* p = fx::AddProcedure(*proj, "P");
  fx::AddTask(*p, kNodeStart, 1, "P");
  fx::AddHandledTask(*p, 138, 10, "X");
  fx::AddTask(*p, 134, fx::kEndID, "结束");
  fx::AddFlow(*p, 1, 10);
  fx::AddFlow(*p, 10, fx::kEndID);
  ws.AddProject(proj.release());
  EXPECT_EQ(CheckReport(ws, false), Report({"工作空间：W", "工程：J", "作业程序：P", "任务：X", ""}));
}

// With no tasks to visit, the procedure's closing counts still run: no start task and no end task
// give one line each.
TEST(CheckReports, ProcedureWithoutTasks) {
  auto proj = fx::NewProject("J");
  fx::AddProcedure(*proj, "P");
  EXPECT_EQ(CheckReport(*proj, false),
            Report({"工程：J", "作业程序：P", "作业程序应该有且只有一个起始任务", "作业程序应该至少有一个结束任务"}));
}

// Pins the order of the report: the project's own lines, then groups, roles and procedures. A
// procedure gives its name and URL lines, then its tasks in list order, the counts over all tasks,
// and last its flows. A repeated name is reported just before the block of the task that repeats
// it.
TEST(CheckReports, LinesOfAProjectInTheirOrder) {
  auto proj = fx::NewProject("");
  auto* g = new VTRGroup;
  g->SetString("Name", "a,b");
  proj->m_groupList.Add(g);
  proj->m_groupList.Add(new VTRGroup);  // an empty name passes
  auto* r = new VTRRole;
  r->SetString("Name", "x;y");
  proj->m_roleList.Add(r);

  VTRProcedure* p = fx::AddProcedure(*proj, "M;N");
  p->SetString("URL", "");
  fx::AddTask(*p, kNodeStart, 1, "M;N");
  fx::AddTask(*p, kNodeStart, 1, "M;N");  // a second start task, and no end task
  VTRTask* a = fx::AddHandledTask(*p, 136, 10, "审批");
  a->SetString("TaskRole", "Nobody");
  // This task gets one flow in and two out, to 12 and 13, while its kind allows exactly one out.
  fx::AddHandledTask(*p, 136, 11, "审批");
  // Two tasks of kind 170 against one of kind 169 make the numbers unequal. Their shared name is
  // not reported as a repetition.
  fx::AddHandledTask(*p, 170, 12, "并发");
  fx::AddHandledTask(*p, 170, 13, "并发");
  fx::AddHandledTask(*p, 169, 14, "汇合");
  VTRFlow* f = fx::AddFlow(*p, 1, 10);
  f->SetString("Desc", "");
  fx::AddFlow(*p, 10, 11);
  fx::AddFlow(*p, 11, 12);
  fx::AddFlow(*p, 11, 13);
  fx::AddFlow(*p, 12, 14);
  fx::AddFlow(*p, 13, 14);
  fx::AddFlow(*p, 14, 99);

  EXPECT_EQ(CheckReport(*proj, false),
            Report({"工程：",
                    "工程的名称不应为空",
                    "组别：a,b",
                    "组别名称不应包含多值分隔符(“,”、“;”)",
                    "角色：x;y",
                    "角色名称不应包含多值分隔符(“,”、“;”)",
                    "作业程序：M;N",
                    "作业程序的名称不应包含多值分隔符(“,”、“;”)",
                    "作业程序的网址不应为空, 此网址为缺省网址",
                    "同一作业程序中相同任务名称 - M;N:M;N",
                    "任务：审批",
                    "任务的角色不存在(Nobody)",
                    "同一作业程序中相同任务名称 - M;N:审批",
                    "任务：审批",
                    "该任务应该包含至少一个入流，一个出流",
                    "作业程序的并发与汇合数目不相等",
                    "作业程序应该有且只有一个起始任务",
                    "作业程序应该至少有一个结束任务",
                    "流：",
                    "流的描述不应为空"}));
}

// The first task with a name passes and each later one adds a line, so three tasks named 审批 give
// two. The name 并发 may repeat even on kind 138, which shows that the name decides there. Two
// kNodeSubFlow tasks may also share a name.
TEST(CheckReports, RepeatedTaskNamesGiveOneLineForEachRepetition) {
  VTRProcedure p;
  p.SetString("Name", "Main");
  p.SetString("URL", "u");
  fx::AddTask(p, kNodeStart, 1, "Main");
  fx::AddTask(p, 134, fx::kEndID, "结束");
  fx::AddFlow(p, 1, fx::kEndID);
  for (int i = 0; i < 3; ++i) fx::AddTask(p, 138, 10 + i, "审批");
  for (int i = 0; i < 2; ++i) fx::AddTask(p, 138, 20 + i, "并发");
  for (int i = 0; i < 2; ++i) fx::AddTask(p, kNodeSubFlow, 30 + i, "Sub");
  // A line about this name would also contain the text searched for below, so a count of two shows
  // that names are compared whole.
  fx::AddTask(p, 138, 40, "审批x");
  const std::string dup = Cp("同一作业程序中相同任务名称 - Main:审批");
  std::string report = CheckReport(p, false);
  std::size_t count = 0;
  for (std::size_t at = report.find(dup); at != std::string::npos; at = report.find(dup, at + 1)) ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(report.find(Cp(":并发")), std::string::npos);
  EXPECT_EQ(report.find(":Sub"), std::string::npos);
}

// Start and end tasks are counted by their "TaskID", whatever their node kind.
TEST(CheckReports, StartsAndEndsAreCountedByTaskID) {
  const char* kStart = "作业程序应该有且只有一个起始任务";
  const char* kEnd = "作业程序应该至少有一个结束任务";
  // A start is the id 1, wanted exactly once: none and two both give the line. An end is an id
  // from fx::kEndID, 0x40000000, upwards. One less does not count, INT32_MAX does, and a negative
  // id is no end.
  const struct {
    const char* what;
    std::vector<std::pair<std::int32_t, std::int32_t>> tasks;  // kind, id
    bool bStartLine, bEndLine;
  } cases[] = {
      {"ids 1 and 0x40000000", {{133, 1}, {134, fx::kEndID}}, false, false},
      {"a start picture with another id", {{133, 5}, {134, fx::kEndID}}, true, false},
      {"an end picture below 0x40000000", {{133, 1}, {134, fx::kEndID - 1}}, false, true},
      {"other kinds with the ids", {{136, 1}, {136, fx::kEndID + 7}}, false, false},
      {"the largest id is an end", {{133, 1}, {136, INT32_MAX}}, false, false},
      {"a negative id is none", {{133, 1}, {134, INT32_MIN}}, false, true},
      {"two ids 1", {{133, 1}, {136, 1}, {134, fx::kEndID}}, true, false},
  };
  for (const auto& c : cases) {
    VTRProcedure p;
    p.SetString("Name", "P");
    for (const auto& [kind, id] : c.tasks) fx::AddTask(p, kind, id, "t" + std::to_string(id));
    // No flows are added, so every case fails on the flow rule of its tasks. The two count lines
    // are therefore searched for, instead of comparing the whole report.
    const std::string report = CheckReport(p, false);
    EXPECT_EQ(report.find(Cp(kStart)) != std::string::npos, c.bStartLine) << c.what;
    EXPECT_EQ(report.find(Cp(kEnd)) != std::string::npos, c.bEndLine) << c.what;
  }
}

// ---- the flow rule of tasks ----

struct FlowRuleCase {
  std::int32_t kind;
  int in, out;
  const char* line;  // null: passes; "": fails without a line
};

// Kind 133 takes no flow in and exactly one out, kind 134 at least one in and none out. Kind 136
// needs at least one in and exactly one out, while 137 needs two or more out. Kind 170 accepts one
// or more out, yet fails with the message of the one-out kinds.
TEST(CheckTasks, FlowRuleByNodeKind) {
  const char* kOne = "该任务应该包含至少一个入流，一个出流";
  const char* kMany = "该任务应该包含至少一个入流，一个以上出流";
  const FlowRuleCase cases[] = {
      {133, 0, 1, nullptr}, {133, 0, 0, "该任务应该拥有一个出流"}, {133, 1, 1, "该任务应该拥有一个出流"},
      {133, 0, 2, "该任务应该拥有一个出流"},
      {134, 1, 0, nullptr}, {134, 3, 0, nullptr}, {134, 0, 0, "该任务应该拥有至少一个入流"},
      {134, 1, 1, "该任务应该拥有至少一个入流"},
      {136, 1, 1, nullptr}, {136, 2, 1, nullptr}, {136, 1, 2, kOne}, {136, 0, 1, kOne}, {136, 1, 0, kOne},
      {158, 1, 1, nullptr}, {159, 1, 1, nullptr}, {140, 1, 1, nullptr}, {139, 1, 1, nullptr},
      {139, 1, 2, kOne}, {169, 2, 1, nullptr}, {169, 1, 0, kOne},
      {137, 1, 2, nullptr}, {137, 1, 1, kMany}, {155, 1, 3, nullptr}, {155, 0, 2, kMany},
      {156, 1, 2, nullptr}, {156, 1, 1, kMany},
      {170, 1, 1, nullptr}, {170, 1, 3, nullptr}, {170, 0, 1, kOne}, {170, 1, 0, kOne},
      {138, 1, 1, ""}, {157, 1, 1, ""}, {160, 1, 2, ""}, {0, 1, 1, ""},
  };
  for (const FlowRuleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " in " + std::to_string(c.in) + " out " + std::to_string(c.out));
    auto proj = fx::NewProject("J");
    VTRProcedure* p = fx::AddProcedure(*proj, "P");
    // Named after its own procedure, so that a calling kind finds what it calls.
    VTRTask* t = fx::AddHandledTask(*p, c.kind, 50, "P");
    for (int i = 0; i < c.in; ++i) fx::AddFlow(*p, 100 + i, 50);
    // The codes "c0", "c1" are distinct and not empty, so a branching kind can fail only on its
    // flow counts.
    for (int i = 0; i < c.out; ++i) fx::AddFlow(*p, 50, 200 + i, "c" + std::to_string(i));
    std::string report;
    EXPECT_EQ(t->Check(report), c.line == nullptr);
    EXPECT_EQ(report, c.line ? Report({"任务：P", c.line}) : "");
  }
}

// A flow is not counted when the task at its other end is a kNodeAuxFlow. The first task is left
// with one in and none out and fails. The second is left with its loop, one in and one out, which
// is enough for kind 136.
TEST(CheckTasks, FlowsFromAndToAuxiliaryFlowTasksDoNotCount) {
  VTRProcedure p;
  VTRTask* t = fx::AddHandledTask(p, 136, 10, "T");
  fx::AddTask(p, kNodeAuxFlow, 20, "Aux");
  fx::AddTask(p, 136, 30, "Other");
  fx::AddFlow(p, 30, 10);
  fx::AddFlow(p, 10, 20);  // the only way out leads to an auxiliary flow
  EXPECT_EQ(CheckReport(*t, false), Report({"任务：T", "该任务应该包含至少一个入流，一个出流"}));

  VTRProcedure q;
  VTRTask* u = fx::AddHandledTask(q, 136, 10, "U");
  fx::AddTask(q, kNodeAuxFlow, 20, "Aux");
  fx::AddFlow(q, 20, 10);  // the only way in comes from one
  fx::AddFlow(q, 10, 10);  // a loop counts both ways
  EXPECT_TRUE(CheckReport(*u, true).empty());
}

// No task has the id 999. The flow to it still serves as the way out of task 10, and the flow from
// it as the way into the end task, so both flow rules are met.
TEST(CheckTasks, AFlowToAMissingTaskCountsAsAnOrdinaryFlow) {
  VTRProcedure p;
  p.SetString("Name", "P");
  p.SetString("URL", "u");
  fx::AddTask(p, kNodeStart, 1, "P");
  VTRTask* t = fx::AddHandledTask(p, 136, 10, "T");
  fx::AddTask(p, 134, fx::kEndID, "结束");
  fx::AddFlow(p, 1, 10);
  fx::AddFlow(p, 999, fx::kEndID);
  VTRFlow* f = fx::AddFlow(p, 10, 999);
  f->SetInt("CycleMode", 1);  // pre-selects countersigners of a task that is not there
  EXPECT_TRUE(CheckReport(*t, true).empty());
  EXPECT_TRUE(CheckReport(p, true).empty());
}

// An empty list of lines means that the changed task must still pass. The header shows the name as
// it is after the change.
TEST(CheckTasks, TextGroupAndRoleRules) {
  struct Case {
    const char* what;
    std::function<void(VTRTask&)> change;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"valid", [](VTRTask&) {}, {}},
      {"no name", [](VTRTask& t) { t.SetString("Name", ""); }, {"任务：", "任务的名称不应为空"}},
      {"name with comma", [](VTRTask& t) { t.SetString("Name", "a,b"); },
       {"任务：a,b", "任务的名称不应包含多值分隔符(“,”、“;”)"}},
      {"no description", [](VTRTask& t) { t.SetString("Desc", ""); }, {"任务：T", "任务的描述不应为空"}},
      {"description with line feed", [](VTRTask& t) { t.SetString("Desc", "a\nb"); },
       {"任务：T", "任务的描述不应包含多值分隔符(“,”、“;”)"}},
      {"no group", [](VTRTask& t) { t.SetString("TaskGroup", ""); }, {"任务：T", "任务的组别不应为空"}},
      {"unknown group", [](VTRTask& t) { t.SetString("TaskGroup", "H.*"); }, {"任务：T", "任务的组别不存在(H.*)"}},
      {"group by wildcards", [](VTRTask& t) { t.SetString("TaskGroup", "*.*"); }, {}},
      {"group in other case", [](VTRTask& t) { t.SetString("TaskGroup", "a.SALES"); }, {}},
      {"no role", [](VTRTask& t) { t.SetString("TaskRole", ""); }, {"任务：T", "任务的角色不应为空"}},
      {"unknown role", [](VTRTask& t) { t.SetString("TaskRole", "Q"); }, {"任务：T", "任务的角色不存在(Q)"}},
      {"role in other case", [](VTRTask& t) { t.SetString("TaskRole", "r"); }, {}},
      {"review fields ignored without review", [](VTRTask& t) { t.SetString("CommentGroup", "Nope"); }, {}},
      {"review without group and role", [](VTRTask& t) { t.SetInt("CommentMode", 1); },
       {"任务：T", "该任务的阅示组别不应为空", "该任务的阅示角色不应为空"}},
      {"review of unknown group and role",
       [](VTRTask& t) {
         t.SetInt("CommentMode", 1);
         t.SetString("CommentGroup", "Z");
         t.SetString("CommentRole", "Y");
       },
       {"任务：T", "该任务的阅示组别不存在(Z)", "该任务的阅示角色不存在(Y)"}},
      {"every text rule at once",
       [](VTRTask& t) {
         t.SetString("Desc", "");
         t.SetString("TaskGroup", "");
         t.SetString("TaskRole", "");
       },
       {"任务：T", "任务的描述不应为空", "任务的组别不应为空", "任务的角色不应为空"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything is built anew for each case, so no change reaches the next. A.Sales is the group
    // that "*.*" and "a.SALES" find.
    auto proj = fx::NewProject("J");
    auto* g = new VTRGroup;
    g->SetString("Name", "A.Sales");
    proj->m_groupList.Add(g);
    VTRProcedure* p = fx::AddProcedure(*proj, "P");
    VTRTask* t = fx::AddHandledTask(*p, 136, 10, "T");
    fx::AddFlow(*p, 1, 10);
    fx::AddFlow(*p, 10, 11);
    c.change(*t);
    EXPECT_EQ(CheckReport(*t, c.lines.empty()), Report(c.lines));
  }
}

// A project's check looks its groups, roles and procedures up once for all its tasks; the
// answers are those of each task's own check.
TEST(CheckTasks, LookupsAreTheSameInAProjectCheck) {
  auto proj = fx::NewProject("J");
  // The second name is one double-byte character whose trail byte 0x61 is also the letter a.
  // Folding byte by byte would make it equal to "\x81\x41", which a task below asks for and must
  // not find.
  for (const char* name : {"A.Sales", "\x81\x61"}) {
    auto* g = new VTRGroup;
    g->SetString("Name", name);
    proj->m_groupList.Add(g);
  }
  fx::AddProcedure(*proj, "Sub");
  // Names come back within a procedure and again in the second one. A remembered answer must act
  // like a fresh one: a miss is reported for each task, a hit stays silent.
  const struct {
    std::string group, role, called;
  } tasks[] = {
      {"a.sales", "r", "SUB"},          // found ignoring ASCII case
      {"a.sales", "R", "Sub"},          // the same pattern again
      {"*.SALES", "x", "Nope"},         // wildcards; an unknown role and procedure
      {"\x81\x41", "R", "sub"},         // a double-byte name is never folded
      {"\x81\x61", "R", "Sub"},
      {"*.*.*", "R", "Sub"},           // no group of three segments
  };
  for (int nProc = 0; nProc < 2; ++nProc) {
    VTRProcedure* p = fx::AddProcedure(*proj, "P" + std::to_string(nProc));
    for (std::size_t i = 0; i < std::size(tasks); ++i) {
      VTRTask* t = fx::AddHandledTask(*p, 136, 10 + static_cast<int>(i), "T" + std::to_string(i));
      t->SetString("TaskGroup", tasks[i].group);
      t->SetString("TaskRole", tasks[i].role);
      fx::AddTask(*p, kNodeSubFlow, 100 + static_cast<int>(i), tasks[i].called);
    }
  }
  // Each task checked alone gives the block the project's check holds for it.
  std::string projectReport;
  // The result is not tested. The tasks of kind 136 have no flows and fail in any case, so the
  // loop below has a block to look for even where their lookups succeed.
  proj->Check(projectReport);
  for (VTRProcedure* p : proj->m_procedures) {
    for (VTRTask* t : p->m_tasks) {
      std::string own;
      if (!t->Check(own)) {
        EXPECT_NE(projectReport.find(own), std::string::npos) << own;
      }
    }
  }
  const VTRProcedure* p0 = proj->FindProcedure("P0");
  std::string report;
  EXPECT_EQ(p0->GetTask(0)->Check(report), false);  // flows missing, lookups fine
  EXPECT_EQ(report.find(Cp("不存在")), std::string::npos);
  const std::vector<std::string> missing = {Cp("任务的角色不存在(x)"), Cp("作业程序尚未定义或者未找到(Nope)"),
                                            Cp("任务的组别不存在(") + "\x81\x41)", Cp("任务的组别不存在(*.*.*)")};
  for (const std::string& line : missing) {
    std::size_t count = 0;
    for (std::size_t at = projectReport.find(line); at != std::string::npos; at = projectReport.find(line, at + 1))
      ++count;
    EXPECT_EQ(count, 2u) << line;  // once in each procedure
  }
  for (const char* found : {"任务的组别不存在(a.sales)", "任务的组别不存在(*.SALES)", "任务的角色不存在(r)",
                            "作业程序尚未定义或者未找到(SUB)"})
    EXPECT_EQ(projectReport.find(Cp(found)), std::string::npos) << found;
}

// Tasks that share an id share their outgoing flows, and each reports their codes.
TEST(CheckTasks, BranchesSharingAnIdEachReportTheirCodes) {
  // Both tasks have the id 10, so the three flows out of 10 belong to each. "x" and "X" are one
  // code without regard to case, and the third code is empty.
  VTRProcedure p;
  VTRTask* a = fx::AddHandledTask(p, 137, 10, "A");
  VTRTask* b = fx::AddHandledTask(p, 155, 10, "B");
  fx::AddFlow(p, 1, 10);
  fx::AddFlow(p, 10, 20, "x");
  fx::AddFlow(p, 10, 21, "X");
  fx::AddFlow(p, 10, 22, "");
  const std::vector<std::string> lines = {"该任务出流的流程控制码不应重复", "该任务出流的流程控制码不应为空"};
  std::vector<std::string> ofA = lines, ofB = lines;
  ofA.insert(ofA.begin(), "任务：A");
  ofB.insert(ofB.begin(), "任务：B");
  std::vector<std::string> both = ofA;
  both.insert(both.end(), ofB.begin(), ofB.end());
  std::string report;
  EXPECT_FALSE(a->Check(report));
  EXPECT_FALSE(b->Check(report));
  EXPECT_EQ(report, Report(both));
  // The procedure fails on more than its tasks, having no start or end task, so each block is
  // searched for.
  std::string whole = CheckReport(p, false);
  EXPECT_NE(whole.find(Report(ofA)), std::string::npos);
  EXPECT_NE(whole.find(Report(ofB)), std::string::npos);
}

// Without a project there are no lists to search, so unknown names pass. An empty group needs no
// list to be wrong and still fails.
TEST(CheckTasks, WithoutAProjectOnlyEmptyGroupsAndRolesFail) {
  VTRProcedure p;
  VTRTask* t = fx::AddHandledTask(p, 136, 10, "T");
  t->SetString("TaskGroup", "Nowhere");
  t->SetString("TaskRole", "Nobody");
  fx::AddFlow(p, 1, 10);
  fx::AddFlow(p, 10, 11);
  EXPECT_TRUE(CheckReport(*t, true).empty());
  t->SetString("TaskGroup", "");
  EXPECT_EQ(CheckReport(*t, false), Report({"任务：T", "任务的组别不应为空"}));
}

TEST(CheckTasks, ABranchNeedsDistinctControlCodes) {
  // Codes are compared after trimming blanks and folding ASCII case. "A", " a " and "a" are thus
  // one code used three times, and each use after the first adds a line. A code of blanks counts
  // as empty, and two empty codes give no line about repetition.
  const struct {
    std::vector<std::string> codes;
    std::vector<std::string> lines;
  } cases[] = {
      {{"A", "B"}, {}},
      {{"A", "a"}, {"该任务出流的流程控制码不应重复"}},
      {{"A", " a ", "a"}, {"该任务出流的流程控制码不应重复", "该任务出流的流程控制码不应重复"}},
      {{"  ", "B"}, {"该任务出流的流程控制码不应为空"}},
      {{"", ""}, {"该任务出流的流程控制码不应为空", "该任务出流的流程控制码不应为空"}},
      // A double-byte character is never folded, even where its trail byte is a letter.
      {{"\x81\x61", "\x81\x41"}, {}},
      {{"x\x81\x61", "X\x81\x61"}, {"该任务出流的流程控制码不应重复"}},
  };
  for (const auto& c : cases) {
    VTRProcedure p;
    VTRTask* t = fx::AddHandledTask(p, 137, 10, "B");
    fx::AddFlow(p, 1, 10);
    // Another task's flows with the same codes are no concern of this one.
    for (const std::string& code : c.codes) fx::AddFlow(p, 11, 10, code);
    // Every case has at least two codes: kind 137 needs two flows out, and the failure text below
    // reads codes[0] and codes[1].
    for (std::size_t i = 0; i < c.codes.size(); ++i) fx::AddFlow(p, 10, 20 + static_cast<int>(i), c.codes[i]);
    std::vector<std::string> lines = c.lines;
    if (!lines.empty()) lines.insert(lines.begin(), "任务：B");
    EXPECT_EQ(CheckReport(*t, c.lines.empty()), Report(lines)) << c.codes[0] << " " << c.codes[1];
  }
}

TEST(CheckTasks, ACallNeedsItsProcedureInTheProject) {
  auto proj = fx::NewProject("J");
  fx::AddProcedure(*proj, "Sub");
  VTRProcedure* p = fx::AddProcedure(*proj, "P");
  VTRTask* found = fx::AddTask(*p, kNodeSubFlow, 10, "sub");
  VTRTask* missing = fx::AddTask(*p, kNodeAuxFlow, 11, "Nope");
  // One flow in and one out for each, so that only the call can fail.
  for (int id : {10, 11}) {
    fx::AddFlow(*p, 1, id);
    fx::AddFlow(*p, id, 2);
  }
  EXPECT_TRUE(CheckReport(*found, true).empty());
  EXPECT_EQ(CheckReport(*missing, false), Report({"任务：Nope", "作业程序尚未定义或者未找到(Nope)"}));
}

// ---- flows ----

TEST(CheckFlows, TextAndCountersignRules) {
  struct Case {
    const char* what;
    std::function<void(VTRFlow&)> change;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"valid", [](VTRFlow&) {}, {}},
      {"no description", [](VTRFlow& f) { f.SetString("Desc", ""); }, {"流：", "流的描述不应为空"}},
      {"code with separator", [](VTRFlow& f) { f.SetString("SelectionCode", "a;b"); },
       {"流：D", "流的分流控制码不应包含多值分隔符(“,”、“;”)"}},
      {"no prompt", [](VTRFlow& f) { f.SetString("ApplMsg", ""); }, {"流：D", "流的任务提示不应为空"}},
      {"prompt with comma", [](VTRFlow& f) { f.SetString("ApplMsg", "x,y"); },
       {"流：D", "流的任务提示不应包含多值分隔符(“,”、“;”)"}},
      {"pre-selected countersigners of a task without countersign",
       [](VTRFlow& f) { f.SetInt("CycleMode", 1); },
       {"流：D", "该流定义了预选会签者属性，但它指向的任务却没有设置会签属性"}},
      {"pre-selected countersigners of a countersigning task",
       [](VTRFlow& f) {
         f.SetInt("CycleMode", 1);
         f.SetInt("NextTaskID", 11);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VTRProcedure p;
    fx::AddTask(p, 136, 10, "T");
    fx::AddTask(p, 136, 11, "C")->SetInt("CycleMode", 1);
    VTRFlow* f = fx::AddFlow(p, 1, 10);
    f->SetString("Desc", "D");
    c.change(*f);
    EXPECT_EQ(CheckReport(*f, c.lines.empty()), Report(c.lines));
  }
}

}  // namespace
