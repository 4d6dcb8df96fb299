#pragma once
// Mission 2: a man under a tree. The shot must cut the branch above him so that a falling piece strikes
// his head before it touches his arm; a bullet in his head, a miss or an arm touched first fails.
#include "game/GameLevel.h"
#include "kit/sliced/BodySlicer.h"
#include "levels/mission/SniperShot.h"

namespace rt {
class Clip;
class PhysicsBody;
struct ContactReport;
} // namespace rt

class Level2 : public GameLevel {
  public:
    static constexpr double kReportDelay = 3;
    static constexpr double kHeadImpulse = 4;
    static constexpr double kCutFrom = 0.2, kCutTo = 0.4; // turns
    static constexpr int kIdleFrom = 33, kIdleEnd = 114, kFleeFrom = 115;

    explicit Level2(const rt::SymbolDef* symbol = nullptr);
    ~Level2() override;

    void create() override;
    void startLevel() override;

    // The man dies: by the bullet (SHOOT) or by the branch.
    void afterShoot(bool SHOOT);
    void afterRun();
    void gameOverScreen();
    void levelCompleteScreen();

    bool branchWhole() const { return branchWhole_; }
    // The branch while it is whole; null once a cut has replaced it.
    rt::PhysicsBody* treeBranch() const { return treeBranch_; }

    SniperShot shot;
    SniperShot::Figure man;
    bool CONTACT_ARM = false;
    bool CONTACT_ARM_T1 = false, CONTACT_ARM_B1 = false;
    bool CONTACT_HEAD = false;

  private:
    void onShot(rt::Point impact);
    void parseInput();
    void handleContactHead(const rt::ContactReport& c);
    void handleContactArmT1(const rt::ContactReport& c);
    void handleContactArmB1(const rt::ContactReport& c);
    void armTouched(bool& mine, bool& other);

    BodySlicer slicer_;
    rt::PhysicsBody* treeBranch_ = nullptr;
    bool branchWhole_ = false;
    rt::DisplayNode* treeBranchImg = nullptr;
    rt::Clip* deathAnim = nullptr;
    rt::Clip* branchParticle = nullptr;
    rt::DisplayNode* txtL2 = nullptr;
    rt::Clip* blood = nullptr;
    rt::DisplayNode* holeH = nullptr;
};
