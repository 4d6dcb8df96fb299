#include "shell/Main.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/HUD.h"
#include "game/HUDRace.h"
#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"
#include "shell/ScreenCalls.h"
#include "shell/ShellRoutes.h"
#include "shell/ShellServices.h"

RT_REGISTER_CLASS(Main, "Main");

namespace {

Main::Node makeFromArt(const std::string& name) {
    auto& art = rt::ArtLibrary::current();
    if (!rt::ClassRegistry::instance().has(name) && !art.has(name)) return nullptr;
    return art.create(name);
}

// Development (`--level N`): mission N at once in a fresh story game held in memory, without the menu,
// the cutscene and the title card, so a play script can run it from the command line. The saved story
// is left as it is; only a mission the run wins records its progress there.
void startOnLevel(Main& m, int n) {
    GameLogic::mode = GameLogic::PlayMode::Story;
    GameLogic& g = m.ensureGameHost();
    g._levelPassed = 0;
    g._personBuy = 0;
    GameLogic::_money = GameLogic::kStartMoney;
    GameLogic::ON_TRAINING = false;
    // The opening cutscene only runs while shown: hidden, it never asks for the menu.
    m.introScreen->setVisible(false);
    g.attachChildren();
    g.physicsGame->resetToDefaults();
    g.showHUD();
    g._level = n;
    g.loadNewLevel(false);
}

} // namespace

Main::Main(const rt::SymbolDef* symbol) : rt::Clip(symbol) {}

Main::~Main() = default;

Main::Maker& Main::screenMaker() {
    static Maker maker = makeFromArt;
    return maker;
}

Main::ScreenCall& Main::screenCall() {
    static ScreenCall calls = [](rt::DisplayNode& screen, const std::string& cls, const std::string& op,
                                 int arg) {
        if (!ScreenCalls::call(screen, op, arg))
            rt::Log::line("screen", cls + "." + op + "(" + std::to_string(arg) + ") not linked in yet");
    };
    return calls;
}

void Main::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (started_) return;
    started_ = true;
    startUp();
}

// ---- start-up -----------------------------------------------------------------------------------

void Main::startUp() {
    ShellServices::keepAwake(true);

    // The stores are opened on first use; reading the options is what start-up needs of them now.
    if (GameStores::get(Keys::face).value_or(false)) Utilities::_face = true;
    if (GameStores::get(Keys::twit).value_or(false)) Utilities::_twit = true;

    ShellServices::initAds();
    ShellServices::setRenderQuality("medium");

    GameLogic::mode = GameLogic::PlayMode::Story;
    INTRO_4_IS_SHOWN = INTRO_5_IS_SHOWN = INTRO_6_IS_SHOWN = false;
    INTRO_8_IS_SHOWN = INTRO_9_IS_SHOWN = false;

    // The cutscene screen moves its skip button by the offset while it is added, so measure first.
    measureScreen();
    buildLayers();

    introScreen->setVisible(true);
    call(introScreen, "IntroScreen", "showIntro", 0);

    achInfoClip = screenMaker() ? screenMaker()("achInfo") : nullptr;
    if (!achInfoClip) achInfoClip = std::make_shared<rt::DisplayNode>();
    achInfoClip->setName("achInfo");
    achInfoClip->setVisible(false);
    achInfoClip->setPosition(148, 7);
    addChild(achInfoClip);

    ShellServices::initSoundsMusicAch(achInfoClip);
    ShellServices::musicFadeTo("level20", 0.7);

    if (auto* st = stage()) {
        st->addEventListener(
            rt::ev::Deactivate, [](rt::TreeEvent&) { ShellServices::setMasterVolume(0); }, rt::Owner(*this));
        st->addEventListener(
            rt::ev::Activate, [](rt::TreeEvent&) { ShellServices::setMasterVolume(1); }, rt::Owner(*this));
    }

    registerHandlers();
    readOnceOnlyFlags();
    rt::Log::line("main", "started");
    if (const int n = rt::HostOptions::current().level; n > 0) startOnLevel(*this, n);
}

void Main::measureScreen() {
    const auto& m = ShellServices::deviceMetrics();
    const auto s = Utilities::measureScreen(m.fullScreenWidth, m.dpi, m.resolutionX, m.resolutionY);
    Utilities::_dpiFinal = s.dpiFinal;
    Utilities::_buttOffsetX = s.buttOffsetX;
}

