#pragma once
// A list of owner-scoped callbacks ordered by priority (higher first, then in connection order).
// Emitting is safe against slots connecting, disconnecting or destroying their owners meanwhile.
#include "runtime/core/Lifetime.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    void disconnect() const {
        if (auto l = live_.lock()) *l = false;
    }
    bool connected() const {
        auto l = live_.lock();
        return l && *l;
    }

private:
    std::weak_ptr<bool> live_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {} // NOLINT
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::move(o.c_);
            o.c_ = {};
        }
        return *this;
    }
    ~ScopedConnection() { c_.disconnect(); }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Connection connect(Owner owner, Fn fn, int priority = 0) {
        auto slot = std::make_shared<Slot>(Slot{std::move(owner), std::move(fn), priority, next_++,
                                                std::make_shared<bool>(true)});
        auto at = std::upper_bound(slots_.begin(), slots_.end(), slot, [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
        });
        slots_.insert(at, slot);
        return Connection(slot->live);
    }

    // Calls every live slot once; slots added during the emit wait for the next one.
    void emit(Args... args) {
        auto snapshot = slots_;
        for (auto& s : snapshot) {
            if (!*s->live || !s->owner.alive()) continue;
            auto keep = s->owner.keepAlive();
            s->fn(args...);
        }
        prune();
    }

    void disconnectAll() {
        for (auto& s : slots_) *s->live = false;
        slots_.clear();
    }
    // Live slots only.
    size_t size() const {
        return std::count_if(slots_.begin(), slots_.end(),
                             [](const auto& s) { return *s->live && s->owner.alive(); });
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        Owner owner;
        Fn fn;
        int priority;
        unsigned long order;
        std::shared_ptr<bool> live;
    };
    void prune() {
        std::erase_if(slots_, [](const auto& s) { return !*s->live || !s->owner.alive(); });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    unsigned long next_ = 0;
};

} // namespace rt
