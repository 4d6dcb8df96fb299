/*
 * Carries a bet from the select screen to its result. Events on Main, bound in install, show the
 * race or casino screen, pass its pick to the game host and copy its stakes into ShellState when a
 * game starts. The result event then calls settle, which adds or takes the copied stake and brings
 * the next select screen, at once or after the bank credit's wait. The stakes in ShellState are
 * the link between start and settlement, so the copy has to come before the result. Balance
 * changes go through storeMoney and are followed by a flush.
 */
#include "shell/BettingMoney.h"

#include "events/GameEvent.h"
#include "game/BetChoice.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "shell/Main.h"

namespace {

// What settle needs to know of a finished game: the achievement counter that a win raises and
// which select screen comes next.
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

// Reads the stake from the shell state, not from the screen, which may be closed by the time the
// result arrives. The 64-bit type lets settle negate it without overflow.
int64_t betOf(const ShellState& st, BettingMoney::Game g) {
    switch (g) {
    case BettingMoney::Game::DriveRace:
        return st.betRacOne;
    case BettingMoney::Game::BetRace:
        return st.betRacTwo;
    case BettingMoney::Game::Coin:
        return st.betCasOne;
    default:
        return st.betCasTwo;
    }
}

// Returns the slot itself, so callers can both read the held screen and put a new one in it.
ShellState::Slot& selectScreen(Main& m, bool race) {
    return race ? m.state().raceScreen : m.state().casinoScreen;
}

// The slot becomes null when the screen can't be made, hence the test before its money text is
// refreshed.
void buildNextScreen(Main& m, bool race) {
    auto& slot = selectScreen(m, race);
    slot = m.showScreen(race ? "RaceSelectScreen" : "CasinoSelectScreen");
    if (slot) slot->updateMoneyTxt();
}

// The choice of the held select screen of a kind; null (logged) when none is held or it offers none.
BetChoice* heldChoice(Main& m, BetChoice::Kind kind, const char* request) {
    const bool race = kind == BetChoice::Kind::Race;
    const auto& screen = selectScreen(m, race);
    BetChoice* c = screen ? screen->betChoice() : nullptr;
    // The kind is compared too, so a race request can't pick up a casino choice or the reverse.
    if (!c || c->kind() != kind) {
        rt::Log::warn(std::string(request) + " without a " + (race ? "race" : "casino") +
                      " select screen: ignored");
        return nullptr;
    }
    return c;
}

// The bets of the held select screen, copied for the settlement and saved as the last bets.
void copyBets(Main& m, BetChoice::Kind kind, const char* request) {
    auto* c = heldChoice(m, kind, request);
    if (!c) return;
    auto& st = m.state();
    const bool race = kind == BetChoice::Kind::Race;
    (race ? st.betRacTwo : st.betCasTwo) = c->betTwo;
    (race ? st.betRacOne : st.betCasOne) = c->betOne;
    // Last bets are stored before the flush, so that the flush comes after everything this start
    // has to save.
    c->storeAsLast();
    GameStores::flush(Store::Save);
}

void setInput(rt::DisplayNode* n, bool on) {
    if (!n) return;
    n->mouseEnabled = on;
    n->mouseChildren = on;
}

void bankCreditClip(Main& m) {
    // It plays its three seconds and removes itself.
    m.showClip("paperBankCreditOnceMC");
}
} // namespace

// Keeps the balance in memory and the stored one equal, but does not flush. Callers flush once
// their change is complete, so a loss followed by a credit needs only one flush.
void BettingMoney::storeMoney(int32_t money) {
    GameLogic::_money = money;
    GameStores::put(Keys::money, money);
}

void BettingMoney::showRaceScreen(Main& m) {
    buildNextScreen(m, true);
}

void BettingMoney::showCasinoScreen(Main& m) {
    buildNextScreen(m, false);
    // Comes after the screen is built, because casinoCredit refreshes the money text of the held
    // screen.
    if (GameLogic::_money <= 0) casinoCredit(m);
}

void BettingMoney::casinoCredit(Main& m) {
    ach::incAchCnt("bankrupt");
    bankCreditClip(m);
    // The credit replaces the balance instead of adding to it: a player at 0 goes on with exactly
    // 30.
    storeMoney(kCasinoCredit);
    GameStores::flush(Store::Save);
    if (const auto& s = m.state().casinoScreen) s->updateMoneyTxt();
}

void BettingMoney::checkRaceBet(Main& m) {
    auto* c = heldChoice(m, BetChoice::Kind::Race, GameEvent::CHECK_RACE_BET);
    auto* g = m.host(GameEvent::CHECK_RACE_BET);
    // Without a pick the host's flags stay as they were. Both lookups have run by now, so a
    // missing screen and a missing host are each logged.
    if (!c || !g || !c->hasPick()) return;
    // Every flag is written, so an earlier pick is cleared: pick 3 gives false, false, true,
    // false.
    g->CAR1_SEL = c->pick == 1;
    g->CAR2_SEL = c->pick == 2;
    g->CAR3_SEL = c->pick == 3;
    g->CAR4_SEL = c->pick == 4;
}

