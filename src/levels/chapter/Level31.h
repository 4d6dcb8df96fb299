#pragma once
// Chapter mission 2: a witness hangs from a crane hook. A shot that breaks the hook wins and he drops
// free; a shot in his head or a miss loses. Shots land 30 px right of and 3 px below the crosshair.
#include "levels/mission/SniperMission.h"

class Level31 : public SniperMission {
  public:
    static constexpr double kOutcomeDelay = 0.5;
    static constexpr double kResultDelay = 3;
    // The man's acts: shot, the hook shot, a miss.
    static constexpr const char* kShoot = "shoot";
    static constexpr const char* kHook = "hook";
    static constexpr const char* kMiss = "miss";
    static constexpr double kManDurability = 0.4, kHookDurability = 1.1;
    // Where the panel's content stands when it opened for the man, or for the hook.
    static constexpr rt::Point kManInfoAt{-86.8, 0}, kHookInfoAt{86.8, 20};

    explicit Level31(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> man{this, "animManL31", rt::Labels{kShoot, kHook, kMiss}};
        rt::Need<rt::DisplayNode> manHead{this, "headArea1"};
        rt::Need<rt::DisplayNode> hookArea{this, "headArea2"};
        rt::Need<rt::DisplayNode> hookStat{this, "hookStat"};
        rt::Need<rt::Clip> hookDestr{this, "hookDestrL31"};
        rt::Need<rt::Clip> spark{this, "sparkL31"};
        rt::Need<rt::DisplayNode> txt{this, "txtL31"};
        rt::Need<rt::DisplayNode> shootBut1{this, "shootBut1"};
        rt::Need<rt::DisplayNode> shootBut2{this, "shootBut2"};
        rt::Need<rt::DisplayNode> shootBut3{this, "shootBut3"};
        rt::Need<rt::DisplayNode> windIc{this, "windIc"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& parts() const { return c_; }

    bool MAN_ACTIVE1 = true; // the man can still be shot and watched
    bool MAN_ACTIVE2 = true; // the hook likewise

    void handleShootMain();  // the hook breaks
    void handleShootMain2(); // the man is shot
    void handleShootMain3(); // a miss: the crane hauls him away

  private:
    void setUp() override;
    bool onImpact(rt::Point impact) override;
    void onReport(Outcome o) override;
    void playHook();

    Children c_;
};
