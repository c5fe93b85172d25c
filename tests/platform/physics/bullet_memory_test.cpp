#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "physics_test_support.h"

namespace tb {
namespace {

// Sizes at, around and beyond the recycled classes' edges, with Bullet's own alignments.
struct Request {
    size_t size;
    int alignment;
};
const Request kRequests[] = {{1, 16},    {16, 16},    {17, 16},    {100, 16},
                             {4096, 64}, {65536, 16}, {65537, 16}, {1 << 20, 16}};

TEST(BulletMemory, BlocksAreAlignedWholeAndKeptApart) {
    std::vector<unsigned char*> blocks;
    for (const Request& r : kRequests) {
        auto* p = static_cast<unsigned char*>(btAlignedAlloc(r.size, r.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % uintptr_t(r.alignment), 0u) << r.size;
        std::memset(p, int(blocks.size() + 1), r.size);
        blocks.push_back(p);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][0], i + 1) << kRequests[i].size;
        EXPECT_EQ(blocks[i][kRequests[i].size - 1], i + 1) << kRequests[i].size;
        btAlignedFree(blocks[i]);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(BulletMemory, AFreedBlockIsReusedWithoutTouchingTheHeap) {
    // Warm every class once; then the recycled sizes take nothing new (larger blocks always go
    // straight to the heap and back).
    for (const Request& r : kRequests) btAlignedFree(btAlignedAlloc(r.size, r.alignment));
    long long before = physics::bulletHeapBlocks();
    for (int round = 0; round < 3; ++round)
        for (const Request& r : kRequests)
            if (r.size <= 32768) btAlignedFree(btAlignedAlloc(r.size, r.alignment));
    EXPECT_EQ(physics::bulletHeapBlocks(), before);
}

TEST(BulletMemory, ALevelThatKeepsDrivingPastObjectsStopsTakingFromTheHeap) {
    // A compound body sliding to and fro over a row of triggers: every pass starts new pairs,
    // which Bullet serves with fresh child-algorithm arrays.
    tbtest::GameTest t{tbtest::registerPhysicsTest};
    t.loadText("S", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"name": "Sled", "position": [0, 0.6, 0], "components": [{"type": "Rigidbody", "mass": 100}],
         "children": [
            {"name": "A", "position": [0, 0, 1], "components": [{"type": "BoxCollider"}]},
            {"name": "B", "position": [0, 0, -1], "components": [{"type": "BoxCollider"}]}]},
        {"name": "T0", "position": [4, 0.5, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "T1", "position": [8, 0.5, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "T2", "position": [12, 0.5, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}
    ]})");
    auto& sled = *t.component<Rigidbody>("/Sled");
    auto pass = [&](float speed) {
        for (int i = 0; i < 100; ++i) {
            sled.setVelocity({speed, 0, 0});
            t.frames(1);
        }
    };
    // A few laps bring every pair and the largest number of them at once into being.
    long long loaded = physics::bulletHeapBlocks();
    for (int round = 0; round < 4; ++round) {
        pass(8);
        pass(-8);
    }
    ASSERT_GT(physics::bulletHeapBlocks(), loaded) << "the passes should start pairs that need memory";
    long long before = physics::bulletHeapBlocks();
    for (int round = 0; round < 10; ++round) {
        pass(8);
        pass(-8);
    }
    EXPECT_EQ(physics::bulletHeapBlocks(), before);
}
#endif

}  // namespace
}  // namespace tb
