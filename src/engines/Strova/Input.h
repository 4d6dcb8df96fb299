#pragma once
// The package's keyboard tracker. The table shared by every instance is what the particle drag reads for
// Shift; it stays empty until some instance has seen a key.
#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/display/TreeEvent.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace rt {
class DisplayNode;
class Stage;
} // namespace rt

class Input : public rt::Lifetime {
  public:
    using Callback = std::function<void(const rt::KeyEvent&)>;
    using CallbackId = int;

    // Listens to the keys of the stage the node is shown on (or the current stage).
    explicit Input(rt::DisplayNode& node);
    explicit Input(rt::Stage& stage);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static bool keyHeld(int code) { return keysDown().count(code) > 0; }
    static std::set<int>& keysDown();
    static CallbackId addCallback(Callback f);
    static void removeCallback(CallbackId id); // an unknown id changes nothing
    static size_t callbackCount() { return calls().size(); }
    // No key held, no callback, ids from 1 again: as at the start of a run.
    static void reset();

    bool isDown(int code) const { return Keys.count(code) > 0; }
    bool is_left() const { return left_; }
    bool is_right() const { return right_; }
    bool is_up() const { return up_; }
    bool is_down() const { return down_; }
    bool is_space() const { return space_; }
    // Forgets what this instance saw held; the shared table keeps its state.
    void focus();

    // Fed by the stage subscriptions; public so a host can forward keys from elsewhere.
    void keyDown(const rt::KeyEvent& e);
    void keyUp(const rt::KeyEvent& e);

    std::set<int> Keys;

  private:
    static std::vector<std::pair<CallbackId, Callback>>& calls();
    static CallbackId& nextId();
    void subscribe(rt::Stage* stage);
    void setFlag(int code, bool held);

    bool left_ = false, right_ = false, up_ = false, down_ = false, space_ = false;
    std::vector<rt::Connection> subs_;
};
