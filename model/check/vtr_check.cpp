// The validity check of every record, and the report it builds.
#include "model/check/vtr_check.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"

namespace {

// ---- texts of the report, in code page 936 ----

struct Texts {
  // The headers end in a full-width colon because Conclude puts the record's name straight after
  // them: a task named A opens its block with 任务：A.
  const std::string workspaceHeader = vtr::Cp("工作空间：");
  const std::string projectHeader = vtr::Cp("工程：");
  const std::string groupHeader = vtr::Cp("组别：");
  const std::string roleHeader = vtr::Cp("角色：");
  const std::string procedureHeader = vtr::Cp("作业程序：");
  const std::string taskHeader = vtr::Cp("任务：");
  const std::string flowHeader = vtr::Cp("流：");

  const std::string workspaceNoName = vtr::Cp("工作空间的名称不应为空");
  const std::string projectNoName = vtr::Cp("工程的名称不应为空");
  const std::string projectNameSeparator = vtr::Cp("工程的名称不应包含多值分隔符(“,”、“;”)");
  const std::string groupNameSeparator = vtr::Cp("组别名称不应包含多值分隔符(“,”、“;”)");
  const std::string roleNameSeparator = vtr::Cp("角色名称不应包含多值分隔符(“,”、“;”)");

  const std::string procedureNoName = vtr::Cp("作业程序的名称不应为空");
  const std::string procedureNameSeparator = vtr::Cp("作业程序的名称不应包含多值分隔符(“,”、“;”)");
  const std::string procedureNoUrl = vtr::Cp("作业程序的网址不应为空, 此网址为缺省网址");
  const std::string procedureOneStart = vtr::Cp("作业程序应该有且只有一个起始任务");
  // Ends in " - " because CheckProcedure continues the line with the procedure's name, ":" and the
  // repeated task name.
  const std::string procedureSameTaskName = vtr::Cp("同一作业程序中相同任务名称 - ");
  const std::string procedureForksJoins = vtr::Cp("作业程序的并发与汇合数目不相等");
  const std::string procedureNoEnd = vtr::Cp("作业程序应该至少有一个结束任务");
  // These two are not report lines but task names: CheckProcedure lets them occur more than once
  // in a procedure.
  const std::string forkName = vtr::Cp("并发");
  const std::string joinName = vtr::Cp("汇合");

  const std::string startFlows = vtr::Cp("该任务应该拥有一个出流");
  const std::string endFlows = vtr::Cp("该任务应该拥有至少一个入流");
  const std::string passFlows = vtr::Cp("该任务应该包含至少一个入流，一个出流");
  const std::string branchFlows = vtr::Cp("该任务应该包含至少一个入流，一个以上出流");
  const std::string taskNoName = vtr::Cp("任务的名称不应为空");
  const std::string taskNameSeparator = vtr::Cp("任务的名称不应包含多值分隔符(“,”、“;”)");
  const std::string taskNoDesc = vtr::Cp("任务的描述不应为空");
  const std::string taskDescSeparator = vtr::Cp("任务的描述不应包含多值分隔符(“,”、“;”)");
  const std::string taskNoGroup = vtr::Cp("任务的组别不应为空");
  // CheckReference adds the value that was not found in brackets, as it does for the other
  // "missing" lines passed to it; CheckTask does the same with calledMissing.
  const std::string taskGroupMissing = vtr::Cp("任务的组别不存在");
  const std::string taskNoRole = vtr::Cp("任务的角色不应为空");
  const std::string taskRoleMissing = vtr::Cp("任务的角色不存在");
  const std::string reviewNoGroup = vtr::Cp("该任务的阅示组别不应为空");
  const std::string reviewGroupMissing = vtr::Cp("该任务的阅示组别不存在");
  const std::string reviewNoRole = vtr::Cp("该任务的阅示角色不应为空");
  const std::string reviewRoleMissing = vtr::Cp("该任务的阅示角色不存在");
  const std::string branchNoCode = vtr::Cp("该任务出流的流程控制码不应为空");
  const std::string branchSameCode = vtr::Cp("该任务出流的流程控制码不应重复");
  const std::string calledMissing = vtr::Cp("作业程序尚未定义或者未找到");

