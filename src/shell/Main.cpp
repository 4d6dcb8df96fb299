/*
 * Builds the shell's display tree and turns the game's events into screens and calls on the game
 * host. Being added to the stage starts it once: the device is measured, the fixed layers are
 * built, sound is set up, and then the handlers are registered. Screens are made by name through a
 * replaceable maker, put under the border and held in ShellState slots until a close event empties
 * them. Game requests go to the single host in gameSprite, and are logged and dropped while there
 * is none. The child order set at start-up is what later insertions count from.
 */
#include "shell/Main.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/HUD.h"
#include "game/HUDRace.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"
#include "screens/Screen.h"
#include "shell/ShellRoutes.h"
#include "shell/ShellServices.h"

#include <algorithm>

RT_REGISTER_CLASS(Main, "Main");
// buildLayers uses the border without a null check, so its symbol is declared as required.
RT_REQUIRE_SYMBOL("BorderScreenArt");

namespace {

Main::Node makeFromArt(const std::string& name) {
    return rt::ArtLibrary::current().createIfKnown(name);
}

// Null has two causes here: an unknown class, which place logs later, and a class that exists but
// is no Screen, which is warned about at once.
Main::ScreenPtr makeScreenFromArt(const std::string& className) {
    Main::Node node = makeFromArt(className);
    if (!node) return nullptr;
    auto screen = std::dynamic_pointer_cast<Screen>(node);
    if (!screen) rt::Log::warn(className + " is no screen: Main cannot drive it");
    return screen;
}

// Development (`--level N`): mission N at once in a fresh story game (a fresh chapter for a chapter
// mission) held in memory, without the menu, the cutscenes and the title card, so a play script can run
// it from the command line. The stores are left as they are; only what the run itself records (a won
// mission's progress, never below the saved one) is written.
void startOnLevel(Main& m, int n) {
    const StoryRow* row = StoryTable::row(n);
    // A number without a row counts as a story mission.
    GameLogic::mode = row && row->chapter ? GameLogic::PlayMode::Chapter : GameLogic::PlayMode::Story;
    GameLogic& g = m.ensureGameHost();
    g._levelPassedDLC = 0;
    g._levelPassed = 0;
    g._personBuy = 0;
    // Set in memory only, without BettingMoney::storeMoney, so the saved balance is not replaced
    // by the starting one.
    GameLogic::_money = GameLogic::kStartMoney;
    GameLogic::ON_TRAINING = false;
    g.attachChildren();
    g.physicsGame->resetToDefaults();
    g.showHUD();
    // The number is set before the load, in the same order as in startLevel.
    g._level = n;
    g.loadNewLevel(false);
}

} // namespace

Main::Main(const rt::SymbolDef* symbol) : rt::Clip(symbol) {}

Main::~Main() = default;

// Returned by reference so that it can be replaced, for instance by tests. It may also be set
// empty, which is why callers test it before use.
Main::Maker& Main::screenMaker() {
    static Maker maker = makeScreenFromArt;
    return maker;
}

Main::ClipMaker& Main::clipMaker() {
    static ClipMaker maker = makeFromArt;
    return maker;
}

void Main::resetMakers() {
    screenMaker() = makeScreenFromArt;
    clipMaker() = makeFromArt;
}

void Main::onAddedToStage() {
    rt::Clip::onAddedToStage();
    // A node can be added to the stage more than once. The flag is set before startUp runs, so
    // neither a later nor a nested call builds the layers and listeners twice.
    if (started_) return;
    started_ = true;
    startUp();
}

// ---- start-up -----------------------------------------------------------------------------------

