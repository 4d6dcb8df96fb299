#pragma once
// Mission 15: two riders cross the scene. The first bike is a decoy; when it reaches the start sensor the
// target's bike races off, and in the slow-motion sensor the world runs seven times slower. A head shot
// on the target wins, on the decoy loses; a target that reaches the end sensor alive loses. Misses
// cost only the bullet.
#include "levels/mission/SniperMission.h"
#include "levels/sniper2/carKawasakiScrollChild.h"
#include "levels/sniper2/carKawasakiScrollChildFake.h"

class Level11 : public SniperMission {
  public:
    static constexpr double kHitDelay = 0.5;
    static constexpr double kWinDelay = 5;
    static constexpr double kFailDelay = 3;
    static constexpr double kPanelLeft = 5;

    explicit Level11(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::Need<carKawasakiScrollChildFake> decoy{this, "moto1"};
        rt::Need<carKawasakiScrollChild> target{this, "moto2"};
        // The target's rider, asleep with his bike until it sets off.
        rt::NeedRow<rt::PhysicsBody> rider{
            this, {"moto2.bodyM", "moto2.armB1", "moto2.armT1", "moto2.footB1", "moto2.footT1"}};
        rt::Need<rt::PhysicsBody> sensorEnd{this, "sensorEnd"};
        rt::Need<rt::PhysicsBody> sensorStart{this, "sensorStart"};
        rt::Need<rt::PhysicsBody> sensorSlow{this, "sensorSlow"};
        rt::Need<rt::DisplayNode> decoyHead{this, "headArea1Lev11"};
        rt::Need<rt::DisplayNode> targetHead{this, "headArea2Lev11"};
        rt::Need<rt::DisplayNode> hint{this, "txtL11"};
        rt::Need<rt::DisplayNode> cens{this, "censMC"};
    };

    Children& parts() { return c_; }
    carKawasakiScrollChildFake& decoy() { return *c_.decoy; }
    carKawasakiScrollChild& target() { return *c_.target; }

    // Called by the rigs.
    void activateBody();
    void gameOverScreen();

    bool MOTO1_START = false;
    bool MOTO2_START = false;
    bool MOTO1_KILL = false;
    bool GAME_OVER = false;

  private:
    void setUp() override;
    void onStart() override;
    void onFrame() override;
    bool onImpact(rt::Point impact) override;
    void afterShoot();
    void afterShoot2();
    void placeHeadArea(rt::DisplayNode& area, const rt::DisplayNode* head);
    void handleContact(const rt::ContactReport& c);
    void failNow();

    Children c_;
};
