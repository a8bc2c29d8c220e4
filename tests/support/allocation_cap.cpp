#include "tests/support/allocation_cap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_nAllThreadsCap{SIZE_MAX};
thread_local std::size_t t_nThreadCap = SIZE_MAX;

bool OverCap(std::size_t n) {
  return n >= t_nThreadCap || n >= g_nAllThreadsCap.load(std::memory_order_relaxed);
}

void* Allocate(std::size_t n) { return OverCap(n) ? nullptr : std::malloc(n == 0 ? 1 : n); }

void* AllocateAligned(std::size_t n, std::align_val_t align) {
  if (OverCap(n)) return nullptr;
  void* p = nullptr;
  std::size_t a = static_cast<std::size_t>(align);
  if (a < sizeof(void*)) a = sizeof(void*);
  return ::posix_memalign(&p, a, n == 0 ? 1 : n) == 0 ? p : nullptr;
}

}  // namespace

namespace vtr::test {

ScopedAllocationCap::ScopedAllocationCap(std::size_t nBytes, Scope scope)
    : m_scope(scope),
      m_nBefore(scope == Scope::ThisThread ? t_nThreadCap : g_nAllThreadsCap.load()) {
  if (scope == Scope::ThisThread)
    t_nThreadCap = nBytes;
  else
    g_nAllThreadsCap = nBytes;
}

ScopedAllocationCap::~ScopedAllocationCap() {
  if (m_scope == Scope::ThisThread)
    t_nThreadCap = m_nBefore;
  else
    g_nAllThreadsCap = m_nBefore;
}

}  // namespace vtr::test

// Every form of new and delete, so that all memory comes from malloc and goes back to free.
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
