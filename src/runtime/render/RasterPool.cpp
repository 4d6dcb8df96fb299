/*
 * Shares a batch's jobs between helper threads and the caller through an index counter, taken and
 * counted off under one mutex while the jobs run unlocked. `run` fills the batch that helpers
 * prefer, `start` the one behind it, and both are drained and cleared by `finish`. Without
 * helpers, both run their jobs on the caller before returning.
 */
#include "runtime/render/RasterPool.h"

#include <algorithm>

namespace rt {

RasterPool::RasterPool(int helpers) {
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { help(); });
}

RasterPool::~RasterPool() {
    // A started batch is completed before `stopping_` is set, because helpers leave on that flag
    // even with jobs open.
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
    // 8 cores give 3 helpers; an unknown count, reported as 0, gives none.
    return std::clamp(cores / 2 - 1, 0, 7);
}

namespace {

void runHere(size_t count, const std::function<void(size_t)>& job) {
    for (size_t i = 0; i < count; ++i)
        job(i);
}

} // namespace

void RasterPool::runOne(Batch& b, std::unique_lock<std::mutex>& lock) {
    const size_t i = b.next++;
    lock.unlock();
    b.job(i); // jobs only run while their batch is unfinished, so the job is not replaced under them
    lock.lock();
    if (++b.finished == b.count) done_.notify_all();
}

void RasterPool::finish(Batch& b, std::unique_lock<std::mutex>& lock) {
    while (b.open())
        runOne(b, lock);
    done_.wait(lock, [&] { return b.finished == b.count; });
    // Resetting count to 0 makes a later `wait` return at once.
    b = Batch{};
}

void RasterPool::help() {
    std::unique_lock lock(m_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || now_.open() || behind_.open(); });
        if (stopping_) return;
        runOne(now_.open() ? now_ : behind_, lock);
    }
}

void RasterPool::run(size_t count, std::function<void(size_t)> job) {
    if (threads_.empty() || count <= 1) return runHere(count, job);
    std::unique_lock lock(m_);
    now_ = {std::move(job), count};
    wake_.notify_all();
    finish(now_, lock);
}

void RasterPool::start(size_t count, std::function<void(size_t)> job) {
    wait();
    if (threads_.empty()) return runHere(count, job);
    {
        std::lock_guard lock(m_);
        behind_ = {std::move(job), count};
    }
    wake_.notify_all();
}

void RasterPool::wait() {
    std::unique_lock lock(m_);
    if (behind_.count > 0) finish(behind_, lock);
}

} // namespace rt
