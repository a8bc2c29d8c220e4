#pragma once
// The console report of the benchmarks that time what a user feels: after each run its
// measured figure in milliseconds beside that benchmark's own target. The benchmarks that
// time their roads by hand print the same through ReportAgainstTarget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vtr::bench {

struct Target {
  std::string strRun;  // the runs whose names hold this
  double dMs;          // the target; 0 for a run of a series that has none of its own
  std::string strText; // how the target reads
};

class TargetReporter : public benchmark::ConsoleReporter {
 public:
  explicit TargetReporter(std::vector<Target> arrTargets)
      : ConsoleReporter(OO_Tabular), m_arrTargets(std::move(arrTargets)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.time_unit != benchmark::kMillisecond) continue;
      const std::string strName = run.benchmark_name();
      for (const Target& target : m_arrTargets) {
        if (strName.find(target.strRun) == std::string::npos) continue;
        const double ms = run.GetAdjustedRealTime();
        if (target.dMs > 0)
          std::printf("  %-44s %9.2f ms   target %s: %s\n", strName.c_str(), ms, target.strText.c_str(),
                      ms < target.dMs ? "met" : "NOT met");
        else
          std::printf("  %-44s %9.2f ms   (%s)\n", strName.c_str(), ms, target.strText.c_str());
        break;
      }
    }
  }

 private:
  std::vector<Target> m_arrTargets;
};

inline void ReportAgainstTarget(const std::string& strWhat, double dMs, double dTargetMs) {
  std::printf("%-58s %8.1f ms   target under %5.0f ms: %s\n", strWhat.c_str(), dMs, dTargetMs,
              dMs < dTargetMs ? "met" : "NOT met");
}

}  // namespace vtr::bench
