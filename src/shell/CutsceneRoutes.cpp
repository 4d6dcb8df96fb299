#include "shell/CutsceneRoutes.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "runtime/tween/Tweener.h"
#include "shell/ShellAccess.h"
#include "shell/ShellServices.h"

#include <string>

void CutsceneRoutes::showIntro(Main& m, int n) {
    m.introScreen->setVisible(true);
    ShellAccess::call(m, m.introScreen, "IntroScreen", "showIntro", n);
}

void CutsceneRoutes::showIntroOnce(Main& m, int n) {
    bool& shown = n == 4 ? m.INTRO_4_IS_SHOWN : n == 5 ? m.INTRO_5_IS_SHOWN : m.INTRO_6_IS_SHOWN;
    if (shown) return;
    ShellServices::musicPlayed(false);
    showIntro(m, n);
    // Marked when it starts, not when it ends: a run closed mid-cutscene does not see it again.
    shown = true;
    GameStores::put(Keys::introShown(n), true);
    GameStores::flush(Store::Save);
}

int CutsceneRoutes::titleNumber(const Main& m) {
    if (!m.gameSprite) return 0;
    return GameLogic::inStory() ? m.gameSprite->_levelPassed : m.gameSprite->_levelPassedDLC + 21;
}

void CutsceneRoutes::showTitle(Main& m, bool tutor) {
    m.titleScreen = ShellAccess::showScreen(m, "TitleScreen");
    ShellAccess::call(m, m.titleScreen, "TitleScreen", "showTitle", tutor ? 20 : titleNumber(m));
}

void CutsceneRoutes::closeTitle(Main& m) {
    ShellAccess::closeScreen(m, m.titleScreen);
}

void CutsceneRoutes::titleFinished(Main& m) {
    if (auto* g = ShellAccess::host(m, GameEvent::TITLE_FINISHED))
        g->titleFinished(GameLogic::inStory() ? g->_levelPassed : g->_levelPassedDLC + 30);
    // An ended card is never read again: let it go with its preloaded art, once its own dispatch and
    // the close request after it are done.
    std::weak_ptr<rt::DisplayNode> card = m.titleScreen;
    rt::Tweener::delayedCall(rt::Owner(m), 0, [&m, card] {
        auto c = card.lock();
        if (!c) return;
        if (m.titleScreen == c)
            ShellAccess::closeScreen(m, m.titleScreen);
        else if (c->parent() == &m)
            m.removeChild(c.get());
    });
}

void CutsceneRoutes::install(Main& m) {
    using G = GameEvent;
    auto route = [&m](const char* type, std::function<void(Main&)> fn) {
        ShellAccess::route(m, type, [fn](Main& mm, rt::TreeEvent&) { fn(mm); });
    };
    route(G::SHOW_INTRO_2, [](Main& mm) { showIntro(mm, 2); });
    route(G::SHOW_INTRO_3, [](Main& mm) { showIntro(mm, 3); });
    route(G::SHOW_INTRO_4, [](Main& mm) { showIntroOnce(mm, 4); });
    route(G::SHOW_INTRO_5, [](Main& mm) { showIntroOnce(mm, 5); });
    route(G::SHOW_INTRO_6, [](Main& mm) { showIntroOnce(mm, 6); });
    route(G::SHOW_INTRO_CREDITS, [](Main& mm) { showIntro(mm, 99); });
    route(G::SHOW_TITLE_SCREEN, [](Main& mm) { showTitle(mm, false); });
    route(G::SHOW_TUTOR_TITLE_SCREEN, [](Main& mm) { showTitle(mm, true); });
    route(G::CLOSE_TITLE_SCREEN, closeTitle);
    route(G::TITLE_FINISHED, titleFinished);
}