void BettingMoney::checkRace(Main& m) {
    copyBets(m, BetChoice::Kind::Race, GameEvent::CHECK_RACE);
}

void BettingMoney::checkCasinoBet(Main& m) {
    auto* c = heldChoice(m, BetChoice::Kind::Casino, GameEvent::CHECK_CASINO_BET);
    auto* g = m.host(GameEvent::CHECK_CASINO_BET);
    if (!c || !g || !c->hasPick()) return;
    g->COIN1_SEL = c->pick == 1;
    g->COIN2_SEL = c->pick == 2;
}

void BettingMoney::checkCasino(Main& m) {
    copyBets(m, BetChoice::Kind::Casino, GameEvent::CHECK_CASINO);
}

// Settles one result against the stake copied at the start. With 100 held and a stake of 40, a win
// stores 140 and a loss stores 60.
void BettingMoney::settle(Main& m, Game game, bool won) {
    const GameInfo gi = info(game);
    const int64_t bet = betOf(m.state(), game);
    if (won) {
        ach::incAchCnt(gi.counter);
        buildNextScreen(m, gi.race);
        storeMoney(GameLogic::sumMoney(GameLogic::_money, bet));
        GameStores::flush(Store::Save);
        // The screen was built before the winnings were stored and still shows the old balance, so
        // its text is refreshed again.
        if (const auto& s = selectScreen(m, gi.race)) s->updateMoneyTxt();
        return;
    }
    storeMoney(GameLogic::sumMoney(GameLogic::_money, -bet));
    // Losing the whole balance counts as bankrupt: 50 held and 50 staked gives 0, and the player
    // goes on with 100.
    if (GameLogic::_money <= 0) {
        ach::incAchCnt("bankrupt");
        bankCreditClip(m);
        storeMoney(kLossCredit);
        // Until the new screen is built the finished game lies open under the clip: it takes no input,
        // and the screen comes only if that game is still the one held.
        std::weak_ptr<GameLevel> finished;
        const auto& host = m.state().gameSprite;
        // Held weakly, so the three-second wait does not keep a level alive that the player has
        // left.
        if (host && host->physicsGame) finished = host->physicsGame->levelArt;
        const auto level = finished.lock();
        setInput(level.get(), false);
        const bool race = gi.race;
        // Remembers whether there was a level at all. After the wait an expired pointer looks the
        // same as one that was empty from the start, and only the first means the game was left.
        const bool hadLevel = level != nullptr;
        rt::Tweener::delayedCall(rt::Owner(m), kCreditSeconds, [&m, finished, hadLevel, race] {
            const auto& g = m.state().gameSprite;
            const auto held = g && g->physicsGame ? g->physicsGame->levelArt : nullptr;
            const auto was = finished.lock();
            // The screen is skipped when the level is gone or another has replaced it. If there
            // was no level to begin with, the screen is still built.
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
    // Runs at once on a loss, without waiting for the credit clip, so a run closed during those
    // three seconds has already flushed its credit.
    GameStores::flush(Store::Save);
}

// Binds the betting events to their handlers. Main refuses a second handler for a type, so each
// event named here must not be routed elsewhere.
void BettingMoney::install(Main& m) {
    using G = GameEvent;
    m.route(G::SHOW_RACE_SCREEN, showRaceScreen);
    m.route(G::CLOSE_RACE_SCREEN, [](Main& mm) { mm.closeScreen(mm.state().raceScreen); });
    m.route(G::SHOW_CASINO_SCREEN, showCasinoScreen);
    m.route(G::CLOSE_CASINO_SCREEN, [](Main& mm) { mm.closeScreen(mm.state().casinoScreen); });
    m.route(G::CHECK_RACE_BET, checkRaceBet);
    m.route(G::CHECK_RACE, checkRace);
    m.route(G::CHECK_CASINO_BET, checkCasinoBet);
    m.route(G::CHECK_CASINO, checkCasino);
    // The casino screen asks for it when a start finds no money at all.
    m.route(G::CASINO_CREDIT, casinoCredit);
    m.route(G::SHOW_RACE_HUD, [](Main& mm) {
        if (const auto& g = mm.state().gameSprite) g->showRaceHUD();
    });
    m.route(G::HIDE_RACE_HUD, [](Main& mm) {
        if (const auto& g = mm.state().gameSprite) g->hideRaceHUD();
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
        // Copied out of the local table, because the handlers that capture it run long after the
        // table is gone.
        const Game g = r.game;
        m.route(r.win, [g](Main& mm) { settle(mm, g, true); });
        m.route(r.lose, [g](Main& mm) { settle(mm, g, false); });
    }
}
