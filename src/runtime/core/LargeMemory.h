#pragma once

#include <cstddef>

namespace rt {

// Memory for large buffers that stay a while (textures, synthesised sound). From 2 MB up a buffer is mapped
// aligned to a huge page and asked to be backed by huge pages as far as it fills them: the kernel hands those
// out and takes them back hundreds of times faster than ordinary pages, so a first touch faults 2 MB at once
// and giving 100 MB back costs about a millisecond rather than eighteen.
namespace largeMemory {

constexpr size_t kHugePage = size_t(2) << 20;

// `bytes` of memory, 16-byte aligned at least; throws std::bad_alloc.
void* allocate(size_t bytes);
// As allocate(), but from 256 KB up to 2 MB carved from huge pages shared with other such buffers, or from the
// memory of one freed before while it is still in memory (a couple of megabytes are kept): for a buffer that is
// written whole at once, where faulting in fresh pages 4 KB at a time would cost more than the writing.
void* allocatePacked(size_t bytes);
// Gives back what allocate(bytes) or allocatePacked(bytes) returned, with the same `bytes`.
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
