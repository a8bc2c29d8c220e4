#include "model/objects/name_rule.h"

#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/objects/entry_names.h"
#include "model/records/vtr_project.h"
#include "model/records/vtr_workspace.h"

namespace vtr {

namespace {

bool SetText(VTRDBase& record, const char* pszKey, const std::string& strValue) {
  if (record.GetString(pszKey) == strValue) return false;
  record.SetString(pszKey, strValue);
  return true;
}

bool CallsAProcedure(const VTRTask& task) {
  const std::int32_t nKind = task.GetInt("DIBID");
  return nKind == kNodeSubFlow || nKind == kNodeAuxFlow;
}

// The names the entries of one list take, in two rounds: those stored by the rule already,
// in their order, then the others trimmed. A twin takes its " Copy" name, or none (it is
// left out) when !bCopyTwins, as is a blank name then.
std::vector<std::optional<std::string>> RuledNames(const std::vector<std::string>& arrStored, NameRule rule,
                                                   bool bCopyTwins) {
  std::vector<std::optional<std::string>> arrNames(arrStored.size());
  NameSet taken(rule);
  std::unordered_map<std::string, std::size_t> mapSteps;  // each name's last " Copy" step
  auto isTaken = [&taken](const std::string& s) { return taken.Contains(s); };
  auto take = [&](std::size_t i, const std::string& strName) {
    if (bCopyTwins) {
      arrNames[i] = FreeCopyName(strName, isTaken, mapSteps[strName]);
    } else if (!strName.empty() && !taken.Contains(strName)) {
      arrNames[i] = strName;
    } else {
      return;
    }
    taken.Insert(*arrNames[i]);
  };
  for (bool bStoredRight : {true, false})
    for (std::size_t i = 0; i < arrStored.size(); ++i) {
      const std::string strName = EntryName(arrStored[i]);
      if ((strName == arrStored[i]) == bStoredRight) take(i, strName);
    }
  return arrNames;
}

// A group or role list without its left-out members, each of the others named by the rule.
template <class List>
bool TakeListNames(List& list, NameRule rule) {
  std::vector<std::string> arrStored;
  for (const auto* pItem : list.m_items) arrStored.push_back(pItem->GetString("Name"));
  const std::vector<std::optional<std::string>> arrNames = RuledNames(arrStored, rule, false);
  bool bChanged = false;
  std::vector<std::remove_pointer_t<decltype(list.GetAt(0))>*> arrKept;
  for (std::size_t i = 0; i < arrNames.size(); ++i) {
    auto* pItem = list.GetAt(static_cast<std::int32_t>(i));
    if (!arrNames[i]) {
      delete pItem;
      bChanged = true;
      continue;
    }
    bChanged |= SetText(*pItem, "Name", *arrNames[i]);
    arrKept.push_back(pItem);
  }
  if (arrKept.size() != arrNames.size()) {
    list.m_items.Free();
    for (auto* pItem : arrKept) list.Add(pItem);
  }
  return bChanged;
}

}  // namespace

bool TakeReferenceRule(VTRTask& task) {
  auto take = [&task](const char* pszKey) { return SetText(task, pszKey, EntryName(task.GetString(pszKey))); };
  bool bChanged = false;
  for (const char* pszKey : {"TaskGroup", "TaskRole", "CommentGroup", "CommentRole"}) bChanged |= take(pszKey);
  if (CallsAProcedure(task))
    for (const char* pszKey : {"Name", "ProcName"}) bChanged |= take(pszKey);
  return bChanged;
}

bool TakeReferenceRule(VTRProcedure& procedure) {
  bool bChanged = false;
  for (VTRTask* pTask : procedure.m_tasks) bChanged |= TakeReferenceRule(*pTask);
  if (bChanged) procedure.CollectSubProcedureNames();
  return bChanged;
}

bool TakeNameRule(VTRProject& project) {
  bool bChanged = SetText(project, "Name", EntryName(project.GetString("Name")));

  std::vector<std::string> arrStored;
  for (const VTRProcedure* pProc : project.m_procedures) arrStored.push_back(pProc->GetString("Name"));
  const std::vector<std::optional<std::string>> arrNames = RuledNames(arrStored, kProcedureNames, true);
  // A call found the first procedure of its name by the procedures' rule, blanks and all:
  // it goes on finding that one under its new name.
  std::unordered_map<std::string, std::string> mapRenamed;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < arrStored.size(); ++i) {
    const bool bFirst = seen.insert(NameKey(kProcedureNames, arrStored[i])).second;
    if (*arrNames[i] == arrStored[i]) continue;
    project.GetProcedure(static_cast<std::int32_t>(i))->TakeName(*arrNames[i]);
    if (bFirst) mapRenamed.emplace(NameKey(kProcedureNames, arrStored[i]), *arrNames[i]);
    bChanged = true;
  }
  // One look per call at the stored name: a new name may be another procedure's old one.
  for (VTRProcedure* pProc : project.m_procedures) {
    bool bCalls = false;
    for (VTRTask* pTask : pProc->m_tasks) {
      if (!CallsAProcedure(*pTask)) continue;
      for (const char* pszKey : {"Name", "ProcName"})
        if (const auto it = mapRenamed.find(NameKey(kProcedureNames, pTask->GetString(pszKey))); it != mapRenamed.end())
          bCalls |= SetText(*pTask, pszKey, it->second);
    }
    if (bCalls) pProc->CollectSubProcedureNames();
    bChanged |= TakeReferenceRule(*pProc) || bCalls;
  }

  bChanged |= TakeListNames(project.m_groupList, kGroupNames);
  bChanged |= TakeListNames(project.m_roleList, kRoleNames);
  return bChanged;
}

bool TakeProjectNames(VTRWorkspace& workspace) {
  bool bChanged = SetText(workspace, "Name", EntryName(workspace.GetString("Name")));
  std::vector<std::string> arrStored;
  for (const VTRProject* pProject : workspace.m_projects) arrStored.push_back(pProject->GetString("Name"));
  const std::vector<std::optional<std::string>> arrNames = RuledNames(arrStored, kProjectNames, true);
  for (std::size_t i = 0; i < arrNames.size(); ++i)
    bChanged |= SetText(*workspace.GetAt(static_cast<std::int32_t>(i)), "Name", *arrNames[i]);
  return bChanged;
}

}  // namespace vtr