  const std::string flowNoDesc = vtr::Cp("流的描述不应为空");
  const std::string flowCodeSeparator = vtr::Cp("流的分流控制码不应包含多值分隔符(“,”、“;”)");
  const std::string flowNoPrompt = vtr::Cp("流的任务提示不应为空");
  const std::string flowPromptSeparator = vtr::Cp("流的任务提示不应包含多值分隔符(“,”、“;”)");
  const std::string flowCountersign = vtr::Cp("该流定义了预选会签者属性，但它指向的任务却没有设置会签属性");
};

// Built on first use and then kept, so the conversions run once and no static initialiser of
// another source file can meet the texts half built.
const Texts& Txt() {
  static const Texts t;
  return t;
}

// ---- attribute reads ----

// One attribute by its slot. The check reads every task and flow of a project several
// times; a lookup by key for each read would dominate it.
class Attr {
 public:
  // The key must be in the schema: with no match the slot stays 0 and reads would go to the
  // record's first attribute. If a key stood in two rows, the later row would win, since the scan
  // does not stop at a match.
  Attr(const VTRSchema& schema, std::string_view key) {
    for (std::int32_t i = 0; i < schema.count; ++i)
      if (schema.rows[i].key == key) m_nSlot = i;
  }
  // Str and Int read different members of the same value and check nothing, so the caller must
  // know the attribute's type and pass a record laid out by the schema the slot was found in.
  const std::string& Str(const VTRDBase& r) const { return r.m_pValues[m_nSlot].strValue; }
  std::int32_t Int(const VTRDBase& r) const { return r.m_pValues[m_nSlot].nValue; }

 private:
  std::int32_t m_nSlot = 0;
};

// All the slots the check uses, grouped by record type. Two schemas can share a key such as "Name"
// at different positions, so a slot from one group must not be used on a record of another.
struct Keys {
  struct {
    // The node kind is kept under "DIBID"; this is the value the kNode constants are compared
    // with.
    Attr name{TaskSchema(), "Name"}, desc{TaskSchema(), "Desc"}, kind{TaskSchema(), "DIBID"},
        id{TaskSchema(), "TaskID"}, group{TaskSchema(), "TaskGroup"}, role{TaskSchema(), "TaskRole"},
        countersign{TaskSchema(), TaskControlKey(ControlCountersign)},
        review{TaskSchema(), TaskControlKey(ControlReview)},
        commentGroup{TaskSchema(), "CommentGroup"}, commentRole{TaskSchema(), "CommentRole"};
  } task;
  struct {
    Attr desc{FlowSchema(), "Desc"}, prev{FlowSchema(), "PrevTaskID"}, next{FlowSchema(), "NextTaskID"},
        prompt{FlowSchema(), "ApplMsg"}, code{FlowSchema(), "SelectionCode"},
        preselectCountersign{FlowSchema(), FlowControlKey(FlowPreselectCountersign)};
  } flow;
  Attr workspaceName{WorkspaceSchema(), "Name"}, projectName{ProjectSchema(), "Name"},
      groupName{GroupSchema(), "Name"}, roleName{RoleSchema(), "Name"}, procedureName{ProcedureSchema(), "Name"},
      procedureUrl{ProcedureSchema(), "URL"};
};

// Made at the first call, so the schema functions are not needed before the first check and the
// scans for slots run once.
const Keys& K() {
  static const Keys k;
  return k;
}

// ---- node kinds ----

bool IsBranch(std::int32_t kind) {
  // These kinds need at least two outgoing flows in PassesFlowRule, and CheckBranchCodes wants a
  // distinct control code on their flows.
  return kind == kNodeBranch || kind == kNodeBranchReview || kind == kNodeBranchCountersign;
}

// The kinds whose name, description, group and role a user fills in.
bool IsHandledTask(std::int32_t kind) {
  // Start, end, fork, join and the calling kinds are left out, so CheckTask does not ask them for
  // a description, group or role.
  return kind == kNodeStraight || kind == kNodeStraightReview || kind == kNodeStraightCountersign || IsBranch(kind);
}

// Such a task's name is the name of the procedure it calls. CheckTask therefore looks it up in the
// project, and CheckProcedure lets several tasks share it.
bool IsCall(std::int32_t kind) { return kind == kNodeSubFlow || kind == kNodeAuxFlow; }

// ---- what the tasks of a project look up in it, looked at once ----

// The project's roles, procedure names and groups, so that each task's lookups cost the
// same whatever the project's size. Patterns are remembered with their answer.
class ProjectIndex {
 public:
  // Names go in as case-folded keys, so a lookup has to fold its argument the same way. The sets
  // are a snapshot: a role, group or procedure renamed or added later is not seen, so the index
  // should live no longer than one check.
  explicit ProjectIndex(const VTRProject& project) : m_project(project) {
    for (const VTRRole* r : project.m_roleList.m_items) m_roles.insert(vtr::StrNoCaseKey(K().roleName.Str(*r)));
    for (const VTRProcedure* p : project.m_procedures) m_procedures.insert(vtr::StrNoCaseKey(K().procedureName.Str(*p)));
    for (const VTRGroup* g : project.m_groupList.m_items) m_groups.insert(vtr::StrNoCaseKey(K().groupName.Str(*g)));
  }
  const VTRProject& Project() const { return m_project; }
  bool HasRole(const std::string& name) const { return m_roles.contains(vtr::StrNoCaseKey(name)); }
  bool HasProcedure(const std::string& name) const { return m_procedures.contains(vtr::StrNoCaseKey(name)); }
  bool HasGroupFor(const std::string& pattern) const;

