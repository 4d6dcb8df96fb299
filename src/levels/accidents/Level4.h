#pragma once
// Mission 5: three cars drive along a street over a manhole, a Dodge, a Buick and last the Audi of the
// target. The player slides the keypad phone in, dials the code on the paper note, and two seconds
// after the call the bomb in the sewer blows the road open: the first car found over the manhole is
// thrown and wrecked. Only the Audi wins; a wrong car, no car, or the Audi reaching the end of the
// street unharmed fails.
#include "kit/cars/SideCarRig.h"
#include "kit/phone/PhoneSlide.h"
#include "kit/phone/cellphone.h"
#include "kit/phone/cellphoneHost.h"
#include "levels/mission/Mission.h"
#include "runtime/physics/PhysicsBody.h"

#include <vector>

class Level4 : public Mission, public cellphoneHost {
  public:
    static constexpr double kStartDelay = 0.3; // on a retry, without the title card
    static constexpr double kDodgeStops = 3.7, kDodgeGoesOn = 10.2, kBuickGoes = 10.4, kAudiGoes = 14;
    static constexpr double kOutcomeDelay = 3; // from the blast
    static constexpr double kDebrisImpulse = 2.1;
    static constexpr double kCarImpulse = 45 * kDebrisImpulse;
    // Torque factors, times the impulse: debris 2 × 2.1, the Dodge and the Buick 2 × 15 × 94.5, the Audi
    // 2 × 12 × 94.5.
    static constexpr double kDebrisSpin = 2, kCivilianSpin = 2 * 15, kAudiSpin = 2 * 12;
    static constexpr int kSlideIn = 28, kSlideOutFrom = 29, kSlideOut = 55;
    static constexpr const char* kCode = "*724#";

    explicit Level4(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<SideCarRig> dodge{this, "carDodgeSC"};
        rt::Need<SideCarRig> buick{this, "carBuickSC"};
        rt::Need<SideCarRig> audi{this, "carAudiSC"};
        rt::Need<rt::PhysicsBody> sensExplos{this, "sensExplos"};
        rt::Need<rt::PhysicsBody> groundRemove{this, "groundRemove"};
        rt::NeedRow<rt::PhysicsBody> pieces{this, rt::numbered("groundPiece", 1, 5)};
        rt::Need<rt::Clip> explosAnim{this, "explosAnim"};
        rt::Need<rt::DisplayNode> roadHole{this, "roadHole"};
        rt::Need<rt::DisplayNode> roadFront{this, "roadFront"};
        rt::Need<rt::Clip> phoneBut{this, "phoneBut", rt::Frames{PhoneSlide::kOpenFace}};
        rt::Need<rt::Clip> slide{this, "cellphoneAnimMC", rt::Frames{kSlideIn, kSlideOutFrom, kSlideOut}};
        rt::Need<rt::Clip> paperSlide{this, "papPhoneNumbMCAnim",
                                      rt::Frames{kSlideIn, kSlideOutFrom, kSlideOut}};
        rt::Need<rt::Clip> paper{this, "papPhoneNumbMCAnim.papPhoneNumbMC"};
        rt::Need<cellphone> phone{this, "phoneL4"};
        rt::Need<rt::DisplayNode> dodgeWreck{this, "carDodgeSC.carDodge.explosImg"};
        rt::Need<rt::DisplayNode> buickWreck{this, "carBuickSC.carBuick.explosImg"};
        rt::Need<rt::DisplayNode> audiWreck{this, "carAudiSC.carAudi.explosImg"};
        rt::Need<rt::DisplayNode> shootBut{this, "shootBut"};
        rt::Need<rt::DisplayNode> runBut{this, "runBut"};
        rt::Need<rt::DisplayNode> car1Start{this, "car1Start"};
        rt::Need<rt::DisplayNode> car1Stop{this, "car1Stop"};
        rt::Need<rt::DisplayNode> car2Start{this, "car2Start"};
        rt::Need<rt::DisplayNode> car2Stop{this, "car2Stop"};
        rt::Need<rt::DisplayNode> car3Start{this, "car3Start"};
        rt::Need<rt::DisplayNode> car3Stop{this, "car3Stop"};
    };
    static rt::ChildDecls declaredChildren();
    const Children& named() const { return c_; }

    bool PHONE = false;
    bool PHONE_VIS = false;
    bool PHONE_SWITCH = false;

    void callPhone() override;
    // The blast: cars stopped, the road open, the debris and at most one car thrown.
    void afterShoot();
    // The push from a point in level pixels, and the car decision.
    void explode(rt::Point point);
    void carOneStop();
    void carOneStart();
    void carTwoStop();
    void carTwoStart();
    void carThreeStop();
    void carThreeStart();
    void cellphoneSwitchBut();
    void phoneButClick();

    std::vector<rt::PhysicsBody*> debris() const;
    // The car a blast would throw now: the first in the bomb zone not yet blown up; null for none.
    SideCarRig* carInZone() const;

  private:
    void setUp() override;
    void onStart() override;
    void update();
    void throwCar(SideCarRig& car, rt::DisplayNode& wreck, rt::Point point, double spin);

    Children c_;
    bool roadOpen_ = false;
};
