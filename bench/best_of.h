#pragma once
// What the benchmarks that print their own figures share: the best of a few timed runs,
// and a stop with a message where a step that is timed fails.
#include <errno.h>  // program_invocation_short_name

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace vtr::bench {

// The shortest of nRuns runs, in milliseconds, each after an untimed prepare.
inline double BestMs(const std::function<void()>& prepare, const std::function<void()>& run, int nRuns = 3) {
  double best = 1e300;
  for (int i = 0; i < nRuns; ++i) {
    prepare();
    auto t0 = std::chrono::steady_clock::now();
    run();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms < best) best = ms;
  }
  return best;
}
inline double BestMs(const std::function<void()>& run, int nRuns = 3) { return BestMs([] {}, run, nRuns); }

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
  std::exit(1);
}

}  // namespace vtr::bench
