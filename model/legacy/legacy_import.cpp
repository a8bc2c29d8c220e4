#include "model/legacy/legacy_import.h"

#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/legacy/legacy_container.h"
#include "model/legacy/legacy_object.h"
#include "platform/codepage.h"
#include "platform/safe_file.h"

namespace {

constexpr std::int64_t kEndTaskIDBase = kFirstEndTaskID;
// The next free id is never below 101.
constexpr std::uint32_t kLeastLargestID = 100;
constexpr int kDirEntryCount = 100;

// Ids and coordinates from the file are 32-bit; arithmetic on them wraps as it would
// in 32 bits instead of overflowing.
std::int32_t Wrap32(std::int64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); }

// Pixels with y growing downward to twips with y growing upward.
std::int32_t TwipsX(std::int64_t nLeft) { return Wrap32(nLeft * 15); }
std::int32_t TwipsY(std::int64_t nTop) { return Wrap32(-(nTop * 15)); }

struct AttrFrom {
  std::string_view attr;
  std::string_view property;
};

void CopyTexts(VTRDBase& record, const LegacyObject& obj, std::initializer_list<AttrFrom> rows) {
  for (const AttrFrom& r : rows) record.SetString(r.attr, obj.GetString(r.property));
}

void CopyNumbers(VTRDBase& record, const LegacyObject& obj, std::initializer_list<AttrFrom> rows) {
  for (const AttrFrom& r : rows) record.SetInt(r.attr, obj.GetInt(r.property));
}

bool IsNodeClass(std::string_view cls) {
  return cls == "TVQStartNode" || cls == "TVQStopNode" || cls == "TVQSerialNode" ||
         cls == "TVQBranchNode" || cls == "TVQParallelNode" || cls == "TVQSupplementNode" ||
         cls == "TVQDetailNode";
}

void FillProcedure(VTRProcedure& proc, const LegacyObject& obj) {
  CopyTexts(proc, obj,
            {{"Name", "ProcName"},
             {"Desc", "ProcDesc"},
             {"Remarks", "ProcMemo"},
             {"CreateUser", "ProcAuthor"},
             {"CreateDate", "ProcCreatedDay"},
             {"ModifyUser", "ProcModifiedPerson"},
             {"ModifyDate", "ProcModifiedDay"}});
  CopyNumbers(proc, obj, {{"InBasketMode", "ProcInBasketCnt1"}});
}

VTRTask* MakeTask(const std::string& cls, const LegacyObject& obj) {
  auto* pTask = new VTRTask;
  // A picture that names no row gives kind 0, which the validity check refuses.
  std::int32_t nKind = 0;
  std::int32_t nForward = 0;
  LookupLegacyIcon(obj.GetString("IconFile"), nKind, nForward);
  pTask->SetInt("DIBID", nKind);
  pTask->SetInt("ForwardType", nForward);
  pTask->SetInt("ptAtX", TwipsX(obj.GetInt("Left")));
  pTask->SetInt("ptAtY", TwipsY(obj.GetInt("Top")));
  pTask->SetInt("TaskID", obj.GetInt("NodeID"));

  if (cls == "TVQStopNode") {
    pTask->SetString("Name", vtr::Cp("结束"));
  } else if (cls == "TVQSupplementNode" || cls == "TVQDetailNode") {
    CopyTexts(*pTask, obj, {{"ProcName", "TaskName"}, {"Name", "TaskName"}, {"Desc", "TaskDesc"}});
  } else if (cls == "TVQSerialNode" || cls == "TVQBranchNode" || cls == "TVQParallelNode") {
    CopyTexts(*pTask, obj,
              {{"Name", "TaskName"},
               {"Desc", "TaskDesc"},
               {"TaskGroup", "TaskGroup"},
               {"TaskRole", "TaskRole"},
               {"LaunchProg", "TaskLaunchAgent"},
               {"SectionValue", "TaskNotesSecCntl"},
               {"HiddenValue", "TaskHidenCntl"},
               {"CommentGroup", "TaskGrpCommentGroup"},
               {"CommentRole", "TaskGrpCommentRole"},
               {"CommentApplmsg", "TaskReviewApplMsg"},
               {"CommentSectionValue", "TaskNotesReviewSecCntl"},
               {"CommentHiddenValue", "TaskReviewHidenCntl"}});
    CopyNumbers(*pTask, obj,
                {{"TaskDuration", "TaskDuration"},
                 {"LeadDayMode", "TaskDurLeadDayCntl"},
                 {"CaseHandleMode", "TaskCaseHandlerCntl"},
                 {"CycleMode", "TaskCycleStatus"},
                 {"CycleType", "TaskCycleKind"},
                 {"CommentMode", "TakGrpCommentCntl"}});
  }
  return pTask;
}

