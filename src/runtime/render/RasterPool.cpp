#include "runtime/render/RasterPool.h"

#include <algorithm>

namespace rt {

RasterPool::RasterPool(int helpers) {
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { help(); });
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear(); // joins
}

int RasterPool::defaultHelpers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2 - 1, 0, 3);
}

bool RasterPool::take(size_t& index) {
    if (!job_ || next_ >= count_) return false;
    index = next_++;
    return true;
}

void RasterPool::help() {
    uint64_t seen = 0;
    std::unique_lock lock(m_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen && next_ < count_); });
        if (stopping_) return;
        seen = generation_;
        size_t i = 0;
        while (take(i)) {
            const auto* job = job_;
            lock.unlock();
            (*job)(i);
            lock.lock();
            if (++finished_ == count_) done_.notify_all();
        }
    }
}

void RasterPool::run(size_t count, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::unique_lock lock(m_);
    job_ = &job;
    count_ = count;
    next_ = finished_ = 0;
    ++generation_;
    wake_.notify_all();
    size_t i = 0;
    while (take(i)) {
        lock.unlock();
        job(i);
        lock.lock();
        ++finished_;
    }
    done_.wait(lock, [&] { return finished_ == count_; });
    job_ = nullptr;
}

} // namespace rt
