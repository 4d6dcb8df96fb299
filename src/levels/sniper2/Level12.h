#pragma once
// Mission 13: four bikers wait on their bikes, and only biker 2 is the target. Dialling the number on
// the note makes his phone ring, so the player can tell him from the others. The first shot decides a
// second later: his head wins, another head kills an innocent, a miss makes all four ride off.
#include "kit/phone/PhoneSlide.h"
#include "kit/phone/cellphone.h"
#include "kit/phone/cellphoneHost.h"
#include "levels/mission/SniperMission.h"

#include <array>

class Level12 : public SniperMission, public cellphoneHost {
  public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kReportDelay = 5;
    static constexpr int kTarget = 1; // biker 2
    static constexpr int kIdleEnd = 5, kRingEnd = 111;
    static constexpr int kPhoneFrom = 90, kPhoneTo = 157;
    static constexpr const char* kRing = "Ring"; // on biker 2's clip and his drawing
    static constexpr const char* kNumber = "5550174823";
    static constexpr int kNoteFace = 2; // the note's frame that shows this number

    explicit Level12(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    struct Children : rt::ChildSet {
        rt::NeedRow<rt::Clip> runs{this, rt::numbered("runAnim", 1, 4, "L12")};
        rt::NeedRow<rt::DisplayNode> overs{this, {"moto1Front", "moto2Back", "moto3Front", "moto4Front"}};
        rt::NeedRow<rt::PhysicsBody> bikes{this, rt::numbered("animMan", 1, 4, ".moto1Bod")};
        rt::Need<rt::Clip> ringing{this, "animMan2", rt::Frames{kIdleEnd, kRingEnd}, rt::Labels{kRing}};
        rt::Need<rt::Clip> answering{this, "animMan2.mainAnim", rt::Frames{kPhoneFrom, kPhoneTo},
                                     rt::Labels{kRing}};
        rt::Need<rt::Clip> dust{this, "bikersFrontBack"};
        rt::Need<rt::Clip> phoneFall{this, "phoneFallL12"};
        rt::Need<rt::Clip> phoneBut{this, "phoneBut", rt::Frames{PhoneSlide::kOpenFace}};
        rt::Need<rt::Clip> slide{this, "cellphoneAnimMC", PhoneSlide::timeline()};
        rt::Need<rt::Clip> note{this, "papPhoneNumbMCAnim", PhoneSlide::timeline()};
        rt::Need<rt::Clip> noteFace{this, "papPhoneNumbMCAnim.papPhoneNumbMC", rt::Frames{kNoteFace}};
        rt::Need<cellphone> phone{this, "phoneL12"};
    };

    Children& parts() { return c_; }
    PhoneSlide& phoneSlide() { return slide_; }
    Figure& biker(size_t k) { return figure(k); }
    rt::Clip* runAnim(size_t k) const;
    rt::DisplayNode* overlay(size_t k) const;
    rt::PhysicsBody* bike(size_t k) const;

    void callPhone() override;
    void handlePhone();

    std::array<bool, 4> MAN_ACTIVE{};
    bool KILL_2 = false;

  private:
    void setUp() override;
    void onFrame() override;
    void judge(const Shot& s) override;
    void onKill(Figure& f, Cause cause) override;
    void onFlee(Figure& f) override;
    void rideOff(Figure* spared);
    size_t indexOf(const Figure& f) { return static_cast<size_t>(&f - &figure(0)); }

    Children c_;
    PhoneSlide slide_;
};