void Main::buildLayers() {
    introScreen = screenMaker() ? screenMaker()("IntroScreen") : nullptr;
    if (!introScreen) {
        // Without its class the cutscene layer is an empty stand-in, so the depth rule still holds.
        rt::Log::line("screen", "no class IntroScreen: empty cutscene layer");
        introScreen = std::make_shared<rt::DisplayNode>();
    }
    introScreen->setName("introScreen");
    introScreen->setVisible(false);

    borderScreen = rt::ArtLibrary::current().create("BorderScreenArt");
    if (!borderScreen) borderScreen = std::make_shared<rt::DisplayNode>();
    borderScreen->setName("borderScreen");
    borderScreen->mouseEnabled = false;
    borderScreen->mouseChildren = false;

    addChild(introScreen);
    addChild(borderScreen);
}

void Main::readOnceOnlyFlags() {
    auto flag = [](int n) { return GameStores::get(Keys::introShown(n)).value_or(false); };
    INTRO_4_IS_SHOWN = flag(4);
    INTRO_5_IS_SHOWN = flag(5);
    INTRO_6_IS_SHOWN = flag(6);
    INTRO_8_IS_SHOWN = flag(8);
    INTRO_9_IS_SHOWN = flag(9);
}

// ---- routing ------------------------------------------------------------------------------------

const std::vector<Main::Route>& Main::routes() {
    static const std::vector<Route> table = [] {
        using G = GameEvent;
        std::vector<Route> r;
        auto plain = [&r](const char* type, void (Main::*fn)()) {
            r.push_back({type, [fn](Main& m, rt::TreeEvent&) { (m.*fn)(); }});
        };
        auto withArg = [&r](const char* type, void (Main::*fn)(int), int arg) {
            r.push_back({type, [fn, arg](Main& m, rt::TreeEvent&) { (m.*fn)(arg); }});
        };
        plain(G::SHOW_HUD, &Main::showHUD);
        plain(G::HIDE_HUD, &Main::hideHUD);
        plain(G::LEVEL_COMPLETE_SCREEN, &Main::showLevelCompleteScreen);
        plain(G::LEVEL_COMPLETE_SCREEN_CLOSE, &Main::closeLevelCompleteScreen);
        plain(G::GAME_OVER, &Main::showGameOverScreen);
        plain(G::GAME_OVER_CLOSE, &Main::closeGameOverScreen);
        plain(G::RESET_LEVEL, &Main::resetLevel);
        plain(G::SHOW_START_SCREEN, &Main::showStartScreen);
        plain(G::HIDE_START_SCREEN, &Main::hideStartScreen);
        plain(G::SHOW_ACH_SCREEN, &Main::showAchScreen);
        plain(G::CLOSE_ACH_SCREEN, &Main::closeAchScreen);
        withArg(G::SHOW_DLC_SCREEN_1, &Main::showScreenDLC, 1);
        withArg(G::SHOW_DLC_SCREEN_2, &Main::showScreenDLC, 2);
        withArg(G::SHOW_DLC_SCREEN_3, &Main::showScreenDLC, 3);
        withArg(G::CLOSE_DLC_SCREEN_1, &Main::closeScreenDLC, 1);
        withArg(G::CLOSE_DLC_SCREEN_2, &Main::closeScreenDLC, 2);
        withArg(G::CLOSE_DLC_SCREEN_3, &Main::closeScreenDLC, 3);
        r.push_back({G::CLOSE_SCREEN, [](Main& m, rt::TreeEvent& e) { m.closeTargetScreen(e); }});
        plain(G::START_GAME_AFTER_INTRO, &Main::startGameAfterIntro);
        plain(G::START_DLC_AFTER_INTRO, &Main::startDLCAfterIntro);
        plain(G::INTRO_1_FINISHED, &Main::intro1Finished);
        // One family: "startLevel" + n for every level but 29, which no request starts.
        for (const auto& n : GameEvent::vocabulary()) {
            const std::string_view prefix = "startLevel";
            if (n.value.substr(0, prefix.size()) != prefix) continue;
            const int level = std::stoi(std::string(n.value.substr(prefix.size())));
            withArg(n.value.data(), &Main::startLevel, level);
        }
        return r;
    }();
    return table;
}

std::vector<std::string> Main::routedTypes() {
    std::vector<std::string> out;
    for (const auto& r : routes())
        out.push_back(r.type);
    return out;
}

