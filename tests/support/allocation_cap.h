#pragma once
// Memory that runs out on demand: while a cap is set, every allocation through operator
// new of at least its size fails (std::bad_alloc, or null from the nothrow forms). A
// program that links allocation_cap.cpp allocates through it; no other should.
#include <cstddef>

namespace vtr::test {

class ScopedAllocationCap {
 public:
  enum class Scope { ThisThread, AllThreads };
  ScopedAllocationCap(std::size_t nBytes, Scope scope);
  ~ScopedAllocationCap();
  ScopedAllocationCap(const ScopedAllocationCap&) = delete;
  ScopedAllocationCap& operator=(const ScopedAllocationCap&) = delete;

 private:
  Scope m_scope;
  std::size_t m_nBefore;
};

}  // namespace vtr::test
