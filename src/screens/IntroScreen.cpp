#include "screens/IntroScreen.h"

#include "events/GameEvent.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "screens/ScreenKit.h"
#include "services/Cookie.h"
#include "services/ach.h"

#include <array>
#include <functional>

RT_REGISTER_CLASS(IntroScreen, "IntroScreen");
RT_REQUIRE_SYMBOL("IntroContainerArt");

namespace {
const std::array<IntroScreen::Cutscene, 11>& table() {
    static const std::array<IntroScreen::Cutscene, 11> t = {{
        {0, "Intro0MC", 934},
        {1, "Intro1MC", 1818},
        {2, "Intro2MC", 1938},
        {3, "Intro3MC", 1256},
        {4, "Intro4MC", 1069},
        {5, "Intro5MC", 1145},
        {6, "Intro6MC", 1626},
        {7, "Intro7MC", 325},
        {8, "Intro8MC", 1166},
        {9, "Intro9MC", 1098},
        {99, "Intro99MC", 650},
    }};
    return t;
}

// Every cutscene's clip is checked with the catalogue at start-up, not when it is first played.
const bool kClipsRequired = [] {
    for (const auto& c : table())
        rt::ClassRegistry::instance().requireSymbol(c.clip);
    return true;
}();

bool inChapter(int value) {
    return value >= 7 && value <= 9;
}

void onChild(rt::Clip& clip, const char* path, const std::function<void(rt::Clip&)>& fn) {
    if (auto* c = clip.child<rt::Clip>(path))
        fn(*c);
    else
        rt::Log::warn("IntroScreen: " + clip.symbolName() + " has no " + path);
}
} // namespace

IntroScreen::IntroScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

const IntroScreen::Cutscene* IntroScreen::cutscene(int value) {
    for (const auto& c : table())
        if (c.value == value) return &c;
    return nullptr;
}

void IntroScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (!built_) build();
    if (auto* st = stage()) listenWhileShown(st->enterFrame, [this] { onFrame(); });
}

void IntroScreen::build() {
    built_ = true;
    view = ScreenKit::buildView(*this, "IntroContainerArt");
    skipButton = ScreenKit::node(view.get(), "skipButton", "IntroScreen");
    if (skipButton) {
        skipButton->setX(skipButton->x() + Utilities::_buttOffsetX);
        skipButton->setVisible(false);
    }
    ScreenKit::onTap(skipButton, rt::Owner(*this), [this] { skip(); });
}

void IntroScreen::addFrameScripts(rt::Clip& clip, int value) {
    rt::Clip* c = &clip; // the scripts belong to the clip and die with it
    switch (value) {
    case 1:
        c->addFrameScript(494, [c] { onChild(*c, "backScene3", [](rt::Clip& k) { k.play(); }); });
        c->addFrameScript(1818, [c] { c->stop(); });
        break;
    case 2: {
        auto stopMan = [c] { onChild(*c, "allContent.manMC", [](rt::Clip& k) { k.stop(); }); };
        c->addFrameScript(1, stopMan);
        c->addFrameScript(351, stopMan);
        c->addFrameScript(387, [c] { onChild(*c, "allContent.manMC", [](rt::Clip& k) { k.play(); }); });
        stopMan(); // frame 1 was entered when the clip was made
        break;
    }
    case 3:
        c->addFrameScript(1217, [c] { onChild(*c, "ropeScene5MC", [](rt::Clip& k) { k.stop(); }); });
        break;
    case 4:
        c->addFrameScript(1, [c] { onChild(*c, "man", [](rt::Clip& k) { k.stop(); }); });
        c->addFrameScript(121, [c] { onChild(*c, "man", [](rt::Clip& k) { k.play(); }); });
        onChild(*c, "man", [](rt::Clip& k) { k.stop(); });
        break;
    case 5:
        c->addFrameScript(1, [c] { onChild(*c, "killer", [](rt::Clip& k) { k.stop(); }); });
        c->addFrameScript(205, [c] { onChild(*c, "killer", [](rt::Clip& k) { k.play(); }); });
        onChild(*c, "killer", [](rt::Clip& k) { k.stop(); });
        break;
    case 8:
        c->addFrameScript(235, [c] { onChild(*c, "allContent", [](rt::Clip& k) { k.gotoAndPlay(3); }); });
        break;
    default:
        break;
    }
}

