/*
 * Remembers each touch point's last position and whether it is down; an unknown point reads as a
 * default Point and as up.
 */
#include "runtime/input/PointerInput.h"

namespace rt {

Point PointerInput::position(int touchId) const {
    auto it = pos_.find(touchId);
    return it == pos_.end() ? Point{} : it->second;
}

bool PointerInput::isDown(int touchId) const {
    auto it = down_.find(touchId);
    return it != down_.end() && it->second;
}

void PointerInput::record(const Event& e) {
    pos_[e.touchId] = e.at;
    if (e.phase == Phase::Down) down_[e.touchId] = true;
    // The position outlives the release.
    if (e.phase == Phase::Up) down_.erase(e.touchId);
}

} // namespace rt
