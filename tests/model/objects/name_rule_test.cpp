// The name rule for a project from outside and for names that refer: what a file, an
// import or a paste holds is trimmed, a twin procedure renamed as an import would name it
// and followed by its callers, a blank or twin group or role left out.
#include <gtest/gtest.h>

#include <optional>

#include "model/objects/entry_names.h"
#include "model/objects/name_rule.h"
#include "model/records/vtr_workspace.h"

namespace vtr {
namespace {

VTRTask* AddTask(VTRProcedure& proc, std::int32_t nKind, const std::string& strName) {
  auto* pTask = new VTRTask;
  pTask->SetInt("DIBID", nKind);
  pTask->SetString("Name", strName);
  const bool bCall = nKind == kNodeSubFlow || nKind == kNodeAuxFlow;
  pTask->SetString("ProcName", bCall ? strName : proc.GetString("Name"));
  proc.AddTask(pTask);
  return pTask;
}

// The project's procedures, each with its start task, and then one "调用" that calls each
// of arrCalls by a 子流 task.
std::unique_ptr<VTRProject> Project(const std::vector<std::string>& arrNames,
                                    const std::vector<std::string>& arrCalls) {
  auto pProject = std::make_unique<VTRProject>();
  for (const std::string& strName : arrNames) {
    auto* pProc = new VTRProcedure;
    pProc->SetString("Name", strName);
    AddTask(*pProc, kNodeStart, strName);
    pProject->AddProcedure(pProc);
  }
  auto* pCaller = new VTRProcedure;
  pCaller->SetString("Name", Cp("调用"));
  for (const std::string& strCall : arrCalls) AddTask(*pCaller, kNodeSubFlow, strCall);
  pCaller->CollectSubProcedureNames();
  pProject->AddProcedure(pCaller);
  return pProject;
}

TEST(NameRule, TwinProceduresTakeTheirCopyNameAndTheirCallersFollowTheOneTheyFound) {
  const std::string strLong(32760, 'x');
  const std::string strLongest(32767, 'x');
  // "x" then double-byte characters: 7 bytes off the end would split one.
  std::string strLongestCn("x");
  while (strLongestCn.size() < 32767) strLongestCn += Cp("名");
  const struct {
    const char* pszWhat;
    std::vector<std::string> names, calls, ruledNames, ruledCalls;
  } rows[] = {
      {"stored right", {"Main", "Sub"}, {"Sub", "sub"}, {"Main", "Sub"}, {"Sub", "sub"}},
      {"a trailing blank", {"A", "A "}, {"A", "A "}, {"A", "A Copy"}, {"A", "A Copy"}},
      {"a name stored right keeps it, also listed second", {" Main", "main"}, {" Main", "main"},
       {"Main Copy", "main"}, {"Main Copy", "main"}},
      // A call finds the first procedure of its name ignoring case, before and after.
      {"names differing in case", {"Sub", "sub", "SUB"}, {"sub", "SUB"}, {"Sub", "sub Copy", "SUB Copy Copy"},
       {"sub", "SUB"}},
      {"a new name that is another's old one", {"a", "A", "A Copy"}, {"a", "A", "A Copy"},
       {"a", "A Copy", "A Copy Copy"}, {"a", "A", "A Copy Copy"}},
      {"a call in another case of a renamed twin", {"Sub", "sub "}, {"SUB "}, {"Sub", "sub Copy"}, {"sub Copy"}},
      {"a call finds the first of its bytes", {"A", "A"}, {"A"}, {"A", "A Copy"}, {"A"}},
      {"blank names", {" ", "\t"}, {" "}, {"", "Copy"}, {""}},
      {"a call of no procedure is trimmed", {"A"}, {" B "}, {"A"}, {"B"}},
      {"names no file could store take a number", {strLong, strLong, strLong},
       {},
       {strLong, strLong + " Copy", strLong + " Copy 2"},
       {}},
      {"a number cuts a name at the longest", {strLongest, strLongest},
       {},
       {strLongest, strLongest.substr(0, 32767 - 7) + " Copy 1"},
       {}},
      {"and cuts it at a whole character", {strLongestCn, strLongestCn},
       {},
       {strLongestCn, strLongestCn.substr(0, 32767 - 8) + " Copy 1"},
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pszWhat);
    auto pProject = Project(row.names, row.calls);
    EXPECT_EQ(TakeNameRule(*pProject), row.names != row.ruledNames || row.calls != row.ruledCalls);
    std::vector<std::string> arrNames, arrCalls, arrCalled;
    for (std::int32_t i = 0; i + 1 < pProject->GetProcedureCount(); ++i) {
      const VTRProcedure& proc = *pProject->GetProcedure(i);
      arrNames.push_back(proc.GetString("Name"));
      // The renamed procedure's own start task and "ProcName" follow, as a rename's do.
      EXPECT_EQ(proc.GetTask(0)->GetString("Name"), arrNames.back());
      EXPECT_EQ(proc.GetTask(0)->GetString("ProcName"), arrNames.back());
    }
    const VTRProcedure& caller = *pProject->GetProcedure(pProject->GetProcedureCount() - 1);
    for (const VTRTask* pTask : caller.m_tasks) {
      arrCalls.push_back(pTask->GetString("Name"));
      EXPECT_EQ(pTask->GetString("ProcName"), arrCalls.back());
    }
    for (const std::string& strCalled : caller.m_subProcNames) arrCalled.push_back(strCalled);
    EXPECT_EQ(arrNames, row.ruledNames);
    EXPECT_EQ(arrCalls, row.ruledCalls);
    EXPECT_EQ(arrCalled, row.ruledCalls);
    // Once is enough.
    EXPECT_FALSE(TakeNameRule(*pProject));
  }
}

template <class List>
std::vector<std::string> Names(const List& list) {
  std::vector<std::string> arrNames;
  for (const auto* pItem : list.m_items) arrNames.push_back(pItem->GetString("Name"));
  return arrNames;
}

template <class List, class Item>
void Fill(List& list, const std::vector<std::string>& arrNames) {
  for (const std::string& strName : arrNames) {
    auto* pItem = new Item;
    pItem->SetString("Name", strName);
    pItem->SetString("Desc", strName + "|");
    list.Add(pItem);
  }
}

TEST(NameRule, BlankAndTwinGroupsAndRolesAreLeftOutAndWhatTasksNameIsTrimmed) {
  const struct {
    const char* pszWhat;
    std::vector<std::string> groups, roles, ruledGroups, ruledRoles;
  } rows[] = {
      {"stored right", {"H", "H.A", "*"}, {"S", "s"}, {"H", "H.A", "*"}, {"S", "s"}},
      // Groups are told apart ignoring case, roles by their bytes.
      {"twins and blanks", {" H", "H", "  ", "\n", "h", "K "}, {"S ", "S", " ", "s"}, {"H", "K"}, {"S", "s"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pszWhat);
    auto pProject = Project({"A"}, {});
    Fill<VTRGroups, VTRGroup>(pProject->m_groupList, row.groups);
    Fill<VTRRoles, VTRRole>(pProject->m_roleList, row.roles);
    EXPECT_EQ(TakeNameRule(*pProject), row.groups != row.ruledGroups || row.roles != row.ruledRoles);
    EXPECT_EQ(Names(pProject->m_groupList), row.ruledGroups);
    EXPECT_EQ(Names(pProject->m_roleList), row.ruledRoles);
    // The one kept is the one stored right, with its own description.
    EXPECT_EQ(pProject->m_groupList.GetAt(0)->GetString("Desc"), "H|");
  }

  // A task's references; a name of its own (not a call's) is no reference.
  VTRProcedure proc;
  proc.SetString("Name", "P");
  VTRTask* pTask = AddTask(proc, kNodeStraight, Cp(" 审批 "));
  pTask->SetString("TaskGroup", " H.* ");
  pTask->SetString("TaskRole", "S\n");
  pTask->SetString("CommentGroup", "\tK");
  pTask->SetString("CommentRole", " s");
  pTask->SetString("Desc", " d ");
  VTRTask* pCall = AddTask(proc, kNodeAuxFlow, "Sub ");
  EXPECT_TRUE(TakeReferenceRule(proc));
  EXPECT_EQ(pTask->GetString("Name"), Cp(" 审批 "));
  EXPECT_EQ(pTask->GetString("Desc"), " d ");
  EXPECT_EQ(pTask->GetString("TaskGroup"), "H.*");
  EXPECT_EQ(pTask->GetString("TaskRole"), "S");
  EXPECT_EQ(pTask->GetString("CommentGroup"), "K");
  EXPECT_EQ(pTask->GetString("CommentRole"), "s");
  EXPECT_EQ(pCall->GetString("Name"), "Sub");
  EXPECT_EQ(pCall->GetString("ProcName"), "Sub");
  ASSERT_EQ(proc.m_subProcNames.GetSize(), 1);
  EXPECT_EQ(proc.m_subProcNames[0], "Sub");
  EXPECT_FALSE(TakeReferenceRule(proc));
}

TEST(NameRule, AProjectsOwnNameIsTrimmedAndAWorkspacesTwinProjectsAreNamedAsPastedCopies) {
  auto pProject = Project({"A"}, {});
  pProject->SetString("Name", Cp(" 工程 "));
  EXPECT_TRUE(TakeNameRule(*pProject));
  EXPECT_EQ(pProject->GetString("Name"), Cp("工程"));

  VTRWorkspace ws;
  ws.SetString("Name", " W");
  for (const char* pszName : {"P ", "P", " Q", "p"}) {
    auto* p = new VTRProject;
    p->SetString("Name", pszName);
    ws.AddProject(p);
  }
  EXPECT_TRUE(TakeProjectNames(ws));
  EXPECT_EQ(ws.GetString("Name"), "W");
  std::vector<std::string> arrNames;
  for (const VTRProject* p : ws.m_projects) arrNames.push_back(p->GetString("Name"));
  // Project names go by their bytes.
  EXPECT_EQ(arrNames, (std::vector<std::string>{"P Copy", "P", "Q", "p"}));
  EXPECT_FALSE(TakeProjectNames(ws));
}

}  // namespace
}  // namespace vtr
