// Packed large buffers: those below a huge page carved from shared huge pages, reused while in memory, given
// back beyond what is kept.
#include "runtime/core/LargeMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace rt;

namespace {

constexpr size_t kKB = 1024, kMB = 1024 * kKB;

uintptr_t hugePageOf(const void* p) {
    return reinterpret_cast<uintptr_t>(p) / largeMemory::kHugePage;
}

// Bytes of [p, p + bytes) in memory; none where nothing is mapped.
size_t resident(const void* p, size_t bytes) {
    constexpr size_t kPage = 4096;
    std::vector<unsigned char> in((bytes + kPage - 1) / kPage);
    if (mincore(const_cast<void*>(p), bytes, in.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char c : in)
        n += (c & 1) ? kPage : 0;
    return n;
}

TEST(LargeMemoryTest, BuffersBelowAHugePageShareOneAndKeepTheirBytesApart) {
    struct Buffer {
        size_t bytes;
        unsigned char* p;
    };
    std::vector<Buffer> live;
    for (size_t bytes : {600 * kKB, 650 * kKB, 700 * kKB})
        live.push_back({bytes, static_cast<unsigned char*>(largeMemory::allocatePacked(bytes))});
    EXPECT_EQ(hugePageOf(live[0].p), hugePageOf(live[1].p));
    EXPECT_EQ(hugePageOf(live[1].p), hugePageOf(live[2].p));
    for (size_t i = 0; i < live.size(); ++i)
        std::memset(live[i].p, int(i + 1), live[i].bytes);
    // Two freed neighbours serve one buffer as large as both, where they lay.
    unsigned char* const first = live[0].p;
    largeMemory::release(live[0].p, live[0].bytes);
    largeMemory::release(live[1].p, live[1].bytes);
    auto* joined = static_cast<unsigned char*>(largeMemory::allocatePacked(1200 * kKB));
    EXPECT_EQ(joined, first);
    std::memset(joined, 9, 1200 * kKB);
    for (size_t i = 0; i < live[2].bytes; ++i)
        ASSERT_EQ(live[2].p[i], 3) << "byte " << i << " of a live buffer was overwritten";
    largeMemory::release(joined, 1200 * kKB);
    largeMemory::release(live[2].p, live[2].bytes);
}

TEST(LargeMemoryTest, AFreedBufferServesTheNextOneAlreadyInMemory) {
    const size_t bytes = 900 * kKB;
    auto* a = static_cast<unsigned char*>(largeMemory::allocatePacked(bytes));
    std::memset(a, 1, bytes);
    largeMemory::release(a, bytes);
    auto* b = static_cast<unsigned char*>(largeMemory::allocatePacked(bytes - 20 * kKB));
    EXPECT_EQ(b, a);
    EXPECT_EQ(resident(b, bytes - 20 * kKB), bytes - 20 * kKB) << "its pages fault in again";
    largeMemory::release(b, bytes - 20 * kKB);
}

TEST(LargeMemoryTest, WhatIsFreedBeyondWhatIsKeptGoesBackToTheSystem) {
    // Each in a huge page of its own: 48 MB touched, then freed.
    const size_t bytes = 1536 * kKB;
    std::vector<void*> buffers;
    for (int i = 0; i < 32; ++i) {
        buffers.push_back(largeMemory::allocatePacked(bytes));
        std::memset(buffers.back(), 1, bytes);
    }
    size_t before = 0;
    for (void* p : buffers)
        before += resident(p, bytes);
    ASSERT_GE(before, 32 * bytes);
    for (void* p : buffers)
        largeMemory::release(p, bytes);
    size_t after = 0;
    for (void* p : buffers)
        after += resident(p, bytes);
    EXPECT_LE(after, 4 * kMB);
}

} // namespace
