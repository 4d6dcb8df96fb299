/*
 * Turns a yes-or-no audibility into volume fades on one loop.
 */
#include "kit/cars/EngineSound.h"

void EngineSound::start(const std::string& sound) {
    audible_ = false;
    loop_.start(sound, 0);
}

void EngineSound::target(bool audible) {
    // Repeating the current target must not restart its fade.
    if (audible == audible_) return;
    loop_.fadeTo(0, kFadeOut);
    audible_ = audible;
    if (audible) loop_.fadeTo(1, kFadeIn);
}
