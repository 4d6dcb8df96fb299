#include "shell/MapRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "shell/ShellAccess.h"
#include "shell/ShellServices.h"

#include <string>

namespace {

void music(const char* id, double volume) {
    ShellServices::musicFadeTo(id, volume);
}

// A chapter cutscene seen once per chapter save: marked when it starts.
void chapterCutsceneOnce(Main& m, int n, bool& copy) {
    const BoolKey key = Keys::introShown(n);
    if (GameStores::get(key).value_or(false)) return;
    ShellServices::musicPlayed(false);
    m.introScreen->setVisible(true);
    ShellAccess::call(m, m.introScreen, "IntroScreen", "showIntro", n);
    copy = true;
    GameStores::put(key, true);
    GameStores::flush(Store::SaveDLC);
}
} // namespace

void MapRoutes::hideAllLevels(Main& m) {
    m.levelRaceVis = m.levelCasinoVis = 0;
    for (int& v : m.levelVis)
        v = 0;
}

void MapRoutes::buildLevelScreen(Main& m) {
    m.levelScreen = ShellAccess::showScreen(m, "LevelScreen");
    const auto& s = m.levelScreen;
    ShellAccess::call(m, s, "LevelScreen", "hideAllLevels");
    if (m.levelRaceVis) ShellAccess::call(m, s, "LevelScreen", "showLevelRace");
    if (m.levelCasinoVis) ShellAccess::call(m, s, "LevelScreen", "showLevelCasino");
    for (int n = 1; n <= 28; ++n)
        if (m.levelVis[n]) ShellAccess::call(m, s, "LevelScreen", "showLevel" + std::to_string(n));
    ShellAccess::call(m, s, "LevelScreen", "clearBlackScreen");
    if (m.gameSprite) m.gameSprite->inMenu();
    ShellServices::gcHint();
    ShellServices::gcHint();
}

void MapRoutes::buildChapterMap(Main& m) {
    const int p = m.gameSprite ? m.gameSprite->_levelPassedDLC : 0;
    if (p <= 4)
        music("mapDLC", 0.7);
    else
        music("finalDLC", 0.8);
    m.levelScreenDLC = ShellAccess::showScreen(m, "LevelScreenDLC");
    const auto& s = m.levelScreenDLC;
    ShellAccess::call(m, s, "LevelScreenDLC", "hideAllLevels");
    if (p == 3) chapterCutsceneOnce(m, 8, m.INTRO_8_IS_SHOWN);
    if (p == 5) chapterCutsceneOnce(m, 9, m.INTRO_9_IS_SHOWN);
    if (p >= 0 && p <= 4) ShellAccess::call(m, s, "LevelScreenDLC", "showLevel" + std::to_string(30 + p));
    if (s) {
        if (auto* talk = s->child<rt::Clip>("hTalkingMC")) talk->gotoAndStop(p >= 0 && p <= 5 ? p + 1 : 1);
        if (p == 5)
            if (auto* home = s->find("homeButton")) home->setVisible(true);
    }
    ShellAccess::call(m, s, "LevelScreenDLC", "clearBlackScreen");
    if (m.gameSprite) m.gameSprite->inMenu();
    ShellServices::gcHint();
    ShellServices::gcHint();
}

void MapRoutes::install(Main& m) {
    using G = GameEvent;
    auto route = [&m](const std::string& type, std::function<void(Main&)> fn) {
        ShellAccess::route(m, type, [fn](Main& mm, rt::TreeEvent&) { fn(mm); });
    };
    route(G::HIDE_ALL_LEVELS, hideAllLevels);
    route(G::SHOW_LEVEL_RACE, [](Main& mm) { mm.levelRaceVis = 1; });
    route(G::SHOW_LEVEL_CASINO, [](Main& mm) { mm.levelCasinoVis = 1; });
    for (int n = 1; n <= 28; ++n)
        route("showLevel" + std::to_string(n), [n](Main& mm) { mm.levelVis[n] = 1; });
    route(G::SHOW_LEVEL_SCREEN, buildLevelScreen);
    route(G::CLOSE_LEVEL_SCREEN, [](Main& mm) { ShellAccess::closeScreen(mm, mm.levelScreen); });
    route(G::SHOW_LEVEL_SCREEN_DLC, buildChapterMap);
    route(G::CLOSE_LEVEL_SCREEN_DLC, [](Main& mm) { ShellAccess::closeScreen(mm, mm.levelScreenDLC); });
    route(G::CHECK_ACH_DLC, [](Main& mm) {
        if (mm.levelScreenDLC) ShellAccess::call(mm, mm.levelScreenDLC, "LevelScreenDLC", "checkAch");
    });
}
