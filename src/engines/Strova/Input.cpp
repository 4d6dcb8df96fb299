/*
 * Turns stage key events into held-key state, kept both per instance and in a static set for all.
 * The callback list is static too, so with two instances on one stage a key press runs each
 * callback twice.
 */
#include "engines/Strova/Input.h"

#include "runtime/display/Stage.h"

Input::Input(rt::DisplayNode& node) {
    subscribe(node.stage() ? node.stage() : rt::Stage::current());
}

Input::Input(rt::Stage& stage) {
    subscribe(&stage);
}

Input::~Input() {
    for (auto& c : subs_)
        c.disconnect();
}

std::set<int>& Input::keysDown() {
    static std::set<int> table;
    return table;
}

std::vector<std::pair<Input::CallbackId, Input::Callback>>& Input::calls() {
    static std::vector<std::pair<CallbackId, Callback>> list;
    return list;
}

Input::CallbackId& Input::nextId() {
    static CallbackId next = 1;
    return next;
}

Input::CallbackId Input::addCallback(Callback f) {
    // The id advances only after it was stored, so callers get 1, 2, 3; removing a callback does
    // not free its number.
    calls().emplace_back(nextId(), std::move(f));
    return nextId()++;
}

void Input::reset() {
    keysDown().clear();
    calls().clear();
    nextId() = 1;
}

void Input::removeCallback(CallbackId id) {
    std::erase_if(calls(), [id](const auto& c) { return c.first == id; });
}

void Input::subscribe(rt::Stage* stage) {
    // Without a stage the instance hears nothing by itself and depends on direct keyDown and keyUp
    // calls.
    if (!stage) return;
    subs_.push_back(stage->addEventListener(
        rt::ev::KeyDown,
        [this](rt::TreeEvent& e) {
            if (auto k = dynamic_cast<rt::KeyEvent*>(&e)) keyDown(*k);
        },
        *this));
    subs_.push_back(stage->addEventListener(
        rt::ev::KeyUp,
        [this](rt::TreeEvent& e) {
            if (auto k = dynamic_cast<rt::KeyEvent*>(&e)) keyUp(*k);
        },
        *this));
}

void Input::keyDown(const rt::KeyEvent& e) {
    // A copy: a callback may add or remove callbacks.
    auto now = calls();
    // Callbacks run before the key is recorded, so during a first press isDown still answers false
    // for it.
    for (auto& c : now)
        if (c.second) c.second(e);
    Keys.insert(e.keyCode());
    keysDown().insert(e.keyCode());
    setFlag(e.keyCode(), true);
}

void Input::keyUp(const rt::KeyEvent& e) {
    Keys.erase(e.keyCode());
    keysDown().erase(e.keyCode());
    setFlag(e.keyCode(), false);
}

// Two codes feed each direction flag and the latest event decides: with 37 and 65 both held,
// releasing 65 clears left_ while isDown(37) stays true.
void Input::setFlag(int code, bool held) {
    switch (code) {
    case 32:
        space_ = held;
        break;
    case 37:
    case 65:
        left_ = held;
        break;
    case 38:
    case 87:
        up_ = held;
        break;
    case 39:
    case 68:
        right_ = held;
        break;
    case 40:
    case 83:
        down_ = held;
        break;
    default:
        break;
    }
}

void Input::focus() {
    Keys.clear();
    left_ = right_ = up_ = down_ = space_ = false;
}
