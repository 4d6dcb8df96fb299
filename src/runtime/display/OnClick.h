#pragma once
// A node that takes presses as one button: a press anywhere on it targets it, so a press and a release
// on two of its parts still click, and it shows the hand cursor.
#include "runtime/display/DisplayNode.h"

#include <functional>

namespace rt {

// `fn` runs on every click of `button` while `owner` lives.
inline Connection onClick(DisplayNode& button, Owner owner, std::function<void()> fn) {
    button.buttonMode = true;
    button.mouseChildren = false;
    return button.addEventListener(
        ev::Click, [fn = std::move(fn)](TreeEvent&) { fn(); }, std::move(owner));
}

} // namespace rt
