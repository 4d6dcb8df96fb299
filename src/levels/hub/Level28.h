#pragma once
// The home hub: the marksman's flat between missions. It briefs the next mission by story progress,
// plays the daughter's phone scene once after the first training, asks for the story cutscenes, offers
// the rate prompt, and opens the mission map with the entries that progress and dossiers allow.
#include "game/GameLevel.h"
#include "kit/phone/PhoneSlide.h"
#include "kit/phone/cellphone.h"
#include "kit/phone/cellphoneHost.h"
#include "levels/hub/HubRoutes.h"
#include "levels/hub/daughterTalking.h"
#include "runtime/display/TextLabel.h"

#include <memory>
#include <string>

class rateScreen;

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
    std::shared_ptr<rateScreen> rateScreenMC; // the rate prompt while it is open

    static constexpr int kPhoneOpen = 28, kPhoneClosed = 55, kPhoneCloseStart = 29;
    static constexpr int kNoteFace = 4;   // the note's frame that shows her number
    static constexpr int kBloodShown = 2; // the blood on the floor, in the second view
    static constexpr double kPutPhoneAwaySeconds = 2;

    struct Children : rt::ChildSet {
        rt::Need<rt::TextLabel> moneyTxt{this, "moneyTxt"};
        rt::Need<rt::Clip> skipButton{this, "skipButton"};
        rt::Need<cellphone> phoneL1{this, "phoneL1"};
        rt::Need<rt::Clip> cellphoneAnimMC{this, "cellphoneAnimMC",
                                           rt::Frames{kPhoneOpen, kPhoneCloseStart, kPhoneClosed}};
        rt::Need<rt::Clip> papPhoneNumbMCAnim{this, "papPhoneNumbMCAnim",
                                              rt::Frames{kPhoneOpen, kPhoneCloseStart, kPhoneClosed}};
        // The note on the slide's frame 1.
        rt::Need<rt::Clip> papPhoneNumb{this, "papPhoneNumbMCAnim.papPhoneNumbMC", rt::Frames{kNoteFace}};
        rt::Need<daughterTalking> daughterTalkingMC{this, "daughterTalkingMC",
                                                    rt::Labels{daughterTalking::kCalled}};
        rt::Need<rt::Clip> heroTaskTalkingMC{this, "heroTaskTalkingMC", HubRoutes::briefingLabels()};
        rt::Need<rt::Clip> phoneBut{this, "phoneBut", rt::Frames{PhoneSlide::kOpenFace}};
        rt::Need<rt::DisplayNode> arrowBut1MC{this, "arrowBut1MC"};
        rt::Need<rt::DisplayNode> arrowBut2MC{this, "arrowBut2MC"};
        rt::Need<rt::DisplayNode> arrowBut3MC{this, "arrowBut3MC"};
        rt::Need<rt::DisplayNode> arrowButAchMC{this, "arrowButAchMC"};
        rt::Need<rt::DisplayNode> roomBack1MC{this, "roomBack1MC"};
        rt::Need<rt::DisplayNode> MenuBut{this, "MenuBut"};
        rt::Need<rt::Clip> bloodFinH{this, "bloodFinH", rt::Frames{kBloodShown}};
        rt::Need<rt::DisplayNode> rateParcMC{this, "rateParcMC"};
    };
    Children c;

  private:
    void wire(rt::DisplayNode* button, void (Level28::*fn)(), const char* sound);
    void send(const std::string& type);
    void offerRatePrompt();
    void closeRatePrompt();
    void closePhoneNow();
    void showFirstView(bool first);
    bool parcelWaiting() const;
    int phoneFrame() const;
};
