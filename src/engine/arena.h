// Block storage for objects and components: blocks of one size sit side by side in the order they were
// made, so a frame that walks a large scene reads memory in long runs instead of all over the heap.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Arena {
  public:
    // Blocks start on a cache line, so the fields a frame reads first share one line.
    static constexpr std::size_t kLine = 64;
    // Larger blocks come from the heap.
    static constexpr std::size_t kLargest = 1024;

    Arena() = default;
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // A block for a value of `size` bytes. Its last word names this arena, so freeing needs only the size;
    // arena may be null for a plain heap block.
    [[nodiscard]] static void* allocate(Arena* arena, std::size_t size);
    // Back to the arena the block came from (or the heap); size as given to allocate.
    static void release(void* block, std::size_t size) noexcept;

    [[nodiscard]] std::size_t chunkCount() const noexcept { return chunks_.size(); }
    // Every block size in use gets room for `blocks` more without the heap; one not used yet gets the
    // first chunk it would make.
    void reserve(std::size_t blocks);

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t chunkBytes = 4096;
        std::size_t freeCount = 0;
    };
    void newChunk(SizeClass& sc, std::size_t blockBytes, std::size_t atLeast);

    void* take(std::size_t blockBytes);
    void give(void* block, std::size_t blockBytes) noexcept;

    std::array<SizeClass, kLargest / kLine> classes_{};
    std::vector<std::byte*> chunks_;
};

// Blocks for what may outlive the world that made it or end on another thread (routine frames and
// states, life tokens): one store for the process, behind a lock, so steady frames reuse blocks.
[[nodiscard]] void* allocateShared(std::size_t size);
void releaseShared(void* block, std::size_t size) noexcept;
// Before a stretch that should not touch the heap (a level's play): room for `blocks` more of every
// block size the process's routines and tokens use.
void reserveShared(std::size_t blocks);

template <class T>
struct SharedBlockAllocator {
    using value_type = T;
    SharedBlockAllocator() = default;
    template <class U>
    SharedBlockAllocator(const SharedBlockAllocator<U>&) noexcept {}
    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(allocateShared(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseShared(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SharedBlockAllocator<U>&) const noexcept {
        return true;
    }
};

// Makes a T in the arena; T frees itself there through an operator delete that calls Arena::release.
template <class T, class... Args>
std::unique_ptr<T> makeInArena(Arena* arena, Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "heap blocks are only that aligned");
    void* block = Arena::allocate(arena, sizeof(T));
    try {
        return std::unique_ptr<T>(::new (block) T(std::forward<Args>(args)...));
    } catch (...) {
        Arena::release(block, sizeof(T));
        throw;
    }
}

}  // namespace engine
