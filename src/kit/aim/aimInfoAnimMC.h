#pragma once
// The target-information panel: opens beside a watched target, to the side MIRROR picks.
#include "runtime/display/Clip.h"

class aimInfoMC;

class aimInfoAnimMC : public rt::Clip {
  public:
    explicit aimInfoAnimMC(const rt::SymbolDef* symbol = nullptr);

    aimInfoMC* aimInfo() const;
    rt::DisplayNode* prelAnim() const;

    bool MIRROR = false;
    bool VIS = false; // fully open at least once; never cleared
    double animPosX = -86;
    double animPosXMir = 86;

  private:
    void showContent(bool on);
};
