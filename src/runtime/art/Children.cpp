/*
 * Resolves declared children against a built node and reports those that do not fit. Each slot
 * adds itself to its set when constructed; the set's bind() then has every slot look up its node,
 * and reads go through node(), which answers null until a bind has succeeded.
 */
#include "runtime/art/Children.h"

#include "runtime/display/TextLabel.h"

namespace rt {

namespace {
std::string problem(const std::string& path, bool present) {
    return present ? "child \"" + path + "\" is not of the type the code reads it as"
                   : "needs child \"" + path + "\", which it lacks";
}
} // namespace

namespace detail {

void childMissing(const DisplayNode& root, const std::string& path, bool present) {
    throw ChildError(root.symbolName() + ": " + problem(path, present));
}

ChildSlot::ChildSlot(ChildSet* set, std::string path, ChildKind kind, bool required, Frames frames,
                     Labels labels)
    : path_(std::move(path)), kind_(kind), required_(required), frames_(std::move(frames)),
      labels_(std::move(labels)) {
    // The set keeps this address, so a slot must stay where it was constructed for as long as the
    // set is used.
    if (set) set->slots_.push_back(this);
}

std::string ChildSlot::bind(const DisplayNode& root) {
    // Cleared first, so a failed rebind leaves the slot empty and not pointing into an earlier
    // tree.
    node_.reset();
    raw_ = nullptr;
    if (path_.empty()) return ""; // the owner's own timeline: checked with the catalogue, nothing to bind
    DisplayNode* n = root.find(path_);
    if (!n) return required_ ? problem(path_, false) : "";
    if (!accepts(*n)) return problem(path_, true);
    node_ = n->weak_from_this();
    raw_ = n;
    return "";
}

DisplayNode* ChildSlot::node() const {
    // The weak pointer only tells whether the node still lives; the raw one is returned only while
    // it does.
    return node_.expired() ? nullptr : raw_;
}

void ChildSlot::gone() const {
    throw ChildError("child \"" + path_ + "\" is not in the tree");
}

} // namespace detail

void ChildSet::bind(const DisplayNode& root, const std::string& owner) {
    std::string problems;
    // Every slot is tried before the throw, so one error lists all the problems.
    for (auto* s : slots_)
        if (const std::string p = s->bind(root); !p.empty()) problems += "\n  " + owner + ": " + p;
    if (!problems.empty()) throw ChildError("declared children:" + problems);
}

std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
    std::vector<std::string> out;
    // Both ends are included: ("level_", 1, 3) gives level_1, level_2, level_3. A `first` above
    // `last` gives an empty list.
    for (int n = first; n <= last; ++n)
        out.push_back(prefix + std::to_string(n) + suffix);
    return out;
}

ChildDecls ChildSet::decls() const {
    ChildDecls out;
    out.reserve(slots_.size());
    for (auto* s : slots_)
        out.push_back(s->decl());
    return out;
}

} // namespace rt
