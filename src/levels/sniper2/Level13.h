#pragma once
// Mission 6: the bridge in the canal's mirror. Four men stand on a bridge that the player sees only in
// the water, upside down, under upward gravity; man 2 carries a case and is the target. The first shot
// decides a second later: his head wins, another head or a miss loses. In every outcome the living men
// run off and the case drops.
#include "levels/mission/SniperMission.h"

#include <array>

class Level13 : public SniperMission {
  public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kReportDelay = 2;
    static constexpr double kNearParallax = 0.25, kFarParallax = 0.1;
    static constexpr double kCaseImpulseFrom = -0.2, kCaseImpulseTo = 0.5;
    static constexpr double kCaseTorqueFrom = -3, kCaseTorqueTo = -0.5;
    static constexpr int kTarget = 1; // man 2

    explicit Level13(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::NeedRow<rt::Clip> runs{this, rt::numbered("runAnim", 1, 4, "L13")};
        // The four markers leave with the first outcome: read only through these.
        rt::Maybe<rt::DisplayNode> marker1{this, "headArea1"};
        rt::Maybe<rt::DisplayNode> marker2{this, "headArea2"};
        rt::Maybe<rt::DisplayNode> marker3{this, "headArea3"};
        rt::Maybe<rt::DisplayNode> marker4{this, "headArea4"};
        rt::Need<rt::Clip> blood{this, "bloodL13MC"};
        rt::Need<rt::DisplayNode> back1{this, "bridgeBack1MC"};
        rt::Need<rt::DisplayNode> back2{this, "bridgeBack2MC"};
        rt::Need<rt::Clip> talk{this, "lev13TalkingMC"};
        rt::Need<rt::PhysicsBody> ground1{this, "ground1Lev13"};
        rt::Need<rt::PhysicsBody> ground2{this, "ground2Lev13"};
        rt::Need<rt::PhysicsBody> ground3{this, "ground3Lev13"};
        rt::Need<rt::PhysicsBody> groundCase{this, "groundCaseLev13"};
        rt::Need<rt::PhysicsBody> caseB{this, "animMan2.caseB"};
    };

    Children& parts() { return c_; }
    rt::Clip* runAnim(size_t man) const;
    rt::DisplayNode* marker(size_t man) const;

  private:
    void setUp() override;
    void onStart() override;
    void onFrame() override;
    void judge(const Shot& s) override;
    void onFlee(Figure& f) override;
    // The death of one man, or the miss for none.
    void outcome(Figure* victim);
    void dropCase();

    Children c_;
    rt::Point scopeAt_, back1At_, back2At_;
};
