#pragma once
// Mission 20, the last: the final rider. A pigeon flies over the street first; then the rider rides in.
// A head shot throws a physics rider and bike forward by his measured speed while the world runs at
// half speed; the pigeon may be shot for sport; the rider's last frame, 111, fails the mission 3 s
// later unless he is shot meanwhile.
#include "levels/mission/SniperMission.h"

#include <memory>
#include <optional>

class motoFinalBody;

class Level19 : public SniperMission {
  public:
    static constexpr double kBirdDelay = 3;
    static constexpr double kRiderDelay = 11;       // after set-up on a retry
    static constexpr double kRiderDelayTitled = 13; // after the title card
    static constexpr double kHitDelay = 0.5;
    static constexpr double kWinDelay = 4;
    static constexpr double kFailDelay = 3;
    static constexpr int kLastFrame = 111;
    static constexpr int kBirdFrom = 14, kBirdTo = 157;
    static constexpr double kSlowStep = 0.025;
    static constexpr double kPushScale = 1000;
    static constexpr double kSpeedLimit = 0.3;
    static constexpr int kSampleEvery = 3;

    explicit Level19(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> rider{this, "animMan", rt::Frames{kLastFrame}};
        rt::Need<rt::Clip> drawing{this, "animMan.mainAnim"};
        rt::Need<rt::DisplayNode> headArea{this, "animMan.mainAnim.headArea"};
        rt::Need<rt::Clip> smoke{this, "smokeAnim"};
        // The pigeon leaves the level when it is shot: read only through this.
        rt::Maybe<rt::Clip> bird{this, "birdAnim", rt::Frames{kBirdFrom, kBirdTo}};
        rt::Need<rt::DisplayNode> pigeon{this, "birdAnim.pigeon"}; // read only while the bird is there
        rt::Need<rt::Clip> birdDie{this, "birdDieAnim"};
        rt::Need<rt::DisplayNode> houseFront{this, "backHouseFrontR"};
        rt::Need<rt::DisplayNode> cens{this, "censMC"};
    };

    Children& parts() { return c_; }
    motoFinalBody* thrown() const;
    void carOneStart();
    void carTwoStart();

    // The speed measure over the drawn rider's horizontal position, one step per frame.
    struct SpeedMeasure {
        int speedStep = 0;
        std::optional<double> curPos;
        double speedM = 0;
        double step(double x);
    };

    bool KILL_MAN = false;
    bool MOTO_END = false;
    SpeedMeasure speed;

  private:
    void setUp() override;
    void onStart() override;
    void onFrame() override;
    bool onImpact(rt::Point impact) override;
    void killRider();
    void killBird();

    Children c_;
    std::weak_ptr<rt::DisplayNode> thrown_;
    bool birdHit_ = false;
};
