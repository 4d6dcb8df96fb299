#include "kit/controls/HoldButton.h"

#include "runtime/core/Signal.h"
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TreeEvent.h"

#include <memory>
#include <set>

namespace {
// The fingers on one button, and the stage-wide end that lets go of a finger wherever it lifts (the
// button may be hidden or moved from under it).
struct Fingers {
    std::set<int> on;
    rt::Connection anyEnd;
};

int touchOf(const rt::TreeEvent& e) {
    const auto* p = dynamic_cast<const rt::PointerEvent*>(&e);
    return p ? p->touchPointID() : 0;
}
} // namespace

void HoldButton::attach(rt::DisplayNode& area, rt::Owner owner, std::function<void(bool held)> changed) {
    auto fingers = std::make_shared<Fingers>();
    auto off = [changed, fingers](rt::TreeEvent& e) {
        if (!fingers->on.erase(touchOf(e)) || !fingers->on.empty()) return;
        fingers->anyEnd.disconnect();
        changed(false);
    };
    auto on = [changed, fingers, owner, off](rt::TreeEvent& e) {
        const bool held = !fingers->on.empty();
        fingers->on.insert(touchOf(e));
        if (held) return;
        rt::DisplayNode* here = e.currentTarget();
        if (rt::Stage* st = here ? here->stage() : nullptr)
            fingers->anyEnd = st->addEventListener(rt::ev::TouchEnd, off, owner);
        changed(true);
    };
    area.addEventListener(rt::ev::TouchBegin, on, owner);
    area.addEventListener(rt::ev::TouchOver, on, owner);
    area.addEventListener(rt::ev::TouchOut, off, owner);
}
