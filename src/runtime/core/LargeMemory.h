#pragma once

#include <cstddef>

namespace rt {

// Memory for large buffers that stay a while (textures, synthesised sound). From 2 MB up a buffer is mapped
// aligned to a huge page and asked to be backed by huge pages as far as it fills them: the kernel hands those
// out and takes them back hundreds of times faster than ordinary pages, so a first touch faults 2 MB at once
// and giving 100 MB back costs about a millisecond rather than eighteen. From 256 KB up to 2 MB buffers share
// huge pages, and a freed one's memory, still in memory within a few megabytes, serves the next.
namespace largeMemory {

constexpr size_t kHugePage = size_t(2) << 20;

// `bytes` of memory, 16-byte aligned at least; throws std::bad_alloc.
void* allocate(size_t bytes);
// Gives back what allocate(bytes) returned, with the same `bytes`.
void release(void* p, size_t bytes) noexcept;

} // namespace largeMemory

// For containers of large buffers.
template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(largeMemory::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { largeMemory::release(p, n * sizeof(T)); }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

} // namespace rt
