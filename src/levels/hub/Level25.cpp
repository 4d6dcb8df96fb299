/*
 * Shows the dossier of the current progress and handles taking it. create compares _personBuy with
 * the dossier's number to choose between the offered and the taken look. A click on the person
 * opens the page, where Buy appears only for an offer. A take raises the count, stores it, hands
 * it to the host and then sends the requests that open the map entries.
 */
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
#include "runtime/display/OnClick.h"
#include "runtime/display/TextLabel.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level25, "Level25");

Level25::Level25(const rt::SymbolDef* symbol) : GameLevel(symbol, &c) {}

void Level25::create() {
    GameLevel::create();
    _money = GameLogic::_money;
    c.pagePap->setVisible(false);
    updateMoneyTxt();

    if (const auto d = DossierTable::atProgress(levelPassed())) {
        // With number 3, a count of 2 shows the dossier as offered and 3 as taken; another count
        // leaves the panel's frame alone.
        if (_personBuy == d->number - 1) {
            c.pageInf->gotoAndStop(d->frame);
        } else if (_personBuy == d->number) {
            showTaken(d->frame);
        }
    }

    const rt::Owner me(static_cast<rt::Lifetime&>(*this));
    rt::onClick(*c.pageInf->c.persBut1, me, [this] { onPerson(); });
    rt::onClick(*c.pagePap->c.buyButton, me, [this] { onBuy(); });
    rt::onClick(*c.homeBut, me, [this] { onHome(); });
}

bool Level25::dossierOnOffer() const {
    return DossierTable::onOffer(levelPassed(), _personBuy);
}

void Level25::updateMoneyTxt() {
    c.moneyTxt->setText(std::to_string(GameLogic::_money));
}

void Level25::showTaken(int n) {
    pagePaper::Children& page = c.pagePap->c;
    c.pagePap->setVisible(true);
    c.pageInf->gotoAndStop(n);
    page.portrait->setVisible(true);
    page.portrait->showPerson(n);
    // The cast gives the braced list one element type, without which the loop would not compile.
    for (rt::DisplayNode* node :
         {page.portraitNon.get(), page.buyButton.get(), static_cast<rt::DisplayNode*>(page.buyButtonTxt)})
        node->setVisible(false);
}

void Level25::onPerson() {
    sounds::PlaySnd("click1");
    c.pagePap->setVisible(true);
    // Buy stands only beside a dossier on offer: anything else would count a dossier that was never
    // offered and push the count past the hub's gates.
    const bool offer = dossierOnOffer();
    pagePaper::Children& page = c.pagePap->c;
    page.buyButton->setVisible(offer);
    page.buyButtonTxt->setVisible(offer);
    if (offer) page.buyButtonTxt->setText("free");
}

void Level25::onBuy() {
    sounds::PlaySnd("click1");
    // Asked again at the click: after a take the count equals the number, so a repeated Buy stops
    // here.
    if (!dossierOnOffer()) {
        rt::Log::warn("Level25: Buy with no dossier on offer at progress " + std::to_string(levelPassed()));
        return;
    }
    // Nothing is deducted: the balance read in create is written back as it was.
    GameLogic::_money = _money;
    GameStores::put(Keys::money, _money);
    GameStores::flush(Store::Save);

    ++_personBuy;
    // atProgress holds a value here, because dossierOnOffer is true only when it does.
    showTaken(DossierTable::atProgress(levelPassed())->frame);
    GameStores::put(Keys::personBuy, _personBuy);
    GameStores::flush(Store::Save);
    if (auto* h = host()) {
        // The host's copy is brought up to date before the requests go out below.
        h->_personBuy = _personBuy;
        h->checkPersonBuy();
    }
    for (const auto& r : DossierTable::takeRequests(levelPassed()))
        dispatchEvent(GameEvent(r));
    updateMoneyTxt();
}

void Level25::onHome() {
    sounds::PlaySnd("click1");
    musicEnv::fadeTo("map", 0.6);
    dispatchEvent(GameEvent(GameEvent::SHOW_LEVEL_SCREEN));
}