void Main::startUp() {
    ShellServices::keepAwake(true);

    // The stores are opened on first use; reading the options is what start-up needs of them now.
    if (GameStores::get(Keys::face).value_or(false)) Utilities::_face = true;
    // Only a stored true is copied, so a missing or false value leaves the flag as it is.
    if (GameStores::get(Keys::twit).value_or(false)) Utilities::_twit = true;

    ShellServices::initAds();
    ShellServices::setRenderQuality("medium");

    GameLogic::mode = GameLogic::PlayMode::Story;

    // The cutscene screen moves its skip button by the offset while it is added, so measure first.
    measureScreen();
    buildLayers();

    // A run started on a level never plays the opening, so it leaves the opening's first-run mark alone.
    const int startLevel = rt::HostOptions::current().level;
    // The opening is shown directly on the layer, not through an event, since no handlers are
    // registered yet.
    if (startLevel <= 0) {
        state_.introScreen->setVisible(true);
        state_.introScreen->showIntro(0);
    }

    auto& popup = state_.achInfoClip;
    popup = clipMaker() ? clipMaker()("achInfo") : nullptr;
    // An empty node stands in when the art is missing, so the lines below and the achievement
    // set-up get a real node.
    if (!popup) popup = std::make_shared<rt::DisplayNode>();
    popup->setName("achInfo");
    popup->setVisible(false);
    popup->setPosition(148, 7);
    // Added after the border and so drawn above it. It stays on top, because later screens are
    // inserted below the border.
    addChild(popup);

    ShellServices::initSoundsMusicAch(popup);
    ShellServices::musicFadeTo("level20", 0.7);

    // The stage can outlive Main, so its listeners are tied to Main as their owner.
    if (auto* st = stage()) {
        st->addEventListener(
            rt::ev::Deactivate, [](rt::TreeEvent&) { ShellServices::setMasterVolume(0); }, rt::Owner(*this));
        st->addEventListener(
            rt::ev::Activate, [](rt::TreeEvent&) { ShellServices::setMasterVolume(1); }, rt::Owner(*this));
        // A window resized to another shape: edge controls placed from now on, and those that follow
        // the screen, take the new measure. Added first, so it runs before theirs.
        st->addEventListener(
            rt::ev::Resize,
            [this](rt::TreeEvent&) {
                measureScreen();
                rt::Log::line("main", "screen measured again");
            },
            rt::Owner(*this));
    }

    registerHandlers();
    readOnceOnlyFlags();
    rt::Log::line("main", "started");
    // Comes last, when the layers, the sound and the handlers are all in place for the mission.
    if (startLevel > 0) startOnLevel(*this, startLevel);
}

// Turns the device's metrics into the two shared values that screens read when they place edge
// controls. It runs at start-up and again on each resize.
void Main::measureScreen() {
    const auto& m = ShellServices::deviceMetrics();
    const auto s = Utilities::measureScreen(m.fullScreenWidth, m.dpi, m.resolutionX, m.resolutionY);
    Utilities::_dpiFinal = s.dpiFinal;
    Utilities::_buttOffsetX = s.buttOffsetX;
}

void Main::buildLayers() {
    auto& intro = state_.introScreen;
    intro = screenMaker() ? screenMaker()("IntroScreen") : nullptr;
    if (!intro) {
        // Without its class the cutscene layer is an empty stand-in, so the depth rule still holds.
        rt::Log::line("screen", "no class IntroScreen: empty cutscene layer");
        intro = std::make_shared<Screen>();
    }
    intro->setName("introScreen");
    intro->setVisible(false);

    auto& border = state_.borderScreen;
    border = rt::ArtLibrary::current().create("BorderScreenArt");
    border->setName("borderScreen");
    // The border lies over the screens, so it has to let the mouse through to them.
    border->mouseEnabled = false;
    border->mouseChildren = false;

    // The cutscene layer must sit directly below the border, because insertByDepthRule counts on
    // these two being neighbours.
    addChild(intro);
    addChild(border);
}

void Main::readOnceOnlyFlags() {
    // introShown returns a pointer and is used here unchecked, so the list may hold only numbers
    // that have a flag. A cutscene with no stored value counts as not yet shown.
    for (int n : {4, 5, 6, 8, 9})
        *state_.introShown(n) = GameStores::get(Keys::introShown(n)).value_or(false);
}

// ---- routing ------------------------------------------------------------------------------------

void Main::route(const std::string& type, Handler fn) {
    // One handler per event type: the first one registered stays, and a later one is dropped with
    // a warning, so a request can't be carried out twice.
    if (std::find(routed_.begin(), routed_.end(), type) != routed_.end()) {
        rt::Log::warn("a second handler for " + type + " refused");
        return;
    }
    routed_.push_back(type);
    addEventListener(
        type,
        [this, fn = std::move(fn), type](rt::TreeEvent& e) {
            rt::Log::line("event", type);
            fn(*this, e);
        },
        rt::Owner(*this));
}

