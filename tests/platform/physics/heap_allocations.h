#pragma once
// Heap allocations of a program that measures them: those of operator new (through the counter,
// so include this in exactly one source file of the program) and the blocks Bullet takes from
// the heap.
#include "platform/core/alloc_counter.h"
#include "platform/physics/bullet_memory.h"

namespace tb::test {

inline long long heapAllocationsWithBullet() {
    return heapAllocations.load() + tb::physics::bulletHeapBlocks();
}

}  // namespace tb::test