 private:
  // Held by reference: the project must outlive the index, and HasGroupFor still walks its group
  // list for wildcard patterns.
  const VTRProject& m_project;
  std::unordered_set<std::string> m_roles, m_procedures, m_groups;
  // Filled from a const method, so two threads must not query the same index at once.
  mutable std::unordered_map<std::string, bool> m_patterns;
};

// ---- the flows of one procedure, looked at once ----

// The first task of each id (as FindTaskByID) and the counted incoming and outgoing flows
// of each id. A flow leaving for an auxiliary-flow task, or coming from one, is not
// counted; a flow whose other end is missing counts as an ordinary one. pShared is the
// index of the project whose check is running, shared by all its procedures.
class FlowIndex {
 public:
  // A null procedure is allowed and gives an empty index: no tasks found, all counts 0, no leaving
  // flows.
  explicit FlowIndex(const VTRProcedure* pProc, const ProjectIndex* pShared = nullptr)
      : m_pProc(pProc), m_pShared(pShared) {
    if (!pProc) return;
    // The tasks must be in the map before the flows are counted, because IsAuxFlow looks both ends
    // up there. emplace keeps the first task when an id occurs twice.
    for (const VTRTask* p : pProc->m_tasks) m_tasks.emplace(K().task.id.Int(*p), p);
    for (const VTRFlow* f : pProc->m_flows) {
      std::int32_t prev = K().flow.prev.Int(*f), next = K().flow.next.Int(*f);
      // Each end is judged by the other end's kind. With flows 5→6 and 5→9, where 9 is an
      // auxiliary-flow task, task 5 has one outgoing flow, while 9 still has one incoming flow.
      if (!IsAuxFlow(next)) ++m_counts[prev].out;
      if (!IsAuxFlow(prev)) ++m_counts[next].in;
      // Kept without the exclusion above, so Leaving can return more flows than Out counts.
      m_leaving[prev].push_back(f);
    }
  }

  const VTRProcedure* Procedure() const { return m_pProc; }
  const VTRProject* Project() const { return m_pProc ? m_pProc->m_pParent : nullptr; }
  // The index of the procedure's project: the shared one, else one made here; null
  // without a project.
  const ProjectIndex* Lookups() const {
    const VTRProject* pProject = Project();
    if (!pProject) return nullptr;
    // The shared index is used only if it was built from this very project object, compared by
    // address; otherwise names would be looked up in the wrong project.
    if (m_pShared && &m_pShared->Project() == pProject) return m_pShared;
    // Made only when first asked for, and owned here, so the returned pointer is valid no longer
    // than this FlowIndex.
    if (!m_pOwnLookups) m_pOwnLookups = std::make_unique<ProjectIndex>(*pProject);
    return m_pOwnLookups.get();
  }
  // The lines of the branch-code rule for an id: the same for every task of that id.
  struct CodeLines {
    // Starts as a pass, so an id with no leaving flows passes without a line.
    bool ok = true;
    std::string lines;
  };
  // Hands out the memo itself for CheckBranchCodes to fill; it is mutable because the index is
  // passed around as const.
  std::unordered_map<std::int32_t, CodeLines>& BranchCodeMemo() const { return m_codeLines; }