// Adapts handlers that don't need the event, so they share the duplicate check and the logging of
// the other overload.
void Main::route(const std::string& type, std::function<void(Main&)> fn) {
    route(type, [fn = std::move(fn)](Main& m, rt::TreeEvent&) { fn(m); });
}

void Main::routeFamily(GameEvent::Family family, std::function<void(Main&, int)> fn,
                       std::function<bool(int)> only) {
    for (const auto& member : GameEvent::members(family)) {
        // An empty filter routes the whole family. With the cutscenes' filter of n <= 6, member 6
        // is routed and member 8 is skipped.
        if (only && !only(member.n)) continue;
        route(GameEvent::of(family, member.n), [fn, n = member.n](Main& m) { fn(m, n); });
    }
}

void Main::registerHandlers() {
    using G = GameEvent;
    auto plain = [this](const char* type, void (Main::*fn)()) { route(type, [fn](Main& m) { (m.*fn)(); }); };
    // Captures which slot to close, not the screen in it, so the handler closes whatever the slot
    // holds when the event arrives.
    auto close = [this](const char* type, ScreenPtr ShellState::*slot) {
        route(type, [slot](Main& m) { m.closeScreen(m.state_.*slot); });
    };
    plain(G::SHOW_HUD, &Main::showHUD);
    plain(G::HIDE_HUD, &Main::hideHUD);
    plain(G::LEVEL_COMPLETE_SCREEN, &Main::showLevelCompleteScreen);
    close(G::LEVEL_COMPLETE_SCREEN_CLOSE, &ShellState::levelCompleteScreen);
    plain(G::GAME_OVER, &Main::showGameOverScreen);
    close(G::GAME_OVER_CLOSE, &ShellState::gameOverScreen);
    plain(G::RESET_LEVEL, &Main::resetLevel);
    plain(G::SHOW_START_SCREEN, &Main::showStartScreen);
    close(G::HIDE_START_SCREEN, &ShellState::startScreen);
    plain(G::SHOW_ACH_SCREEN, &Main::showAchScreen);
    // Has a handler of its own because this screen is stopped before it is closed.
    plain(G::CLOSE_ACH_SCREEN, &Main::closeAchScreen);
    const char* const dialogs[][2] = {{G::SHOW_DLC_SCREEN_1, G::CLOSE_DLC_SCREEN_1},
                                      {G::SHOW_DLC_SCREEN_2, G::CLOSE_DLC_SCREEN_2},
                                      {G::SHOW_DLC_SCREEN_3, G::CLOSE_DLC_SCREEN_3}};
    for (int n = 1; n <= 3; ++n) {
        route(dialogs[n - 1][0], [n](Main& m) { m.showScreenDLC(n); });
        route(dialogs[n - 1][1], [n](Main& m) { m.closeScreen(m.state_.dlcScreen(n)); });
    }
    route(G::CLOSE_SCREEN, [](Main& m, rt::TreeEvent& e) { m.closeTargetScreen(e); });
    plain(G::START_GAME_AFTER_INTRO, &Main::startGameAfterIntro);
    plain(G::START_DLC_AFTER_INTRO, &Main::startDLCAfterIntro);
    plain(G::INTRO_1_FINISHED, &Main::intro1Finished);
    routeFamily(G::Family::StartLevel, [](Main& m, int n) { m.startLevel(n); });
    // Runs after Main's own routes, so if a type were named in both places, Main's handler would
    // be the one kept.
    ShellRoutes::install(*this);
}

// ---- screens ------------------------------------------------------------------------------------

void Main::insertByDepthRule(const Node& node) {
    // Puts the node just below the cutscene layer and above screens added earlier. At first the
    // cutscene is at 0 and the border at 1, so a node goes in at 0 and moves both up; the next
    // goes in at 1, above the first but still under the cutscene.
    addChildAt(node, getChildIndex(state_.borderScreen.get()) - 1);
}

// Shared by screens and clips. A false result means nothing was added, and the callers then return
// null, so a missing class costs only its own request.
bool Main::place(const Node& node, const std::string& name) {
    if (!node) {
        rt::Log::line("screen", "no class " + name + ": show request ignored");
        return false;
    }
    // A name the node already has is kept; closeScreen logs that name later.
    if (node->name().empty()) node->setName(name);
    insertByDepthRule(node);
    rt::Log::line("screen", "shown " + name);
    return true;
}

