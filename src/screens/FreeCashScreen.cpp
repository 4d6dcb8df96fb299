/*
 * Runs a panel that pays a bonus for two link taps and passes on requests for an ad video. onBuilt
 * wires the taps and raises a shared flag in Utilities that onClose lowers again. The frame of a
 * button tells whether its offer still stands, and updateButtons sets it from the flags in
 * Utilities. Both link taps run through socialLink, which pays, saves and then opens the link.
 */
#include "screens/FreeCashScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/Utilities.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(FreeCashScreen, "FreeCashScreen");
RT_DECLARE_CHILDREN("FreeCashScreenArt", FreeCashScreen::View);

FreeCashScreen::FreeCashScreen(const rt::SymbolDef* symbol) : Screen(symbol, "FreeCashScreenArt", c) {}

void FreeCashScreen::onBuilt() {
    // Holds the buttons on frame 1 first, because updateButtons only moves a button to kUsed and
    // does not bring one back.
    for (rt::Clip* b : {c.faceBut.get(), c.twitBut.get(), c.adsBut.get()})
        b->gotoAndStop(1);
    rt::Owner me(*this);
    rt::onClick(*c.faceBut, me, [this] { onFace(); });
    rt::onClick(*c.twitBut, me, [this] { onTwit(); });
    rt::onClick(*c.adsBut, me, [this] { onWatch(); });
    rt::onClick(*c.closeButton, me, [this] { onClose(); });

    Utilities::_FREE_CASH_SCREEN = true;
    ScreenKit::send(*this, GameEvent::CHECK_APPLOVIN_VIDEO);
    updateButtons();
}

void FreeCashScreen::updateButtons() {
    if (Utilities::_face) c.faceBut->gotoAndStop(kUsed);
    if (Utilities::_twit) c.twitBut->gotoAndStop(kUsed);
    if (!Utilities::_APPLOVIN_VIDEO) c.adsBut->gotoAndStop(kUsed);
}

void FreeCashScreen::updateWatchAdButton() {
    c.adsBut->gotoAndStop(kUsed);
}

void FreeCashScreen::socialLink(rt::Clip& button, const BoolKey& key, bool& flag, const char* linkSetting) {
    // The button's own frame is the guard, so a second tap on a used link pays nothing.
    if (button.currentFrame() == kUsed) return;
    ScreenKit::sound("click1");
    GameLogic::addMoney(kSocialBonus);
    // The money reaches the device before the mark that hides the offer: a run that stops in between,
    // or a save that does not fit, leaves the offer standing (paid twice at worst, never not at all).
    GameStores::put(Keys::money, GameLogic::_money);
    if (GameStores::flush(Store::Save)) {
        GameStores::put(key, true);
        GameStores::flush(Store::Options);
    }
    // Done even when the flush failed, so this panel does not pay again. The flag lets a panel
    // built later in the run show the button as used.
    button.gotoAndStop(kUsed);
    flag = true;
    ScreenKit::openLink(linkSetting);
}

void FreeCashScreen::onFace() {
    socialLink(*c.faceBut, Keys::face, Utilities::_face, "socialPageUrl");
}

void FreeCashScreen::onTwit() {
    socialLink(*c.twitBut, Keys::twit, Utilities::_twit, "secondSocialPageUrl");
}

void FreeCashScreen::onWatch() {
    if (closed_ || !Utilities::_APPLOVIN_VIDEO) return;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::SHOW_APPLOVIN_VIDEO);
}

void FreeCashScreen::onClose() {
    if (closed_) return;
    // Set before anything is sent, so a second tap cannot repeat the requests and onWatch refuses
    // from here on.
    closed_ = true;
    Utilities::_FREE_CASH_SCREEN = false;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::CACHE_APPLOVIN_VIDEO);
    ScreenKit::send(*this, GameEvent::CLOSE_CASH_SCREEN);
}
