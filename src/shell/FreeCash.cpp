/*
 * Connects the advertising service to the free-cash panel and the player's money. attach fills a
 * small set of functions and links the service's signals to the callbacks, while install binds the
 * panel's events on Main and remembers that Main for later refreshes. A request goes from an event
 * through ads() to the service, and the answer returns as a callback that sets the ready flag,
 * changes the volume or pays the reward. The two halves don't depend on each other's order:
 * without a service no video is ready, and without a Main a reward is still stored.
 */
#include "shell/FreeCash.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/Utilities.h"
#include "runtime/core/Log.h"
#include "runtime/services/AdService.h"
#include "shell/BettingMoney.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

#include <memory>

namespace {
// The Main whose panel and map a reward refreshes; a callback after it is gone pays into the stores only.
std::weak_ptr<rt::DisplayNode>& paidThrough() {
    // Weak, so that this static does not keep Main alive. A later install replaces it.
    static std::weak_ptr<rt::DisplayNode> m;
    return m;
}
} // namespace

FreeCash::Ads& FreeCash::ads() {
    static Ads a;
    return a;
}

void FreeCash::attach(rt::AdService& service) {
    const std::string unit = service.rewardedUnit();
    // Each function below checks this owner before it uses the raw service pointer, so a call made
    // after the service is gone does nothing.
    const rt::Owner owner(service);
    auto* svc = &service;
    auto& a = ads();
    a.isReady = [owner, svc, unit] { return owner.alive() && svc->isReady(unit); };
    a.load = [owner, svc, unit] {
        if (owner.alive()) svc->load(unit);
    };
    a.show = [owner, svc, unit] {
        if (owner.alive()) svc->show(unit);
    };
    service.loaded.connect(owner, [](const std::string&) { onRewardedAdLoaded(); });
    service.failedToLoad.connect(owner, [](const std::string&, int code) {
        onRewardedAdFailedToLoad("error " + std::to_string(code));
    });
    service.displayed.connect(owner, [](const std::string&) { onRewardedAdDisplayed(); });
    service.clicked.connect(owner, [](const std::string&) { onRewardedAdClicked(); });
    service.receivedReward.connect(owner, [](const std::string&, int) { onRewardedAdReceivedReward(); });
    service.hidden.connect(owner, [](const std::string&) { onRewardedAdHidden(); });
}

bool FreeCash::ready() {
    // The function is tested before the call because calling an empty std::function throws. It is
    // empty until attach has run.
    return ads().isReady && ads().isReady();
}

void FreeCash::showCashScreen(Main& m) {
    auto& panel = m.state().cashScreen;
    panel = m.showScreen("FreeCashScreen");
    if (panel) panel->updateButtons();
}

void FreeCash::closeCashScreen(Main& m) {
    // The panel's social links may have changed the money.
    if (const auto& map = m.state().levelScreen) map->updateMoneyTxt();
    m.closeScreen(m.state().cashScreen);
}

void FreeCash::checkVideo() {
    // Takes the flag from the service's present state, which also clears it when no video is left;
    // the loaded callback only sets it.
    Utilities::_APPLOVIN_VIDEO = ready();
}

void FreeCash::showVideo() {
    // Asks the service again instead of relying on the flag, which may be out of date. attach sets
    // show together with isReady, so a ready video has a function to play it.
    if (!ready()) {
        rt::Log::line("ads", "show asked with no rewarded video ready");
        return;
    }
    ads().show();
}

void FreeCash::cacheVideo() {
    // A ready video is kept, so repeated requests don't start another load.
    if (ready()) return;
    if (ads().load)
        ads().load();
    else
        rt::Log::line("ads", "no advertising service: no video loaded");
}

void FreeCash::onRewardedAdLoaded() {
    Utilities::_APPLOVIN_VIDEO = true;
}

void FreeCash::onRewardedAdFailedToLoad(const std::string& why) {
    rt::Log::line("ads", "rewarded video failed to load: " + why);
}

void FreeCash::onRewardedAdDisplayed() {
    ShellServices::setMasterVolume(0);
}

void FreeCash::onRewardedAdClicked() {
    rt::Log::line("ads", "rewarded video clicked");
}

void FreeCash::onRewardedAdReceivedReward() {
    // The panel's flag decides whether a reward counts, so one that arrives after the panel has
    // closed changes no balance.
    if (!Utilities::_FREE_CASH_SCREEN) {
        rt::Log::line("ads", "reward with the free-cash panel closed: nothing paid");
        return;
    }
    BettingMoney::storeMoney(GameLogic::addMoney(kReward));
    // Money is stored and flushed before any screen is touched, so the payment stands even if Main
    // is gone.
    GameStores::flush(Store::Save);
    auto node = paidThrough().lock();
    // A Main that is gone gives a null node, and the cast of null is null, so one test covers both
    // cases. The locked node keeps Main alive during the refresh.
    auto* m = dynamic_cast<Main*>(node.get());
    if (!m) return;
    if (const auto& map = m->state().levelScreen) map->updateMoneyTxt();
    if (const auto& panel = m->state().cashScreen) panel->updateWatchAdButton();
}

void FreeCash::onRewardedAdHidden() {
    ShellServices::setMasterVolume(kVolumeAfterVideo);
}

void FreeCash::install(Main& m) {
    // Needs a Main already owned by a shared_ptr, so this can't run from its constructor.
    paidThrough() = m.weak_from_this();
    using G = GameEvent;
    m.route(G::SHOW_CASH_SCREEN, showCashScreen);
    m.route(G::CLOSE_CASH_SCREEN, closeCashScreen);
    m.route(G::CHECK_APPLOVIN_VIDEO, [](Main&) { checkVideo(); });
    m.route(G::SHOW_APPLOVIN_VIDEO, [](Main&) { showVideo(); });
    m.route(G::CACHE_APPLOVIN_VIDEO, [](Main&) { cacheVideo(); });
}
