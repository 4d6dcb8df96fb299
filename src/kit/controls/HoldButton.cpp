#include "kit/controls/HoldButton.h"

#include "runtime/display/DisplayNode.h"

void HoldButton::attach(rt::DisplayNode& area, rt::Owner owner, std::function<void(bool held)> changed) {
    auto on = [changed](rt::TreeEvent&) { changed(true); };
    auto off = [changed](rt::TreeEvent&) { changed(false); };
    area.addEventListener(rt::ev::TouchBegin, on, owner);
    area.addEventListener(rt::ev::TouchOver, on, owner);
    area.addEventListener(rt::ev::TouchEnd, off, owner);
    area.addEventListener(rt::ev::TouchOut, off, owner);
}
