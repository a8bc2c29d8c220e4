// Record files and the check on a large project: 100 procedures of 200 tasks with about
// 250 flows each. Prints the write and read times against a plain write and read of the
// same bytes, and the check time per 10,000 tasks. Best of several runs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/best_of.h"
#include "model/files/vtr_record_file.h"
#include "platform/safe_file.h"
#include "tests/model/files/record_fixtures.h"

namespace {

constexpr int kProcedures = 100, kTasks = 200, kFlows = 250, kRuns = 7;

using vtr::bench::BestMs;
using vtr::bench::Fail;

}  // namespace

int main() {
  std::string dirTemplate = (std::filesystem::temp_directory_path() / "vtr-bench-XXXXXX").string();
  if (!::mkdtemp(dirTemplate.data())) Fail("no temporary folder");
  const std::string dir = dirTemplate;
  const std::string path = dir + "/bench.vqp", plainPath = dir + "/plain.bin";

  auto proj = vtr::fixture::GeneratedProject(kProcedures, kTasks, kFlows);
  std::string bytes;
  if (!WriteRecordBytes(FileProject, *proj, bytes)) Fail("cannot serialise");

  const double write = BestMs([&] {
    if (!SaveRecordFile(path, FileProject, *proj)) Fail("save failed");
  }, kRuns);
  // The same bytes through the same safe save, and through a bare fwrite with no sync.
  const double plainSafeWrite = BestMs([&] {
    if (!vtr::SaveBytesSafely(plainPath, bytes)) Fail("plain save failed");
  }, kRuns);
  const double plainWrite = BestMs([&] {
    std::FILE* f = std::fopen(plainPath.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
      Fail("plain write failed");
  }, kRuns);
  const double read = BestMs([&] {
    if (!LoadRecordFile(path).Ok()) Fail("load failed");
  }, kRuns);
  const double plainRead = BestMs([&] {
    if (!vtr::ReadWholeFile(path)) Fail("plain read failed");
  }, kRuns);
  bool passed = false;
  const double check = BestMs([&] {
    std::string report;
    passed = proj->Check(report);
  }, kRuns);
  std::filesystem::remove_all(dir);

  const int tasks = kProcedures * kTasks;
  std::printf("project: %d procedures x %d tasks, %d flows each, %.1f MB\n", kProcedures, kTasks, kFlows,
              bytes.size() / 1e6);
  std::printf("write  %8.2f ms   plain write %7.2f ms (no sync)   ratio %5.2f  (target <= 10)\n", write,
              plainWrite, write / plainWrite);
  std::printf("                     safe plain write %7.2f ms (sync)   ratio %5.2f\n", plainSafeWrite,
              write / plainSafeWrite);
  std::printf("read   %8.2f ms   plain read  %7.2f ms             ratio %5.2f  (target <= 10)\n", read,
              plainRead, read / plainRead);
  std::printf("check  %8.2f ms   for %d tasks (%s): %.2f ms per 10,000 tasks  (target < 20)\n", check, tasks,
              passed ? "passes" : "fails", check * 10000.0 / tasks);
  return 0;
}
