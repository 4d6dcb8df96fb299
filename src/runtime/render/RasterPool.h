#pragma once
// A few threads that share out the bands of a large rasterisation with the thread that asks. Each band
// is its own Cairo context over its own rows, so the result does not depend on which thread drew what.
#include <condition_variable>
#include <cstddef>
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
    void run(size_t count, const std::function<void(size_t)>& job);
    // By the machine's cores, leaving some to the synthesis and everything else.
    static int defaultHelpers();

  private:
    void help();
    bool take(size_t& index);

    std::vector<std::jthread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t count_ = 0, next_ = 0, finished_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

} // namespace rt
