#pragma once
// The console report of the benchmarks that have a target, and after each one timed in
// milliseconds how many times faster than the target it ran.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vtr::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The target in milliseconds and as it is written in the report; only benchmarks whose
  // names hold strOnly (every one when it is empty) are compared.
  RatioReporter(double dTargetMs, std::string strTarget, int nDecimals, std::string strOnly = {})
      : ConsoleReporter(OO_Tabular),
        m_dTargetMs(dTargetMs),
        m_strTarget(std::move(strTarget)),
        m_nDecimals(nDecimals),
        m_strOnly(std::move(strOnly)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.time_unit != benchmark::kMillisecond) continue;
      const double ms = run.GetAdjustedRealTime();
      if (ms > 0 && run.benchmark_name().find(m_strOnly) != std::string::npos)
        std::printf("%-30s %.*f times faster than %s\n", run.benchmark_name().c_str(), m_nDecimals, m_dTargetMs / ms,
                    m_strTarget.c_str());
    }
  }

 private:
  double m_dTargetMs;
  std::string m_strTarget;
  int m_nDecimals;
  std::string m_strOnly;
};

}  // namespace vtr::bench