Main::ScreenPtr Main::showScreen(const std::string& className) {
    ScreenPtr screen = screenMaker() ? screenMaker()(className) : nullptr;
    return place(screen, className) ? screen : nullptr;
}

Main::Node Main::showClip(const std::string& name) {
    Node clip = clipMaker() ? clipMaker()(name) : nullptr;
    return place(clip, name) ? clip : nullptr;
}

void Main::closeScreen(ScreenPtr& slot) {
    if (!slot) return;
    // The slot lets go first: a screen that asked for its own removal may be mid-dispatch.
    const ScreenPtr screen = std::move(slot);
    slot.reset();
    // The local pointer keeps the screen alive through its removal and the log line below, even if
    // the slot was its last other owner.
    removeChild(screen.get());
    rt::Log::line("screen", "closed " + screen->name());
}

// Gives the host to handlers that can't work without one. They must test the result, since an
// event may arrive before ensureGameHost has made it.
GameLogic* Main::host(const char* request) {
    if (!state_.gameSprite) rt::Log::warn(std::string(request) + " before any game host exists: ignored");
    return state_.gameSprite.get();
}

// Makes the host on first need and returns the same one while the slot holds it, so its progress
// fields carry over between calls.
GameLogic& Main::ensureGameHost() {
    auto& g = state_.gameSprite;
    if (!g) {
        g = std::make_shared<GameLogic>();
        g->setName("gameSprite");
        insertByDepthRule(g);
    }
    return *g;
}

// ---- handlers -----------------------------------------------------------------------------------

void Main::showHUD() {
    if (auto* g = host(GameEvent::SHOW_HUD)) g->showHUD();
}

void Main::hideHUD() {
    if (auto* g = host(GameEvent::HIDE_HUD)) g->hideHUD();
}

void Main::showLevelCompleteScreen() {
    auto& s = state_.levelCompleteScreen;
    // A repeated request leaves the shown screen alone and does not restart its animation. Closing
    // it empties the slot for the next time.
    if (s) return;
    s = showScreen("LevelCompleteScreen");
    if (s) s->playAnim();
}

void Main::showGameOverScreen() {
    auto& s = state_.gameOverScreen;
    if (s) return;
    s = showScreen("GameOverScreen");
    if (s) s->playAnim();
}

void Main::resetLevel() {
    if (auto* g = host(GameEvent::RESET_LEVEL)) g->resetLevel();
}

void Main::showStartScreen() {
    if (auto s = showScreen("StartScreen")) {
        state_.startScreen = s;
        s->clearBlackScreen();
        s->checkButtons();
    }
    // The host is told about the menu even when the start screen could not be made.
    if (state_.gameSprite) state_.gameSprite->inMenu();
    ShellServices::gcHint();
}

void Main::showAchScreen() {
    auto& s = state_.achScreenMC;
    if (s) return;
    s = showScreen("achScreen");
    if (s) s->updateButtonActions();
}

void Main::closeAchScreen() {
    auto& s = state_.achScreenMC;
    if (!s) return;
    // Stopped while it is still held, because closeScreen empties the slot that s refers to.
    s->stop();
    closeScreen(s);
}

void Main::showScreenDLC(int n) {
    ScreenPtr s = showScreen("dlcScreen" + std::to_string(n));
    // When the class is missing, the slot keeps what it held.
    if (!s) return;
    state_.dlcScreen(n) = s;
    if (n == 1) s->clearBlackScreen();
}

void Main::closeTargetScreen(rt::TreeEvent& e) {
    // The sender, not Main: the title card, the cutscene screen or the HUD hides itself this way.
    if (auto* target = e.target(); target && target != this) target->setVisible(false);
}

void Main::startGameAfterIntro() {
    if (auto* g = host(GameEvent::START_GAME_AFTER_INTRO)) g->startNewGame();
}

void Main::startDLCAfterIntro() {
    if (auto* g = host(GameEvent::START_DLC_AFTER_INTRO)) g->startDLC();
}

void Main::startLevel(int n) {
    // The event name is rebuilt from the number, so that the warning names the exact level
    // request.
    auto* g = host(GameEvent::of(GameEvent::Family::StartLevel, n));
    if (!g) return;
    g->_level = n;
    g->loadNewLevel(true);
}

void Main::intro1Finished() {
    if (auto* g = host(GameEvent::INTRO_1_FINISHED)) g->introFinished(1);
}
