// Block storage: one run of chunks per size class, freed blocks reused first.
#include "engine/arena.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/handle.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Free memory stays with the arena, so it is poisoned by hand for AddressSanitizer to report a
// touch after release.
#define KITCHORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KITCHORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KITCHORA_POISON(p, n) ((void)(p), (void)(n))
#define KITCHORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kMaxChunk = 256 * 1024;

// Rounds size up to a multiple of the pointer's alignment: with 8-byte pointers, 20 gives 24.
std::size_t tailOffset(std::size_t size) noexcept {
    return (size + alignof(Arena*) - 1) / alignof(Arena*) * alignof(Arena*);
}

void writeTail(void* block, std::size_t size, Arena* arena) noexcept {
    std::memcpy(static_cast<std::byte*>(block) + tailOffset(size), &arena, sizeof arena);
}

Arena* readTail(const void* block, std::size_t size) noexcept {
    Arena* arena = nullptr;
    std::memcpy(&arena, static_cast<const std::byte*>(block) + tailOffset(size), sizeof arena);
    return arena;
}

}  // namespace

Arena::~Arena() {
    for (std::byte* chunk : chunks_) ::operator delete (chunk, std::align_val_t{kLine});
}

void* Arena::allocate(Arena* arena, std::size_t size) {
    // With 8-byte pointers a value of 56 bytes fills one 64-byte line together with its tail,
    // while 57 needs 72 bytes and so takes 128.
    const std::size_t bytes = tailOffset(size) + sizeof(Arena*);
    const std::size_t blockBytes = (bytes + kLine - 1) / kLine * kLine;
    // The null goes into the tail too, which is how release knows to hand the block to operator
    // delete.
    if (blockBytes > kLargest) arena = nullptr;
    void* block = arena ? arena->take(blockBytes) : ::operator new(bytes);
    writeTail(block, size, arena);
    return block;
}

void Arena::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    // The tail is found from size, so a size other than the one given to allocate could read the
    // wrong word.
    Arena* arena = readTail(block, size);
    if (!arena) {
        ::operator delete(block);
        return;
    }
    const std::size_t bytes = tailOffset(size) + sizeof(Arena*);
    arena->give(block, (bytes + kLine - 1) / kLine * kLine);
}

void* Arena::take(std::size_t blockBytes) {
    SizeClass& sc = classes_[blockBytes / kLine - 1];
    if (FreeBlock* f = sc.free) {
        // give poisoned the block, so it must be opened before its next link is read.
        KITCHORA_UNPOISON(f, blockBytes);
        sc.free = f->next;
        --sc.freeCount;
        return f;
    }
    if (sc.next == sc.end) newChunk(sc, blockBytes, 1);
    std::byte* block = sc.next;
    sc.next += blockBytes;
    KITCHORA_UNPOISON(block, blockBytes);
    return block;
}

void Arena::newChunk(SizeClass& sc, std::size_t blockBytes, std::size_t atLeast) {
    // Whole blocks fill the chunk: 4096 bytes hold 21 blocks of 192, so 4032 are asked for, or
    // more when atLeast is higher.
    const std::size_t chunkBytes = std::max(sc.chunkBytes / blockBytes, atLeast) * blockBytes;
    // Growing the list first means push_back cannot throw and lose the new chunk.
    chunks_.reserve(chunks_.size() + 1);
    auto* chunk = static_cast<std::byte*>(::operator new (chunkBytes, std::align_val_t{kLine}));
    chunks_.push_back(chunk);
    KITCHORA_POISON(chunk, chunkBytes);
    sc.next = chunk;
    sc.end = chunk + chunkBytes;
    // Small scenes stay small; large ones get long runs.
    sc.chunkBytes = std::min(sc.chunkBytes * 2, kMaxChunk);
}

void Arena::reserve(std::size_t blocks) {
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        SizeClass& sc = classes_[i];
        const std::size_t blockBytes = (i + 1) * kLine;
        // A size not used yet gets the first chunk its first block would make, no more.
        const std::size_t want =
            sc.next ? blocks : std::min(blocks, std::max(sc.chunkBytes / blockBytes, std::size_t{1}));
        // In a class already in use, asking for 100 with 10 uncut blocks and 20 free ones leaves
        // 70 for the new chunk.
        const std::size_t left = static_cast<std::size_t>(sc.end - sc.next) / blockBytes + sc.freeCount;
        if (left >= want) continue;
        // What is left of the chunk joins the free blocks; the new chunk holds the rest.
        while (sc.next != sc.end) {
            KITCHORA_UNPOISON(sc.next, blockBytes);
            give(sc.next, blockBytes);
            sc.next += blockBytes;
        }
        // Replaces next and end, so the old chunk's rest must already be on the free list.
        newChunk(sc, blockBytes, want - left);
    }
}

void Arena::give(void* block, std::size_t blockBytes) noexcept {
    SizeClass& sc = classes_[blockBytes / kLine - 1];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = sc.free;
    sc.free = f;
    ++sc.freeCount;
    // Last, because the link is written inside the block itself.
    KITCHORA_POISON(block, blockBytes);
}

}  // namespace engine

namespace engine {
namespace {

// It lives as long as the process: a block may come back after every world is gone.
struct SharedStore {
    // Arena does no locking of its own; this mutex covers each shared allocate, release and
    // reserve.
    std::mutex mutex;
    Arena arena;
};
SharedStore& sharedStore() {
    static SharedStore* store = new SharedStore;
    return *store;
}

}  // namespace

void* allocateShared(std::size_t size) {
    SharedStore& s = sharedStore();
    const std::lock_guard lock(s.mutex);
    return Arena::allocate(&s.arena, size);
}

void releaseShared(void* block, std::size_t size) noexcept {
    SharedStore& s = sharedStore();
    const std::lock_guard lock(s.mutex);
    Arena::release(block, size);
}

void reserveShared(std::size_t blocks) {
    SharedStore& s = sharedStore();
    const std::lock_guard lock(s.mutex);
    s.arena.reserve(blocks);
}

std::shared_ptr<LifeToken> makeLifeToken() {
    // The token and its reference counts share one block, which goes back when the last shared or
    // weak pointer is gone.
    return std::allocate_shared<LifeToken>(SharedBlockAllocator<LifeToken>());
}

}  // namespace engine
