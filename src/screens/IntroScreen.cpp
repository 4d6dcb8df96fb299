#include "screens/IntroScreen.h"

#include "events/GameEvent.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "screens/ScreenKit.h"
#include "services/Marks.h"
#include "services/ach.h"

#include <array>

RT_REGISTER_CLASS(IntroScreen, "IntroScreen");
RT_DECLARE_CHILDREN("IntroContainerArt", IntroScreen::View);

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

// What the frame scripts of a cutscene do to the figures in it. A figure is a child of a scene that a
// later frame places, so it is found when its script runs.
struct InnerScript {
    int value;
    int frame;
    const char* path;
    void (*act)(rt::Clip&, int from);
    int from = 0; // the figure's frame the act plays from, for one that goes to a frame
};
void playFigure(rt::Clip& c, int) {
    c.play();
}
void stopFigure(rt::Clip& c, int) {
    c.stop();
}
void playFigureFrom(rt::Clip& c, int from) {
    c.gotoAndPlay(from);
}
const InnerScript kInner[] = {
    {1, 494, "backScene3", playFigure},
    {2, 1, "allContent.manMC", stopFigure},
    {2, 351, "allContent.manMC", stopFigure},
    {2, 387, "allContent.manMC", playFigure},
    {3, 1217, "ropeScene5MC", stopFigure},
    {4, 1, "man", stopFigure},
    {4, 121, "man", playFigure},
    {5, 1, "killer", stopFigure},
    {5, 205, "killer", playFigure},
    {8, 235, "allContent", playFigureFrom, 3},
};

// Every cutscene's clip, its end and the frames its scripts run on, and the figures they drive, are
// checked with the catalogue at start-up, not when it is first played.
const bool kClipsRequired = [] {
    auto& registry = rt::ClassRegistry::instance();
    for (const auto& c : table()) {
        registry.requireSymbol(c.clip);
        registry.declare(c.clip, [value = c.value, end = c.endFrame] {
            rt::ChildDecl own{.frames = {end}};
            if (value == 0) own.frames.push_back(IntroScreen::kSkipShownFrame);
            rt::ChildDecls out;
            for (const auto& s : kInner) {
                if (s.value != value) continue;
                own.frames.push_back(s.frame);
                out.push_back(
                    {.path = s.path, .frames = s.from ? std::vector<int>{s.from} : std::vector<int>{}});
            }
            out.push_back(own);
            return out;
        });
    }
    return true;
}();

bool inChapter(int value) {
    return value >= 7 && value <= 9;
}
} // namespace

IntroScreen::IntroScreen(const rt::SymbolDef* symbol) : Screen(symbol, "IntroContainerArt", c) {}

const IntroScreen::Cutscene* IntroScreen::cutscene(int value) {
    for (const auto& c : table())
        if (c.value == value) return &c;
    return nullptr;
}

void IntroScreen::onAddedToStage() {
    Screen::onAddedToStage();
    if (auto* st = stage()) listenWhileShown(st->enterFrame, [this] { onFrame(); });
}

void IntroScreen::onBuilt() {
    c.skipButton->setX(c.skipButton->x() + Utilities::_buttOffsetX);
    c.skipButton->setVisible(false);
    rt::onClick(*c.skipButton, rt::Owner(*this), [this] { skip(); });
}

void IntroScreen::addFrameScripts(rt::Clip& clip, int value) {
    rt::Clip* cut = &clip; // the scripts belong to the clip and die with it
    for (const InnerScript& s : kInner) {
        if (s.value != value) continue;
        cut->addFrameScript(s.frame, [cut, &s] { s.act(rt::requireChild<rt::Clip>(*cut, s.path), s.from); });
        // Frame 1 was entered when the clip was made.
        if (s.frame == 1) s.act(rt::requireChild<rt::Clip>(*cut, s.path), s.from);
    }
    if (value == 1) cut->addFrameScript(cutscene(1)->endFrame, [cut] { cut->stop(); });
}

void IntroScreen::showIntro(int value) {
    const Cutscene* cs = cutscene(value);
    if (!cs) {
        rt::Log::warn("IntroScreen: no cutscene " + std::to_string(value));
        return;
    }
    build();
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

    c.skipButton->setVisible(value != 0);
    if (value == 0) {
        cutscene0Existed = Marks::isSet(Marks::cutscene(0));
        if (!cutscene0Existed) Marks::set(Marks::cutscene(0));
    }
    // Without its clip the cutscene could never end on a first run (no skip button): end it now.
    if (!introClip) endIntro();
}

void IntroScreen::onFrame() {
    if (!visible() || !introClip) return;
    const Cutscene* cs = cutscene(level);
    if (!cs) return;
    const int f = introClip->currentFrame();
    if (level == 0 && f == kSkipShownFrame && cutscene0Existed) c.skipButton->setVisible(true);
    if (f != cs->endFrame) return;
    if (level != 0 && level != 99) naturalEnd();
    endIntro();
}

void IntroScreen::naturalEnd() {
    const bool chapter = inChapter(level);
    const MarkKey mark = Marks::cutscene(level);
    if (!Marks::isSet(mark)) {
        // Counted before marked, as a mission's count is.
        ach::incAchCnt(chapter ? "cop1" : "cinema");
        Marks::set(mark);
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
    c.skipButton->setVisible(false);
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
