#pragma once
// The home hub: the marksman's flat between missions. It briefs the next mission by story progress,
// plays the daughter's phone scene once after the first training, asks for the story cutscenes, offers
// the rate prompt, and opens the mission map with the entries that progress and dossiers allow.
#include "game/GameLevel.h"
#include "kit/phone/cellphoneHost.h"

#include <memory>
#include <string>

class cellphone;
class daughterTalking;
class rateScreen;
namespace rt {
class TextLabel;
}

class Level28 : public GameLevel, public cellphoneHost {
  public:
    explicit Level28(const rt::SymbolDef* symbol = nullptr);
    ~Level28() override;

    bool PHONE = false;
    bool PHONE_VIS = false;
    bool PHONE_SWITCH = false;
    bool SKIP_DAUGHTER = false;

    void create() override;
    void destroy() override;

    void callPhone() override;
    void endTalking();
    void updateMoneyTxt();
    void intro1Finished();
    void cellphoneSwitchBut();
    void parseInput();

    // The buttons, as a click on each does it.
    void onArrow1();
    void onArrow2();
    void onArrow3();
    void onAchArrow();
    void onMenu();
    void onSkip();
    void onPhoneButton();
    void onParcel();
    void onRateLater();
    void onRateNo();
    void onRateYes();

    rt::TextLabel* moneyTxt = nullptr;
    rt::Clip* skipButton = nullptr;
    cellphone* phoneL1 = nullptr;
    rt::Clip* cellphoneAnimMC = nullptr;
    rt::Clip* papPhoneNumbMCAnim = nullptr;
    daughterTalking* daughterTalkingMC = nullptr;
    rt::Clip* heroTaskTalkingMC = nullptr;
    rt::Clip* phoneBut = nullptr;
    rt::DisplayNode* arrowBut1MC = nullptr;
    rt::DisplayNode* arrowBut2MC = nullptr;
    rt::DisplayNode* arrowBut3MC = nullptr;
    rt::DisplayNode* arrowButAchMC = nullptr;
    rt::DisplayNode* roomBack1MC = nullptr;
    rt::DisplayNode* MenuBut = nullptr;
    rt::Clip* bloodFinH = nullptr;
    rt::DisplayNode* rateParcMC = nullptr;
    std::shared_ptr<rateScreen> rateScreenMC; // the rate prompt while it is open

    static constexpr int kPhoneOpen = 28, kPhoneClosed = 55, kPhoneCloseStart = 29;
    static constexpr double kPutPhoneAwaySeconds = 2;

  private:
    void wire(rt::DisplayNode* button, void (Level28::*fn)(), const char* sound);
    void send(const std::string& type);
    void offerRatePrompt();
    void closeRatePrompt();
    void closePhoneNow();
    bool parcelWaiting() const;
    int phoneFrame() const;
};
