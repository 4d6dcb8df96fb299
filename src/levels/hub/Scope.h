#pragma once
// One item of the weapon shop: a scope, a recoil stock or a damage item that the player drags between
// its drawer and its group's slot.
#include "runtime/display/Clip.h"

#include <string>

class Scope : public rt::Clip {
  public:
    // Where an item is (its `val`): the drawer codes of the three groups, or the slot.
    static constexpr int kInScopes = 0, kOnSlot = 1, kInRecoil = 3, kInDamage = 5;

    explicit Scope(const rt::SymbolDef* symbol = nullptr);

    std::string objName;
    double initX = 0, initY = 0; // the place in its drawer, from the art
    double scaleFactor = 1;      // while dragged and while fitted
    int val = kInScopes;
    int amount = 0; // the value shown while fitted
    bool BOUGHT = false;
    bool EQUIP = false;
};