  const VTRTask* FindTask(std::int32_t id) const {
    auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : it->second;
  }
  std::int32_t In(std::int32_t id) const { return Counts(id).in; }
  std::int32_t Out(std::int32_t id) const { return Counts(id).out; }
  // Every flow whose "PrevTaskID" is the id, whatever its target, in list order.
  const std::vector<const VTRFlow*>& Leaving(std::int32_t id) const {
    // An empty list with static lifetime, so that an unknown id can also be answered by reference.
    static const std::vector<const VTRFlow*> none;
    auto it = m_leaving.find(id);
    return it == m_leaving.end() ? none : it->second;
  }

 private:
  struct InOut {
    std::int32_t in = 0, out = 0;
  };
  bool IsAuxFlow(std::int32_t id) const {
    // An id without a task gives false, which is what makes a flow with a missing end count as
    // ordinary.
    const VTRTask* p = FindTask(id);
    return p && K().task.kind.Int(*p) == kNodeAuxFlow;
  }
  InOut Counts(std::int32_t id) const {
    // find instead of operator[], so that asking about an id without flows gives 0 and 0 and adds
    // no entry.
    auto it = m_counts.find(id);
    return it == m_counts.end() ? InOut{} : it->second;
  }

  const VTRProcedure* m_pProc;
  const ProjectIndex* m_pShared;
  // The maps hold plain pointers into the procedure, so its tasks and flows must not be removed or
  // freed while the index is in use.
  std::unordered_map<std::int32_t, const VTRTask*> m_tasks;
  std::unordered_map<std::int32_t, InOut> m_counts;
  std::unordered_map<std::int32_t, std::vector<const VTRFlow*>> m_leaving;
  mutable std::unique_ptr<ProjectIndex> m_pOwnLookups;
  mutable std::unordered_map<std::int32_t, CodeLines> m_codeLines;
};

// Answers whether some group of the project fits the pattern. A pattern without wildcards costs
// one hash lookup; only one with a wildcard is compared with the groups one by one.
bool ProjectIndex::HasGroupFor(const std::string& pattern) const {
  // The memo is keyed by the exact spelling, so "A.B" and "a.b" are worked out separately, with
  // the same answer.
  auto it = m_patterns.find(pattern);
  if (it != m_patterns.end()) return it->second;
  VTRStringArray segments;
  SplitByDot(pattern, segments);
  bool bWild = false;
  for (const std::string& seg : segments) bWild = bWild || IsGroupWildcard(seg);
  bool found = false;
  if (!bWild) {
    // Segment by segment ignoring case is the whole name ignoring case.
    found = m_groups.contains(vtr::StrNoCaseKey(pattern));
  } else {
    // The assignment inside the condition keeps the last result: true when the loop breaks at a
    // match, false when no group matched or the project has none.
    for (const VTRGroup* g : m_project.m_groupList.m_items)
      if ((found = MatchGroupName(K().groupName.Str(*g), segments))) break;
  }
  m_patterns.emplace(pattern, found);
  return found;
}

// ---- report assembly ----

// A failing record adds its header and its local lines; a passing one adds nothing.
bool Conclude(bool ok, std::string& strReport, const std::string& header, const std::string& name,
              const std::string& local) {
  // The local text is appended even when empty: a task that fails by its kind alone leaves its
  // header followed by an empty line. Blocks nest because a parent passes its own local text as
  // the child's report and discards it if everything passed.
  if (!ok) {
    AppendReportLine(strReport, header + name);
    AppendReportLine(strReport, local);
  }
  return ok;
}

// The line for an empty text, else the line for one with a separator.
bool RequireText(const std::string& text, const std::string& emptyLine, const std::string& separatorLine,
                 std::string& local) {
  // At most one line comes out, since an empty text cannot contain a separator.
  if (text.empty()) {
    AppendReportLine(local, emptyLine);
    return false;
  }
  if (HasMultiValueSeparator(text)) {
    AppendReportLine(local, separatorLine);
    return false;
  }
  return true;
}

bool NameWithoutSeparator(const std::string& name, const std::string& line, std::string& local) {
  // An empty name passes here, so groups and roles are not required to have one.
  if (name.empty() || !HasMultiValueSeparator(name)) return true;
  AppendReportLine(local, line);
  return false;
}

// A plain function, as RoleExists is, so that CheckReference can take either as its function
// pointer.
bool GroupPatternExists(const ProjectIndex& project, const std::string& pattern) {
  return project.HasGroupFor(pattern);
}

bool RoleExists(const ProjectIndex& project, const std::string& role) { return project.HasRole(role); }

// A task's group pattern or role: not empty, and, when the procedure is in a project,
// naming something the project has.
bool CheckReference(const std::string& value, const ProjectIndex* pProject,
                    bool (*exists)(const ProjectIndex&, const std::string&), const std::string& emptyLine,
                    const std::string& missingLine, std::string& local) {
  // Emptiness is tested first, so an empty value gives the "empty" line and is never looked up.
  // Without a project a non-empty value passes.
  if (value.empty()) {
    AppendReportLine(local, emptyLine);
    return false;
  }
  if (pProject && !exists(*pProject, value)) {
    AppendReportLine(local, missingLine + "(" + value + ")");
    return false;
  }
  return true;
}

// Judges the counted flows against the kind. A straight task with 2 in and 1 out passes; with 2
// out it fails with passFlows. A branching task with 1 in and 1 out fails with branchFlows, while
// a fork with the same counts passes.
bool PassesFlowRule(std::int32_t kind, std::int32_t in, std::int32_t out, std::string& local) {
  const Texts& t = Txt();
  bool ok = false;
  const std::string* line = nullptr;
  switch (kind) {
    case kNodeStart: ok = in == 0 && out == 1; line = &t.startFlows; break;
    case kNodeEnd: ok = in >= 1 && out == 0; line = &t.endFlows; break;
    case kNodeStraight: case kNodeAuxFlow: case kNodeStraightReview: case kNodeStraightCountersign:
    case kNodeSubFlow: case kNodeJoin:
      ok = in >= 1 && out == 1; line = &t.passFlows; break;
    case kNodeBranch: case kNodeBranchReview: case kNodeBranchCountersign:
      ok = in >= 1 && out >= 2; line = &t.branchFlows; break;
    case kNodeFork: ok = in >= 1 && out >= 1; line = &t.passFlows; break;
    default: return false;  // 138, 157, 160 and unknown kinds fail without a line
  }
  // The pointer is set in every case that reaches this point; the default case has already
  // returned.
  if (!ok) AppendReportLine(local, *line);
  return ok;
}

// The control codes of a branching task's outgoing flows: present and distinct. Every
// task of an id has the same outgoing flows, so the lines are found once for each id.
bool CheckBranchCodes(std::int32_t id, const FlowIndex& index, std::string& local) {
  // try_emplace creates the entry at the first call for an id and finds it afterwards, so bNew
  // marks the one call that has to do the work.
  auto [it, bNew] = index.BranchCodeMemo().try_emplace(id);
  FlowIndex::CodeLines& result = it->second;
  if (bNew) {
    const Texts& t = Txt();
    std::unordered_set<std::string> seen;
    // Includes flows to auxiliary-flow tasks, so these need a code too although Out does not count
    // them.
    for (const VTRFlow* f : index.Leaving(id)) {
      // Codes are compared trimmed and ignoring case: "A", " a " and "" give the "repeated" line
      // for the second and the "empty" line for the third.
      std::string code = vtr::StrTrim(K().flow.code.Str(*f));
      if (code.empty()) {
        AppendReportLine(result.lines, t.branchNoCode);
        result.ok = false;
      } else if (!seen.insert(vtr::StrNoCaseKey(code)).second) {
        AppendReportLine(result.lines, t.branchSameCode);
        result.ok = false;
      }
    }
  }
  // The stored lines are already joined by "\r\n", so they go in as one piece, repeated for every
  // branching task that has this id.
  if (!result.ok) AppendReportLine(local, result.lines);
  return result.ok;
}

// Runs all the rules that apply to the task's kind. "ok &= f()" always makes the call, where "ok =
// ok && f()" would stop at the first failure and lose the later lines.
bool CheckTask(const VTRTask& task, const FlowIndex& index, std::string& strReport) {
  const Texts& t = Txt();
  const auto& k = K().task;
  const std::int32_t id = k.id.Int(task), kind = k.kind.Int(task);
  // Null when the task's procedure is in no project; then only emptiness is checked for groups and
  // roles, and called procedures are not looked up.
  const ProjectIndex* pProject = index.Lookups();
  std::string local;

  bool ok = PassesFlowRule(kind, index.In(id), index.Out(id), local);
  if (IsHandledTask(kind)) {
    ok &= RequireText(k.name.Str(task), t.taskNoName, t.taskNameSeparator, local);
    ok &= RequireText(k.desc.Str(task), t.taskNoDesc, t.taskDescSeparator, local);
    ok &= CheckReference(k.group.Str(task), pProject, GroupPatternExists, t.taskNoGroup, t.taskGroupMissing, local);
    ok &= CheckReference(k.role.Str(task), pProject, RoleExists, t.taskNoRole, t.taskRoleMissing, local);
    // The comment group and role count only while review is switched on; otherwise leftover or
    // empty values are ignored.
    if (k.review.Int(task) != 0) {
      ok &= CheckReference(k.commentGroup.Str(task), pProject, GroupPatternExists, t.reviewNoGroup,
                           t.reviewGroupMissing, local);
      ok &= CheckReference(k.commentRole.Str(task), pProject, RoleExists, t.reviewNoRole, t.reviewRoleMissing,
                           local);
    }
  }
  if (IsBranch(kind) && index.Procedure()) ok &= CheckBranchCodes(id, index, local);
  // The name of a calling task is not tested for emptiness first: an empty one is looked up like
  // any other and, if not found, is reported with "()".
  if (IsCall(kind) && pProject && !pProject->HasProcedure(k.name.Str(task))) {
    AppendReportLine(local, t.calledMissing + "(" + k.name.Str(task) + ")");
    ok = false;
  }
  return Conclude(ok, strReport, t.taskHeader, k.name.Str(task), local);
}

bool CheckFlow(const VTRFlow& flow, const FlowIndex& index, std::string& strReport) {
  const Texts& t = Txt();
  const auto& k = K().flow;
  std::string local;
  bool ok = true;
  if (k.desc.Str(flow).empty()) {
    AppendReportLine(local, t.flowNoDesc);
    ok = false;
  }
  const std::string& code = k.code.Str(flow);
  // An empty code is accepted here, because whether one is needed depends on the task the flow
  // leaves; CheckBranchCodes decides that.
  if (!code.empty() && HasMultiValueSeparator(code)) {
    AppendReportLine(local, t.flowCodeSeparator);
    ok = false;
  }
  ok &= RequireText(k.prompt.Str(flow), t.flowNoPrompt, t.flowPromptSeparator, local);
  if (k.preselectCountersign.Int(flow) != 0) {
    // A flow whose target does not exist is not reported by this rule; it fails only when the
    // target is found and has countersigning off.
    const VTRTask* pNext = index.FindTask(k.next.Int(flow));
    if (pNext && K().task.countersign.Int(*pNext) == 0) {
      AppendReportLine(local, t.flowCountersign);
      ok = false;
    }
  }
  return Conclude(ok, strReport, t.flowHeader, k.desc.Str(flow), local);
}

// Collects the procedure's own lines, its tasks' blocks and its flows' blocks, in that order apart
// from the totals, which are known only after the task loop.
bool CheckProcedure(const VTRProcedure& proc, const ProjectIndex* pShared, std::string& strReport) {
  const Texts& t = Txt();
  const auto& k = K().task;
  const std::string& name = K().procedureName.Str(proc);
  std::string local;
  bool ok = RequireText(name, t.procedureNoName, t.procedureNameSeparator, local);
  if (K().procedureUrl.Str(proc).empty()) {
    AppendReportLine(local, t.procedureNoUrl);
    ok = false;
  }

  // One index for all tasks and flows, so the flow list is walked once and not again for each
  // task.
  const FlowIndex index(&proc, pShared);
  std::int32_t ends = 0;
  // A procedure without tasks gets both the start line here and the end line below, where ends is
  // still 0.
  if (proc.m_tasks.GetSize() == 0) {
    AppendReportLine(local, t.procedureOneStart);
    ok = false;
  } else {
    std::int32_t joins = 0, forks = 0, starts = 0;
    std::unordered_set<std::string> names;  // of the tasks that do not call a procedure
    for (const VTRTask* p : proc.m_tasks) {
      const std::int32_t kind = k.kind.Int(*p), id = k.id.Int(*p);
      // Adding a comparison adds 1 or 0.
      joins += kind == kNodeJoin;
      forks += kind == kNodeFork;
      // Start and end tasks are counted by their id, whereas the flow rule in CheckTask goes by
      // kind.
      starts += id == kStartTaskID;
      ends += IsEndTaskID(id);
      const std::string& taskName = k.name.Str(*p);
      // The order of the tests matters: a calling task never enters its name, so it cannot clash
      // with an ordinary task. Names are compared exactly, case included; three tasks named A give
      // two lines, one for the second and one for the third.
      if (!IsCall(kind) && !names.insert(taskName).second && taskName != t.forkName && taskName != t.joinName) {
        AppendReportLine(local, t.procedureSameTaskName + name + ":" + taskName);
        ok = false;
      }
      // The task's block goes into the procedure's local text, after the line about its repeated
      // name if there is one.
      ok &= CheckTask(*p, index, local);
    }
    if (joins != forks) {
      AppendReportLine(local, t.procedureForksJoins);
      ok = false;
    }
    // Fails for none as well as for two or more.
    if (starts != 1) {
      AppendReportLine(local, t.procedureOneStart);
      ok = false;
    }
  }
  if (ends == 0) {
    AppendReportLine(local, t.procedureNoEnd);
    ok = false;
  }
  for (const VTRFlow* f : proc.m_flows) ok &= CheckFlow(*f, index, local);
  return Conclude(ok, strReport, t.procedureHeader, name, local);
}

template <class Item>
bool CheckMembers(const VTRRecordList<Item>& list, std::string& strReport) {
  bool ok = true;
  // No early exit: members after a failing one still add their blocks.
  for (Item* p : list.m_items) ok &= p->Check(strReport);
  return ok;
}

}  // namespace

