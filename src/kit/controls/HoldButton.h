#pragma once
// An on-screen button held by fingers: a touch that begins on it or slides onto it holds it, and it is let
// go once the last finger on it has slid off or lifted. A second finger lifting leaves the first's hold.
#include "runtime/core/Lifetime.h"

#include <functional>

namespace rt {
class DisplayNode;
}

class HoldButton {
  public:
    // A held button's picture: frame 1 up, kHeld pressed.
    static constexpr int kHeld = 2;

    // `changed(true)` on a hold, `changed(false)` on a release; the listeners live while `owner` does.
    static void attach(rt::DisplayNode& area, rt::Owner owner, std::function<void(bool held)> changed);
};
