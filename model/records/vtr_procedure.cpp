/*
 * Keeps a procedure's tasks, flows and labels, hands out task ids and carries renames into the
 * texts that refer to a name. Records given to the Add methods belong to the procedure from then
 * on and are deleted with it. Tasks name groups, roles and called procedures by text, not by
 * pointer, so a rename has to walk them. The list of called names is a copy taken from the tasks;
 * after tasks change it is stale until it is collected again.
 */
#include "model/records/vtr_procedure.h"

#include <vector>

#include "model/records/vtr_group.h"
#include "platform/codepage.h"

namespace {

bool SameName(std::string_view a, std::string_view b, bool bMatchCase) {
  return bMatchCase ? a == b : vtr::StrEqualNoCase(a, b);
}

// Sets the text attribute when fnMatch holds for its value; true when it did.
template <class Record, class Match>
bool RenameText(Record& record, const char* pszKey, const std::string& strNew, Match&& fnMatch) {
  if (!fnMatch(record.GetString(pszKey))) return false;
  record.SetString(pszKey, strNew);
  return true;
}

bool CallsAProcedure(const VTRTask* pTask) {
  std::int32_t kind = pTask->GetInt("DIBID");
  return kind == kNodeSubFlow || kind == kNodeAuxFlow;
}

// The dotted segments of a group name or pattern, with the offset at which each begins.
struct Segment {
  std::size_t begin;
  std::string_view text;
};

// The views point into the text passed in, which must outlive the result. There is at least one
// segment, even for an empty text, so back() on the result is valid; "A..B" gives three, the
// middle one empty.
std::vector<Segment> SplitSegments(std::string_view s) {
  std::vector<Segment> out;
  std::size_t begin = 0;
  for (;;) {
    std::size_t dot = vtr::StrFind(s, '.', begin);
    if (dot == std::string_view::npos) {
      out.push_back({begin, s.substr(begin)});
      return out;
    }
    out.push_back({begin, s.substr(begin, dot - begin)});
    begin = dot + 1;
  }
}

}  // namespace

VTRProcedure::~VTRProcedure() {
  DeleteTasks();
  DeleteFlows();
  DeleteLabels();
  m_subProcNames.SetSize(0);
}

void VTRProcedure::AddTask(VTRTask* pTask) {
  pTask->m_pParent = this;
  m_tasks.Add(pTask);
}

void VTRProcedure::AddFlow(VTRFlow* pFlow) {
  pFlow->m_pParent = this;
  m_flows.Add(pFlow);
}

void VTRProcedure::AddLabel(VTRLabel* pLabel) {
  pLabel->m_pParent = this;
  m_labels.Add(pLabel);
}

void VTRProcedure::DeleteTasks() {
  for (VTRTask* p : m_tasks) delete p;
  m_tasks.Free();
}

void VTRProcedure::DeleteFlows() {
  for (VTRFlow* p : m_flows) delete p;
  m_flows.Free();
}

void VTRProcedure::DeleteLabels() {
  for (VTRLabel* p : m_labels) delete p;
  m_labels.Free();
}

// With repeated ids the first task in list order wins.
VTRTask* VTRProcedure::FindTaskByID(std::int32_t nID) const {
  for (VTRTask* p : m_tasks)
    if (p->GetInt("TaskID") == nID) return p;
  return nullptr;
}

// The set of used ids is built anew for each call, so an id handed out here counts as used only
// once its task is in the list. To take several before adding their tasks, keep one VTRTaskIDs.
std::int32_t VTRProcedure::TakeTaskID(std::int32_t nKind) { return VTRTaskIDs(*this).TakeTaskID(nKind); }

VTRTaskIDs::VTRTaskIDs(VTRProcedure& proc) : m_proc(proc) {
  m_used.reserve(static_cast<std::size_t>(proc.m_tasks.GetSize()));
  for (const VTRTask* p : proc.m_tasks) m_used.insert(p->GetInt("TaskID"));
}

// The start task gets its fixed id without a look at the used ones. Plain tasks and end tasks draw
// from two separate ranges, split at kFirstEndTaskID, and share the one counter "CurTaskID".
std::int32_t VTRTaskIDs::TakeTaskID(std::int32_t nKind) {
  const std::int32_t nCounter = m_proc.GetInt("CurTaskID");
  const bool bPlain = nKind != kNodeStart && nKind != kNodeEnd;
  std::int32_t nID = kStartTaskID;
  if (nKind != kNodeStart) {
    const std::int64_t nFirst = bPlain ? kStartTaskID + 1 : kFirstEndTaskID;
    const std::int64_t nLast = bPlain ? kFirstEndTaskID - 1 : INT32_MAX;
    // Summed in 64 bits, since a large stored counter would overflow an int32 here; a value
    // outside the range restarts at its first id.
    std::int64_t nWanted = bPlain ? nCounter : std::int64_t{nCounter} + kFirstEndTaskID;
    if (nWanted < nFirst || nWanted > nLast) nWanted = nFirst;
    // The range is far larger than any task list, so a free id is always found.
    while (m_used.contains(static_cast<std::int32_t>(nWanted))) nWanted = nWanted == nLast ? nFirst : nWanted + 1;
    nID = static_cast<std::int32_t>(nWanted);
    m_used.insert(nID);
  }
  // After a plain task the counter follows the id really taken, past any that were skipped; after
  // a start or end task it just moves on by one. With the counter at 5 and 5 and 6 in use, a plain
  // task gets 7 and leaves 8. The unsigned cast keeps the addition clear of signed overflow.
  const std::int64_t nBase = bPlain ? nID : nCounter;
  m_proc.SetInt("CurTaskID", static_cast<std::int32_t>(static_cast<std::uint32_t>(nBase + 1)));
  return nID;
}

