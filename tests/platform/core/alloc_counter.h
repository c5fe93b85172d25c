/*
 * Sends the replaced forms of operator new through two helpers that add one to a shared counter
 * and then take memory from malloc or aligned_alloc. The matching operator deletes all end in
 * std::free, which accepts blocks of both kinds, so another allocator would have to be changed on
 * both sides. The counter only goes up and frees are not counted: read it before and after the
 * work and take the difference.
 */
#pragma once
// Counts every heap allocation of the program by replacing the global operator new. Include it in
// exactly one source file of an executable that exists to measure allocations: the replacement
// applies to the whole program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace tb::test {
inline std::atomic<long long> heapAllocations{0};
}  // namespace tb::test

namespace tb::test::detail {
inline void* counted(std::size_t size) {
    // Relaxed is enough: only the total matters, and it orders no other memory.
    tb::test::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* countedAligned(std::size_t size, std::align_val_t align) {
    tb::test::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc asks: 20 bytes at 16
    // become 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace tb::test::detail

void* operator new(std::size_t size) { return tb::test::detail::counted(size); }
void* operator new[](std::size_t size) { return tb::test::detail::counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return tb::test::detail::counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t a) { return tb::test::detail::countedAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) {
    return tb::test::detail::countedAligned(size, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
