/*
 * Translates SDL events into the stage's pointer, key and focus calls, and tells the caller
 * whether an event was taken. Positions go from window units to output pixels and then through the
 * inverse of the design matrix, so the mapping has to be set again when the window or the layout
 * changes. The mouse and the fingers share one set of touch ids, in which 0 is the mouse's.
 */
#include "runtime/host/SdlInput.h"

#include "runtime/display/Stage.h"
#include "runtime/input/KeyInput.h"

#include <algorithm>

namespace rt {

namespace {
using Phase = PointerInput::Phase;
} // namespace

void SdlInput::setMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                          const Matrix& designToOutput) {
    // A size of 0 is raised to 1, because the factors below divide by it.
    width_ = std::max(1, windowWidth);
    height_ = std::max(1, windowHeight);
    // High-DPI windows have more output pixels than window units.
    toOutputX_ = static_cast<double>(std::max(1, outputWidth)) / width_;
    toOutputY_ = static_cast<double>(std::max(1, outputHeight)) / height_;
    // A matrix with determinant 0 has no inverse; the last usable one stays in force.
    if (designToOutput.determinant() != 0) outputToDesign_ = designToOutput.inverted();
}

Point SdlInput::toStage(double windowX, double windowY) const {
    // With a window 800 wide and an output of 1600 the factor is 2, so window x 100 becomes output
    // x 200 before the inverse is applied.
    return outputToDesign_.apply({windowX * toOutputX_, windowY * toOutputY_});
}

int SdlInput::gameKeyCode(SDL_Keycode key) {
    // SDL numbers the letters in sequence, so c gives 65 + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    // SDL places keypad 0 after keypad 9, so the range starts at 1 and 0 has its own case. Keypad
    // digits give the same codes as the top row.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 49 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0:
        return 48;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_SPACE:
        return 32;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_DELETE:
        return 46;
    default:
        return 0;
    }
}

int SdlInput::touchId(SDL_FingerID finger, bool allocate) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    auto taken = [&](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
    };
    int id = 0;
    // A finger gets 0 only while neither the mouse button nor another finger holds it. Otherwise
    // it gets the lowest free id from 1 up: with 0 and 2 in use, the next finger is 1.
    if (mouseDown_ || taken(0)) {
        id = 1;
        while (taken(id))
            ++id;
    }
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id. Taking them would queue each
        // touch twice, as the finger events already arrive below.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        stage.queuePointer(mouseDown_ ? Phase::Down : Phase::Up, toStage(e.button.x, e.button.y), 0);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        stage.queuePointer(Phase::Move, toStage(e.motion.x, e.motion.y), 0);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a press may claim an id; moves and releases must belong to a finger already known.
        int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return false; // a finger that went down before we were listening
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units first.
        Point at = toStage(e.tfinger.x * width_, e.tfinger.y * height_);
        Phase ph = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
        // The id was read above, so the entry can go now and the number is free for the next
        // finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        stage.queuePointer(ph, at, id);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats from a held key are reported as taken but not queued, so the stage sees one
        // press per hold.
        if (e.key.repeat) return true;
        int code = gameKeyCode(e.key.keysym.sym);
        if (code == 0) return false;
        stage.queueKey(e.type == SDL_KEYDOWN, code, KeyInput::nameOfCode(code));
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            stage.setActive(true);
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            stage.setActive(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace rt
