#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace tb::physics {
namespace {

std::atomic<long long> heapBlocks{0};

// Under AddressSanitizer every block goes to the heap and back, so that the sanitizer still sees
// a use after free inside Bullet; only the counting stays.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

// A header in front of each block keeps its size class; 16 bytes keep the payload as aligned as
// malloc's (Bullet aligns further on top of what it gets).
struct alignas(16) Header {
    uint32_t sizeClass;
};
constexpr uint32_t kSmallest = 16;
constexpr int kClasses = 13;  // 16 B .. 64 KiB; larger blocks come and go straight from the heap
constexpr uint32_t kUnpooled = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
};

Pool& pool() {
    static Pool* p = new Pool;  // never destroyed: Bullet may free blocks during static teardown
    return *p;
}

uint32_t classFor(size_t size) {
    uint32_t c = 0;
    for (size_t capacity = kSmallest; capacity < size; capacity *= 2)
        if (++c == kClasses) return kUnpooled;
    return c;
}

void* allocate(size_t size) {
    uint32_t c = kRecycle ? classFor(size) : kUnpooled;
    if (c != kUnpooled) {
        Pool& p = pool();
        std::lock_guard lock(p.mutex);
        if (FreeBlock* b = p.free[c]) {
            p.free[c] = b->next;
            return b;
        }
    }
    size_t payload = c == kUnpooled ? size : size_t(kSmallest) << c;
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
    if (!h) return nullptr;
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    h->sizeClass = c;
    return h + 1;
}

void release(void* ptr) {
    if (!ptr) return;
    Header* h = static_cast<Header*>(ptr) - 1;
    if (h->sizeClass == kUnpooled) {
        std::free(h);
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free[h->sizeClass];
    p.free[h->sizeClass] = b;
}

}  // namespace

bool installBulletMemory() {
    btAlignedAllocSetCustom(allocate, release);
    return true;
}

long long bulletHeapBlocks() { return heapBlocks.load(std::memory_order_relaxed); }

}  // namespace tb::physics
