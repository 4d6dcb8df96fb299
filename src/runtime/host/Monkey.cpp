/*
 * Turns a seeded generator into pointer input. feed() steps two fingers per frame: an idle one may
 * press and choose a tap, hold or drag, then framesLeft counts down to its release. Both draw from
 * the same generator, so adding or reordering a draw changes what a seed replays.
 */
#include "runtime/host/Monkey.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <sstream>

namespace rt {

namespace {
using Phase = PointerInput::Phase;
} // namespace

Monkey::Monkey(uint64_t seed, uint64_t frames) : rng_(seed ^ 0x6d6f6e6b6579ULL), frames_(frames) {}

// Keeps the top 53 bits, the precision of a double, so the result stays below 1.
double Monkey::uniform() {
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

int Monkey::integer(int lo, int hi) {
    return lo + static_cast<int>(uniform() * (hi - lo + 1));
}

Point Monkey::somewhere(const Rect& r) {
    return {r.x + uniform() * r.width, r.y + uniform() * r.height};
}

// The phase indexes names and is cast to Phase, so 0, 1 and 2 must be press, move and release
// there too.
void Monkey::queue(Stage& stage, int phase, Point at, int id) {
    static const char* names[] = {"press", "move", "release"};
    std::ostringstream s;
    s << names[phase] << " " << at.x << " " << at.y << " id " << id;
    Log::line("monkey", s.str());
    stage.queuePointer(static_cast<Phase>(phase), at, id);
}

void Monkey::feed(Stage& stage, uint64_t frame) {
    if (frame == 0 || frame > frames_ + 1) return;
    if (frame == frames_ + 1) {
        for (int id = 0; id < 2; ++id) {
            Finger& f = fingers_[id];
            if (f.state != Finger::State::Idle) queue(stage, 2, f.at, id);
            f.state = Finger::State::Idle;
        }
        return;
    }
    for (int id = 0; id < 2; ++id)
        feedFinger(stage, id);
}

void Monkey::feedFinger(Stage& stage, int id) {
    Finger& f = fingers_[id];
    const Rect area = stage.visibleRect();
    switch (f.state) {
    case Finger::State::Idle: {
        // The second finger joins now and then, mostly while the first one is down.
        double chance = id == 0 ? 0.3 : (fingers_[0].state != Finger::State::Idle ? 0.15 : 0.02);
        if (uniform() >= chance) {
            if (id == 0 && uniform() < 0.2) queue(stage, 1, somewhere(area), 0); // hovering mouse
            return;
        }
        f.at = somewhere(area);
        queue(stage, 0, f.at, id);
        double kind = uniform();
        if (kind < 0.45) { // tap
            f.state = Finger::State::Holding;
            // Holding counts down before it tests, so a tap is released on the next frame.
            f.framesLeft = 1;
        } else if (kind < 0.65) { // press and hold
            f.state = Finger::State::Holding;
            f.framesLeft = integer(2, 30);
        } else { // drag
            f.state = Finger::State::Dragging;
            f.to = somewhere(area);
            f.framesLeft = integer(2, 36);
        }
        return;
    }
    case Finger::State::Holding:
        if (--f.framesLeft <= 0) {
            queue(stage, 2, f.at, id);
            f.state = Finger::State::Idle;
        }
        return;
    case Finger::State::Dragging:
        if (f.framesLeft <= 0) {
            queue(stage, 2, f.at, id);
            f.state = Finger::State::Idle;
            return;
        }
        // Dividing what remains by the frames left gives even steps: with 3 left it goes 1/3 of
        // the way, then 1/2 of the rest, then lands on f.to. The release follows one frame later.
        f.at = f.at + (f.to - f.at) * (1.0 / f.framesLeft);
        --f.framesLeft;
        queue(stage, 1, f.at, id);
        return;
    }
}

} // namespace rt