VTRFlow* MakeFlow(const LegacyObject& obj) {
  auto* pFlow = new VTRFlow;
  CopyTexts(*pFlow, obj,
            {{"Name", "FlowName"}, {"Desc", "FlowName"}, {"ApplMsg", "FlowApplMsg"},
             {"SelectionCode", "FlowLaunchRC"}});
  CopyNumbers(*pFlow, obj,
              {{"FlowID", "NodeID"},
               {"PrevTaskID", "StartNodeID"},
               {"NextTaskID", "EndNodeID"},
               {"PickMode", "FlowPickStatus"},
               {"DistributeMode", "FlowDistrStatus"},
               {"CycleMode", "FlowCycleStatus"}});
  pFlow->AddPoint(new VTRPoint(TwipsX(std::int64_t{obj.GetInt("Left")} + 16),
                               TwipsY(std::int64_t{obj.GetInt("Top")} + 9)));
  return pFlow;
}

void AddObject(VTRProcedure& proc, const LegacyObject& obj) {
  const std::string& cls = obj.m_strClassName;
  if (cls == "TProcedure")
    FillProcedure(proc, obj);
  else if (IsNodeClass(cls))
    proc.AddTask(MakeTask(cls, obj));
  else if (cls == "TVQFlowNode")
    proc.AddFlow(MakeFlow(obj));
}

// The flows that hold each value of one of their task ids, so that renumbering a task
// touches only its own flows. Moving a value's flows to another value merges the smaller
// list into the larger, which keeps the whole renumbering near n log n.
class FlowsByTaskID {
 public:
  FlowsByTaskID(const VTRProcedure& proc, const char* pKey) : m_pKey(pKey) {
    for (VTRFlow* pFlow : proc.m_flows) m_flows[pFlow->GetInt(pKey)].push_back(pFlow);
  }
  // Every flow that holds `nFrom` now holds `nTo`, as one walk over all flows would leave it.
  void Move(std::int32_t nFrom, std::int32_t nTo) {
    if (nFrom == nTo) return;
    auto from = m_flows.find(nFrom);
    if (from == m_flows.end() || from->second.empty()) return;
    std::vector<VTRFlow*> moving = std::move(from->second);
    m_flows.erase(from);
    std::vector<VTRFlow*>& to = m_flows[nTo];
    if (to.size() < moving.size()) std::swap(to, moving);
    to.insert(to.end(), moving.begin(), moving.end());
  }
  void Store() const {
    for (const auto& [nID, flows] : m_flows)
      for (VTRFlow* pFlow : flows) pFlow->SetInt(m_pKey, nID);
  }

 private:
  const char* m_pKey;
  std::unordered_map<std::int32_t, std::vector<VTRFlow*>> m_flows;
};

// An end node's id gives its task's id when the sum is no larger than the largest id.
bool FitsEndID(std::int32_t nID) { return nID >= 0 && nID < kFirstEndTaskID; }

