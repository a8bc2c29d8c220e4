#pragma once
// Small builders of record trees for the file, check and archive tests and the benchmark.
// Texts are given in UTF-8 and stored as the model stores them (code page 936).
#include <memory>
#include <string>
#include <string_view>

#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"

namespace vtr::fixture {

inline constexpr std::int32_t kEndID = 0x40000000;

// Bytes of a record file, spelt out field by field.
struct Bytes {
  std::string s;
  Bytes& I(std::int32_t n) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<std::uint32_t>(n) >> (8 * i)));
    return *this;
  }
  Bytes& Raw(std::string_view b) {
    s.append(b);
    return *this;
  }
  Bytes& S(std::string_view b) { return I(static_cast<std::int32_t>(b.size())).Raw(b); }
  Bytes& Header(std::string_view tag, std::int32_t major = 3, std::int32_t minor = 1) {
    return S(tag).I(major).I(minor);
  }
  // One attribute entry of a number or a text.
  Bytes& N(std::string_view key, std::int32_t v) { return S(key).I(AttrInt).I(v); }
  Bytes& T(std::string_view key, std::string_view v) { return S(key).I(AttrString).S(v); }
};

inline VTRTask* AddTask(VTRProcedure& proc, std::int32_t kind, std::int32_t id, const std::string& name) {
  auto* p = new VTRTask;
  p->SetInt("DIBID", kind);
  p->SetInt("TaskID", id);
  p->SetString("Name", vtr::Cp(name));
  proc.AddTask(p);
  return p;
}

// A task that passes the check's text rules in a project that has group G and role R.
inline VTRTask* AddHandledTask(VTRProcedure& proc, std::int32_t kind, std::int32_t id, const std::string& name) {
  VTRTask* p = AddTask(proc, kind, id, name);
  p->SetString("Desc", vtr::Cp("描述"));
  p->SetString("TaskGroup", "G");
  p->SetString("TaskRole", "R");
  return p;
}

// A flow that passes the check's own rules.
inline VTRFlow* AddFlow(VTRProcedure& proc, std::int32_t prev, std::int32_t next, const std::string& code = "") {
  auto* p = new VTRFlow;
  p->SetInt("PrevTaskID", prev);
  p->SetInt("NextTaskID", next);
  p->SetString("Desc", vtr::Cp("流") + std::to_string(prev) + "-" + std::to_string(next));
  p->SetString("ApplMsg", vtr::Cp("提示"));
  p->SetString("SelectionCode", code);
  proc.AddFlow(p);
  return p;
}

inline VTRProcedure* AddProcedure(VTRProject& proj, const std::string& name) {
  auto* p = new VTRProcedure;
  p->SetString("Name", vtr::Cp(name));
  p->SetString("URL", "http://host/" + std::to_string(proj.GetProcedureCount()));
  proj.AddProcedure(p);
  return p;
}

// start -> one 直流 task -> end, all valid.
inline void MakeLine(VTRProcedure& proc, const std::string& middle = "审批") {
  AddTask(proc, kNodeStart, 1, "开始");
  AddHandledTask(proc, 136, 10, middle);
  AddTask(proc, 134, kEndID, "结束");
  AddFlow(proc, 1, 10);
  AddFlow(proc, 10, kEndID);
}

inline std::unique_ptr<VTRProject> NewProject(const std::string& name) {
  auto p = std::make_unique<VTRProject>();
  p->SetString("Name", vtr::Cp(name));
  auto* g = new VTRGroup;
  g->SetString("Name", "G");
  p->m_groupList.Add(g);
  auto* r = new VTRRole;
  r->SetString("Name", "R");
  p->m_roleList.Add(r);
  return p;
}

