#pragma once
// The 24 weapon flags the level host keeps: a bought and an equipped flag for four scopes, four recoil
// stocks and four damage items, each with its "savegame" key.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class WeaponFlags {
  public:
    bool SCOPE_ONE = true, SCOPE_ONE_EQUIP = true;
    bool SCOPE_TWO = false, SCOPE_TWO_EQUIP = false;
    bool SCOPE_THREE = false, SCOPE_THREE_EQUIP = false;
    bool SCOPE_FOUR = false, SCOPE_FOUR_EQUIP = false;
    bool RECOIL_ONE = true, RECOIL_ONE_EQUIP = true;
    bool RECOIL_TWO = false, RECOIL_TWO_EQUIP = false;
    bool RECOIL_THREE = false, RECOIL_THREE_EQUIP = false;
    bool RECOIL_FOUR = false, RECOIL_FOUR_EQUIP = false;
    bool DAMAGE_ONE = true, DAMAGE_ONE_EQUIP = true;
    bool DAMAGE_TWO = false, DAMAGE_TWO_EQUIP = false;
    bool DAMAGE_THREE = false, DAMAGE_THREE_EQUIP = false;
    bool DAMAGE_FOUR = false, DAMAGE_FOUR_EQUIP = false;

    struct Flag {
        bool WeaponFlags::*field;
        const char* constant; // the flag's name, for the log and tests
        const char* key;      // its "savegame" key
        bool tierOne;         // owned and fitted from the first game on
    };
    // All 24, item by item: bought then equipped.
    static const std::vector<Flag>& table();

    // Tier one bought and equipped, everything else off.
    void resetToDefaults();

    // Loads every flag from the store. A tier-one key with no value is taken as true and written true;
    // any other absent key reads false and stays absent.
    using Read = std::function<std::optional<bool>(const std::string& key)>;
    using Write = std::function<void(const std::string& key, bool value)>;
    void load(const Read& read, const Write& write);

    // Picture k of the crosshair for scope k; the scopes are tested in turn, the last fitted one wins.
    int scopePicture() const;
};
