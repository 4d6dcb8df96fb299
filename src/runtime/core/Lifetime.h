#pragma once
// Owner-scoped callbacks: every callback the runtime holds names an owner and never runs once that owner
// is destroyed. The token works from the owner's constructor on, unlike weak_from_this().
#include <memory>

namespace rt {

class DisplayNode;

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    // The display node behind this owner, if it is one (used to cancel a whole subtree's callbacks).
    virtual DisplayNode* asDisplayNode() { return nullptr; }
    // A strong reference that keeps the owner alive while one of its callbacks runs, when the owner is
    // held by a shared_ptr; empty otherwise.
    virtual std::shared_ptr<void> keepAlive() { return {}; }

private:
    friend class Owner;
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

// Who a callback belongs to. A default Owner is the runtime itself: it never dies.
class Owner {
public:
    Owner() = default;
    Owner(Lifetime& l) : object_(&l), token_(l.token_), bound_(true) {} // NOLINT: implicit on purpose
    Owner(Lifetime* l) : Owner(l ? Owner(*l) : Owner()) {}               // NOLINT
    template <class T>
    Owner(const std::shared_ptr<T>& p) : Owner(static_cast<Lifetime*>(p.get())) {} // NOLINT

    static Owner global() { return {}; }
    bool isGlobal() const { return !bound_; }
    bool alive() const { return !bound_ || !token_.expired(); }
    // Null once the owner is gone or for the global owner.
    Lifetime* get() const { return alive() ? object_ : nullptr; }
    DisplayNode* node() const { return get() ? object_->asDisplayNode() : nullptr; }
    std::shared_ptr<void> keepAlive() const { return get() ? object_->keepAlive() : nullptr; }
    bool operator==(const Owner& o) const { return object_ == o.object_ && bound_ == o.bound_; }

private:
    Lifetime* object_ = nullptr;
    std::weak_ptr<char> token_;
    bool bound_ = false;
};

} // namespace rt
