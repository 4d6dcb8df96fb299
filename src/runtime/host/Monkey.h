#pragma once
// Seeded random input for soak runs: taps, presses held for a while and drags over the visible stage,
// with one or two touch points. The same seed gives the same input, frame for frame; the game's own
// random source is left alone.
#include "runtime/geom/Geom.h"

#include <cstdint>
#include <random>

namespace rt {

class Stage;

class Monkey {
  public:
    Monkey(uint64_t seed, uint64_t frames);

    // Queues the input of `frame` (counted from 1); after the last frame every held point is released.
    void feed(Stage& stage, uint64_t frame);
    // The last frame the monkey feeds input on.
    uint64_t lastFrame() const { return frames_ + 1; }

  private:
    struct Finger {
        enum class State { Idle, Holding, Dragging } state = State::Idle;
        Point at, to;
        int framesLeft = 0;
    };

    double uniform();            // [0, 1), the same on every platform
    int integer(int lo, int hi); // [lo, hi]
    Point somewhere(const Rect& r);
    void feedFinger(Stage& stage, int id);
    void queue(Stage& stage, int phase, Point at, int id);

    std::mt19937_64 rng_;
    uint64_t frames_;
    Finger fingers_[2];
};

} // namespace rt
