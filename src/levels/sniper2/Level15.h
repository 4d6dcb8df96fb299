#pragma once
// Mission 8: the walker. A man walks to the bushes and stops on frame 85 of his walk to relieve
// himself; only a head shot while he stands there kills him. Any other shot makes him run. A tutorial
// talk follows the player's aim: the panel, the drop, the kill.
#include "levels/mission/SniperMission.h"

class Level15 : public SniperMission {
  public:
    static constexpr int kStopFrame = 85;
    static constexpr double kWalkDelay = 2;
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kWinDelay = 3;
    static constexpr double kFailDelay = 2.5;
    static constexpr double kParallax = 0.15;
    static constexpr double kStreamTurn = 95.1; // degrees past the hips' angle
    static constexpr double kTutorDrop = 30;    // the drop the second lesson waits for
    // The tutor's lines: the range once the panel is open, the wind once the drop is allowed for, the kill.
    static constexpr const char* kTutRange = "tut3";
    static constexpr const char* kTutWind = "tut4";
    static constexpr const char* kTutDone = "tut5";

    explicit Level15(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> walk{this, "animManL15Run", rt::Frames{kStopFrame}};
        rt::Need<rt::Clip> walker{this, "animManL15Run.lev15WalkAnimation"};
        rt::Need<rt::Clip> runner{this, "animManL15Run.lev15RunAnimation"};
        rt::Need<rt::Clip> runRev{this, "animManL15RunRev"};
        rt::Need<rt::Clip> runnerRev{this, "animManL15RunRev.lev15RunAnimationRev"};
        rt::Need<rt::Clip> walkerRev{this, "animManL15RunRev.lev15WalkAnimationRev"};
        // Removed by the first outcome: read only through these.
        rt::Maybe<rt::Clip> areaBox{this, "headArContL15"};
        rt::Maybe<rt::DisplayNode> infoArea{this, "headArContL15.headAreaAimInf"};
        rt::Need<rt::Clip> stream{this, "urineAnimMC"};
        rt::Need<rt::Clip> trail{this, "urineTrailAnimMC"};
        rt::Need<rt::Clip> tutor{this, "tutTalkingMC", rt::Labels{kTutRange, kTutWind, kTutDone}};
        rt::Need<rt::DisplayNode> bush{this, "bushBackMC"};
        rt::Need<rt::DisplayNode> cens{this, "censMC"};
        rt::Need<rt::DisplayNode> hips{this, "animManL15.bodyB"};
        rt::Need<rt::DisplayNode> groin{this, "animManL15.jFoot1"};
    };

    Figure& man() { return figure(0); }
    Children& parts() { return c_; }
    void manStart();

    bool STOP_FOR_PEE = false;
    bool INTERROG_STAGE_3 = true; // kTutRange not played yet
    bool INTERROG_STAGE_2 = true; // kTutWind not played yet

  private:
    void setUp() override;
    void onStart() override;
    void onFrame() override;
    bool onImpact(rt::Point impact) override;
    void afterShoot();
    void afterRun();
    void removeInfoArea();
    void tutor(const char* label);
    void lessons();

    Children c_;
    rt::Point bushAt_, scopeAt_;
};
