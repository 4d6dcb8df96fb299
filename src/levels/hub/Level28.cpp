#include "levels/hub/Level28.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "kit/phone/cellphone.h"
#include "levels/hub/HubRoutes.h"
#include "levels/hub/daughterTalking.h"
#include "levels/hub/rateScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/tween/Tweener.h"
#include "services/Cookie.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level28, "Level28");

namespace {
constexpr const char* kRateLink = "rateAppUrl";
constexpr const char* kPhoneNumberSetting = "hubPhoneNumber";
constexpr const char* kFallbackNumber = "5550148263";
constexpr int kRateReward = 200;

void music(const char* track, double volume) {
    musicEnv::fadeTo(track);
    musicEnv::vol = volume;
}

void show(rt::DisplayNode* n, bool on) {
    if (n) n->setVisible(on);
}
} // namespace

Level28::Level28(const rt::SymbolDef* symbol) : GameLevel(symbol) {
    // The paper note in the flat shows the same ten digits.
    phoneNumber = rt::ArtLibrary::current().setting(kPhoneNumberSetting);
    if (phoneNumber.size() != 10) {
        // An empty number would connect a call with nothing dialled.
        rt::Log::warn("Level28: the setting " + std::string(kPhoneNumberSetting) +
                      " is not a ten-digit number");
        phoneNumber = kFallbackNumber;
    }
}

Level28::~Level28() = default;

void Level28::send(const std::string& type) {
    dispatchEvent(GameEvent(type));
}

void Level28::wire(rt::DisplayNode* button, void (Level28::*fn)(), const char* sound) {
    if (!button) return;
    button->buttonMode = true;
    button->mouseChildren = false;
    button->addEventListener(
        rt::ev::Click,
        [this, fn, sound](rt::TreeEvent&) {
            if (sound) sounds::PlaySnd(sound);
            (this->*fn)();
        },
        rt::Owner(static_cast<rt::Lifetime&>(*this)));
}

