// Counts the heap allocations of a whole program by replacing the global operator new: include
// it in exactly one source file of a test or bench program that checks a steady frame
// allocates nothing, and read test::allocationCount().
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace test {
inline std::atomic<long> gAllocations{0};
inline long allocationCount() { return gAllocations.load(); }
} // namespace test

void* operator new(std::size_t n) {
    test::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    test::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
