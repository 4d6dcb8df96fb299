#pragma once
// Mission 11: a smoker under a billboard beside a parked sports car with a second man in it. The death
// must look like an accident: a shot at the billboard's leg cuts it, the falling board must knock the
// smoker down and then crush the car. A bullet in either man's head, any other shot, or a board that
// reaches the miss sensor first fails; a board that comes to rest without an outcome decides by then.
#include "kit/sliced/BodySlicer.h"
#include "levels/mission/SniperMission.h"
#include "runtime/physics/PhysicsBody.h"

#include <array>

class Level16 : public SniperMission {
  public:
    static constexpr double kDecisionDelay = 1;
    static constexpr double kCutFrom = 0.55, kCutTo = 0.66; // turns: the line falls right, 18° to 57.6°
    static constexpr double kFirstSettleCheck = 5, kSettleCheck = 3;
    static constexpr double kCrashToFreeze = 0.5, kFreezeToWinTest = 3.5;
    static constexpr double kFailDelay = 3;
    static constexpr double kHeadShotPush = 1; // x uniform in [-1, 1)
    static constexpr double kKnockDownPush = -1;
    static constexpr int kSeatedDeath = 43;
    static constexpr double kSalonSag = 0.2;
    static constexpr rt::Point kLegPanel{168, 210};
    // The seated man's panel opens a little right of his head, so that it clears the billboard's leg.
    static constexpr double kSeatedPanelRight = 9;

    explicit Level16(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> leg{this, "billboardLeg"};
        rt::Need<rt::PhysicsBody> board{this, "billboardBoard"};
        rt::Need<rt::DisplayNode> grassFront{this, "grassFront"};
        rt::Need<rt::PhysicsBody> rect0{this, "rect0"}, rect1{this, "rect1"}, rect2{this, "rect2"},
            rect3{this, "rect3"}, rect4{this, "rect4"}, rect5{this, "rect5"}, rect6{this, "rect6"},
            rect7{this, "rect7"};
        rt::Need<rt::PhysicsBody> rectBase{this, "rectBase"};
        rt::Need<rt::DisplayNode> carTestaImg{this, "carTestaImg"};
        rt::Need<rt::DisplayNode> carTestaMirImg{this, "carTestaMirImg"};
        rt::Need<rt::DisplayNode> carTestaFrontImg{this, "carTestaFrontImg"};
        rt::Need<rt::DisplayNode> carSalon{this, "carSalonMC"};
        rt::Need<rt::Clip> seated{this, "animMan2"};
        rt::Need<rt::Clip> seatedMain{this, "animMan2.mainAnim", rt::Frames{kSeatedDeath}};
        rt::Need<rt::DisplayNode> seatedHead{this, "animMan2.mainAnim.headArea"};
        rt::Need<rt::Clip> seatedRun{this, "animMan2.runAnim"};
        rt::Need<rt::Clip> smoke{this, "animMan1.smokeAnim"};
        rt::Need<rt::DisplayNode> siga{this, "animMan1.mainAnim.siga"};
        rt::Need<rt::Clip> sigaFall{this, "sigaFallL16"};
        rt::Need<rt::Clip> blood{this, "bloodL16MC"};
        rt::Need<rt::Clip> blood2{this, "blood2L16MC"};
        rt::Need<rt::Clip> spark{this, "sparkL16"};
        rt::Need<rt::Clip> glass{this, "glassBrokL16"};
        rt::Need<rt::Clip> spark2{this, "spark2L16"};
        rt::Need<rt::Clip> splinters{this, "billboardParticle"};
        rt::Need<rt::DisplayNode> brokWind{this, "brokWind"};
        rt::Need<rt::DisplayNode> headArea1{this, "headArea1"};
        rt::Need<rt::DisplayNode> headArea2{this, "headArea2"};
        rt::Need<rt::DisplayNode> hint1{this, "txtL16H1"};
        rt::Need<rt::DisplayNode> hint2{this, "txtL16H2"};
        rt::Need<rt::DisplayNode> shootBut1{this, "shootBut1"}, runBut1{this, "runBut1"},
            shootBut2{this, "shootBut2"}, runBut2{this, "runBut2"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& named() const { return c_; }
    Figure& smoker() { return figure(0); }
    std::array<rt::PhysicsBody*, 8> carParts() const;
    // The leg while it is whole; null once the cut has replaced it by its pieces.
    rt::PhysicsBody* billboardLeg() const { return legCut_ ? nullptr : c_.leg.get(); }

    // ---- the paths, as the level's handlers and the developer buttons run them ----
    void billboardShoot(rt::Point impact);
    void afterShoot(bool SHOOT);
    void afterShoot2();
    void afterRunAll();
    void afterRun();
    void afterRun2();
    void checkBillboardBody();
    void carStatic();
    void levelCompleteScreen();
    void gameOverScreen();

    bool KILL_2 = false, KILL_3 = false, KILL_4 = false;
    bool BILLBOARD_KILL_1 = false;
    bool SENS_1 = false, SENS_2 = false;
    bool CONTACT_CAR = false;
    bool HEAD_AREA_1_ACTIVE = true, HEAD_AREA_2_ACTIVE = true;

  private:
    enum class Target { Leg, SmokerHead, SeatedHead, Other };

    void setUp() override;
    bool onImpact(rt::Point impact) override;
    void judge(const Shot& s) override;
    void onFrame() override;
    void handleContact(const rt::ContactReport& c);
    void crash();
    void dropCigarette();
    void failLater(bool hint);
    // An outcome is on its way: a failing path, the car's win test, or the report itself.
    bool outcomeScheduled() const { return KILL_2 || CONTACT_CAR || KILL_4 || reported(); }

    Children c_;
    BodySlicer slicer_;
    Target pending_ = Target::Other;
    bool legCut_ = false;
    double rect3Y0_ = 0, salonY0_ = 0;
};
