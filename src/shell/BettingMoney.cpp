#include "shell/BettingMoney.h"

#include "events/GameEvent.h"
#include "game/CasinoBets.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/RaceBets.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "shell/ShellAccess.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct GameInfo {
    const char* counter;
    bool race; // the next screen
};

GameInfo info(BettingMoney::Game g) {
    switch (g) {
    case BettingMoney::Game::DriveRace:
    case BettingMoney::Game::BetRace:
        return {"drive", true};
    default:
        return {"oneArmBand", false};
    }
}

uint32_t betOf(const Main& m, BettingMoney::Game g) {
    switch (g) {
    case BettingMoney::Game::DriveRace:
        return m.betRacOne;
    case BettingMoney::Game::BetRace:
        return m.betRacTwo;
    case BettingMoney::Game::Coin:
        return m.betCasOne;
    default:
        return m.betCasTwo;
    }
}

void buildNextScreen(Main& m, bool race) {
    Main::Node& field = race ? m.raceScreen : m.casinoScreen;
    const char* cls = race ? "RaceSelectScreen" : "CasinoSelectScreen";
    field = ShellAccess::showScreen(m, cls);
    ShellAccess::call(m, field, cls, "updateMoneyTxt");
}

void setInput(rt::DisplayNode* n, bool on) {
    if (!n) return;
    n->mouseEnabled = on;
    n->mouseChildren = on;
}

void bankCreditClip(Main& m) {
    // It plays its three seconds and removes itself.
    ShellAccess::showScreen(m, "paperBankCreditOnceMC");
}
} // namespace

void BettingMoney::storeMoney(int32_t money) {
    GameLogic::_money = money;
    GameStores::put(Keys::money, money);
}

uint32_t BettingMoney::lastBet(const IntKey& key, uint32_t min, uint32_t max, uint32_t step,
                               uint32_t fallback) {
    const auto v = GameStores::get(key);
    if (!v) return fallback;
    const auto u = static_cast<uint32_t>(std::clamp<int64_t>(*v, min, max));
    return step ? min + (u - min) / step * step : u;
}

void BettingMoney::showRaceScreen(Main& m) {
    buildNextScreen(m, true);
}

void BettingMoney::showCasinoScreen(Main& m) {
    buildNextScreen(m, false);
    if (GameLogic::_money > 0) return;
    ach::incAchCnt("bankrupt");
    bankCreditClip(m);
    storeMoney(kCasinoCredit);
    GameStores::flush(Store::Save);
    ShellAccess::call(m, m.casinoScreen, "CasinoSelectScreen", "updateMoneyTxt");
}

void BettingMoney::checkRaceBet(Main& m) {
    auto* s = dynamic_cast<RaceBets*>(m.raceScreen.get());
    auto* g = ShellAccess::host(m, GameEvent::CHECK_RACE_BET);
    if (!s || !g) return;
    const bool sel[4] = {s->CAR1_SEL, s->CAR2_SEL, s->CAR3_SEL, s->CAR4_SEL};
    const auto first = std::find(std::begin(sel), std::end(sel), true) - std::begin(sel);
    if (first == 4) return;
    g->CAR1_SEL = first == 0;
    g->CAR2_SEL = first == 1;
    g->CAR3_SEL = first == 2;
    g->CAR4_SEL = first == 3;
}

void BettingMoney::checkRace(Main& m) {
    auto* s = dynamic_cast<RaceBets*>(m.raceScreen.get());
    if (!s) {
        rt::Log::warn("checkRace without a race select screen: ignored");
        return;
    }
    m.betRacTwo = s->betRaceTwo;
    m.betRacOne = s->betRaceOne;
    GameStores::put(Keys::lastBet1Rac, m.betRacOne);
    GameStores::put(Keys::lastBet2Rac, m.betRacTwo);
    GameStores::flush(Store::Save);
}

void BettingMoney::checkCasinoBet(Main& m) {
    auto* s = dynamic_cast<CasinoBets*>(m.casinoScreen.get());
    auto* g = ShellAccess::host(m, GameEvent::CHECK_CASINO_BET);
    if (!s || !g) return;
    if (s->CAR1_SEL) {
        g->COIN1_SEL = true;
        g->COIN2_SEL = false;
    } else if (s->CAR2_SEL) {
        g->COIN1_SEL = false;
        g->COIN2_SEL = true;
    }
}

