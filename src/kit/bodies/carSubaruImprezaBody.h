#pragma once
// The rockfall mission's car. The first time a stone1 hits it, it asks its level to wreck it; other
// rocks, and later hits, do nothing. Its outline is in the art.
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"

#include <memory>

class carSubaruImprezaBody : public rt::PhysicsBody {
  public:
    explicit carSubaruImprezaBody(const rt::SymbolDef* symbol = nullptr);

    void create() override;

    // The level, set by the level to itself at its set-up (a carSubaruImprezaHost).
    std::weak_ptr<rt::DisplayNode> levelParent;
    bool STONE_IMP1 = true;

  private:
    void onBegin(const rt::ContactReport& r);
};
