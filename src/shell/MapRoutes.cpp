/*
 * Sets up the two maps, each from a different source. For the story map, requests only record
 * entries in ShellState, and a later build request copies them onto a new LevelScreen, so a batch
 * must be recorded before SHOW_LEVEL_SCREEN arrives. The chapter map needs no batch: it works
 * everything out from the host's _levelPassedDLC when it is built.
 */
#include "shell/MapRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "screens/LevelScreenDLC.h"
#include "shell/CutsceneRoutes.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

#include <string>

namespace {

void music(const char* id, double volume) {
    ShellServices::musicFadeTo(id, volume);
}

// A chapter cutscene seen once per chapter save, as the chapter store says.
void chapterCutsceneOnce(Main& m, int n) {
    // A chapter with no mark in the store counts as not seen, so the cutscene plays.
    if (GameStores::get(Keys::introShown(n)).value_or(false)) return;
    CutsceneRoutes::playOnce(m, n);
}
} // namespace

void MapRoutes::hideAllLevels(Main& m) {
    auto& st = m.state();
    st.levelRaceVis = st.levelCasinoVis = false;
    st.levelVis.clear();
}

void MapRoutes::buildLevelScreen(Main& m) {
    auto& st = m.state();
    st.levelScreen = m.showScreen("LevelScreen");
    if (const auto& s = st.levelScreen) {
        // Everything is hidden first, so that only the recorded entries show. The records are not
        // cleared here, and a rebuilt map shows the same ones until HIDE_ALL_LEVELS.
        s->hideAllLevels();
        if (st.levelRaceVis) s->showLevelRace();
        if (st.levelCasinoVis) s->showLevelCasino();
        for (int n : st.levelVis)
            s->showLevel(n);
        s->clearBlackScreen();
    }
    if (st.gameSprite) st.gameSprite->inMenu();
    ShellServices::gcHint();
    ShellServices::gcHint();
}

void MapRoutes::buildChapterMap(Main& m) {
    auto& st = m.state();
    // Without a game host the map is built as for a chapter with nothing passed.
    const int p = st.gameSprite ? st.gameSprite->_levelPassedDLC : 0;
    if (p <= 4)
        music("mapDLC", 0.7);
    else
        music("finalDLC", 0.8);
    st.levelScreenDLC = m.showScreen("LevelScreenDLC");
    const auto s = st.levelScreenDLC;
    if (s) s->hideAllLevels();
    if (p == 3) chapterCutsceneOnce(m, 8);
    if (p == 5) chapterCutsceneOnce(m, 9);
    if (s) {
        // With 3 passed, cutscene 8 is requested if unseen and entry 33 shows. With 5 passed no
        // entry is left, and the home button shows instead.
        if (p >= 0 && p <= 4) s->showLevel(30 + p);
        // Progress outside the range of talks falls back to talk 1.
        s->showTalk(p >= 0 && p < LevelScreenDLC::kTalks ? p + 1 : 1);
        if (p == 5) s->showHomeButton();
        s->clearBlackScreen();
    }
    if (st.gameSprite) st.gameSprite->inMenu();
    ShellServices::gcHint();
    ShellServices::gcHint();
}

void MapRoutes::install(Main& m) {
    using G = GameEvent;
    m.route(G::HIDE_ALL_LEVELS, hideAllLevels);
    m.route(G::SHOW_LEVEL_RACE, [](Main& mm) { mm.state().levelRaceVis = true; });
    m.route(G::SHOW_LEVEL_CASINO, [](Main& mm) { mm.state().levelCasinoVis = true; });
    m.routeFamily(G::Family::ShowLevel, [](Main& mm, int n) { mm.state().levelVis.insert(n); });
    m.route(G::SHOW_LEVEL_SCREEN, buildLevelScreen);
    m.route(G::CLOSE_LEVEL_SCREEN, [](Main& mm) { mm.closeScreen(mm.state().levelScreen); });
    m.route(G::SHOW_LEVEL_SCREEN_DLC, buildChapterMap);
    m.route(G::CLOSE_LEVEL_SCREEN_DLC, [](Main& mm) { mm.closeScreen(mm.state().levelScreenDLC); });
    m.route(G::CHECK_ACH_DLC, [](Main& mm) {
        if (const auto& map = mm.state().levelScreenDLC) map->checkAch();
    });
}
