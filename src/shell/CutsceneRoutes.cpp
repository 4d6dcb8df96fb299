#include "shell/CutsceneRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "runtime/tween/Tweener.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

#include <string>

void CutsceneRoutes::showIntro(Main& m, int n) {
    auto& intro = *m.state().introScreen;
    intro.setVisible(true);
    intro.showIntro(n);
}

void CutsceneRoutes::showIntroOnce(Main& m, int n) {
    const bool* shown = m.state().introShown(n);
    if (!shown || *shown) return;
    playOnce(m, n);
}

void CutsceneRoutes::playOnce(Main& m, int n) {
    ShellServices::musicPlayed(false);
    showIntro(m, n);
    // Marked when it starts, not when it ends: a run closed mid-cutscene does not see it again.
    if (bool* copy = m.state().introShown(n)) *copy = true;
    const BoolKey key = Keys::introShown(n);
    GameStores::put(key, true);
    GameStores::flush(key.store);
}

int CutsceneRoutes::titleNumber(const Main& m) {
    const auto& g = m.state().gameSprite;
    if (!g) return 0;
    return GameLogic::inStory() ? g->_levelPassed : g->_levelPassedDLC + 21;
}

void CutsceneRoutes::showTitle(Main& m, bool tutor) {
    auto& card = m.state().titleScreen;
    card = m.showScreen("TitleScreen");
    if (card) card->showTitle(tutor ? 20 : titleNumber(m));
}

void CutsceneRoutes::closeTitle(Main& m) {
    m.closeScreen(m.state().titleScreen);
}

void CutsceneRoutes::titleFinished(Main& m) {
    if (auto* g = m.host(GameEvent::TITLE_FINISHED))
        g->titleFinished(GameLogic::inStory() ? g->_levelPassed : g->_levelPassedDLC + 30);
    // An ended card is never read again: let it go with its preloaded art, once its own dispatch and
    // the close request after it are done.
    std::weak_ptr<Screen> card = m.state().titleScreen;
    rt::Tweener::delayedCall(rt::Owner(m), 0, [&m, card] {
        auto c = card.lock();
        if (!c) return;
        if (m.state().titleScreen == c)
            m.closeScreen(m.state().titleScreen);
        else if (c->parent() == &m)
            m.removeChild(c.get());
    });
}

void CutsceneRoutes::install(Main& m) {
    using G = GameEvent;
    // 2 and 3 lead into their missions every time, 4 to 6 play once per story save; the chapter map
    // starts 8 and 9 itself, so no request routes them.
    m.routeFamily(
        G::Family::ShowIntro, [](Main& mm, int n) { n <= 3 ? showIntro(mm, n) : showIntroOnce(mm, n); },
        [](int n) { return n <= 6; });
    m.route(G::SHOW_INTRO_CREDITS, [](Main& mm) { showIntro(mm, 99); });
    m.route(G::SHOW_TITLE_SCREEN, [](Main& mm) { showTitle(mm, false); });
    m.route(G::SHOW_TUTOR_TITLE_SCREEN, [](Main& mm) { showTitle(mm, true); });
    m.route(G::CLOSE_TITLE_SCREEN, closeTitle);
    m.route(G::TITLE_FINISHED, titleFinished);
}
