#pragma once
// The game's named stores ("savegame", "savegameDLC", "options") as the shell uses them: read a key,
// write it, flush, clear, over the runtime's LocalStore (one file each in the data directory).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class GameStores {
  public:
    static std::optional<nlohmann::json> get(const std::string& store, const std::string& key);
    static bool has(const std::string& store, const std::string& key) { return get(store, key).has_value(); }
    // A Boolean key: absent, or a value of another type, reads as nothing.
    static std::optional<bool> getBool(const std::string& store, const std::string& key);
    // A whole-number key: absent or not a number reads as nothing.
    static std::optional<int> getInt(const std::string& store, const std::string& key);
    static void put(const std::string& store, const std::string& key, nlohmann::json value);
    static void flush(const std::string& store);
    static void clear(const std::string& store);
    // Empties the three stores in memory without writing them (tests start from empty stores).
    static void resetAll();
};
