#include "runtime/core/LargeMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace rt::largeMemory {

namespace {

constexpr size_t kPage = 4096;

size_t mapped(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

} // namespace

void* allocate(size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes > 0 ? bytes : 1);
    // Aligned to a huge page: map one more and give back the ends. The mapping ends at the buffer's last
    // ordinary page, so huge pages come only where the buffer fills them whole: one past its end would be held
    // whole for nothing.
    const size_t size = mapped(bytes);
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        raw = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        return raw;
    }
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    if (aligned + size < start + size + kHugePage)
        munmap(reinterpret_cast<void*>(aligned + size), start + size + kHugePage - (aligned + size));
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void release(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kHugePage)
        ::operator delete(p);
    else
        munmap(p, mapped(bytes));
}

} // namespace rt::largeMemory
