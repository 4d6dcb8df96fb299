#include "shell/SaveRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "runtime/host/HostOptions.h"
#include "shell/Main.h"
#include "shell/MapRoutes.h"

#include <algorithm>

void SaveRoutes::startGame(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Story;
    auto& g = m.ensureGameHost();
    auto& st = m.state();
    st.introScreen->setVisible(true);
    g._levelPassed = 0;
    g._personBuy = 0;
    // In memory only: the first change of money writes it.
    GameLogic::_money = 400;
    GameStores::clear(Store::Save);
    GameStores::flush(Store::Save);
    st.INTRO_4_IS_SHOWN = st.INTRO_5_IS_SHOWN = st.INTRO_6_IS_SHOWN = false;
    st.introScreen->showIntro(1);
}

void SaveRoutes::continueGame(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Story;
    // Hidden before the hub is built: its set-up may ask for a once-only cutscene, which must then be
    // seen, not hidden behind the player's back with its mark already written.
    m.state().introScreen->setVisible(false);
    m.ensureGameHost().continueGame();
}

void SaveRoutes::startGameDLC(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Chapter;
    auto& g = m.ensureGameHost();
    auto& st = m.state();
    st.introScreen->setVisible(true);
    g._levelPassedDLC = 0;
    GameStores::clear(Store::SaveDLC);
    GameStores::flush(Store::SaveDLC);
    st.INTRO_8_IS_SHOWN = st.INTRO_9_IS_SHOWN = false;
    st.introScreen->showIntro(7);
}

void SaveRoutes::continueGameDLC(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Chapter;
    m.ensureGameHost().continueGameDLC();
    m.state().introScreen->setVisible(false);
    MapRoutes::buildChapterMap(m);
}

namespace {
// A passed mission's number replaces the saved progress; a run started on a level (`--level`) plays a
// fresh game beside the player's save, so it may raise that progress but never lower it.
void recordProgress(const IntKey& key, int k) {
    const bool beside = rt::HostOptions::current().level > 0;
    GameStores::put(key, beside ? std::max<int64_t>(k, GameStores::get(key).value_or(0)) : k);
    GameStores::flush(key.store);
}
} // namespace

void SaveRoutes::levelPassed(Main& m, int k) {
    auto* g = m.host(GameEvent::of(GameEvent::Family::LevelPassed, k));
    if (!g) return;
    g->_levelPassed = k;
    recordProgress(Keys::levelPassed, k);
}

void SaveRoutes::levelPassedDLC(Main& m, int k) {
    auto* g = m.host(GameEvent::of(GameEvent::Family::LevelPassedDLC, k));
    if (!g) return;
    g->_levelPassedDLC = k;
    recordProgress(Keys::levelPassedDLC, k);
}

void SaveRoutes::install(Main& m) {
    using G = GameEvent;
    m.route(G::START_GAME, startGame);
    m.route(G::CONTINUE_GAME, continueGame);
    m.route(G::START_GAME_DLC, startGameDLC);
    m.route(G::CONTINUE_GAME_DLC, continueGameDLC);
    m.route(G::SHOW_WARNING_SCREEN, [](Main& mm) {
        auto& s = mm.state().warningScreen;
        s = mm.showScreen("NewGameWarningScreen");
        if (s) s->clearBlackScreen();
    });
    m.route(G::CLOSE_WARNING_SCREEN, [](Main& mm) { mm.closeScreen(mm.state().warningScreen); });
    m.routeFamily(G::Family::LevelPassed, levelPassed);
    m.routeFamily(G::Family::LevelPassedDLC, levelPassedDLC);
}
