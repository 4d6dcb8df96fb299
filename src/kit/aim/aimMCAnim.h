#pragma once
// The scope the player drags. It only animates the shot and the reload and raises a flag at the end of
// each; the level decides when to fire and reads the flags back.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class aimMCAnim : public rt::Clip {
  public:
    static constexpr int kShotEndFrame = 18;
    static constexpr int kReloadEndFrame = 33;
    static constexpr const char* kStand = "stand1";
    static constexpr const char* kShoot = "shoot";
    static constexpr const char* kReload = "reload";
    static constexpr int kScopes = 4; // the crosshair's frames, one a scope

    explicit aimMCAnim(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames{kShotEndFrame, kReloadEndFrame},
                          rt::Labels{kStand, kShoot, kReload}};
        rt::Need<rt::Clip> aimAnim{this, "aimAnim", rt::Frames{kScopes}};
    };
    // The crosshair picture (frame n shows scope n); its position, taken to the stage, is the aim point.
    rt::Clip& aimAnim() const { return *c_.aimAnim; }

    unsigned standType = 1; // 1: back to the resting pose at the end of the shot and of the reload
    bool END_SHOOT = true;
    bool END_RELOAD = true;

  private:
    void backToStand();

    Children c_;
};
