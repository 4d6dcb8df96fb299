#pragma once
// A few threads that share out the bands and tiles of rasterisations with the thread that asks. Each job
// is its own Cairo context over its own texels, so the result does not depend on which thread drew what.
// Besides what a frame waits for, one batch can run behind it (the art of what is about to show): the
// helpers take it up whenever nothing is waited for, and whoever needs its texels waits for it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class RasterPool {
  public:
    // `helpers` threads besides the caller; 0 runs everything on the caller.
    explicit RasterPool(int helpers);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Runs job(0) .. job(count - 1), the caller taking its share; returns once all are done.
    void run(size_t count, std::function<void(size_t)> job);
    // Starts job(0) .. job(count - 1) on the helpers and returns at once; a batch started before is
    // finished first. wait() before anything the jobs write is read.
    void start(size_t count, std::function<void(size_t)> job);
    // Takes its share of what start() began and returns once all of it is done.
    void wait();
    int helpers() const { return int(threads_.size()); }
    // By the machine's cores, leaving some to the synthesis and everything else.
    static int defaultHelpers();

  private:
    struct Batch {
        std::function<void(size_t)> job;
        size_t count = 0, next = 0, finished = 0;
        bool open() const { return next < count; }
    };
    void help();
    // With the lock held: runs the batch's next job.
    void runOne(Batch& b, std::unique_lock<std::mutex>& lock);
    // With the lock held: runs the batch's jobs until none is left to take, waits for the rest, and clears
    // it.
    void finish(Batch& b, std::unique_lock<std::mutex>& lock);

    std::vector<std::jthread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    Batch now_, behind_; // what is waited for first
    bool stopping_ = false;
};

} // namespace rt
