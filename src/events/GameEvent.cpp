/*
 * Lets code test whether a string is a known event type and translate between a type and its
 * family and number. The constants list is expanded once into the vocabulary; on first use
 * familyIndex() matches the constants' names, not their values, against the patterns and fills one
 * map for each direction. of() and members() read the map keyed by family and number, member() the
 * one keyed by type.
 */
#include "events/GameEvent.h"

#include <algorithm>
#include <charconv>
#include <map>

const std::vector<GameEvent::Name>& GameEvent::vocabulary() {
    static const std::vector<Name> all = {
#define X(name, value) {#name, value},
#include "events/GameEventNames.inc"
#undef X
    };
    return all;
}

bool GameEvent::isKnown(std::string_view type) {
    const auto& all = vocabulary();
    return std::any_of(all.begin(), all.end(), [&](const Name& n) { return n.value == type; });
}

namespace {

struct FamilyPattern {
    GameEvent::Family family;
    std::string_view prefix; // of the constant's name
    std::string_view suffix;
};

// A name ending in _PASSED_DLC does not end in _PASSED, so no constant fits both LEVEL_ patterns.
constexpr FamilyPattern kPatterns[] = {
    {GameEvent::Family::StartLevel, "START_LEVEL_", ""},
    {GameEvent::Family::ShowLevel, "SHOW_LEVEL_", ""},
    {GameEvent::Family::LevelPassedDLC, "LEVEL_", "_PASSED_DLC"},
    {GameEvent::Family::LevelPassed, "LEVEL_", "_PASSED"},
    {GameEvent::Family::ShowIntro, "SHOW_INTRO_", ""},
};

// The number a constant's name carries between prefix and suffix, digits only.
std::optional<int> numberIn(std::string_view constant, const FamilyPattern& p) {
    // Demands at least one character between prefix and suffix. LEVEL_PASSED fits both ends of its
    // pattern by sharing an underscore, but its 12 characters against 6 + 7 are refused here,
    // before the subtraction below could wrap.
    if (constant.size() <= p.prefix.size() + p.suffix.size() || !constant.starts_with(p.prefix) ||
        !constant.ends_with(p.suffix))
        return std::nullopt;
    const std::string_view digits =
        constant.substr(p.prefix.size(), constant.size() - p.prefix.size() - p.suffix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole middle part must be a number: SHOW_LEVEL_SCREEN_DLC fits the SHOW_LEVEL_ prefix
    // but fails here at its S.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

struct FamilyIndex {
    std::map<std::pair<GameEvent::Family, int>, const char*> byMember;
    std::map<std::string_view, GameEvent::Member> byType;
};

const FamilyIndex& familyIndex() {
    static const FamilyIndex index = [] {
        FamilyIndex ix;
        for (const auto& name : GameEvent::vocabulary())
            for (const auto& p : kPatterns)
                if (const auto n = numberIn(name.constant, p)) {
                    ix.byMember[{p.family, *n}] = name.value.data();
                    ix.byType[name.value] = {p.family, *n};
                    break;
                }
        return ix;
    }();
    return index;
}

} // namespace

const char* GameEvent::of(Family family, int n) {
    const auto& m = familyIndex().byMember;
    const auto it = m.find({family, n});
    return it == m.end() ? nullptr : it->second;
}

std::optional<GameEvent::Member> GameEvent::member(std::string_view type) {
    const auto& m = familyIndex().byType;
    const auto it = m.find(type);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

std::vector<GameEvent::Member> GameEvent::members(Family family) {
    std::vector<Member> out;
    // The map sorts by family, then number, so filtering it already yields number order.
    for (const auto& [key, value] : familyIndex().byMember)
        if (key.first == family) out.push_back({family, key.second});
    return out;
}