// A project that passes the check and uses every part of the file format: users, route
// points, labels, positions and sizes, a sub procedure called by 子流, Chinese texts.
// Procedures are in name order and "isSub" is set, as loading would leave them.
inline std::unique_ptr<VTRProject> SmallProject() {
  auto proj = NewProject("工程");
  proj->SetString("EffectiveDate", "2024-01-02");
  auto* u = new VTRUser;
  u->SetString("Name", "u1");
  u->SetString("Status", "on");
  proj->m_userList.Add(u);

  VTRProcedure* main = AddProcedure(*proj, "Main");
  AddTask(*main, kNodeStart, 1, "Main");
  VTRTask* t = AddHandledTask(*main, 136, 10, "审批");
  t->m_pos.x = 200;
  t->m_pos.y = -300;
  t->m_size.cx = 32;
  t->m_size.cy = 40;
  t->SetInt("ptAtX", 200);
  t->SetInt("ptAtY", -300);
  AddTask(*main, kNodeSubFlow, 11, "Sub");
  AddTask(*main, 134, kEndID, "结束");
  VTRFlow* f = AddFlow(*main, 1, 10);
  f->AddPoint(new VTRPoint(1, -2));
  f->AddPoint(new VTRPoint(3, -4));
  AddFlow(*main, 10, 11);
  AddFlow(*main, 11, kEndID);
  auto* label = new VTRLabel;
  label->SetString("Label", vtr::Cp("说明"));
  label->SetInt("lfHeight", -12);
  label->m_pos.x = 5;
  label->m_pos.y = 6;
  main->AddLabel(label);

  VTRProcedure* sub = AddProcedure(*proj, "Sub");
  sub->SetInt("isSub", 1);
  MakeLine(*sub, "经办");
  return proj;
}

// procedures x tasks, with about flowsPerProcedure flows each: the benchmark's project.
inline std::unique_ptr<VTRProject> GeneratedProject(int procedures, int tasks, int flowsPerProcedure) {
  auto proj = NewProject("Bench");
  for (int g = 0; g < 20; ++g) {
    auto* grp = new VTRGroup;
    grp->SetString("Name", "G.sub" + std::to_string(g));
    proj->m_groupList.Add(grp);
    auto* role = new VTRRole;
    role->SetString("Name", "R" + std::to_string(g));
    proj->m_roleList.Add(role);
  }
  for (int i = 0; i < procedures; ++i) {
    VTRProcedure* proc = AddProcedure(*proj, "P" + std::to_string(10000 + i));
    AddTask(*proc, kNodeStart, 1, proc->GetString("Name"));
    for (int k = 0; k < tasks - 2; ++k) {
      VTRTask* t = AddHandledTask(*proc, k % 10 == 0 ? 137 : 136, 10 + k, "任务" + std::to_string(k));
      t->SetString("TaskGroup", "G.*");
      t->SetString("TaskRole", "R" + std::to_string(k % 20));
      t->SetString("URL", "http://example/task/" + std::to_string(k));
      t->SetInt("ptAtX", 100 * k);
      t->SetInt("ptAtY", -50 * k);
    }
    AddTask(*proc, 134, kEndID, "结束");
    AddFlow(*proc, 1, 10);
    int flows = 1;
    for (int k = 0; k + 1 < tasks - 2; ++k, ++flows) {
      VTRFlow* f = AddFlow(*proc, 10 + k, 11 + k, "c" + std::to_string(k));
      f->AddPoint(new VTRPoint(100 * k, -50 * k));
      f->AddPoint(new VTRPoint(100 * k + 50, -50 * k));
    }
    AddFlow(*proc, 10 + tasks - 3, kEndID);
    ++flows;
    // The rest leave the branching tasks (every tenth), each with a code of its own.
    const int branches = (tasks - 2 + 9) / 10;
    for (int j = 0; flows < flowsPerProcedure; ++j, ++flows) {
      int from = (j % branches) * 10;
      AddFlow(*proc, 10 + from, 10 + (from + 2 + j / branches) % (tasks - 2), "b" + std::to_string(j));
    }
  }
  return proj;
}

}  // namespace vtr::fixture