// The start task's id is 1 and end tasks' ids begin at 0x40000000; the flows that leave
// a start or enter an end follow their task.
void RenumberStartAndEnd(VTRProcedure& proc) {
  FlowsByTaskID prev(proc, "PrevTaskID");
  FlowsByTaskID next(proc, "NextTaskID");
  for (VTRTask* pTask : proc.m_tasks) {
    const std::int32_t nID = pTask->GetInt("TaskID");
    const std::int32_t nKind = pTask->GetInt("DIBID");
    if (nKind == kNodeStart) {
      pTask->SetInt("TaskID", kStartTaskID);
      prev.Move(nID, kStartTaskID);
    } else if (nKind == kNodeEnd && FitsEndID(nID)) {
      const std::int32_t nNewID = Wrap32(nID + kEndTaskIDBase);
      pTask->SetInt("TaskID", nNewID);
      next.Move(nID, nNewID);
    }
  }
  prev.Store();
  next.Store();
}

// A node whose id gives no id of its task's kind (an end id past the largest, a plain id
// among the end ids or the start's) takes a free one as a new task does, once every other
// task has its own; the flows that the file attaches to it follow it.
void RenumberTasks(VTRProcedure& proc) {
  struct Misfit {
    VTRTask* pTask;
    std::vector<VTRFlow*> leaving, entering;
  };
  std::vector<Misfit> misfits;
  std::unordered_map<std::int32_t, std::size_t> byID;
  for (VTRTask* pTask : proc.m_tasks) {
    const std::int32_t nID = pTask->GetInt("TaskID");
    const std::int32_t nKind = pTask->GetInt("DIBID");
    const bool bFits = nKind == kNodeStart || (nKind == kNodeEnd ? FitsEndID(nID) : IsTaskIDOfKind(nID, nKind));
    if (bFits) continue;
    byID.try_emplace(nID, misfits.size());
    misfits.push_back({pTask, {}, {}});
  }
  if (!misfits.empty()) {
    for (VTRFlow* pFlow : proc.m_flows) {
      if (auto it = byID.find(pFlow->GetInt("PrevTaskID")); it != byID.end()) misfits[it->second].leaving.push_back(pFlow);
      if (auto it = byID.find(pFlow->GetInt("NextTaskID")); it != byID.end()) misfits[it->second].entering.push_back(pFlow);
    }
  }
  RenumberStartAndEnd(proc);
  VTRTaskIDs ids(proc);
  for (const Misfit& m : misfits) {
    const std::int32_t nKind = m.pTask->GetInt("DIBID");
    const std::int32_t nNewID = ids.TakeTaskID(nKind);
    m.pTask->SetInt("TaskID", nNewID);
    // As for an end task renumbered above, the flows that leave it keep the old id.
    if (nKind != kNodeEnd)
      for (VTRFlow* pFlow : m.leaving) pFlow->SetInt("PrevTaskID", nNewID);
    for (VTRFlow* pFlow : m.entering) pFlow->SetInt("NextTaskID", nNewID);
  }
}

template <class Item>
bool ReadNames(LegacyStream& in, const LegacyDirEntry& entry, VTRRecordList<Item>& list) {
  std::vector<std::string> names;
  if (!ReadNameList(in, entry.m_nOffset, entry.m_nSize, names)) return false;
  for (std::string& name : names) {
    auto* pItem = new Item;
    pItem->SetString("Name", std::move(name));
    list.Add(pItem);
  }
  return true;
}

void FillProject(VTRProject& project, LegacyStream& in, const LegacyDirEntry& entry) {
  // An unreadable description simply leaves the texts empty.
  LegacyObject obj;
  if (in.Seek(entry.m_nOffset)) obj.Read(in);
  CopyTexts(project, obj,
            {{"Name", "ProjectName"},
             {"Desc", "ProjectMemo"},
             {"CreateDate", "ProjectCreatedDay"},
             {"ModifyDate", "ProjectModifiedDay"},
             {"EffectiveDate", "ProjectEffDate"}});
}

}  // namespace