void Main::registerHandlers() {
    for (const auto& r : routes()) {
        auto fn = r.handler;
        const std::string type = r.type;
        addEventListener(
            type,
            [this, fn, type](rt::TreeEvent& e) {
                rt::Log::line("event", type);
                fn(*this, e);
            },
            rt::Owner(*this));
    }
    ShellRoutes::install(*this);
}

// ---- screens ------------------------------------------------------------------------------------

void Main::insertByDepthRule(const Node& node) {
    addChildAt(node, getChildIndex(borderScreen.get()) - 1);
}

Main::Node Main::showScreen(const std::string& className) {
    Node screen = screenMaker() ? screenMaker()(className) : nullptr;
    if (!screen) {
        rt::Log::line("screen", "no class " + className + ": show request ignored");
        return nullptr;
    }
    if (screen->name().empty()) screen->setName(className);
    insertByDepthRule(screen);
    rt::Log::line("screen", "shown " + className);
    return screen;
}

void Main::closeScreen(Node& field) {
    if (!field) return;
    // The field lets go first: a screen that asked for its own removal may be mid-dispatch.
    const Node screen = std::move(field);
    field.reset();
    removeChild(screen.get());
    rt::Log::line("screen", "closed " + screen->name());
}

void Main::call(const Node& screen, const std::string& className, const std::string& op, int arg) {
    if (screen && screenCall()) screenCall()(*screen, className, op, arg);
}

GameLogic* Main::host(const char* request) {
    if (!gameSprite) rt::Log::warn(std::string(request) + " before any game host exists: ignored");
    return gameSprite.get();
}

GameLogic& Main::ensureGameHost() {
    if (!gameSprite) {
        gameSprite = std::make_shared<GameLogic>();
        gameSprite->setName("gameSprite");
        insertByDepthRule(gameSprite);
    }
    return *gameSprite;
}

// ---- handlers -----------------------------------------------------------------------------------

void Main::showHUD() {
    if (auto* g = host(GameEvent::SHOW_HUD)) g->showHUD();
}

void Main::hideHUD() {
    if (auto* g = host(GameEvent::HIDE_HUD)) g->hideHUD();
}

void Main::showLevelCompleteScreen() {
    if (levelCompleteScreen) return;
    levelCompleteScreen = showScreen("LevelCompleteScreen");
    call(levelCompleteScreen, "LevelCompleteScreen", "playAnim");
}

void Main::closeLevelCompleteScreen() {
    closeScreen(levelCompleteScreen);
}

void Main::showGameOverScreen() {
    if (gameOverScreen) return;
    gameOverScreen = showScreen("GameOverScreen");
    call(gameOverScreen, "GameOverScreen", "playAnim");
}

void Main::closeGameOverScreen() {
    closeScreen(gameOverScreen);
}

void Main::resetLevel() {
    if (auto* g = host(GameEvent::RESET_LEVEL)) g->resetLevel();
}

void Main::showStartScreen() {
    if (auto s = showScreen("StartScreen")) {
        startScreen = s;
        call(s, "StartScreen", "clearBlackScreen");
        call(s, "StartScreen", "checkButtons");
    }
    if (gameSprite) gameSprite->inMenu();
    ShellServices::gcHint();
}

void Main::hideStartScreen() {
    closeScreen(startScreen);
}

void Main::showAchScreen() {
    if (achScreenMC) return;
    achScreenMC = showScreen("achScreen");
    call(achScreenMC, "achScreen", "updateButtonActions");
}

void Main::closeAchScreen() {
    if (!achScreenMC) return;
    if (auto* clip = dynamic_cast<rt::Clip*>(achScreenMC.get())) clip->stop();
    closeScreen(achScreenMC);
}

void Main::showScreenDLC(int n) {
    const std::string cls = "dlcScreen" + std::to_string(n);
    Node s = showScreen(cls);
    if (!s) return;
    (n == 1 ? dlcScreen1MC : n == 2 ? dlcScreen2MC : dlcScreen3MC) = s;
    if (n == 1) call(s, cls, "clearBlackScreen");
}

void Main::closeScreenDLC(int n) {
    closeScreen(n == 1 ? dlcScreen1MC : n == 2 ? dlcScreen2MC : dlcScreen3MC);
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
    auto* g = host("startLevel");
    if (!g) return;
    g->_level = n;
    g->loadNewLevel(true);
}

void Main::intro1Finished() {
    if (auto* g = host(GameEvent::INTRO_1_FINISHED)) g->introFinished(1);
}