void Level28::create() {
    GameLevel::create();
    send(GameEvent::HIDE_HUD);
    if (_levelPassed >= HubRoutes::kFinalProgress)
        music("final", 1);
    else
        music("map", 0.6);

    moneyTxt = child<rt::TextLabel>("moneyTxt");
    updateMoneyTxt();
    skipButton = child<rt::Clip>("skipButton");
    phoneL1 = child<cellphone>("phoneL1");
    cellphoneAnimMC = child<rt::Clip>("cellphoneAnimMC");
    papPhoneNumbMCAnim = child<rt::Clip>("papPhoneNumbMCAnim");
    daughterTalkingMC = child<daughterTalking>("daughterTalkingMC");
    heroTaskTalkingMC = child<rt::Clip>("heroTaskTalkingMC");
    phoneBut = child<rt::Clip>("phoneBut");
    arrowBut1MC = find("arrowBut1MC");
    arrowBut2MC = find("arrowBut2MC");
    arrowBut3MC = find("arrowBut3MC");
    arrowButAchMC = find("arrowButAchMC");
    roomBack1MC = find("roomBack1MC");
    MenuBut = find("MenuBut");
    bloodFinH = child<rt::Clip>("bloodFinH");
    rateParcMC = find("rateParcMC");

    show(skipButton, false);
    if (phoneL1) {
        phoneL1->setVisible(false);
        phoneL1->levelParent = self();
    }
    if (cellphoneAnimMC) cellphoneAnimMC->gotoAndStop(1);
    if (papPhoneNumbMCAnim) {
        papPhoneNumbMCAnim->gotoAndStop(1);
        if (auto* note = papPhoneNumbMCAnim->child<rt::Clip>("papPhoneNumbMC")) note->gotoAndStop(4);
    }
    if (daughterTalkingMC) {
        daughterTalkingMC->hideButtons();
        daughterTalkingMC->levelParent = self();
        daughterTalkingMC->stop();
        daughterTalkingMC->setVisible(false);
    }
    if (heroTaskTalkingMC) {
        heroTaskTalkingMC->stop();
        heroTaskTalkingMC->setVisible(false);
    }
    if (phoneBut) {
        phoneBut->stop();
        phoneBut->setVisible(false);
    }
    show(arrowBut2MC, false);
    show(arrowBut3MC, false);
    show(arrowButAchMC, false);
    show(MenuBut, false);
    if (bloodFinH) {
        bloodFinH->gotoAndStop(1);
        bloodFinH->setVisible(false);
    }
    show(rateParcMC, false);

    if (INTRO1_FINISHED) {
        intro1Finished();
        INTRO1_FINISHED = false;
    }
    offerRatePrompt();

    if (_levelPassed == 13) send(GameEvent::SHOW_INTRO_4);
    if (_levelPassed == 16) send(GameEvent::SHOW_INTRO_5);
    if (_levelPassed == HubRoutes::kFinalProgress) {
        send(GameEvent::SHOW_INTRO_6);
        show(MenuBut, true);
        show(bloodFinH, true);
    }

    wire(arrowBut1MC, &Level28::onArrow1, "click2");
    wire(arrowBut2MC, &Level28::onArrow2, "click2");
    wire(arrowBut3MC, &Level28::onArrow3, "click2");
    wire(arrowButAchMC, &Level28::onAchArrow, "click2");
    wire(MenuBut, &Level28::onMenu, "click2");
    wire(skipButton, &Level28::onSkip, "click2");
    wire(phoneBut, &Level28::onPhoneButton, nullptr);
    wire(rateParcMC, &Level28::onParcel, nullptr);
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

void Level28::destroy() {
    closeRatePrompt();
    GameLevel::destroy();
}

void Level28::updateMoneyTxt() {
    if (moneyTxt) moneyTxt->setText(std::to_string(GameLogic::_money) + "$");
}

int Level28::phoneFrame() const {
    return cellphoneAnimMC ? cellphoneAnimMC->currentFrame() : 1;
}

// ---- views ------------------------------------------------------------------------------------------

void Level28::onArrow1() {
    if (bloodFinH) bloodFinH->gotoAndStop(2);
    show(skipButton, false);
    // The phone scene belongs to the first view: its finished talk and the note stay behind.
    if (PHONE) closePhoneNow();
    show(phoneBut, false);
    show(daughterTalkingMC, false);
    show(papPhoneNumbMCAnim, false);
    show(roomBack1MC, false);
    show(arrowBut1MC, false);
    show(arrowBut3MC, true);
    show(arrowButAchMC, true);
    if (parcelWaiting()) show(rateParcMC, true);
    if (_levelPassed < HubRoutes::kFinalProgress) show(arrowBut2MC, true);
    const std::string label = HubRoutes::briefingLabel(_levelPassed);
    if (!label.empty() && heroTaskTalkingMC) {
        heroTaskTalkingMC->setVisible(true);
        heroTaskTalkingMC->gotoAndPlay(label);
    }
}

void Level28::onArrow3() {
    if (bloodFinH) bloodFinH->gotoAndStop(1);
    show(roomBack1MC, true);
    show(papPhoneNumbMCAnim, true);
    show(arrowBut1MC, true);
    show(arrowBut2MC, false);
    show(arrowBut3MC, false);
    show(arrowButAchMC, false);
    show(heroTaskTalkingMC, false);
    show(rateParcMC, false);
}

void Level28::onArrow2() {
    const auto* h = host();
    const bool scopeTwo = h && h->SCOPE_TWO;
    // The last request unloads the hub, so keep it alive until the list is sent.
    auto keep = self();
    for (const auto& r : HubRoutes::mapRequests(_levelPassed, _personBuy, scopeTwo))
        send(r);
}

void Level28::onAchArrow() {
    send(GameEvent::SHOW_ACH_SCREEN);
}

void Level28::onMenu() {
    music("level20", 0.7);
    send(GameEvent::SHOW_START_SCREEN);
}

// ---- the daughter's phone scene -----------------------------------------------------------------------

void Level28::intro1Finished() {
    show(arrowBut1MC, false);
    if (daughterTalkingMC) {
        daughterTalkingMC->setVisible(true);
        daughterTalkingMC->gotoAndPlay(1);
    }
    show(skipButton, Cookie(Cookie::kCountForAch).isKeyExist("cutsceneDaughter"));
}

void Level28::callPhone() {
    if (daughterTalkingMC) daughterTalkingMC->gotoAndPlay("quest0");
}

void Level28::endTalking() {
    show(arrowBut1MC, true);
    if (phoneL1) phoneL1->hideSpeech2();
    if (daughterTalkingMC) daughterTalkingMC->INTERROG_STEP_2 = true;
    Cookie(Cookie::kCountForAch).put("cutsceneDaughter", 1);
    show(skipButton, false);
    if (!PHONE) {
        show(phoneBut, false);
        return;
    }
    // The open phone covers the way on: once "call ended" has been read, it slides away by itself.
    rt::Tweener::delayedCall(rt::Owner(static_cast<rt::Lifetime&>(*this)), kPutPhoneAwaySeconds, [this] {
        if (PHONE && phoneFrame() == kPhoneOpen) closePhoneNow();
        if (!PHONE) show(phoneBut, false);
    });
}

void Level28::onSkip() {
    SKIP_DAUGHTER = true;
    show(skipButton, false);
    show(arrowBut1MC, true);
    if (phoneL1) phoneL1->hideSpeech2();
    if (daughterTalkingMC) {
        daughterTalkingMC->INTERROG_STEP_2 = true;
        daughterTalkingMC->stop();
        daughterTalkingMC->setVisible(false);
    }
    if (PHONE) closePhoneNow();
    show(phoneBut, false);
}

void Level28::closePhoneNow() {
    PHONE = false;
    PHONE_VIS = false;
    show(phoneL1, false);
    if (cellphoneAnimMC) cellphoneAnimMC->gotoAndPlay(kPhoneCloseStart);
    if (papPhoneNumbMCAnim) papPhoneNumbMCAnim->gotoAndPlay(kPhoneCloseStart);
}

void Level28::onPhoneButton() {
    PHONE_SWITCH = false;
    const int f = phoneFrame();
    if (!PHONE && (f == 1 || f == kPhoneClosed)) {
        sounds::PlaySnd("phoneClick");
        PHONE = true;
        PHONE_VIS = true;
        if (cellphoneAnimMC) cellphoneAnimMC->gotoAndPlay(1);
        if (papPhoneNumbMCAnim) papPhoneNumbMCAnim->gotoAndPlay(1);
    } else if (PHONE && f == kPhoneOpen) {
        sounds::PlaySnd("phoneClick");
        closePhoneNow();
        if (daughterTalkingMC && daughterTalkingMC->INTERROG_STEP_2) show(phoneBut, false);
    }
}

void Level28::cellphoneSwitchBut() {
    if (PHONE_SWITCH) return;
    if (phoneBut) phoneBut->gotoAndStop(PHONE ? 2 : 1);
    PHONE_SWITCH = true;
}

void Level28::parseInput() {
    if (_levelPassed == 0 && daughterTalkingMC && daughterTalkingMC->INTERROG_STEP_1 && !SKIP_DAUGHTER) {
        show(phoneBut, true);
        daughterTalkingMC->INTERROG_STEP_1 = false;
    }
    const int f = phoneFrame();
    if (PHONE_VIS && f == kPhoneOpen) show(phoneL1, true);
    if (f == kPhoneOpen || f == kPhoneClosed) cellphoneSwitchBut();
}

// ---- the rate prompt and the gift parcel ----------------------------------------------------------------

bool Level28::parcelWaiting() const {
    const Cookie c(Cookie::kCountForAch);
    return c.isKeyExist("rateAppYes") && !c.isKeyExist("parcelRateApp");
}

void Level28::offerRatePrompt() {
    const Cookie c(Cookie::kCountForAch);
    if (!HubRoutes::ratePromptDue(_levelPassed) || c.isKeyExist("rateAppYes") || c.isKeyExist("rateAppNo"))
        return;
    rateScreenMC = rt::ArtLibrary::current().createAs<rateScreen>("rateScreen");
    if (!rateScreenMC) {
        rt::Log::warn("Level28: no rateScreen art");
        return;
    }
    addChild(rateScreenMC);
    wire(rateScreenMC->laterButtonRate, &Level28::onRateLater, "click2");
    wire(rateScreenMC->noButtonRate, &Level28::onRateNo, "click2");
    wire(rateScreenMC->yesButtonRate, &Level28::onRateYes, "click2");
}

void Level28::closeRatePrompt() {
    if (!rateScreenMC) return;
    // The prompt's handlers are its buttons' listeners; removing it from the hub drops them with it.
    const auto prompt = std::move(rateScreenMC);
    for (auto* b : {prompt->laterButtonRate, prompt->noButtonRate, prompt->yesButtonRate})
        if (b) b->removeEventListeners(rt::ev::Click);
    removeChild(prompt.get());
}

void Level28::onRateLater() {
    closeRatePrompt();
}

void Level28::onRateNo() {
    Cookie(Cookie::kCountForAch).put("rateAppNo", 1);
    closeRatePrompt();
}

void Level28::onRateYes() {
    Cookie(Cookie::kCountForAch).put("rateAppYes", 1);
    GameLogic::addMoney(kRateReward);
    GameStores::put(Keys::money, GameLogic::_money);
    GameStores::flush(Store::Save);
    const std::string url = rt::ArtLibrary::current().setting(kRateLink);
    if (url.empty())
        rt::Log::warn("Level28: no address for the store page");
    else
        rt::AppHost::instance().openURL(url);
    closeRatePrompt();
}

void Level28::onParcel() {
    Cookie(Cookie::kCountForAch).put("parcelRateApp", 1);
    show(rateParcMC, false);
    if (auto gift = rt::ArtLibrary::current().create("paperRateGiftMC")) addChild(gift);
    updateMoneyTxt();
}
