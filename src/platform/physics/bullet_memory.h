#pragma once
// Bullet's heap use. Bullet allocates small arrays whenever two objects start to overlap (a
// compound body's child algorithms above all), so a truck driving past sensors and props would
// reach the heap every second or so. Its blocks are recycled by size instead: once a level has
// run for a while, a fixed step takes nothing new from the heap.
namespace tb::physics {

// Routes Bullet's allocations through the recycler. The physics world calls it during static
// initialisation, ahead of any Bullet object, so that no block is ever freed by a different
// allocator than the one that made it.
bool installBulletMemory();

// Blocks Bullet has taken from the heap since the program started (recycled ones not counted).
long long bulletHeapBlocks();

}  // namespace tb::physics
