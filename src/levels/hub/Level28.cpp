/*
 * Shows a room as two views, swapped by onArrow1 and onArrow3 through visibility, and turns its
 * buttons into GameEvents. The phone scene runs on shared flags and frame numbers: parseInput
 * polls them every frame to bring in the phone button and the open phone, onPhoneButton starts the
 * slides, and endTalking or onSkip frees the way on. levelPassed() decides which music, intros,
 * briefing and prompt appear. Answers to the rate prompt and the scenes already seen are kept in
 * Marks.
 */
#include "levels/hub/Level28.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "kit/phone/cellphone.h"
#include "levels/hub/HubRoutes.h"
#include "levels/hub/daughterTalking.h"
#include "levels/hub/rateScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/tween/Tweener.h"
#include "services/Marks.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level28, "Level28");
// This symbol and the next are created by name while the hub runs, in offerRatePrompt and
// onParcel, and are not among its declared children.
RT_REQUIRE_SYMBOL("rateScreen");
RT_REQUIRE_SYMBOL("paperRateGiftMC");

namespace {
constexpr const char* kRateLink = "rateAppUrl";
constexpr const char* kPhoneNumberSetting = "hubPhoneNumber";
// Used without a further check, so it must itself keep to ten digits.
constexpr const char* kFallbackNumber = "5550148263";
constexpr int kRateReward = 200;

void show(rt::DisplayNode* n, bool on) {
    n->setVisible(on);
}
// The daughter answers and talks until the hub ends the call.
constexpr PhoneConnect kDaughterCall{.delay = 3, .step = PhoneConnect::Step::Stay};
} // namespace

