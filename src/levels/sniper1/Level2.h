#pragma once
// Mission 2: a man under a tree. The shot must cut the branch above him so that a falling piece strikes
// his head before it touches his arm; a bullet in his head, a miss or an arm touched first fails.
#include "kit/sliced/BodySlicer.h"
#include "levels/mission/SniperMission.h"

namespace rt {
class PhysicsBody;
struct ContactReport;
} // namespace rt

class Level2 : public SniperMission {
  public:
    static constexpr double kReportDelay = 3;
    static constexpr double kHeadImpulse = 4;
    static constexpr double kCutFrom = 0.2, kCutTo = 0.4; // turns
    static constexpr int kIdleFrom = 33, kIdleEnd = 114, kFleeFrom = 115;

    explicit Level2(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> treeBranch{this, "treeBranch"};
        rt::Need<rt::DisplayNode> treeBranchImg{this, "treeBranch.treeBranchImg"};
        rt::Need<rt::Clip> deathAnim{this, "deathAnimMC"};
        rt::Need<rt::Clip> branchParticle{this, "branchParticle"};
        // The arms a falling piece must not touch first.
        rt::Need<rt::PhysicsBody> armT1{this, "animMan.armT1"};
        rt::Need<rt::PhysicsBody> armB1{this, "animMan.armB1"};
    };
    static rt::ChildDecls declaredChildren();

    Figure& man() { return figure(0); }
    bool branchWhole() const { return branchWhole_; }
    // The branch while it is whole; null once a cut has replaced it.
    rt::PhysicsBody* treeBranch() const { return branchWhole_ ? c_.treeBranch.get() : nullptr; }

    bool CONTACT_ARM = false;
    bool CONTACT_ARM_T1 = false, CONTACT_ARM_B1 = false;
    bool CONTACT_HEAD = false;

  private:
    void beforeWorld() override;
    void setUp() override;
    bool onImpact(rt::Point impact) override;
    void onKill(Figure& f, Cause cause) override;
    void handleContactHead(const rt::ContactReport& c);
    void armTouched(bool& mine, bool& other);

    Children c_;
    BodySlicer slicer_;
    bool branchWhole_ = true;
};
