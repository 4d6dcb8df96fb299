/*
 * Forwards calls to whatever engine() returns at that moment and keeps no state itself, so a
 * CallId only has meaning for the engine that issued it. Overloads sort targets into display nodes
 * and TweenTargets at compile time; removals and queries then pass the target's address on as an
 * untyped pointer. A call bound to a method is found again by its owner together with a tag built
 * from the member pointer.
 */
#pragma once
// The game's view of tweens and delayed calls: static calls on the engine the host attached to the stage
// (TweenEngine::current()).
#include "runtime/tween/TweenEngine.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace rt {

class Tweener {
  public:
    // The current engine; without one (a misconfigured host) a detached engine that never advances.
    static TweenEngine& engine();

    static void addTween(DisplayNode& target, TweenSpec spec) { engine().addTween(target, std::move(spec)); }
    template <class N, std::enable_if_t<std::is_base_of_v<DisplayNode, N>, int> = 0>
    static void addTween(const std::shared_ptr<N>& target, TweenSpec spec) {
        if (target) engine().addTween(*target, std::move(spec));
    }
    // A class that is both a DisplayNode and a TweenTarget is excluded here, so it takes the node
    // overload instead of making the call ambiguous.
    template <class T, std::enable_if_t<
                           std::is_base_of_v<TweenTarget, T> && !std::is_base_of_v<DisplayNode, T>, int> = 0>
    static void addTween(const std::shared_ptr<T>& target, TweenSpec spec) {
        engine().addTween(std::static_pointer_cast<TweenTarget>(target), std::move(spec));
    }
    static bool removeTweens(const DisplayNode& target, const std::vector<std::string>& properties = {}) {
        return engine().removeTweens(&target, properties);
    }
    static bool removeTweens(const TweenTarget& target, const std::vector<std::string>& properties = {}) {
        return engine().removeTweens(&target, properties);
    }
    static bool isTweening(const DisplayNode& target) { return engine().isTweening(&target); }
    static bool isTweening(const TweenTarget& target) { return engine().isTweening(&target); }

    static CallId delayedCall(Owner owner, double seconds, std::function<void()> fn, std::string tag = "") {
        return engine().delayedCall(std::move(owner), seconds, std::move(fn), std::move(tag));
    }
    // A bound method; cancelCalls(object, method) finds it again.
    template <class T> static CallId delayedCall(T* object, double seconds, void (T::*method)()) {
        if (!object) return 0;
        // The lambda holds a bare pointer. That works because the same object is the Owner, and
        // the engine drops an entry whose owner is gone.
        return engine().delayedCall(
            Owner(static_cast<Lifetime&>(*object)), seconds, [object, method] { (object->*method)(); },
            methodTag(method));
    }
    template <class T> static size_t cancelCalls(T* object, void (T::*method)()) {
        if (!object) return 0;
        return engine().cancelCalls(Owner(static_cast<Lifetime&>(*object)), methodTag(method));
    }
    static size_t cancelCalls(const Owner& owner, const std::string& tag = "") {
        return engine().cancelCalls(owner, tag);
    }
    static size_t cancelCallsTagged(const std::string& tag) { return engine().cancelCallsTagged(tag); }
    static bool cancelCall(CallId id) { return engine().cancelCall(id); }
    static void cancelSubtree(const DisplayNode& root) { engine().cancelSubtree(root); }
    static void cancelAll() { engine().cancelAll(); }

    // A tag naming one member function of one class.
    template <class M> static std::string methodTag(M method) {
        // A member pointer has no portable conversion to an integer, so its bytes are copied and
        // written as hex: byte 0x3f becomes "3f", from 0x3f >> 4 = 3 and 0x3f & 15 = 15. The type
        // name in front keeps methods of different classes apart when their bytes match.
        std::array<unsigned char, sizeof(M)> bytes;
        std::memcpy(bytes.data(), &method, sizeof(M));
        std::string tag = typeid(M).name();
        tag += '#';
        static const char* hex = "0123456789abcdef";
        for (unsigned char b : bytes) {
            tag += hex[b >> 4];
            tag += hex[b & 15];
        }
        return tag;
    }
};

} // namespace rt
