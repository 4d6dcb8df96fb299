#include "shell/SaveRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "shell/MapRoutes.h"
#include "shell/ShellAccess.h"

#include <string>

void SaveRoutes::startGame(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Story;
    auto& g = m.ensureGameHost();
    m.introScreen->setVisible(true);
    g._levelPassed = 0;
    g._personBuy = 0;
    // In memory only: the first change of money writes it.
    GameLogic::_money = 400;
    GameStores::clear(Store::Save);
    GameStores::flush(Store::Save);
    m.INTRO_4_IS_SHOWN = m.INTRO_5_IS_SHOWN = m.INTRO_6_IS_SHOWN = false;
    ShellAccess::call(m, m.introScreen, "IntroScreen", "showIntro", 1);
}

void SaveRoutes::continueGame(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Story;
    m.ensureGameHost().continueGame();
    m.introScreen->setVisible(false);
}

void SaveRoutes::startGameDLC(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Chapter;
    auto& g = m.ensureGameHost();
    m.introScreen->setVisible(true);
    g._levelPassedDLC = 0;
    GameStores::clear(Store::SaveDLC);
    GameStores::flush(Store::SaveDLC);
    m.INTRO_8_IS_SHOWN = m.INTRO_9_IS_SHOWN = false;
    ShellAccess::call(m, m.introScreen, "IntroScreen", "showIntro", 7);
}

void SaveRoutes::continueGameDLC(Main& m) {
    GameLogic::mode = GameLogic::PlayMode::Chapter;
    m.ensureGameHost().continueGameDLC();
    m.introScreen->setVisible(false);
    MapRoutes::buildChapterMap(m);
}

void SaveRoutes::levelPassed(Main& m, int k) {
    auto* g = ShellAccess::host(m, "levelPassed");
    if (!g) return;
    g->_levelPassed = k;
    GameStores::put(Keys::levelPassed, k);
    GameStores::flush(Store::Save);
}

void SaveRoutes::levelPassedDLC(Main& m, int k) {
    auto* g = ShellAccess::host(m, "levelPassedDLC");
    if (!g) return;
    g->_levelPassedDLC = k;
    GameStores::put(Keys::levelPassedDLC, k);
    GameStores::flush(Store::SaveDLC);
}

void SaveRoutes::install(Main& m) {
    using G = GameEvent;
    auto plain = [&m](const char* type, void (*fn)(Main&)) {
        ShellAccess::route(m, type, [fn](Main& mm, rt::TreeEvent&) { fn(mm); });
    };
    plain(G::START_GAME, startGame);
    plain(G::CONTINUE_GAME, continueGame);
    plain(G::START_GAME_DLC, startGameDLC);
    plain(G::CONTINUE_GAME_DLC, continueGameDLC);
    plain(G::SHOW_WARNING_SCREEN, [](Main& mm) {
        mm.warningScreen = ShellAccess::showScreen(mm, "NewGameWarningScreen");
        ShellAccess::call(mm, mm.warningScreen, "NewGameWarningScreen", "clearBlackScreen");
    });
    plain(G::CLOSE_WARNING_SCREEN, [](Main& mm) { ShellAccess::closeScreen(mm, mm.warningScreen); });
    for (int k = 1; k <= 20; ++k)
        ShellAccess::route(m, "level" + std::to_string(k) + "Passed",
                           [k](Main& mm, rt::TreeEvent&) { levelPassed(mm, k); });
    for (int k = 1; k <= 5; ++k)
        ShellAccess::route(m, "level" + std::to_string(k) + "PassedDLC",
                           [k](Main& mm, rt::TreeEvent&) { levelPassedDLC(mm, k); });
}
