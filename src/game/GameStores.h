#pragma once
// The game's named stores and every key they hold, each named once, with its type and range.
// Reads are typed: a value of the wrong type reads as absent, one outside its range is held within it;
// either is logged once, naming the store and the key. Writes keep the stored range.
#include "game/StoryTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

enum class Store { Save, SaveDLC, Options };

struct BoolKey {
    Store store;
    std::string_view name;
};

struct IntKey {
    Store store;
    std::string_view name;
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
};

namespace Keys {
// "savegame": the story save, cleared by a new game.
inline constexpr IntKey levelPassed{Store::Save, "_levelPassed", 0, StoryTable::kStoryLength};
inline constexpr IntKey money{Store::Save, "_money", 0, std::numeric_limits<int32_t>::max()};
inline constexpr IntKey personBuy{Store::Save, "_personBuy", 0, StoryTable::kDossiers};
inline constexpr IntKey lastBet1Rac{Store::Save, "_lastBet1Rac"};
inline constexpr IntKey lastBet2Rac{Store::Save, "_lastBet2Rac"};
inline constexpr IntKey lastBet1Cas{Store::Save, "_lastBet1Cas"};
inline constexpr IntKey lastBet2Cas{Store::Save, "_lastBet2Cas"};
// "savegameDLC": the chapter save, cleared by a new chapter.
inline constexpr IntKey levelPassedDLC{Store::SaveDLC, "_levelPassedDLC", 0, 5};
// "options": the social-page bonuses, kept across games.
inline constexpr BoolKey face{Store::Options, "face"};
inline constexpr BoolKey twit{Store::Options, "twit"};
// Whether once-only cutscene n (4 to 6 in the story, 8 and 9 in the chapter) has been shown.
BoolKey introShown(int n);
// A weapon flag's key, by its name in the weapon table ("_scope1Buy").
BoolKey weapon(std::string_view name);
} // namespace Keys

class GameStores {
  public:
    static const char* name(Store s);

    static std::optional<bool> get(const BoolKey& key);
    static std::optional<int64_t> get(const IntKey& key);
    // Whether the store holds any value under the key, of whatever type.
    static bool has(Store s, std::string_view key);
    template <class Key> static bool has(const Key& key) { return has(key.store, key.name); }

    static void put(const BoolKey& key, bool value);
    // Held within the key's range.
    static void put(const IntKey& key, int64_t value);
    // False (and logged) when the store could not be written.
    static bool flush(Store s);
    static void clear(Store s);

    // Any value, unchecked: for the tests that write what a damaged or hostile file would hold.
    static void putRaw(Store s, std::string_view key, const nlohmann::json& value);
    static nlohmann::json getRaw(Store s, std::string_view key);

    // Empties the three stores in memory without writing them (tests start from empty stores).
    static void resetAll();
};
