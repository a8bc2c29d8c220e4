// Costs that follow the size of the input, for files a user may be sent: reading projects
// of thousands of procedures, checking a 256 KB procedure, importing an older designer's
// project whose directory points at the same bytes again and again. Each figure is the
// best of a few runs; doubling the input should roughly double the time.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "bench/best_of.h"
#include "bench/target_reporter.h"
#include "model/files/vtr_record_file.h"
#include "model/legacy/legacy_import.h"
#include "tests/model/files/record_fixtures.h"
#include "tests/model/legacy/legacy_writer.h"

namespace {

namespace fx = vtr::fixture;
using vtr::bench::BestMs;
using vtr::bench::Fail;

// Procedures whose names come in no order, each calling the next one by a 子流 task.
std::string ProjectOfProcedures(int nProcedures) {
  auto proj = fx::NewProject("Many");
  for (int i = 0; i < nProcedures; ++i) {
    const int nName = (i * 7919) % nProcedures;
    VTRProcedure* p = fx::AddProcedure(*proj, "P" + std::to_string(nName));
    fx::MakeLine(*p);
    fx::AddTask(*p, kNodeSubFlow, 11, "P" + std::to_string((nName + 1) % nProcedures));
  }
  std::string bytes;
  if (!WriteRecordBytes(FileProject, *proj, bytes)) Fail("cannot write a project");
  return bytes;
}

// The smallest procedures a file can hold: a block with the name alone and no children,
// in reverse name order. About 1 MB.
std::string MegabyteOfNamedProcedures(int nProcedures) {
  fx::Bytes b;
  b.Header("VQP").I(0);  // the project's attributes
  for (int i = 0; i < 3; ++i) b.I(0).I(0);  // groups, roles, users
  b.I(nProcedures);
  for (int i = nProcedures; i > 0; --i) b.I(1).T("Name", "Procedure" + std::to_string(100000 + i)).I(0).I(0).I(0);
  return b.s;
}

// One procedure of branching tasks, each with its own coded flows out.
std::unique_ptr<VTRProject> ProjectWithABranchyProcedure(int nBranches, int nFlowsEach, std::size_t& nBytes) {
  auto proj = fx::NewProject("J");
  VTRProcedure* p = fx::AddProcedure(*proj, "Branchy");
  fx::AddTask(*p, kNodeStart, 1, "Branchy");
  fx::AddTask(*p, kNodeEnd, fx::kEndID, "end");
  fx::AddFlow(*p, 1, 10);
  for (int i = 0; i < nBranches; ++i) {
    fx::AddHandledTask(*p, kNodeBranch, 10 + i, "b" + std::to_string(i));
    for (int k = 0; k < nFlowsEach; ++k)
      fx::AddFlow(*p, 10 + i, k + 1 < nFlowsEach ? 11 + i : fx::kEndID, "c" + std::to_string(k));
  }
  std::string bytes;
  if (!WriteRecordBytes(FileProcedure, *p, bytes)) Fail("cannot write a procedure");
  nBytes = bytes.size();
  return proj;
}

// A procedure file as small as its records can be: branching tasks that all have id 10
// (each block holding "DIBID" and "TaskID" only) and flows out of id 10, each with a code
// of its own. Every task of the id has every flow as an outgoing one.
std::string BareBranchyProcedure(int nTasks, int nFlows) {
  fx::Bytes b;
  b.Header("VQF").I(0);  // the procedure's attributes
  b.I(nTasks);
  for (int i = 0; i < nTasks; ++i) {
    b.I(2).N("DIBID", kNodeBranch).N("TaskID", 10);
    for (int k = 0; k < 6; ++k) b.I(0);  // position and size
  }
  b.I(nFlows);
  for (int i = 0; i < nFlows; ++i)
    b.I(2).N("PrevTaskID", 10).T("SelectionCode", "c" + std::to_string(i)).I(0);  // no route points
  b.I(0);  // labels
  return b.s;
}

// An older-designer procedure block of stop nodes and flows into them, and a container
// whose hundred directory entries all point at it.
std::string CrowdedContainer(int nNodes, std::size_t& nBlock) {
  vtr::test::LegacyWriter w;
  w.BeginObject("TProcedure").Text("ProcName", "Crowd").EndObject();
  for (int i = 0; i < nNodes; ++i) {
    w.BeginObject("TVQStopNode").Int("NodeID", 200 + i).Text("IconFile", "Stop").EndObject();
    w.BeginObject("TVQFlowNode").Int("NodeID", 200 + nNodes + i).Int("StartNodeID", 1).Int("EndNodeID", 200 + i).EndObject();
  }
  const std::string block = w.Data();
  nBlock = block.size();
  auto build = [&](std::int32_t nAt) {
    std::vector<vtr::test::LegacyBlock> entries{{.name = "P0", .bytes = block}};
    for (int i = 1; i < 100; ++i)
      entries.push_back({.name = "P" + std::to_string(i % 10), .bytes = "", .offset = nAt,
                         .size = static_cast<std::int32_t>(block.size())});
    return vtr::test::MakeLegacyContainer(entries);
  };
  const auto nAt = static_cast<std::int32_t>(build(0).find(block));
  return build(nAt);
}

// A wait the user sees: opening a file or checking a definition of these sizes.
constexpr double kOpenTargetMs = 100;
constexpr double kLargeReadTargetMs = 500;  // the projects of 9 and 18 MB
constexpr double kCheckTargetMs = 100;

template <typename... Args>
std::string Text(const char* pszFormat, Args... args) {
  char sz[128];
  std::snprintf(sz, sizeof sz, pszFormat, args...);
  return sz;
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  // First, while the heap is still small, so that the peak shows what the import takes.
  for (int nNodes : {2500, 5000}) {
    std::size_t nBlock = 0;
    const std::string file = CrowdedContainer(nNodes, nBlock);
    const long before = PeakKb();
    std::size_t nTasks = 0;
    const double ms = BestMs([&] {
      auto project = ImportLegacyProject(file);
      if (!project) Fail("import failed");
      for (const VTRProcedure* p : project->m_procedures) nTasks = static_cast<std::size_t>(p->GetTaskCount());
    });
    vtr::bench::ReportAgainstTarget(Text("import a %zu KB container, 100 entries on one block", file.size() / 1024),
                                    ms, kOpenTargetMs);
    std::printf("  peak +%ld MB, %zu tasks\n", (PeakKb() - before) / 1024, nTasks);
  }
  for (int n : {2000, 4000}) {
    const std::string bytes = ProjectOfProcedures(n);
    const double ms = BestMs([&] {
      if (!LoadRecordBytes(bytes).Ok()) Fail("project read failed");
    });
    vtr::bench::ReportAgainstTarget(Text("read a project of %d procedures (%.1f MB)", n, bytes.size() / 1e6), ms,
                                    kLargeReadTargetMs);
  }
  for (int n : {14000, 28000}) {
    const std::string bytes = MegabyteOfNamedProcedures(n);
    const double ms = BestMs([&] {
      if (!LoadRecordBytes(bytes).Ok()) Fail("named read failed");
    });
    vtr::bench::ReportAgainstTarget(Text("read %d bare procedures (%.2f MB)", n, bytes.size() / 1e6), ms,
                                    kOpenTargetMs);
  }
  for (int n : {1000, 2000}) {
    const std::string bytes = BareBranchyProcedure(n, n + n / 10);
    RecordFileLoad load = LoadRecordBytes(bytes);
    if (!load.Ok()) Fail("bare procedure read failed");
    VTRProcedure& proc = *static_cast<VTRProcedure*>(load.pRecord.get());
    const double ms = BestMs([&] {
      std::string report;
      proc.Check(report);
    });
    vtr::bench::ReportAgainstTarget(
        Text("check %d branches of one id, %d coded flows (%zu KB)", n, n + n / 10, bytes.size() / 1024), ms,
        kCheckTargetMs);
  }
  for (int nBranches : {100, 200}) {
    std::size_t nBytes = 0;
    auto proj = ProjectWithABranchyProcedure(nBranches, 4, nBytes);
    const double ms = BestMs([&] {
      std::string report;
      proj->Check(report);
    });
    vtr::bench::ReportAgainstTarget(Text("check a procedure of %d branches x 4 flows (%zu KB)", nBranches, nBytes / 1024),
                                    ms, kCheckTargetMs);
  }
  for (int nFlows : {700, 1400}) {
    std::size_t nBytes = 0;
    auto proj = ProjectWithABranchyProcedure(1, nFlows, nBytes);
    const double ms = BestMs([&] {
      std::string report;
      proj->Check(report);
    });
    vtr::bench::ReportAgainstTarget(Text("check one branch of %d coded flows (%zu KB)", nFlows, nBytes / 1024), ms,
                                    kCheckTargetMs);
  }
  return 0;
}
