#pragma once
// Story mission 18: a bound man and a circular saw that two buttons drive along its rail and a third
// switches on and off. Logs dragged into the running saw break. The talk waits three times: for the saw
// at his foot, for two logs cut, for the saw at the second mark after exactly four. The saw at the last
// mark halves him: won once he has told everything, lost before. The running saw in his lower body kills
// him early: the talk is gone and the saw stays on.
#include "kit/controls/HoldButton.h"
#include "kit/rigs/brevnoHost.h"
#include "levels/mission/Interrogation.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "services/LoopChannel.h"

#include <memory>
#include <vector>

class Level10 : public Interrogation, public brevnoHost {
  public:
    static constexpr double kSawSpeed = 0.7;
    static constexpr double kResultDelay = 3;
    static constexpr int kSawOn = 2;                 // the saw switch's face
    static constexpr const char* kFootDead = "dead"; // the sawn foot: from here the man dies
    static constexpr unsigned kStage2Logs = 2;
    static constexpr unsigned kStage3Logs = 4;
    static constexpr double kBloodAhead = 15;
    static constexpr double kPanelAway = 120; // where the saw's switch slides to at the early death

    explicit Level10(const rt::SymbolDef* symbol = nullptr);
    ~Level10() override;
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> animMan{this, "animMan"};
        rt::Need<rt::PhysicsBody> footB1{this, "animMan.footB1"};
        rt::Need<rt::PhysicsBody> footT1{this, "animMan.footT1"};
        rt::Need<rt::PhysicsBody> foot1{this, "animMan.foot1"};
        rt::Need<rt::PhysicsBody> bodyB{this, "animMan.bodyB"};
        rt::Need<rt::PhysicsBody> bodyT{this, "animMan.bodyT"};
        rt::Need<rt::PhysicsBody> armB1{this, "animMan.armB1"};
        rt::Need<rt::PhysicsBody> armT1{this, "animMan.armT1"};
        rt::Need<rt::PhysicsBody> headLev10{this, "animMan.headLev10"};
        rt::Need<rt::DisplayNode> holeHB{this, "animMan.headLev10.holeHB"};
        rt::Need<rt::PhysicsJoint> jMouseAnim1{this, "animMan.jMouseAnim1"};
        rt::Need<rt::PhysicsJoint> jMouseAnim2{this, "animMan.jMouseAnim2"};
        rt::Need<rt::PhysicsJoint> jMouseBodyB{this, "animMan.jMouseBodyB"};
        rt::Need<rt::PhysicsBody> sawBodyMC{this, "sawBodyMC"};
        rt::Need<rt::Clip> sawImg{this, "sawBodyMC.sawImg"};
        rt::Need<rt::Clip> sawAnim{this, "sawBodyMC.sawAnim"};
        rt::Need<rt::PhysicsJoint> jSaw{this, "jSaw"};
        rt::Need<rt::PhysicsBody> sensPass{this, "sensPass"};
        rt::Need<rt::PhysicsBody> brevno1B{this, "brevno1B"};
        rt::Need<rt::PhysicsBody> tableBody{this, "tableBody"};
        rt::Need<rt::Clip> hitArea1{this, "hitArea1"};
        rt::Need<rt::Clip> hitArea2{this, "hitArea2"};
        rt::Need<rt::Clip> hitArea3{this, "hitArea3"};
        rt::Need<rt::Clip> footSawAnim{this, "footSawAnim", rt::Labels{kFootDead}};
        rt::Need<rt::Clip> bloodL10MC{this, "bloodL10MC"};
        rt::Need<rt::Clip> bloodL10GroundMC{this, "bloodL10GroundMC"};
        rt::Need<rt::Clip> gutsAnim{this, "gutsAnim"};
        rt::Need<rt::Clip> bodyHalf{this, "bodyHalf"};
        rt::Need<rt::Clip> headHalf{this, "headHalf"};
        rt::Need<rt::Clip> frontLev10MC{this, "frontLev10MC"};
        rt::Need<rt::Clip> leftBut{this, "leftBut", rt::Frames{HoldButton::kHeld}};
        rt::Need<rt::Clip> rightBut{this, "rightBut", rt::Frames{HoldButton::kHeld}};
        rt::Need<rt::Clip> butPanelRed{this, "butPanelRed"};
        rt::Need<rt::Clip> sawBut{this, "butPanelRed.sawBut", rt::Frames{kSawOn}};
        rt::Need<rt::DisplayNode> butPanelGreenImg{this, "butPanelGreenImg"};
        rt::Need<rt::DisplayNode> armSawBackAnim{this, "armSawBackAnim"};
        rt::Need<rt::DisplayNode> leftButOld{this, "leftButOld"};
        rt::Need<rt::DisplayNode> rightButOld{this, "rightButOld"};
        rt::Need<rt::DisplayNode> sawButOld{this, "sawButOld"};
    };
    const Children& children() const { return c_; }

    bool MAN_AREA_1 = false;
    bool INTERROG_STAGE_1 = false, INTERROG_STAGE_2 = false, INTERROG_STAGE_3 = false;
    unsigned brevnoNum = 0;
    bool BLOOD_PLAY = false;
    bool MAN_DIE_BEF = false;
    bool MAN_DIE = false;
    bool MAN_CUT_HEAD = false;
    LoopChannel sawLoopS, sawMoveLoopS, sawInBodyS;

    void brokeFunction(brevno& bodyRemove, rt::Vec2 m_velocity, double m_angularVelocity, double xPos,
                       double yPos, double rotPos) override;
    // The saw's switch.
    void sawButton();
    // The saw at a thing: their stage bounds overlap.
    bool sawAt(const rt::DisplayNode& thing) const;

  private:
    void setUp() override;
    void destroy() override;
    void onFrame() override;
    bool pressureHeld(size_t stage) const override;
    void direction(rt::Clip& button, double speed, bool held);
    void finalCut();
    void earlyDeath();

    Children c_;
};
