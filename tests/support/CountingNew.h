#pragma once
// Replaces the global operator new and delete with ones that count every allocation, for the
// programs that check or report allocations. Include it in exactly one file of a program; other
// files of that program define COUNTING_NEW_COUNTER_ONLY first and get only the counter.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace counting_new {

inline std::atomic<std::uint64_t> g_allocations{0};

// Heap allocations made through operator new by this process so far.
inline std::uint64_t allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline void* allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* allocate_aligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace counting_new

#ifndef COUNTING_NEW_COUNTER_ONLY
void* operator new(std::size_t size) {
    return counting_new::allocate(size);
}
void* operator new[](std::size_t size) {
    return counting_new::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return counting_new::allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return counting_new::allocate_aligned(size, align);
}
// The non-throwing forms too (the standard library's temporary buffers use them), so every
// block is freed by the allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counting_new::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    counting_new::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    counting_new::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded ? rounded : a);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, align, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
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
#endif