void LookupLegacyIcon(std::string_view name, std::int32_t& nNodeKind, std::int32_t& nForwardType) {
  for (const LegacyIconEntry& row : LegacyIconTable) {
    if (vtr::StrEqualNoCase(row.name, name)) {
      nNodeKind = row.nNodeKind;
      nForwardType = row.nForwardType;
      return;
    }
  }
}

std::unique_ptr<VTRProcedure> ImportLegacyProcedure(std::string_view bytes) {
  LegacyStream in(bytes);
  std::unique_ptr<VTRProcedure> proc;
  std::uint32_t nMaxID = kLeastLargestID;
  // Objects are handled as they are read, so memory follows the records, not the file.
  for (;;) {
    LegacyObject obj;
    if (!obj.Read(in)) break;
    if (!proc) proc = std::make_unique<VTRProcedure>();
    // Compared unsigned: a negative id counts as a large one.
    const auto nID = static_cast<std::uint32_t>(obj.GetInt("NodeID"));
    if (nID > nMaxID) nMaxID = nID;
    AddObject(*proc, obj);
  }
  if (!proc) return nullptr;

  const auto nNext = static_cast<std::int32_t>(nMaxID + 1);
  proc->SetInt("CurTaskID", nNext);
  proc->SetInt("CurFlowID", nNext);
  proc->SetInt("CurLabelID", nNext);
  RenumberTasks(*proc);
  return proc;
}

std::unique_ptr<VTRProject> ImportLegacyProject(std::string_view bytes) {
  LegacyStream in(bytes);
  LegacyContainerHeader header;
  std::uint8_t nFiller = 0;
  if (!header.Read(in) || !ReadByte(in, nFiller)) return nullptr;

  std::vector<LegacyDirEntry> available;
  for (int i = 0; i < kDirEntryCount; ++i) {
    LegacyDirEntry entry;
    if (!entry.Read(in)) return nullptr;
    if (entry.m_strStatus == "Available") available.push_back(std::move(entry));
  }
  if (available.empty()) return nullptr;

  auto project = std::make_unique<VTRProject>();
  // Blocks read so far. An entry whose block overlaps one of them is damaged and skipped,
  // so that no byte is imported twice and time and memory follow the file's size.
  std::vector<std::pair<std::int64_t, std::int64_t>> taken;
  auto overlapsTaken = [&taken](const LegacyDirEntry& entry) {
    const std::int64_t nBegin = entry.m_nOffset;
    const std::int64_t nEnd = nBegin + entry.m_nSize;
    if (entry.m_nSize <= 0) return false;
    for (const auto& [b, e] : taken)
      if (nBegin < e && b < nEnd) return true;
    taken.emplace_back(nBegin, nEnd);
    return false;
  };
  for (const LegacyDirEntry& entry : available) {
    if (entry.m_strName == "G") {
      if (overlapsTaken(entry)) continue;
      if (!ReadNames(in, entry, project->m_groupList)) return nullptr;
    } else if (entry.m_strName == "R") {
      if (overlapsTaken(entry)) continue;
      if (!ReadNames(in, entry, project->m_roleList)) return nullptr;
    } else if (entry.m_strName == "J") {
      FillProject(*project, in, entry);
    } else {
      // A procedure block the file cannot supply, or one without a single object, is
      // left out; the rest of the project stays.
      std::string_view block;
      if (!in.TakeBlock(entry.m_nOffset, entry.m_nSize, block) || overlapsTaken(entry)) continue;
      if (std::unique_ptr<VTRProcedure> proc = ImportLegacyProcedure(block))
        project->AddProcedure(proc.release());
    }
  }
  return project;
}

std::unique_ptr<VTRProcedure> ImportLegacyProcedureFile(const std::string& path) {
  std::optional<std::string> bytes = vtr::ReadWholeFile(path);
  return bytes ? ImportLegacyProcedure(*bytes) : nullptr;
}

std::unique_ptr<VTRProject> ImportLegacyProjectFile(const std::string& path) {
  std::optional<std::string> bytes = vtr::ReadWholeFile(path);
  return bytes ? ImportLegacyProject(*bytes) : nullptr;
}
