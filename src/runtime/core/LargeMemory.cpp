#include "runtime/core/LargeMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <new>

namespace rt::largeMemory {

namespace {

constexpr size_t kPage = 4096;

size_t mapped(size_t bytes) {
    return (bytes + kPage - 1) / kPage * kPage;
}

// `size` bytes aligned to a huge page and asked to be backed by huge pages; nullptr where that fails.
void* mapAligned(size_t size) {
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    if (aligned + size < start + size + kHugePage)
        munmap(reinterpret_cast<void*>(aligned + size), start + size + kHugePage - (aligned + size));
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

// Packed buffers from kCarved up to a huge page are carved from huge pages of their own: ordinary pages fresh
// from the system fault in 4 KB at a time, a cost a texture whose window moves pays on the frame it moves,
// while a huge page comes whole or is memory already touched. What the arenas hold free and in memory stays
// within kSpare; beyond it freed stretches go back to the system.
constexpr size_t kCarved = size_t(256) << 10, kSpare = size_t(2) << 20;

struct Stretch {
    size_t size;
    bool resident; // touched since the system gave it, as far as is known
};

struct Arena {
    std::map<size_t, Stretch> free; // by offset
    size_t used = 0;
};

class Arenas {
  public:
    void* carve(size_t bytes) {
        std::lock_guard lock(m_);
        // The tightest free stretch in memory. One given back is passed over: touched again it would fault in
        // 4 KB at a time, where a fresh huge page comes whole.
        Arena* best = nullptr;
        std::map<size_t, Stretch>::iterator at;
        uintptr_t bestBase = 0;
        for (auto& [base, a] : arenas_)
            for (auto it = a.free.begin(); it != a.free.end(); ++it)
                if (it->second.resident && it->second.size >= bytes &&
                    (!best || it->second.size < at->second.size))
                    best = &a, at = it, bestBase = base;
        if (!best) {
            void* p = mapAligned(kHugePage);
            if (!p) return nullptr;
            bestBase = reinterpret_cast<uintptr_t>(p);
            best = &arenas_[bestBase];
            // A huge page is faulted in whole at its first touch.
            at = best->free.emplace(0, Stretch{kHugePage, true}).first;
            spare_ += kHugePage;
        }
        const size_t offset = at->first;
        const Stretch s = at->second;
        best->free.erase(at);
        if (s.size > bytes) best->free.emplace(offset + bytes, Stretch{s.size - bytes, s.resident});
        if (s.resident) spare_ -= bytes;
        best->used += bytes;
        return reinterpret_cast<void*>(bestBase + offset);
    }

    // Whether `p` was carved here; then it is free again.
    bool give(void* p, size_t bytes) {
        std::lock_guard lock(m_);
        const auto addr = reinterpret_cast<uintptr_t>(p);
        auto ai = arenas_.upper_bound(addr);
        if (ai == arenas_.begin()) return false;
        --ai;
        if (addr >= ai->first + kHugePage) return false;
        Arena& a = ai->second;
        a.used -= bytes;
        const bool given =
            std::any_of(a.free.begin(), a.free.end(), [](const auto& f) { return !f.second.resident; });
        if (a.used == 0 && (given || spare_ + bytes > kSpare)) {
            for (const auto& [offset, s] : a.free)
                if (s.resident) spare_ -= s.size;
            munmap(reinterpret_cast<void*>(ai->first), kHugePage);
            arenas_.erase(ai);
            return true;
        }
        const uintptr_t base = ai->first;
        size_t offset = addr - base, size = bytes;
        bool resident = spare_ + bytes <= kSpare;
        if (resident)
            spare_ += bytes;
        else
            madvise(p, bytes, MADV_DONTNEED);
        // Joined with the free stretches beside it. Where one is in memory and the other not, the one in
        // memory goes back to the system: a stretch is either.
        const auto join = [&](std::map<size_t, Stretch>::iterator with) {
            if (with->second.resident == resident) return;
            if (resident) {
                madvise(reinterpret_cast<void*>(base + offset), size, MADV_DONTNEED);
                spare_ -= size;
                resident = false;
            } else {
                madvise(reinterpret_cast<void*>(base + with->first), with->second.size, MADV_DONTNEED);
                spare_ -= with->second.size;
            }
        };
        auto next = a.free.lower_bound(offset);
        if (next != a.free.begin()) {
            if (auto prev = std::prev(next); prev->first + prev->second.size == offset) {
                join(prev);
                offset = prev->first;
                size += prev->second.size;
                a.free.erase(prev);
            }
        }
        if (next != a.free.end() && next->first == offset + size) {
            join(next);
            size += next->second.size;
            a.free.erase(next);
        }
        a.free.emplace(offset, Stretch{size, resident});
        return true;
    }

  private:
    std::mutex m_;
    std::map<uintptr_t, Arena> arenas_; // by base
    size_t spare_ = 0;
};

// Never destroyed: buffers may be given back while statics are torn down.
Arenas& arenas() {
    static Arenas* a = new Arenas;
    return *a;
}

} // namespace

void* allocate(size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes > 0 ? bytes : 1);
    // The mapping ends at the buffer's last ordinary page, so huge pages come only where the buffer fills
    // them whole: one past its end would be held whole for nothing.
    const size_t size = mapped(bytes);
    if (void* p = mapAligned(size)) return p;
    void* raw = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    return raw;
}

void* allocatePacked(size_t bytes) {
    if (bytes >= kCarved && bytes < kHugePage)
        if (void* p = arenas().carve(mapped(bytes))) return p;
    return allocate(bytes);
}

void release(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kCarved)
        ::operator delete(p);
    else if (bytes < kHugePage) {
        if (!arenas().give(p, mapped(bytes))) ::operator delete(p);
    } else
        munmap(p, mapped(bytes));
}

} // namespace rt::largeMemory
