#pragma once
// Children a class declares it needs from its art. A class lists them once, as members of a ChildSet:
//
//     struct Children : rt::ChildSet {
//         rt::Need<rt::Clip> figure{this, "animMan"};
//         rt::Maybe<rt::DisplayNode> cigarette{this, "siga"};
//     };
//
// A child whose timeline the code moves names the frames and labels it goes to or scripts, and a class
// names those of its own timeline with a Timeline member:
//
//         rt::Need<rt::Clip> man{this, "animMan", rt::Frames{56, 116}, rt::Labels{"shoot"}};
//         rt::Timeline self{this, rt::Frames{kShotEnd}};
//
// The art library checks every declared name, frame and label of every registered class when the
// catalogue loads, so a misnamed child or a timeline too short stops start-up naming the symbol, the
// child and the frame. bind() then resolves the members on the built node, as DisplayNode::find does (a
// dotted path, or one name at any depth); a required child that is missing or of another type fails the
// bind. Code reads a Need without null checks.
#include "runtime/display/DisplayNode.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

class TextLabel;

// What the catalogue can tell of a child before anything is built.
enum class ChildKind { Any, Text };

// Frames and labels that a timeline must have.
struct Frames : std::vector<int> {
    using vector::vector;
    Frames(std::vector<int> v) : vector(std::move(v)) {}
};
struct Labels : std::vector<std::string> {
    using vector::vector;
    Labels(std::vector<std::string> v) : vector(std::move(v)) {}
};

struct ChildDecl {
    std::string path; // empty: the declaring class's own symbol
    ChildKind kind = ChildKind::Any;
    bool required = true;
    std::vector<int> frames;
    std::vector<std::string> labels;
};
using ChildDecls = std::vector<ChildDecl>;

// A required child that is missing, of another type, or gone from the tree when read.
class ChildError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void childMissing(const DisplayNode& root, const std::string& path, bool present);
} // namespace detail

// A child found when it is read, as DisplayNode::find does, rather than bound once: one that only a
// later frame places, one named after the frame shown, one that a table names. The class still lists it
// in its declared children, so the catalogue check holds the art to it. Throws ChildError naming the
// symbol and the child when it is missing or of another type.
template <class T> T& requireChild(const DisplayNode& root, const std::string& path) {
    DisplayNode* n = root.find(path);
    auto* t = dynamic_cast<T*>(n);
    if (!t) detail::childMissing(root, path, n != nullptr);
    return *t;
}

class ChildSet;

namespace detail {

class ChildSlot {
  public:
    ChildSlot(ChildSet* set, std::string path, ChildKind kind, bool required, Frames frames = {},
              Labels labels = {});
    ChildSlot(const ChildSlot&) = delete;
    ChildSlot& operator=(const ChildSlot&) = delete;
    virtual ~ChildSlot() = default;

    const std::string& path() const { return path_; }
    ChildDecl decl() const { return {path_, kind_, required_, frames_, labels_}; }
    // Empty when bound, else why not.
    std::string bind(const DisplayNode& root);

  protected:
    virtual bool accepts(DisplayNode& n) const = 0;
    DisplayNode* node() const;
    [[noreturn]] void gone() const;

  private:
    std::string path_;
    ChildKind kind_;
    bool required_;
    std::vector<int> frames_;
    std::vector<std::string> labels_;
    std::weak_ptr<DisplayNode> node_;
    DisplayNode* raw_ = nullptr;
};

// Whether a node is of the class a slot asks for (every node is a DisplayNode).
template <class T> bool isA(DisplayNode& n) {
    if constexpr (std::is_base_of_v<T, DisplayNode>)
        return true;
    else
        return dynamic_cast<T*>(&n) != nullptr;
}

} // namespace detail

class ChildSet {
  public:
    ChildSet() = default;
    ChildSet(const ChildSet&) = delete;
    ChildSet& operator=(const ChildSet&) = delete;

    // Resolves every member under `root`; throws ChildError listing each required child that is missing
    // or of another type, with `owner` (the symbol) in the message. Optional ones that are missing stay
    // empty.
    void bind(const DisplayNode& root, const std::string& owner);
    ChildDecls decls() const;

  private:
    friend class detail::ChildSlot;
    std::vector<detail::ChildSlot*> slots_;
};

template <class T> constexpr ChildKind childKindOf() {
    return std::is_base_of_v<TextLabel, T> ? ChildKind::Text : ChildKind::Any;
}

// A child the class cannot do without.
template <class T> class Need : public detail::ChildSlot {
  public:
    Need(ChildSet* set, std::string path, Frames frames = {}, Labels labels = {})
        : ChildSlot(set, std::move(path), childKindOf<T>(), true, std::move(frames), std::move(labels)) {}
    Need(ChildSet* set, std::string path, Labels labels)
        : Need(set, std::move(path), Frames{}, std::move(labels)) {}
    T* get() const {
        auto* n = node();
        if (!n) gone();
        return static_cast<T*>(n);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // For calls that take the node itself.
    operator T*() const { return get(); }

  protected:
    bool accepts(DisplayNode& n) const override { return detail::isA<T>(n); }
};

// A child the art may leave out; null when it does, or once it has left the tree.
template <class T> class Maybe : public detail::ChildSlot {
  public:
    Maybe(ChildSet* set, std::string path, Frames frames = {}, Labels labels = {})
        : ChildSlot(set, std::move(path), childKindOf<T>(), false, std::move(frames), std::move(labels)) {}
    Maybe(ChildSet* set, std::string path, Labels labels)
        : Maybe(set, std::move(path), Frames{}, std::move(labels)) {}
    T* get() const { return static_cast<T*>(node()); }
    T* operator->() const {
        if (!node()) gone();
        return get();
    }
    explicit operator bool() const { return node() != nullptr; }

  protected:
    bool accepts(DisplayNode& n) const override { return detail::isA<T>(n); }
};

// The frames and labels of the declaring class's own timeline.
class Timeline : public detail::ChildSlot {
  public:
    Timeline(ChildSet* set, Frames frames, Labels labels = {})
        : ChildSlot(set, "", ChildKind::Any, true, std::move(frames), std::move(labels)) {}
    Timeline(ChildSet* set, Labels labels) : Timeline(set, Frames{}, std::move(labels)) {}

  protected:
    bool accepts(DisplayNode&) const override { return true; }
};

// Required children of one kind named in a row: element i is the child named paths[i]; each timeline
// must have the frames and labels given.
template <class T> class NeedRow {
  public:
    NeedRow(ChildSet* set, const std::vector<std::string>& paths, const Frames& frames = {},
            const Labels& labels = {}) {
        for (const auto& p : paths)
            row_.emplace_back(set, p, frames, labels);
    }
    const Need<T>& operator[](size_t i) const { return row_.at(i); }
    size_t size() const { return row_.size(); }
    auto begin() const { return row_.begin(); }
    auto end() const { return row_.end(); }

  private:
    std::deque<Need<T>> row_; // grows without moving what it holds: the set keeps their addresses
};

// prefix + n + suffix for n from `first` to `last`: "level_1" ... "level_20".
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix = "");

} // namespace rt
