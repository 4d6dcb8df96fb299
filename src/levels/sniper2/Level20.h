#pragma once
// Mission 16: the phone mission. In his dark room the player switches the light off, opens the curtain,
// calls the note's number on his mobile (which only the old home phone can reach), then on the rotary
// home phone: the right number stores a checkpoint. With the rifle taken, the target walks behind his
// window 6 s later, between two bystanders behind theirs, and must be shot in the head through the glass.
#include "engines/Kelvane/Curtains.h"
#include "kit/phone/PhoneSlide.h"
#include "kit/phone/cellphone.h"
#include "kit/phone/cellphoneHost.h"
#include "levels/mission/SniperMission.h"
#include "levels/sniper2/homephone.h"
#include "levels/sniper2/homephoneHost.h"
#include "levels/sniper2/homephoneTalking.h"

#include <memory>

class Level20 : public SniperMission, public cellphoneHost, public homephoneHost {
  public:
    static constexpr double kOutcomeDelay = 0.5;
    static constexpr double kReportDelay = 3;
    static constexpr double kWalkDelay = 6;
    static constexpr double kHomeDelay = 1.5;
    // Frames of the target's walk.
    static constexpr int kShownFrom = 13;                 // a kill shows only from here
    static constexpr int kFleeFrom = 62, kFleeTo = 169;   // a miss makes him flee
    static constexpr int kPhoneFrom = 73, kPhoneTo = 163; // he holds his phone
    static constexpr int kFlightFrame = 179;
    static constexpr int kInfoFrom = 2, kInfoTo = 189; // the panel watches him
    static constexpr int kTimeOut = 198;
    static constexpr PhoneSlide::Frames kHomeSlide{.in = 23, .out = 45};
    static constexpr int kNoteFace = 3; // the note's frame that shows his number
    // The curtain.
    static constexpr double kCurtainW = 286, kCurtainH = 200, kCurtainMinX = -150, kCurtainMaxX = 456;
    static constexpr int kCurtainGrid = 10;
    static constexpr rt::Point kCurtainAt{120, 20};

    explicit Level20(const rt::SymbolDef* symbol = nullptr);
    ~Level20() override;
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::Need<rt::DisplayNode> switchBut{this, "switchBut"};
        rt::Maybe<rt::Clip> arrow1{this, "arrowAnimMC"};
        rt::Maybe<rt::Clip> arrow2{this, "arrow2AnimMC"};
        rt::Maybe<rt::Clip> arrow3{this, "arrow3AnimMC"};
        rt::Need<rt::DisplayNode> roomDark{this, "roomDarkImg"};
        rt::Need<rt::DisplayNode> hRoomDark{this, "hRoomDarkImg"};
        rt::Need<rt::Clip> phoneBut2{this, "phoneBut2", rt::Frames{PhoneSlide::kOpenFace}};
        rt::Maybe<rt::Clip> cellSlide{this, "cellphoneAnimMC", PhoneSlide::timeline()};
        rt::Maybe<cellphone> cell{this, "phoneL20"};
        rt::Need<rt::Clip> phoneBut{this, "phoneBut", rt::Frames{PhoneSlide::kOpenFace}};
        rt::Maybe<rt::Clip> homeSlide{this, "homephoneAnimMC", PhoneSlide::timeline(kHomeSlide)};
        rt::Maybe<homephone> home{this, "homephoneMC"};
        // The note goes with either phone.
        rt::Maybe<rt::Clip> note{this, "papPhoneNumbMCAnim", PhoneSlide::timeline()};
        rt::Maybe<rt::Clip> noteFace{this, "papPhoneNumbMC", rt::Frames{kNoteFace}};
        // The target's walk: where he is decides what a shot does.
        rt::Need<rt::Clip> walk{this, "animMan1MC.mainAnim",
                                rt::Frames{kShownFrom, kFleeFrom, kPhoneFrom, kPhoneTo, kFleeTo, kFlightFrame,
                                           kInfoTo, kTimeOut}};
        rt::Need<homephoneTalking> talk{this, "phoneTalkingMC"};
        rt::Need<rt::DisplayNode> aimBut{this, "aimBut"};
        rt::Need<rt::DisplayNode> wind{this, "windMC"};
        rt::Need<rt::DisplayNode> glass1{this, "brokWind1"};
        rt::Need<rt::DisplayNode> glass2{this, "brokWind2"};
        rt::Need<rt::DisplayNode> glass3{this, "brokWind3"};
        rt::Need<rt::Clip> phoneFall{this, "phoneFallL20MC"};
    };

    Children& parts() { return c_; }
    Figure& target() { return figure(0); }
    Figure& man2() { return figure(1); }
    Figure& man3() { return figure(2); }
    rt::Clip* walk() { return c_.walk; }
    Curtains* curtain() const { return curtain_.get(); }
    PhoneSlide& keypadSlide() { return keypad_; }
    PhoneSlide& homeSlide() { return homeSlide_; }

    // The phones' calls.
    void callPhone() override;
    void callHomephoneMain() override;
    void callHomephoneWrong() override;

    void switchLight();
    void cellphoneButton();
    void homephoneButton();
    void takeRifle();
    void startMoving();

    bool LIGHT_OFF = false;
    bool LIGHT_SWITCH_TRIG = false;
    bool CURTAINS_OPEN_TRIG = false;
    bool CELLPHONE_OUT = false;
    bool CELLPHONE_DONT_WORK = false;
    bool AIM_IN = true;
    bool LOSE_TRIG = false;

  private:
    void setUp() override;
    void onFrame() override;
    bool onImpact(rt::Point impact) override;
    void onKill(Figure& f, Cause cause) override;
    void destroy() override;
    void checkpointPreset();
    void openHomephone();
    void endPreparation();
    void afterShoot();
    void afterShootMiss();
    void fail(Figure& bystander);
    bool overCurtain() const;

    Children c_;
    std::shared_ptr<Curtains> curtain_;
    PhoneSlide keypad_, homeSlide_;
    bool keypadGone_ = false;
    bool homeComing_ = false; // the home phone is on its way after the mobile's slide
};
