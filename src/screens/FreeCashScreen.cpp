#include "screens/FreeCashScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/Utilities.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(FreeCashScreen, "FreeCashScreen");
RT_REQUIRE_SYMBOL("FreeCashScreenArt");

FreeCashScreen::FreeCashScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

void FreeCashScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "FreeCashScreenArt");
    faceBut = ScreenKit::clip(view.get(), "faceBut", "FreeCashScreen");
    twitBut = ScreenKit::clip(view.get(), "twitBut", "FreeCashScreen");
    adsBut = ScreenKit::clip(view.get(), "adsBut", "FreeCashScreen");
    closeButton = ScreenKit::node(view.get(), "closeButton", "FreeCashScreen");
    for (auto* b : {faceBut, twitBut, adsBut})
        ScreenKit::gotoFrame(b, 1);
    rt::Owner me(*this);
    ScreenKit::onTap(faceBut, me, [this] { onFace(); });
    ScreenKit::onTap(twitBut, me, [this] { onTwit(); });
    ScreenKit::onTap(adsBut, me, [this] { onWatch(); });
    ScreenKit::onTap(closeButton, me, [this] { onClose(); });

    Utilities::_FREE_CASH_SCREEN = true;
    ScreenKit::send(*this, GameEvent::CHECK_APPLOVIN_VIDEO);
    updateButtons();
}

void FreeCashScreen::updateButtons() {
    if (Utilities::_face) ScreenKit::gotoFrame(faceBut, 2);
    if (Utilities::_twit) ScreenKit::gotoFrame(twitBut, 2);
    if (!Utilities::_APPLOVIN_VIDEO) ScreenKit::gotoFrame(adsBut, 2);
}

void FreeCashScreen::updateWatchAdButton() {
    ScreenKit::gotoFrame(adsBut, 2);
}

void FreeCashScreen::socialLink(rt::Clip* button, const BoolKey& key, bool& flag, const char* linkSetting) {
    if (!button || button->currentFrame() == 2) return;
    ScreenKit::sound("click1");
    GameLogic::addMoney(kSocialBonus);
    // The mark and the money it paid go to the device together: the bonus is never paid and then lost.
    GameStores::put(key, true);
    GameStores::put(Keys::money, GameLogic::_money);
    GameStores::flush(Store::Options);
    GameStores::flush(Store::Save);
    button->gotoAndStop(2);
    flag = true;
    ScreenKit::openLink(linkSetting);
}

void FreeCashScreen::onFace() {
    socialLink(faceBut, Keys::face, Utilities::_face, "socialPageUrl");
}

void FreeCashScreen::onTwit() {
    socialLink(twitBut, Keys::twit, Utilities::_twit, "secondSocialPageUrl");
}

void FreeCashScreen::onWatch() {
    if (closed_ || !Utilities::_APPLOVIN_VIDEO) return;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::SHOW_APPLOVIN_VIDEO);
}

void FreeCashScreen::onClose() {
    if (closed_) return;
    closed_ = true;
    Utilities::_FREE_CASH_SCREEN = false;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::CACHE_APPLOVIN_VIDEO);
    ScreenKit::send(*this, GameEvent::CLOSE_CASH_SCREEN);
}