// Compares first and rebuilds only on a difference, so the result tells whether the list changed.
// Order and repeats count: a procedure called twice is listed twice.
bool VTRProcedure::CollectSubProcedureNames() {
  std::int32_t nCount = 0;
  bool bSame = true;
  for (const VTRTask* p : m_tasks) {
    if (!CallsAProcedure(p)) continue;
    // The size check must precede the index, as the tasks may call more names than are stored;
    // fewer calls are caught by the count below.
    bSame = bSame && nCount < m_subProcNames.GetSize() && m_subProcNames[nCount] == p->GetString("Name");
    ++nCount;
  }
  if (bSame && nCount == m_subProcNames.GetSize()) return false;
  m_subProcNames.SetSize(0);
  for (const VTRTask* p : m_tasks)
    if (CallsAProcedure(p)) m_subProcNames.Add(p->GetString("Name"));
  return true;
}

void VTRProcedure::SetStartTaskName(const std::string& strName) {
  for (VTRTask* p : m_tasks)
    if (p->GetInt("DIBID") == kNodeStart) p->SetString("Name", strName);
}

// The old name is read before it is overwritten, because RenameOwnProcName finds the texts to
// change by it.
void VTRProcedure::TakeName(const std::string& strName) {
  const std::string strOld = GetString("Name");
  SetString("Name", strName);
  SetStartTaskName(strName);
  RenameOwnProcName(strOld, strName);
}

// Works on patterns, not just whole names: the renamed group may be the front part of a longer
// "TaskGroup", and a wildcard may stand for any of its parents. A pattern with fewer segments than
// the old name cannot name it and is passed over.
bool VTRProcedure::RenameGroupInTasks(std::string_view strOld, std::string_view strNew, bool bMatchCase) {
  const std::vector<Segment> old = SplitSegments(strOld);
  const std::size_t k = old.size();
  // A renamed group keeps its parent path, so the new name's own segment starts where
  // the old one's did; a new name too short for that contributes its last segment.
  std::string_view newTail;
  if (old.back().begin <= strNew.size())
    newTail = strNew.substr(old.back().begin);
  else
    newTail = SplitSegments(strNew).back().text;

  bool bChanged = false;
  for (VTRTask* pTask : m_tasks) {
    const std::string pattern = pTask->GetString("TaskGroup");
    const std::vector<Segment> segs = SplitSegments(pattern);
    if (segs.size() < k) continue;
    bool match = true;
    // Wildcards count for the parent segments alone. The renamed segment itself must match by
    // name, or renaming "A.B" would turn the pattern "A.*" into one for a single group.
    for (std::size_t i = 0; i + 1 < k && match; ++i)
      match = IsGroupWildcard(segs[i].text) || SameName(segs[i].text, old[i].text, bMatchCase);
    if (!match || !SameName(segs[k - 1].text, old[k - 1].text, bMatchCase)) continue;

    // Renaming "A.B" to "A.C" in "*.B.D": the kept front is "*.", the new tail "C" and the rest
    // ".D", giving "*.C.D".
    std::string result = pattern.substr(0, segs[k - 1].begin);
    result += newTail;
    if (segs.size() > k) result += pattern.substr(segs[k - 1].begin + segs[k - 1].text.size());
    if (result == pattern) continue;
    pTask->SetString("TaskGroup", result);
    bChanged = true;
  }
  return bChanged;
}

bool VTRProcedure::RenameSubProcedure(std::string_view strOld, const std::string& strNew, bool bMatchCase) {
  // A text that already equals the new name is left alone and not reported as changed; this
  // matters when the match ignores case and the names differ only in case.
  auto calls = [&](const std::string& s) { return s != strNew && SameName(s, strOld, bMatchCase); };
  bool bChanged = false;
  for (VTRTask* p : m_tasks) {
    if (!CallsAProcedure(p)) continue;
    bChanged |= RenameText(*p, "Name", strNew, calls);
    bChanged |= RenameText(*p, "ProcName", strNew, calls);
  }
  for (std::string& name : m_subProcNames)
    if (name == strOld) name = strNew;
  return bChanged;
}

// In a task that calls a procedure "ProcName" refers to the called one, so those tasks are left to
// RenameSubProcedure; in the other tasks and the flows it is matched against this procedure's own
// old name.
bool VTRProcedure::RenameOwnProcName(std::string_view strOld, const std::string& strNew) {
  auto names = [&](const std::string& s) { return s != strNew && vtr::StrEqualNoCase(s, strOld); };
  bool bChanged = false;
  for (VTRTask* p : m_tasks)
    if (!CallsAProcedure(p)) bChanged |= RenameText(*p, "ProcName", strNew, names);
  for (VTRFlow* p : m_flows) bChanged |= RenameText(*p, "ProcName", strNew, names);
  return bChanged;
}

// The whole text is compared, with case, so a role name inside a longer text is not replaced.
bool VTRProcedure::RenameRoleInTasks(std::string_view strOld, const std::string& strNew) {
  auto names = [&](const std::string& s) { return s != strNew && s == strOld; };
  bool bChanged = false;
  for (VTRTask* p : m_tasks)
    for (const char* pszKey : {"TaskRole", "CommentRole"}) bChanged |= RenameText(*p, pszKey, strNew, names);
  return bChanged;
}