// ---- helpers ----

void AppendReportLine(std::string& strReport, std::string_view line) {
  // Putting the break before the line keeps the text free of a trailing one: "a" then "b" gives
  // "a\r\nb".
  if (!strReport.empty()) strReport += "\r\n";
  strReport += line;
}

bool HasMultiValueSeparator(std::string_view text) {
  // A byte search is enough for code page 936: the second byte of a character there is 0x40 or
  // higher, above all three separators.
  return text.find_first_of(",;\n") != std::string_view::npos;
}

namespace {

// The next "." at or after `begin`, which must start a character; one pass over the text.
std::size_t NextDot(std::string_view text, std::size_t begin) {
  // Steps over two-byte characters as a unit, which is why begin must not point at a second byte:
  // the pairing would be off from there on.
  for (std::size_t i = begin; i < text.size(); ++i) {
    if (text[i] == '.') return i;
    // A lead byte at the very end has no partner and is passed as a single byte.
    if (vtr::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return std::string_view::npos;
}

}  // namespace

void SplitByDot(std::string_view text, VTRStringArray& segments) {
  // Empty segments are kept: "a..b" gives "a", "" and "b"; "a." gives "a" and ""; an empty text
  // gives one empty segment. Existing entries of the array stay, so the caller passes an empty
  // one.
  std::size_t begin = 0;
  for (;;) {
    std::size_t dot = NextDot(text, begin);
    if (dot == std::string_view::npos) {
      segments.Add(std::string(text.substr(begin)));
      return;
    }
    segments.Add(std::string(text.substr(begin, dot - begin)));
    begin = dot + 1;
  }
}

// Walks the name segment by segment beside the pattern without building an array for it, which
// matters when HasGroupFor tries many groups.
bool MatchGroupName(std::string_view groupName, const VTRStringArray& pattern, bool bMatchCase) {
  const std::int32_t m = pattern.GetSize();
  std::int32_t i = 0;
  std::size_t begin = 0;
  for (;;) {
    std::size_t dot = NextDot(groupName, begin);
    // With no further dot the length is npos, which substr takes as "to the end".
    std::string_view seg = groupName.substr(begin, dot == std::string_view::npos ? dot : dot - begin);
    // Must come before pattern[i] is read. It also rejects a name with more segments than the
    // pattern, and everything when the pattern array is empty.
    if (i >= m) return false;
    const bool bSame = bMatchCase ? pattern[i] == seg : vtr::StrEqualNoCase(pattern[i], seg);
    if (!(bSame || IsGroupWildcard(pattern[i]))) return false;
    ++i;
    // The name is used up; the pattern must be too. "A.B" against three segments arrives here with
    // i at 2 and fails.
    if (dot == std::string_view::npos) return i == m;
    begin = dot + 1;
  }
}

// ---- the records ----

bool VTRWorkspace::Check(std::string& strReport) {
  const Texts& t = Txt();
  std::string local;
  bool ok = true;
  // Only emptiness is tested; unlike a project's name, a workspace's name may contain separators.
  if (K().workspaceName.Str(*this).empty()) {
    AppendReportLine(local, t.workspaceNoName);
    ok = false;
  }
  for (VTRProject* p : m_projects) ok &= p->Check(local);
  return Conclude(ok, strReport, t.workspaceHeader, K().workspaceName.Str(*this), local);
}

bool VTRProject::Check(std::string& strReport) {
  const Texts& t = Txt();
  // Every procedure below looks things up in one index of this project.
  const ProjectIndex lookups(*this);
  std::string local;
  bool ok = RequireText(K().projectName.Str(*this), t.projectNoName, t.projectNameSeparator, local);
  ok &= m_groupList.Check(local);
  ok &= m_roleList.Check(local);
  // Calls CheckProcedure directly, not the procedure's own Check, because only this way can the
  // shared index be handed down.
  for (const VTRProcedure* p : m_procedures) ok &= CheckProcedure(*p, &lookups, local);
  return Conclude(ok, strReport, t.projectHeader, K().projectName.Str(*this), local);
}

bool VTRGroups::Check(std::string& strReport) { return CheckMembers(*this, strReport); }
bool VTRRoles::Check(std::string& strReport) { return CheckMembers(*this, strReport); }

bool VTRGroup::Check(std::string& strReport) {
  std::string local;
  bool ok = NameWithoutSeparator(K().groupName.Str(*this), Txt().groupNameSeparator, local);
  return Conclude(ok, strReport, Txt().groupHeader, K().groupName.Str(*this), local);
}

bool VTRRole::Check(std::string& strReport) {
  std::string local;
  bool ok = NameWithoutSeparator(K().roleName.Str(*this), Txt().roleNameSeparator, local);
  return Conclude(ok, strReport, Txt().roleHeader, K().roleName.Str(*this), local);
}

// Without a shared index, FlowIndex builds one for the parent project when the first task asks for
// it.
bool VTRProcedure::Check(std::string& strReport) { return CheckProcedure(*this, nullptr, strReport); }

// The temporary index covers the whole procedure and lives until CheckTask returns. For a task
// without a parent all counts are 0, so the flow rule fails whatever its kind.
bool VTRTask::Check(std::string& strReport) { return CheckTask(*this, FlowIndex(m_pParent), strReport); }
// Without a parent no target task can be found, so the countersign rule is skipped and the text
// rules still run.
bool VTRFlow::Check(std::string& strReport) { return CheckFlow(*this, FlowIndex(m_pParent), strReport); }
