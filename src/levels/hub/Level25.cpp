#include "levels/hub/Level25.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "levels/hub/DossierTable.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"
#include "levels/hub/persPhoto_1002.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextLabel.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level25, "Level25");

namespace {

void onClick(rt::DisplayNode* button, rt::Lifetime& owner, std::function<void()> fn) {
    if (!button) return;
    button->buttonMode = true;
    button->mouseChildren = false;
    button->addEventListener(
        rt::ev::Click, [fn = std::move(fn)](rt::TreeEvent&) { fn(); }, rt::Owner(owner));
}
} // namespace

Level25::Level25(const rt::SymbolDef* symbol) : GameLevel(symbol) {}

void Level25::create() {
    GameLevel::create();
    _money = GameLogic::_money;
    pageInf = child<panelInformation>("pageInfMC");
    pagePap = child<pagePaper>("pagePapMC");
    if (pagePap) {
        buyBut = pagePap->buyButton;
        buyButTxt = pagePap->buyButtonTxt;
        pagePap->setVisible(false);
    }
    homeBut = find("homeButMC");
    moneyTxt = child<rt::TextLabel>("moneyTxt");
    updateMoneyTxt();

    if (const auto* d = DossierTable::atProgress(_levelPassed)) {
        if (_personBuy == d->number - 1) {
            if (pageInf) pageInf->gotoAndStop(d->number);
        } else if (_personBuy == d->number) {
            showTaken(d->number);
        }
    }

    rt::Lifetime& me = *this;
    if (pageInf) onClick(pageInf->persBut1, me, [this] { onPerson(); });
    onClick(buyBut, me, [this] { onBuy(); });
    onClick(homeBut, me, [this] { onHome(); });
}

bool Level25::dossierOnOffer() const {
    return DossierTable::onOffer(_levelPassed, _personBuy);
}

void Level25::updateMoneyTxt() {
    if (moneyTxt) moneyTxt->setText(std::to_string(GameLogic::_money));
}

void Level25::showTaken(int n) {
    if (!pagePap) return;
    pagePap->setVisible(true);
    if (pageInf) pageInf->gotoAndStop(n);
    if (pagePap->portrait) {
        pagePap->portrait->setVisible(true);
        pagePap->portrait->showPerson(n);
    }
    for (auto* node : {pagePap->portraitNon, buyBut, static_cast<rt::DisplayNode*>(buyButTxt)})
        if (node) node->setVisible(false);
}

void Level25::onPerson() {
    sounds::PlaySnd("click1");
    if (pagePap) pagePap->setVisible(true);
    // Buy stands only beside a dossier on offer: anything else would count a dossier that was never
    // offered and push the count past the hub's gates.
    const bool offer = dossierOnOffer();
    if (buyBut) buyBut->setVisible(offer);
    if (buyButTxt) {
        buyButTxt->setVisible(offer);
        if (offer) buyButTxt->setText("free");
    }
}

void Level25::onBuy() {
    sounds::PlaySnd("click1");
    if (!dossierOnOffer()) {
        rt::Log::warn("Level25: Buy with no dossier on offer at progress " + std::to_string(_levelPassed));
        return;
    }
    GameLogic::_money = _money;
    GameStores::put(Keys::money, _money);
    GameStores::flush(Store::Save);

    ++_personBuy;
    showTaken(_personBuy);
    GameStores::put(Keys::personBuy, _personBuy);
    GameStores::flush(Store::Save);
    if (auto* h = host()) {
        h->_personBuy = _personBuy;
        h->checkPersonBuy();
    }
    for (const auto& r : DossierTable::takeRequests(_levelPassed))
        dispatchEvent(GameEvent(r));
    updateMoneyTxt();
}

void Level25::onHome() {
    sounds::PlaySnd("click1");
    musicEnv::fadeTo("map");
    musicEnv::vol = 0.6;
    dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_SCREEN));
}
