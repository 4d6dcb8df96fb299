#pragma once
// Mission 19: a scrapyard crane by a river. With two joysticks the player swings the crane's arm and
// raises or lowers it, switches the magnet on to lift the car and drops the car into the river while the
// guard is not looking. He looks over now and then (frames 70 to 83 of his loop): a crane that moves with
// its magnet in his view, or the car on the magnet in his view, is seen; a car or magnet that hits him
// kills him. Either fails; the car in the river wins.
#include "engines/Strova/RopeRig.h"
#include "engines/Strova/StrovaWorld.h"
#include "levels/accidents/craneJoystick.h"
#include "levels/accidents/craneJoystickHost.h"
#include "levels/accidents/craneJoystickVer.h"
#include "levels/mission/Mission.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/tween/TweenTarget.h"

#include <memory>
#include <vector>

namespace rt {
class SoundChannel;
}

class Level8 : public Mission, public craneJoystickHost {
  public:
    static constexpr double kMotorSpeed = 0.2;              // rad/s
    static constexpr double kDownBelow = 80, kUpAbove = 20; // the arm's screen rotation, degrees
    static constexpr double kPull = 100;                    // times the distance in metres
    static constexpr int kLookFrom = 70, kLookTo = 83, kLoopEnd = 182;
    static constexpr const char* kLookDown = "LookDown"; // the guard's acts
    static constexpr const char* kShoot = "Shoot";
    static constexpr int kMagnetOn = 2; // the switch's face
    static constexpr double kSeenDelay = 4, kKilledDelay = 3, kSplashWinDelay = 1, kSplashFailDelay = 1;
    static constexpr double kHumUp = 1, kHumDown = 0.3; // seconds of the motor hum's fades
    static constexpr int kHumRepeats = 2147483647;

    explicit Level8(const rt::SymbolDef* symbol = nullptr);
    ~Level8() override;

    struct Children : rt::ChildSet {
        Children();
        rt::Need<craneJoystick> joyHor{this, "craneJoyHorMC"};
        rt::Need<craneJoystickVer> joyVer{this, "craneJoyVerMC"};
        rt::Need<rt::PhysicsJoint> jScrapCar1{this, "jScrapCar1"}, jScrapCar2{this, "jScrapCar2"};
        rt::Need<rt::PhysicsBody> scrapHand1{this, "scrapHand1"}, scrapHand2{this, "scrapHand2"};
        rt::Need<rt::PhysicsBody> magnet{this, "magnetMC"};
        rt::Need<rt::DisplayNode> hitAreaMagnet{this, "magnetMC.hitAreaMagnet"};
        rt::Need<rt::PhysicsBody> car{this, "carBMWmc"};
        rt::Need<rt::PhysicsBody> wheel1{this, "carBMWWheel1"}, wheel2{this, "carBMWWheel2"};
        rt::Need<rt::PhysicsBody> seeArea{this, "seeAreaMC"};
        rt::Need<rt::PhysicsBody> sensFall{this, "sensFall"};
        rt::Need<rt::PhysicsJoint> ancJoint{this, "ancJoint"};
        rt::Need<rt::PhysicsJoint> extra1{this, "magnetExtraJoint1"}, extra2{this, "magnetExtraJoint2"};
        rt::Need<rt::Clip> guard{this, "animMan"};
        rt::Need<rt::Clip> guardAnim{this, "animMan.animManL8", rt::Frames{kLookFrom, kLookTo, kLoopEnd},
                                     rt::Labels{kLookDown, kShoot}};
        rt::Need<rt::DisplayNode> guardHole{this, "animMan.head.holeHB"};
        rt::Need<rt::DisplayNode> siga{this, "animMan.animManL8.siga"};
        rt::Need<rt::DisplayNode> seeImg{this, "animMan.seeAreaImgMC"};
        rt::Need<rt::Clip> heroDie{this, "heroDieMC"};
        rt::Need<rt::Clip> sigaFall{this, "sigaFallL8"};
        rt::Need<rt::Clip> splash{this, "splashAnMC"};
        rt::Need<rt::DisplayNode> txtL8{this, "txtL8"};
        rt::Need<rt::Clip> magnetOn{this, "magnetOn", rt::Frames{kMagnetOn}};
        rt::Need<rt::DisplayNode> butDown{this, "butDown"}, butUp{this, "butUp"}, butLeft{this, "butLeft"},
            butRight{this, "butRight"};
        RopeRig chains;
    };
    static rt::ChildDecls declaredChildren();
    const Children& named() const { return c_; }

    void gameOverScreen();
    void levelCompleteScreen();
    // The two chains, built anew under the magnet (any earlier ones cleared).
    void buildChains();
    // Applies the hum's volume setting to its channel; every step of a volume tween calls it.
    void fadeSound();
    void magnetSwitch();

    bool BOOL_MAGNET_ON = false;
    bool BOOL_MAGNET = false;
    bool BOOL_MAGNET_BODY = false;
    bool BOOL_ROPE_JOINT = false;
    bool BOOL_MOVING = false, BOOL_MOVING2 = false;
    bool SEE_CAR = true; // seen until its first contact with the view cone ends
    bool SEE_MAGNET = false;
    bool BOOL_SHOOT_ANIM = false;
    bool MAN_DEATH = false;
    bool KILL_3 = false, KILL_4 = false;

    const std::shared_ptr<StrovaWorld>& chains() const { return w_; }
    rt::PhysicsJoint* weld() const { return jointR_.get(); }
    const std::vector<rt::PhysicsBody*>& guardParts() const { return guardParts_; }
    double humVolume() const;
    const std::shared_ptr<rt::SoundChannel>& hum() const { return hum_; }

  private:
    struct Volume : rt::TweenTarget {
        double volume = 0;
        std::optional<double> tweenGet(const std::string& p) const override;
        void tweenSet(const std::string& p, double v) override;
    };

    void setUp() override;
    void destroy() override;
    void update();
    void crane();
    void fadeTo(double volume, double seconds);
    void onMagnetContact(const rt::ContactReport& c, bool begins);
    void onCarContact(const rt::ContactReport& c);
    void onSeeContact(const rt::ContactReport& c, bool begins);
    void onRiver(const rt::ContactReport& c);
    void guardDies();
    void dropCigarette();

    Children c_;
    std::shared_ptr<StrovaWorld> w_;
    std::shared_ptr<rt::PhysicsJoint> jointR_;
    std::shared_ptr<rt::SoundChannel> hum_;
    std::shared_ptr<Volume> volume_ = std::make_shared<Volume>();
    std::vector<rt::PhysicsBody*> guardParts_;
};
