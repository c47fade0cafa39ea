// A busy level's frames take nothing from the heap once it runs: every global operator new of this test
// executable is counted while a counter is switched on.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "play/busy_level.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// Where the first few counted allocations came from, printed when the test fails.
constexpr int kTraces = 8;
constexpr int kDepth = 24;
void* traces[kTraces][kDepth];
int traceDepth[kTraces];
thread_local bool inTrace = false;

void count() noexcept {
    if (!counting.load(std::memory_order_relaxed) || inTrace) return;
    const long n = allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kTraces) {
        inTrace = true;
        traceDepth[n] = backtrace(traces[n], kDepth);
        inTrace = false;
    }
}

void* allocate(std::size_t size) {
    count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
// The nothrow forms too: the library frees them with the plain delete above (stable_sort's buffer).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    count();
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

namespace {

long countFrames(engine::World& world, int frames) {
    allocations = 0;
    counting = true;
    world.frames(frames);
    counting = false;
    return allocations.load();
}

void printTraces(long counted) {
    for (long i = 0; i < counted && i < kTraces; ++i) {
        fprintf(stderr, "allocation %ld of the frames:\n", i + 1);
        backtrace_symbols_fd(traces[i], traceDepth[i], STDERR_FILENO);
    }
}

TEST(FrameAllocations, CounterSeesAnAllocation) {
    counting = true;
    allocations = 0;
    auto* p = new int(3);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

TEST(FrameAllocations, BusyLevelFramesTakeNothingFromTheHeap) {
    busy_level::BusyLevel level;
    // Two rounds in the same scene let every object go through what the frames do to it once (the
    // pool fills, strings and lists reach their size); the third is measured.
    ASSERT_TRUE(level.start());
    level.world.frames(busy_level::BusyLevel::kRoundFrames);
    ASSERT_TRUE(level.busyRound());
    level.world.frames(busy_level::BusyLevel::kRoundFrames);
    ASSERT_TRUE(level.busyRound());
    const long counted = countFrames(level.world, 600);
    ASSERT_EQ(level.waitingCustomers(), 4) << "the busy moment did not last the measured frames";
    if (counted) printTraces(counted);
    EXPECT_EQ(counted, 0);
}

}  // namespace
