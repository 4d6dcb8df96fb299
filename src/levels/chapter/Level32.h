#pragma once
// Chapter mission 3: a duel with a marksman 1510 m away. Shots land 90 px left of and 45.3 px below the
// crosshair. A head hit wins; a miss wakes him, and when his clip reaches frame 58 his bullet hits the
// hero: blood over the scene and on the scope's glass, and the mission is lost.
#include "levels/mission/SniperMission.h"

class Level32 : public SniperMission {
  public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kResultDelay = 3;
    static constexpr int kReturnFireFrame = 58;
    static constexpr const char* kShoot = "shoot"; // the marksman's act: aims and fires back

    explicit Level32(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> man{this, "animManL32", rt::Frames{kReturnFireFrame}, rt::Labels{kShoot}};
        rt::Need<rt::DisplayNode> head{this, "headArea1"};
        rt::Need<rt::DisplayNode> shootBut1{this, "shootBut1"};
        rt::Need<rt::DisplayNode> shootBut2{this, "shootBut2"};
        rt::Need<rt::DisplayNode> windIc{this, "windIc"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& parts() const { return c_; }

    bool MAN_ACTIVE1 = true; // his head can still be shot and watched
    bool TRIG_ANIM = false;  // the hero has been hit

    void handleShootMain();  // he dies
    void handleShootMain2(); // he fires back

  private:
    void setUp() override;
    bool onImpact(rt::Point impact) override;
    void onFrame() override;
    void heroHit();

    Children c_;
};
