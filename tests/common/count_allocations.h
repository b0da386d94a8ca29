#pragma once

// Replaces the global allocation functions of the test program that includes
// this header (once) with ones that count, so that a test can prove that a
// stretch of code allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
inline std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  testing_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc{};
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
