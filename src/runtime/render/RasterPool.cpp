#include "runtime/render/RasterPool.h"

#include <algorithm>

namespace rt {

RasterPool::RasterPool(int helpers) {
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { help(); });
}

RasterPool::~RasterPool() {
    wait();
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear(); // joins
}

int RasterPool::defaultHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2 - 1, 0, 7);
}

void RasterPool::share(Batch& b, std::unique_lock<std::mutex>& lock) {
    while (b.open()) {
        const size_t i = b.next++;
        lock.unlock();
        b.job(i);
        lock.lock();
        if (++b.finished == b.count) done_.notify_all();
    }
}

void RasterPool::help() {
    std::unique_lock lock(m_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || now_.open() || behind_.open(); });
        if (stopping_) return;
        Batch& b = now_.open() ? now_ : behind_;
        const size_t i = b.next++;
        lock.unlock();
        b.job(i);
        lock.lock();
        if (++b.finished == b.count) done_.notify_all();
    }
}

void RasterPool::run(size_t count, std::function<void(size_t)> job) {
    if (threads_.empty() || count <= 1) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::unique_lock lock(m_);
    // Jobs only ever run while their batch is unfinished, so the job is not replaced under them.
    now_.job = std::move(job);
    now_.count = count;
    now_.next = now_.finished = 0;
    wake_.notify_all();
    share(now_, lock);
    done_.wait(lock, [&] { return now_.finished == now_.count; });
    now_ = Batch{};
}

void RasterPool::start(size_t count, std::function<void(size_t)> job) {
    wait();
    if (count == 0) return;
    if (threads_.empty()) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    {
        std::lock_guard lock(m_);
        behind_.job = std::move(job);
        behind_.count = count;
        behind_.next = behind_.finished = 0;
    }
    wake_.notify_all();
}

void RasterPool::wait() {
    std::unique_lock lock(m_);
    if (behind_.count == 0) return;
    share(behind_, lock);
    done_.wait(lock, [&] { return behind_.finished == behind_.count; });
    behind_ = Batch{};
}

} // namespace rt
