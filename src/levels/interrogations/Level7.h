#pragma once
// Story mission 14: a man tied between a post and a pickup truck, stretched by driving the truck with two
// pedals. The pull on his torso is read every frame: pulled to 17 and let go to 1, he answers the next
// question; pulled to 20 he tears. Once he has told everything his death wins, by the tear or under a
// wheel; a death before that fails.
#include "engines/Strova/RopeRig.h"
#include "kit/controls/HoldButton.h"
#include "levels/mission/Interrogation.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/Vec2.h"
#include "services/LoopChannel.h"

#include <array>
#include <memory>
#include <vector>

class StrovaWorld;

class Level7 : public Interrogation {
  public:
    static constexpr double maxWheelSpeed = 200; // rad/s
    static constexpr double wheelSpeedInc = 10;  // rad/s per frame
    static constexpr double kTear = 20;
    static constexpr double kArm = 17;
    static constexpr double kRelease = 1;
    static constexpr double kStretchHeard = 3;
    static constexpr double kBarPerTension = 5, kBarEnd = 100;
    static constexpr double kTruckRope = 6; // metres, from the first frame on
    static constexpr double kResultDelay = 4;
    static constexpr double kLateBlood = 0.1;

    explicit Level7(const rt::SymbolDef* symbol = nullptr);
    ~Level7() override;
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        Children();
        rt::Need<rt::PhysicsBody> carBody{this, "carBody"};
        rt::Need<rt::PhysicsBody> carWheel1{this, "carWheel1"};
        rt::Need<rt::PhysicsBody> carWheel2{this, "carWheel2"};
        rt::Need<rt::PhysicsBody> bodyB{this, "bodyB"};
        rt::Need<rt::PhysicsBody> bodyT{this, "bodyT"};
        rt::Need<rt::PhysicsBody> headLev7{this, "headLev7"};
        rt::Need<rt::DisplayNode> holeHB{this, "headLev7.holeHB"};
        rt::Need<rt::PhysicsJoint> jBody{this, "jBody"};
        rt::Need<rt::PhysicsJoint> jMouseAnim1{this, "jMouseAnim1"};
        rt::Need<rt::PhysicsJoint> jropeCarBase{this, "jropeCarBase"};
        rt::Need<rt::PhysicsJoint> jBody1{this, "jBody1"};
        rt::Need<rt::PhysicsJoint> jBody2{this, "jBody2"};
        rt::Need<rt::PhysicsJoint> jBodyBot1{this, "jBodyBot1"};
        rt::Need<rt::PhysicsJoint> jBodyBot2{this, "jBodyBot2"};
        rt::Need<rt::PhysicsJoint> jFootPos1{this, "jFootPos1"};
        rt::Need<rt::PhysicsJoint> jFootPos2{this, "jFootPos2"};
        rt::Need<rt::DisplayNode> bPartSpriteMC{this, "bPartSpriteMC"};
        rt::Need<rt::DisplayNode> bBPartSpriteMC{this, "bBPartSpriteMC"};
        rt::Need<rt::DisplayNode> fPartSpriteMC{this, "fPartSpriteMC"};
        rt::Need<rt::DisplayNode> ropeTextBody{this, "ropeTextBody"};
        rt::Need<rt::Clip> blood1L1MC{this, "blood1L1MC"};
        rt::Need<rt::Clip> blood2L1MC{this, "blood2L1MC"};
        rt::Need<rt::Clip> blood3L1MC{this, "blood3L1MC"};
        rt::Need<rt::Clip> blood1GroundL1MC{this, "blood1GroundL1MC"};
        rt::Need<rt::Clip> blood2GroundL1MC{this, "blood2GroundL1MC"};
        rt::Need<rt::DisplayNode> spineHealthBarMC{this, "spineHealthBarMC"};
        rt::Need<rt::DisplayNode> spineHBarIndicatorMC{this, "spineHealthBarMC.spineHBarIndicatorMC"};
        rt::Need<rt::DisplayNode> buttonGroupTwoMC{this, "buttonGroupTwoMC"};
        rt::Need<rt::DisplayNode> gasBut{this, "buttonGroupTwoMC.gasBut"};
        rt::Need<rt::DisplayNode> breakBut{this, "buttonGroupTwoMC.breakBut"};
        rt::Need<rt::Clip> gasButImg{this, "buttonGroupTwoMC.gasButImg", rt::Frames{HoldButton::kHeld}};
        rt::Need<rt::Clip> breakButImg{this, "buttonGroupTwoMC.breakButImg", rt::Frames{HoldButton::kHeld}};
        rt::NeedRow<rt::PhysicsBody> limbs; // the man's other parts
        RopeRig rope;
    };
    const Children& children() const { return c_; }

    rt::Vec2 reactionJoint;
    bool UP = false, DOWN = false;
    bool CHANGE_ROPE = false;
    bool DELETE_ROPE = false;
    bool MAN_DIE = false;
    bool HEAD_EXPLOS = false;
    bool READY_RESPOND = false, READY_RESPOND_TRIG = false;
    bool READY_RESPOND2 = false, READY_RESPOND_TRIG2 = false;
    bool READY_RESPOND3 = false, READY_RESPOND_TRIG3 = false;
    bool ROPE_STRETCH_S = false;
    std::shared_ptr<StrovaWorld> w;
    LoopChannel carLoop, ropeStretchLoop;

    // The tension t: the x of the torso joint's last reaction; it keeps its last value after the tear.
    double tension() const { return reactionJoint.x; }
    // What a tension does this frame: the tear, the stretch sound, the answer cycles and the bar.
    void judgeTension(double t);
    // One answer cycle: a pull to kArm arms it, then a let-go to kRelease releases it; `counts` says
    // whether the talk has reached the cycle's wait yet.
    static void cycle(bool& armed, bool& released, double t, bool counts);
    // The indicator's x on the tension bar.
    static double barAt(double t);
    // Both wheels' spin for this frame from the second wheel's, by the pedals held.
    static double nextSpin(double s, bool up, bool down);

    void handleBodyCollide();
    void handleHeadCollide();
    void createGuts();
    // The pedals (touch begin/over true, end/out false).
    void gas(bool held);
    void brake(bool held);

  private:
    void setUp() override;
    void destroy() override;
    void onFrame() override;
    bool pressureHeld(size_t stage) const override;
    void outcome();
    void driveWheels();
    void stretchPictures();

    Children c_;
    std::weak_ptr<rt::DisplayNode> head_, mouse_, torsoJoint_;
};