void IntroScreen::showIntro(int value) {
    const Cutscene* cs = cutscene(value);
    if (!cs) {
        rt::Log::warn("IntroScreen: no cutscene " + std::to_string(value));
        return;
    }
    if (!built_) build();
    if (introClip) {
        // A new cutscene over one still running replaces it without its follow-ups.
        introClip->stop();
        removeChild(introClip.get());
        introClip.reset();
    }
    level = value;
    if (value == 2) rt::AppHost::instance().setFrameRate(12);
    if (value == 6) ScreenKit::music("final", 1);
    if (value == 8) ScreenKit::music("level34", 0.7);
    if (value == 9) ScreenKit::music("finalDLC", 0.8);

    introClip = rt::ArtLibrary::current().createAs<rt::Clip>(cs->clip);
    if (introClip) {
        introClip->setName("introClip");
        addChildAt(introClip, 0);
        addFrameScripts(*introClip, value);
    } else {
        rt::Log::warn("IntroScreen: no clip " + cs->clip);
    }

    if (skipButton) skipButton->setVisible(value != 0);
    if (value == 0) {
        Cookie marks(Cookie::kCountForAch);
        cutscene0Existed = marks.isKeyExist("cutscene0");
        if (!cutscene0Existed) marks.put("cutscene0", 1);
    }
    // Without its clip the cutscene could never end on a first run (no skip button): end it now.
    if (!introClip) endIntro();
}

void IntroScreen::onFrame() {
    if (!visible() || !introClip) return;
    const Cutscene* cs = cutscene(level);
    if (!cs) return;
    const int f = introClip->currentFrame();
    if (level == 0 && f == kSkipShownFrame && cutscene0Existed && skipButton) skipButton->setVisible(true);
    if (f != cs->endFrame) return;
    if (level != 0 && level != 99) naturalEnd();
    endIntro();
}

void IntroScreen::naturalEnd() {
    const bool chapter = inChapter(level);
    Cookie marks(chapter ? Cookie::kCountForDLC : Cookie::kCountForAch);
    const std::string key = "cutscene" + std::to_string(level);
    if (!marks.isKeyExist(key)) {
        marks.put(key, 1);
        ach::incAchCnt(chapter ? "cop1" : "cinema");
    }
    if (chapter) ScreenKit::send(*this, GameEvent::CHECK_ACH_DLC);
}

void IntroScreen::skip() {
    if (!introClip) return;
    ScreenKit::sound("click1");
    endIntro();
}

void IntroScreen::endIntro() {
    if (introClip) {
        introClip->stop();
        removeChild(introClip.get());
        introClip.reset();
    }
    if (skipButton) skipButton->setVisible(false);
    const int value = level;
    ScreenKit::send(*this, GameEvent::CLOSE_SCREEN);
    switch (value) {
    case 0:
        ScreenKit::send(*this, GameEvent::SHOW_START_SCREEN);
        break;
    case 1:
        ScreenKit::send(*this, GameEvent::START_GAME_AFTER_INTRO);
        ScreenKit::send(*this, GameEvent::SHOW_TUTOR_TITLE_SCREEN);
        break;
    case 2:
        rt::AppHost::instance().setFrameRate(24);
        ScreenKit::send(*this, GameEvent::SHOW_TITLE_SCREEN);
        ScreenKit::send(*this, GameEvent::START_LEVEL_13);
        break;
    case 3:
        ScreenKit::send(*this, GameEvent::SHOW_TITLE_SCREEN);
        ScreenKit::send(*this, GameEvent::START_LEVEL_18);
        break;
    case 4:
    case 5:
        ScreenKit::music("map", 0.6);
        break;
    case 6:
        ScreenKit::send(*this, GameEvent::SHOW_INTRO_CREDITS);
        break;
    case 7:
        ScreenKit::send(*this, GameEvent::START_DLC_AFTER_INTRO);
        ScreenKit::send(*this, GameEvent::SHOW_LEVEL_SCREEN_DLC);
        break;
    case 8:
        ScreenKit::music("mapDLC", 0.7);
        break;
    default:
        break;
    }
}
