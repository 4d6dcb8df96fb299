/*
 * Ties each weapon flag to its name, storage key and default in one table, so that resetting and
 * loading are plain loops over member pointers. The store comes in as two callbacks, which leaves
 * the choice of store and any flushing to the caller. The crosshair picture is worked out afresh
 * from the equipped scope flags on each call.
 */
#include "game/WeaponFlags.h"

const std::vector<WeaponFlags::Flag>& WeaponFlags::table() {
    using W = WeaponFlags;
    // Built on the first call and shared by all instances, since a member pointer names a field
    // and not an object.
    static const std::vector<Flag> flags = {
        {&W::SCOPE_ONE, "SCOPE_ONE", "_scope1Buy", true},
        {&W::SCOPE_ONE_EQUIP, "SCOPE_ONE_EQUIP", "_scope1Equip", true},
        {&W::SCOPE_TWO, "SCOPE_TWO", "_scope2Buy", false},
        {&W::SCOPE_TWO_EQUIP, "SCOPE_TWO_EQUIP", "_scope2Equip", false},
        {&W::SCOPE_THREE, "SCOPE_THREE", "_scope3Buy", false},
        {&W::SCOPE_THREE_EQUIP, "SCOPE_THREE_EQUIP", "_scope3Equip", false},
        {&W::SCOPE_FOUR, "SCOPE_FOUR", "_scope4Buy", false},
        {&W::SCOPE_FOUR_EQUIP, "SCOPE_FOUR_EQUIP", "_scope4Equip", false},
        {&W::RECOIL_ONE, "RECOIL_ONE", "_recoil1Buy", true},
        {&W::RECOIL_ONE_EQUIP, "RECOIL_ONE_EQUIP", "_recoil1Equip", true},
        {&W::RECOIL_TWO, "RECOIL_TWO", "_recoil2Buy", false},
        {&W::RECOIL_TWO_EQUIP, "RECOIL_TWO_EQUIP", "_recoil2Equip", false},
        {&W::RECOIL_THREE, "RECOIL_THREE", "_recoil3Buy", false},
        {&W::RECOIL_THREE_EQUIP, "RECOIL_THREE_EQUIP", "_recoil3Equip", false},
        {&W::RECOIL_FOUR, "RECOIL_FOUR", "_recoil4Buy", false},
        {&W::RECOIL_FOUR_EQUIP, "RECOIL_FOUR_EQUIP", "_recoil4Equip", false},
        {&W::DAMAGE_ONE, "DAMAGE_ONE", "_damage1Buy", true},
        {&W::DAMAGE_ONE_EQUIP, "DAMAGE_ONE_EQUIP", "_damage1Equip", true},
        {&W::DAMAGE_TWO, "DAMAGE_TWO", "_damage2Buy", false},
        {&W::DAMAGE_TWO_EQUIP, "DAMAGE_TWO_EQUIP", "_damage2Equip", false},
        {&W::DAMAGE_THREE, "DAMAGE_THREE", "_damage3Buy", false},
        {&W::DAMAGE_THREE_EQUIP, "DAMAGE_THREE_EQUIP", "_damage3Equip", false},
        {&W::DAMAGE_FOUR, "DAMAGE_FOUR", "_damage4Buy", false},
        {&W::DAMAGE_FOUR_EQUIP, "DAMAGE_FOUR_EQUIP", "_damage4Equip", false},
    };
    return flags;
}

// Changes the flags in memory only; nothing is written to a store.
void WeaponFlags::resetToDefaults() {
    for (const auto& f : table())
        this->*f.field = f.tierOne;
}

void WeaponFlags::load(const Read& read, const Write& write) {
    for (const auto& f : table()) {
        const auto stored = read(f.key);
        // Tests whether a value is present, not what it is: a stored false keeps even a tier-one
        // flag off.
        if (stored) {
            this->*f.field = *stored;
        } else if (f.tierOne) {
            this->*f.field = true;
            write(f.key, true);
        } else {
            // Set explicitly so that a flag left true before the load does not survive it.
            this->*f.field = false;
        }
    }
}

int WeaponFlags::scopePicture() const {
    // Starting at 1 gives a picture even with no scope fitted. With scopes one and three both
    // fitted, the loop sets 1, then 3, and returns 3.
    int picture = 1;
    const bool fitted[] = {SCOPE_ONE_EQUIP, SCOPE_TWO_EQUIP, SCOPE_THREE_EQUIP, SCOPE_FOUR_EQUIP};
    for (int k = 0; k < 4; ++k)
        if (fitted[k]) picture = k + 1;
    return picture;
}
