#pragma once
// Replaces the global operator new and delete (single and array forms) of a test program so that a test
// can make large requests fail and watch one block being released. Include it in exactly one file of a
// program of its own: the replacement applies to the whole program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace RefusingAllocator {
// While not zero, every request of at least this many bytes fails with std::bad_alloc.
inline std::size_t RefuseFrom = 0;
// The block whose release is watched for, and whether it was released.
inline const void* Watched = nullptr;
inline bool WatchedFreed = false;

// Out of line, so that the compiler does not take the free() of a block from operator new for a mismatch.
[[gnu::noinline]] inline void ReleaseBlock(void* p) noexcept {
    if (p != nullptr && p == Watched)
        WatchedFreed = true;
    std::free(p);
}
} // namespace RefusingAllocator

void* operator new(std::size_t size) {
    if (RefusingAllocator::RefuseFrom != 0 && size >= RefusingAllocator::RefuseFrom)
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    RefusingAllocator::ReleaseBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    RefusingAllocator::ReleaseBlock(p);
}
// The array forms too: a runtime that brings its own allocator (AddressSanitizer's) does not pass them on
// to the replaced operator new.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete[](void* p) noexcept {
    RefusingAllocator::ReleaseBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    RefusingAllocator::ReleaseBlock(p);
}
