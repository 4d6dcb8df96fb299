#pragma once
// A request from a screen, a level or the HUD to the document class: a string type that bubbles up the
// display tree. It carries nothing else; handlers read what they need from the sender or the game host.
#include "runtime/display/TreeEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The HUD's reset is a plain bubbling event, not a request: the game host hears it on the HUD itself
// and the document class has no handler for it.
inline constexpr const char* kResetLevelEvent = "ResetLevel";

class GameEvent : public rt::TreeEvent {
  public:
#define X(name, value) static constexpr const char* name = value;
#include "events/GameEventNames.inc"
#undef X

    explicit GameEvent(std::string type, bool bubbles = true) : rt::TreeEvent(std::move(type), bubbles) {}

    // Requests are never cancelable: no handler may veto what a sender has already committed to.
    bool cancelable() const {
        return false;
    }

    struct Name {
        std::string_view constant;
        std::string_view value;
    };
    // Every constant with its value, in declaration order.
    static const std::vector<Name>& vocabulary();
    static bool isKnown(std::string_view type);

    // The numbered families. A member's number is read once from the vocabulary, so senders and
    // handlers pass numbers, never build or parse type strings.
    enum class Family { StartLevel, ShowLevel, LevelPassed, LevelPassedDLC, ShowIntro };
    struct Member {
        Family family;
        int n;
        bool operator==(const Member&) const = default;
    };
    // The constant of member n of a family; null when the family has no such member.
    static const char* of(Family family, int n);
    // The family member a type is, if any.
    static std::optional<Member> member(std::string_view type);
    // Every member of a family, in number order.
    static std::vector<Member> members(Family family);
};
