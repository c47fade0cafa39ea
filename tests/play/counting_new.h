// Counts every global operator new of the executable that includes this header (in one source file
// only: it defines the replaceable allocation functions), with a backtrace of the first few, so a test
// or bench can see what a stretch of frames takes from the heap.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace counting_new {

// Switched on around what is measured; `only` then asks whether this allocation is one to count.
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
inline bool (*only)() = nullptr;
// Where the first few counted allocations came from, printed when asked.
inline constexpr int kTraces = 8;
inline constexpr int kDepth = 24;
inline void* traces[kTraces][kDepth];
inline int traceDepth[kTraces];
inline thread_local bool inTrace = false;

inline void count() noexcept {
    if (!counting.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    if (!only || only()) {
        const long n = allocations.fetch_add(1, std::memory_order_relaxed);
        if (n < kTraces) traceDepth[n] = backtrace(traces[n], kDepth);
    }
    inTrace = false;
}

inline void printTraces(long counted) {
    for (long i = 0; i < counted && i < kTraces; ++i) {
        std::fprintf(stderr, "allocation %ld:\n", i + 1);
        backtrace_symbols_fd(traces[i], traceDepth[i], STDERR_FILENO);
    }
}

inline void* allocate(std::size_t size) {
    count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t align) {
    count();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace counting_new

void* operator new(std::size_t size) {
    return counting_new::allocate(size);
}
void* operator new[](std::size_t size) {
    return counting_new::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return counting_new::allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return counting_new::allocateAligned(size, a);
}
// The nothrow forms too: the library frees them with the plain delete above (stable_sort's buffer).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counting_new::count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    counting_new::count();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
