#pragma once
// Counts every heap allocation of the process (the replaced global operator new), so a benchmark can
// read how many its loop made. Include it in one file of a benchmark executable only.
#include <atomic>
#include <cstdlib>
#include <new>

namespace ts {
inline std::atomic<long long> gAllocations{0};
}

// GCC sees free() meet memory from "operator new" and cannot tell that both are these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ts::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
