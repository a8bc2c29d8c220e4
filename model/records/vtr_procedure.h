#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "model/records/vtr_array.h"
#include "model/records/vtr_flow.h"
#include "model/records/vtr_label.h"
#include "model/records/vtr_task.h"
#include "model/records/vtr_values.h"

class VTRProject;

// A procedure: its tasks, flows and labels, and the names of the procedures it calls.
class VTRProcedure : public VTRDBase {
 public:
  VTRProcedure() { SetSchema(ProcedureSchema()); }
  ~VTRProcedure() override;
  bool Check(std::string& strReport) override;
  bool Read(std::FILE* fp) override;
  bool Write(std::FILE* fp) override;

  std::int32_t GetTaskCount() const { return m_tasks.GetSize(); }
  std::int32_t GetFlowCount() const { return m_flows.GetSize(); }
  std::int32_t GetLabelCount() const { return m_labels.GetSize(); }
  VTRTask* GetTask(std::int32_t nIndex) const { return m_tasks[nIndex]; }
  VTRFlow* GetFlow(std::int32_t nIndex) const { return m_flows[nIndex]; }
  VTRLabel* GetLabel(std::int32_t nIndex) const { return m_labels[nIndex]; }
  void AddTask(VTRTask* pTask);
  void AddFlow(VTRFlow* pFlow);
  void AddLabel(VTRLabel* pLabel);
  // Take the child out without deleting it.
  void RemoveTask(std::int32_t nIndex) { m_tasks.RemoveAt(nIndex, 1); }
  void RemoveFlow(std::int32_t nIndex) { m_flows.RemoveAt(nIndex, 1); }
  void RemoveLabel(std::int32_t nIndex) { m_labels.RemoveAt(nIndex, 1); }
  void DeleteTasks();
  void DeleteFlows();
  void DeleteLabels();

  VTRTask* FindTaskByID(std::int32_t nID) const;
  // The "TaskID" of a new task of the kind (VTRTaskIDs::TakeTaskID).
  std::int32_t TakeTaskID(std::int32_t nKind);
  // True when the list changed.
  bool CollectSubProcedureNames();
  void SetStartTaskName(const std::string& strName);
  // The procedure's own name, its start task's and the "ProcName" of what was placed in it.
  void TakeName(const std::string& strName);
  // The renames below return whether they changed anything. Calls and group patterns
  // find their procedure or group ignoring case, unless bMatchCase: a file may hold two
  // names that differ only in case, and a rename of one then leaves what names the other.
  bool RenameGroupInTasks(std::string_view strOld, std::string_view strNew, bool bMatchCase = false);
  // 子流 and 辅流 tasks that call strOld (their "Name", and their "ProcName", which names
  // the called procedure too) and the list of called names.
  bool RenameSubProcedure(std::string_view strOld, const std::string& strNew, bool bMatchCase = false);
  // "ProcName" of the tasks placed in this procedure and of its flows, after the procedure
  // itself was renamed; a call task's "ProcName" names what it calls and stays.
  bool RenameOwnProcName(std::string_view strOld, const std::string& strNew);
  // "TaskRole" and "CommentRole" that name the role, whole and byte for byte: a longer
  // name that merely begins with it, or one that differs in case, is another role.
  bool RenameRoleInTasks(std::string_view strOld, const std::string& strNew);

  VTRProject* m_pParent = nullptr;
  VTRStringArray m_subProcNames;  // one entry per 子流/辅流 task, in task order; never stored
  VTRPtrArray<VTRTask> m_tasks;    // owned
  VTRPtrArray<VTRFlow> m_flows;    // owned
  VTRPtrArray<VTRLabel> m_labels;  // owned
};

// The ids that a procedure's tasks have, gathered once, for taking the ids of new tasks.
class VTRTaskIDs {
 public:
  explicit VTRTaskIDs(VTRProcedure& proc);
  // 1 for the start task; for an end task "CurTaskID" + 0x40000000, for any other
  // "CurTaskID", when that is an id of the kind that no task has, else the next free id of
  // the kind, however large or negative the counter read from a file. "CurTaskID" then
  // grows by 1, from the id taken for a task that is neither start nor end.
  std::int32_t TakeTaskID(std::int32_t nKind);

 private:
  VTRProcedure& m_proc;
  std::unordered_set<std::int32_t> m_used;
};
