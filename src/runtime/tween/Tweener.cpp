/*
 * Falls back to one function-local engine, built on the first call that finds no current engine.
 */
#include "runtime/tween/Tweener.h"

#include "runtime/core/Log.h"

namespace rt {

TweenEngine& Tweener::engine() {
    if (auto* e = TweenEngine::current()) return *e;
    static TweenEngine detached;
    Log::warnOnce("Tweener.noEngine", "Tweener: no engine attached; tweens and calls will not run");
    return detached;
}

} // namespace rt