void BettingMoney::checkCasino(Main& m) {
    auto* s = dynamic_cast<CasinoBets*>(m.casinoScreen.get());
    if (!s) {
        rt::Log::warn("checkCasino without a casino select screen: ignored");
        return;
    }
    m.betCasTwo = s->betCasinoTwo;
    m.betCasOne = s->betCasinoOne;
    GameStores::put(Keys::lastBet1Cas, m.betCasOne);
    GameStores::put(Keys::lastBet2Cas, m.betCasTwo);
    GameStores::flush(Store::Save);
}

void BettingMoney::settle(Main& m, Game game, bool won) {
    const GameInfo gi = info(game);
    const int64_t bet = betOf(m, game);
    if (won) {
        ach::incAchCnt(gi.counter);
        buildNextScreen(m, gi.race);
        storeMoney(GameLogic::sumMoney(GameLogic::_money, bet));
        GameStores::flush(Store::Save);
        ShellAccess::call(m, gi.race ? m.raceScreen : m.casinoScreen,
                          gi.race ? "RaceSelectScreen" : "CasinoSelectScreen", "updateMoneyTxt");
        return;
    }
    storeMoney(GameLogic::sumMoney(GameLogic::_money, -bet));
    if (GameLogic::_money <= 0) {
        ach::incAchCnt("bankrupt");
        bankCreditClip(m);
        storeMoney(kLossCredit);
        // Until the new screen is built the finished game lies open under the clip: it takes no input,
        // and the screen comes only if that game is still the one held.
        std::weak_ptr<GameLevel> finished;
        if (m.gameSprite && m.gameSprite->physicsGame) finished = m.gameSprite->physicsGame->levelArt;
        const auto level = finished.lock();
        setInput(level.get(), false);
        const bool race = gi.race;
        const bool hadLevel = level != nullptr;
        rt::Tweener::delayedCall(rt::Owner(m), kCreditSeconds, [&m, finished, hadLevel, race] {
            const auto held =
                m.gameSprite && m.gameSprite->physicsGame ? m.gameSprite->physicsGame->levelArt : nullptr;
            const auto was = finished.lock();
            if (hadLevel && (!was || held != was)) {
                rt::Log::line("money", "bank credit: the game was left, no select screen");
                return;
            }
            setInput(was.get(), true);
            buildNextScreen(m, race);
        });
    } else {
        buildNextScreen(m, gi.race);
    }
    GameStores::flush(Store::Save);
}

void BettingMoney::install(Main& m) {
    using G = GameEvent;
    auto route = [&m](const char* type, std::function<void(Main&)> fn) {
        ShellAccess::route(m, type, [fn](Main& mm, rt::TreeEvent&) { fn(mm); });
    };
    route(G::SHOW_RACE_SCREEN, showRaceScreen);
    route(G::CLOSE_RACE_SCREEN, [](Main& mm) { ShellAccess::closeScreen(mm, mm.raceScreen); });
    route(G::SHOW_CASINO_SCREEN, showCasinoScreen);
    route(G::CLOSE_CASINO_SCREEN, [](Main& mm) { ShellAccess::closeScreen(mm, mm.casinoScreen); });
    route(G::CHECK_RACE_BET, checkRaceBet);
    route(G::CHECK_RACE, checkRace);
    route(G::CHECK_CASINO_BET, checkCasinoBet);
    route(G::CHECK_CASINO, checkCasino);
    route(G::SHOW_RACE_HUD, [](Main& mm) {
        if (mm.gameSprite) mm.gameSprite->showRaceHUD();
    });
    route(G::HIDE_RACE_HUD, [](Main& mm) {
        if (mm.gameSprite) mm.gameSprite->hideRaceHUD();
    });
    const struct {
        const char* win;
        const char* lose;
        Game game;
    } results[] = {
        {G::SHOW_RACE_SCREEN_WIN, G::SHOW_RACE_SCREEN_LOSE, Game::DriveRace},
        {G::SHOW_RACE_SCREEN2_WIN, G::SHOW_RACE_SCREEN2_LOSE, Game::BetRace},
        {G::SHOW_CASINO_SCREEN2_WIN, G::SHOW_CASINO_SCREEN2_LOSE, Game::Coin},
        {G::SHOW_CASINO_SCREEN_WIN, G::SHOW_CASINO_SCREEN_LOSE, Game::Dice},
    };
    for (const auto& r : results) {
        const Game g = r.game;
        route(r.win, [g](Main& mm) { settle(mm, g, true); });
        route(r.lose, [g](Main& mm) { settle(mm, g, false); });
    }
}