Level28::Level28(const rt::SymbolDef* symbol) : GameLevel(symbol, &c), cellphoneHost(kDaughterCall) {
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

// A null sound means a silent button, for handlers that play their own or none. The pointer is
// captured, not the text, so pass a literal or something that outlives the button.
void Level28::wire(rt::DisplayNode* button, void (Level28::*fn)(), const char* sound) {
    rt::onClick(*button, rt::Owner(static_cast<rt::Lifetime&>(*this)), [this, fn, sound] {
        if (sound) sounds::PlaySnd(sound);
        (this->*fn)();
    });
}

void Level28::create() {
    GameLevel::create();
    send(GameEvent::HIDE_HUD);
    if (levelPassed() >= StoryTable::kStoryLength)
        musicEnv::fadeTo("final", 1);
    else
        musicEnv::fadeTo("map", 0.6);
    updateMoneyTxt();

    show(c.skipButton, false);
    c.phoneL1->setVisible(false);
    c.phoneL1->levelParent = self();
    c.cellphoneAnimMC->gotoAndStop(1);
    c.papPhoneNumbMCAnim->gotoAndStop(1);
    c.papPhoneNumb->gotoAndStop(kNoteFace);
    c.daughterTalkingMC->hideButtons();
    c.daughterTalkingMC->levelParent = self();
    c.daughterTalkingMC->stop();
    c.daughterTalkingMC->setVisible(false);
    c.heroTaskTalkingMC->stop();
    c.heroTaskTalkingMC->setVisible(false);
    c.phoneBut->stop();
    c.phoneBut->setVisible(false);
    show(c.arrowBut2MC, false);
    show(c.arrowBut3MC, false);
    show(c.arrowButAchMC, false);
    // The hub opens on the first view, so the children hidden above that belong to the second are
    // announced as coming.
    showFirstView(true);
    show(c.MenuBut, false);
    c.bloodFinH->gotoAndStop(1);
    c.bloodFinH->setVisible(false);
    show(c.rateParcMC, false);

    // The flag is cleared once it has started the daughter's scene, so that it does not start it
    // again.
    if (INTRO1_FINISHED) {
        intro1Finished();
        INTRO1_FINISHED = false;
    }
    offerRatePrompt();

    if (levelPassed() == 13) send(GameEvent::SHOW_INTRO_4);
    if (levelPassed() == 16) send(GameEvent::SHOW_INTRO_5);
    if (levelPassed() == StoryTable::kStoryLength) {
        send(GameEvent::SHOW_INTRO_6);
        show(c.MenuBut, true);
        show(c.bloodFinH, true);
    }

    wire(c.arrowBut1MC, &Level28::onArrow1, "click2");
    wire(c.arrowBut2MC, &Level28::onArrow2, "click2");
    wire(c.arrowBut3MC, &Level28::onArrow3, "click2");
    wire(c.arrowButAchMC, &Level28::onAchArrow, "click2");
    wire(c.MenuBut, &Level28::onMenu, "click2");
    wire(c.skipButton, &Level28::onSkip, "click2");
    wire(c.phoneBut, &Level28::onPhoneButton, nullptr);
    wire(c.rateParcMC, &Level28::onParcel, nullptr);
    // The phone's slides are followed by frame number, so something has to look at them on each
    // frame; parseInput does.
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

void Level28::destroy() {
    // The prompt goes first, so its buttons' listeners are removed before the base class tears the
    // level down.
    closeRatePrompt();
    GameLevel::destroy();
}

void Level28::updateMoneyTxt() {
    c.moneyTxt->setText(std::to_string(GameLogic::_money) + "$");
}

int Level28::phoneFrame() const {
    return c.cellphoneAnimMC->currentFrame();
}

// ---- views ------------------------------------------------------------------------------------------

void Level28::onArrow1() {
    c.bloodFinH->gotoAndStop(kBloodShown);
    show(c.skipButton, false);
    // The phone scene belongs to the first view: its finished talk and the note stay behind.
    if (PHONE) closePhoneNow();
    show(c.phoneBut, false);
    show(c.daughterTalkingMC, false);
    show(c.papPhoneNumbMCAnim, false);
    show(c.roomBack1MC, false);
    showFirstView(false);
    show(c.arrowBut1MC, false);
    show(c.arrowBut3MC, true);
    show(c.arrowButAchMC, true);
    // The parcel belongs to this view alone: it appears once the offer was accepted and until it
    // is opened.
    if (parcelWaiting()) show(c.rateParcMC, true);
    if (levelPassed() < StoryTable::kStoryLength) show(c.arrowBut2MC, true);
    const std::string label = HubRoutes::briefingLabel(levelPassed());
    // With no label for this progress the hero's talk stays hidden.
    if (!label.empty()) {
        c.heroTaskTalkingMC->setVisible(true);
        c.heroTaskTalkingMC->gotoAndPlay(label);
    }
}

// Brings back what the first view needs, but not the phone button, the daughter or the skip
// button: once left, her scene does not resume. The hero's talk is only hidden, and onArrow1
// starts it again from its label.
void Level28::onArrow3() {
    c.bloodFinH->gotoAndStop(1);
    show(c.roomBack1MC, true);
    showFirstView(true);
    show(c.papPhoneNumbMCAnim, true);
    show(c.arrowBut1MC, true);
    show(c.arrowBut2MC, false);
    show(c.arrowBut3MC, false);
    show(c.arrowButAchMC, false);
    show(c.heroTaskTalkingMC, false);
    show(c.rateParcMC, false);
}

// While the first view shows, what the turn to the second brings in is made ready ahead.
void Level28::showFirstView(bool first) {
    for (rt::DisplayNode* n : std::initializer_list<rt::DisplayNode*>{
             c.heroTaskTalkingMC, c.arrowBut2MC, c.arrowBut3MC, c.arrowButAchMC, c.rateParcMC})
        n->setComing(first);
}

void Level28::onArrow2() {
    // Without a host, SCOPE_TWO counts as false.
    const auto* h = host();
    const bool scopeTwo = h && h->SCOPE_TWO;
    // The last request unloads the hub, so keep it alive until the list is sent.
    auto keep = self();
    for (const auto& r : HubRoutes::mapRequests(levelPassed(), _personBuy, scopeTwo))
        send(r);
}

void Level28::onAchArrow() {
    send(GameEvent::SHOW_ACH_SCREEN);
}

void Level28::onMenu() {
    musicEnv::fadeTo("level20", 0.7);
    send(GameEvent::SHOW_START_SCREEN);
}

// ---- the daughter's phone scene -----------------------------------------------------------------------

void Level28::intro1Finished() {
    show(c.arrowBut1MC, false);
    c.daughterTalkingMC->setVisible(true);
    c.daughterTalkingMC->gotoAndPlay(1);
    show(c.skipButton, Marks::isSet(Marks::cutsceneDaughter));
}

void Level28::callPhone() {
    c.daughterTalkingMC->gotoAndPlay(daughterTalking::kCalled);
}

void Level28::endTalking() {
    show(c.arrowBut1MC, true);
    c.phoneL1->hideSpeech2();
    // Marks the conversation as over; from now on, closing the phone by hand also removes its
    // button.
    c.daughterTalkingMC->INTERROG_STEP_2 = true;
    Marks::set(Marks::cutsceneDaughter);
    show(c.skipButton, false);
    if (!PHONE) {
        show(c.phoneBut, false);
        return;
    }
    // The open phone covers the way on: once "call ended" has been read, it slides away by itself.
    rt::Tweener::delayedCall(rt::Owner(static_cast<rt::Lifetime&>(*this)), kPutPhoneAwaySeconds, [this] {
        // Both flags are checked again because the player may have used the phone during the
        // delay. An open phone is closed here, which clears PHONE, so the next line hides the
        // button. One still sliding open keeps its button, and the player can close it.
        if (PHONE && phoneFrame() == kPhoneOpen) closePhoneNow();
        if (!PHONE) show(c.phoneBut, false);
    });
}

void Level28::onSkip() {
    // Stops parseInput from bringing in the phone button if INTERROG_STEP_1 is still set when the
    // scene is skipped.
    SKIP_DAUGHTER = true;
    show(c.skipButton, false);
    show(c.arrowBut1MC, true);
    c.phoneL1->hideSpeech2();
    c.daughterTalkingMC->INTERROG_STEP_2 = true;
    c.daughterTalkingMC->stop();
    c.daughterTalkingMC->setVisible(false);
    if (PHONE) closePhoneNow();
    show(c.phoneBut, false);
}

void Level28::closePhoneNow() {
    // Both flags fall before the slide starts: PHONE tells the button's next tap to open, and a
    // PHONE_VIS left set would let parseInput show phoneL1 again on the open frame.
    PHONE = false;
    PHONE_VIS = false;
    show(c.phoneL1, false);
    c.cellphoneAnimMC->gotoAndPlay(kPhoneCloseStart);
    c.papPhoneNumbMCAnim->gotoAndPlay(kPhoneCloseStart);
}

void Level28::onPhoneButton() {
    // Asks for one new button face, which cellphoneSwitchBut sets when the slide comes to rest.
    PHONE_SWITCH = false;
    const int f = phoneFrame();
    // A tap counts only while the phone rests: frame 1 before its first opening, kPhoneClosed
    // after a closing, kPhoneOpen when out. Taps during a slide start nothing, so an animation is
    // never restarted halfway.
    if (!PHONE && (f == 1 || f == kPhoneClosed)) {
        sounds::PlaySnd("phoneClick");
        PHONE = true;
        PHONE_VIS = true;
        c.cellphoneAnimMC->gotoAndPlay(1);
        c.papPhoneNumbMCAnim->gotoAndPlay(1);
    } else if (PHONE && f == kPhoneOpen) {
        sounds::PlaySnd("phoneClick");
        closePhoneNow();
        if (c.daughterTalkingMC->INTERROG_STEP_2) show(c.phoneBut, false);
    }
}

void Level28::cellphoneSwitchBut() {
    // parseInput calls this on every frame at rest; the flag limits it to one face change per tap.
    if (PHONE_SWITCH) return;
    c.phoneBut->gotoAndStop(PHONE ? PhoneSlide::kOpenFace : 1);
    PHONE_SWITCH = true;
}

void Level28::parseInput() {
    // Only a player with no progress gets the phone button this way, and clearing the step keeps a
    // later hide from being undone on the next frame.
    if (levelPassed() == 0 && c.daughterTalkingMC->INTERROG_STEP_1 && !SKIP_DAUGHTER) {
        show(c.phoneBut, true);
        c.daughterTalkingMC->INTERROG_STEP_1 = false;
    }
    const int f = phoneFrame();
    // phoneL1 waits for the slide to finish, so it does not appear over a moving phone.
    if (PHONE_VIS && f == kPhoneOpen) show(c.phoneL1, true);
    if (f == kPhoneOpen || f == kPhoneClosed) cellphoneSwitchBut();
}

// ---- the rate prompt and the gift parcel ----------------------------------------------------------------

bool Level28::parcelWaiting() const {
    return Marks::isSet(Marks::rateAppYes) && !Marks::isSet(Marks::parcelRateApp);
}

void Level28::offerRatePrompt() {
    // Yes and No leave marks that end the offer. Later leaves none, so the prompt can return on a
    // visit where ratePromptDue still holds.
    if (!HubRoutes::ratePromptDue(levelPassed()) || Marks::isSet(Marks::rateAppYes) ||
        Marks::isSet(Marks::rateAppNo))
        return;
    rateScreenMC = rt::ArtLibrary::current().createAs<rateScreen>("rateScreen");
    addChild(rateScreenMC);
    wire(rateScreenMC->c.laterButtonRate, &Level28::onRateLater, "click2");
    wire(rateScreenMC->c.noButtonRate, &Level28::onRateNo, "click2");
    wire(rateScreenMC->c.yesButtonRate, &Level28::onRateYes, "click2");
}

void Level28::closeRatePrompt() {
    // Both destroy and the prompt's own buttons come here, so finding no prompt is normal.
    if (!rateScreenMC) return;
    // The prompt's handlers are its buttons' listeners; removing it from the hub drops them with it.
    const auto prompt = std::move(rateScreenMC);
    for (rt::DisplayNode* b :
         {prompt->c.laterButtonRate.get(), prompt->c.noButtonRate.get(), prompt->c.yesButtonRate.get()})
        b->removeEventListeners(rt::ev::Click);
    removeChild(prompt.get());
}

void Level28::onRateLater() {
    closeRatePrompt();
}

void Level28::onRateNo() {
    Marks::set(Marks::rateAppNo);
    closeRatePrompt();
}

void Level28::onRateYes() {
    GameLogic::addMoney(kRateReward);
    // The sum is put into the store before the flush, which is what takes it to the device. If the
    // flush fails, the mark stays unset and no parcel waits.
    GameStores::put(Keys::money, GameLogic::_money);
    // The mark hides the offer for good, so it follows the money to the device, never leads it.
    if (GameStores::flush(Store::Save)) Marks::set(Marks::rateAppYes);
    const std::string url = rt::ArtLibrary::current().setting(kRateLink);
    // A missing address costs only the store page: the reward stands and the prompt still closes.
    if (url.empty())
        rt::Log::warn("Level28: no address for the store page");
    else
        rt::AppHost::instance().openURL(url);
    closeRatePrompt();
}

void Level28::onParcel() {
    // Set as the parcel is opened, so parcelWaiting turns false and onArrow1 does not show it
    // again.
    Marks::set(Marks::parcelRateApp);
    show(c.rateParcMC, false);
    addChild(rt::ArtLibrary::current().create("paperRateGiftMC"));
    // The reward was added in onRateYes, which leaves the label alone; the new sum is drawn here,
    // together with the gift note.
    updateMoneyTxt();
}
