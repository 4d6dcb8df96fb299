/*
 * Sets up the game's surroundings without a window and drives them frame by frame for a test. The
 * constructor installs process-wide pointers to the art, stage, tween engine and optional audio,
 * so a second world alive at the same time would replace them for the first. Input methods queue
 * pointer or key events and then run a frame. What the game does in answer reaches the journal
 * through the log sink, the link opener and the listeners on the root node, and won() and lost()
 * judge a level from it.
 */
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "game/Utilities.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/mission/SniperMission.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"
#include "services/Cookie.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>

// ---- the journal -------------------------------------------------------------------------------------

bool Journal::has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Journal::count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int Journal::at(const std::string& line) const {
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

std::vector<std::string> Journal::take() {
    auto out = std::move(lines);
    lines.clear();
    return out;
}

std::vector<std::string> Journal::requests() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("sound ", 0) != 0 && l.rfind("url ", 0) != 0) out.push_back(l);
    return out;
}

void Journal::clear() {
    lines.clear();
    warnings.clear();
    log.clear();
}

// ---- the world ---------------------------------------------------------------------------------------

rt::ArtLibrary& GameWorld::art() {
    // Built on the first call and kept for the process; if loading throws, the static stays unset
    // and the next call tries again.
    static std::unique_ptr<rt::ArtLibrary> lib = [] {
        rt::PhysicsWorld::registerRoles();
        auto l = std::make_unique<rt::ArtLibrary>();
        l->loadDirectory(MARKSMAN_ART_DIR);
        l->checkCodeNeeds();
        return l;
    }();
    return *lib;
}

void GameWorld::resetGlobals() {
    Globals::reset();
}

GameWorld::GameWorld() : GameWorld(Options{}) {}

// A library passed in is borrowed and has to outlive the world; the whole catalogue is fetched
// here only when none is given.
GameWorld::GameWorld(Options o) : art_(o.art ? o.art : &art()) {
    static std::atomic<int> counter{0};
    rt::Log::setQuietStderr(true);
    rt::ArtLibrary::setCurrent(art_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a slash: one folder, or its parent would be left behind.
    std::string name = info ? info->name() : "none";
    std::replace(name.begin(), name.end(), '/', '_');
    dataDir_ = std::filesystem::temp_directory_path() /
               ("marksman-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    auto& app = rt::AppHost::instance();
    app.dataDir = dataDir_.string();
    app.metrics = rt::ScreenMetrics{};
    app.urlOpener = [this](const std::string& url) {
        journal.lines.push_back("url " + url);
        return true;
    };
    resetGlobals();
    rt::Random::seed(o.seed);

    stage_ = std::make_shared<rt::Stage>();
    rt::Stage::setCurrent(stage_.get());
    engine_ = std::make_unique<rt::TweenEngine>();
    engine_->attach(*stage_);
    rt::TweenEngine::setCurrent(engine_.get());
    if (o.nullAudio || o.audioRecipes) {
        audio_ = std::make_unique<rt::AudioOut>();
        audio_->start(o.audioRecipes ? *o.audioRecipes : *art_, rt::AudioOut::Mode::Null);
        rt::AudioOut::setCurrent(audio_.get());
    }
    sounds::init(480, 320);
    musicEnv::init();
    ach::init(Cookie::kAchievements, nullptr);
    rt::Log::setSink([this](const std::string& line) {
        journal.log.push_back(line);
        const auto sound = line.find(" sound ");
        // The 7 is the length of " sound " with both spaces: a log line "12 sound shot" is
        // journaled as "sound shot".
        if (sound != std::string::npos) journal.lines.push_back("sound " + line.substr(sound + 7));
        if (line.find(" warn ") != std::string::npos) journal.warnings.push_back(line);
    });

    root_ = std::make_shared<rt::DisplayNode>();
    root_->setName("root");
    for (const auto& n : GameEvent::vocabulary()) {
        const std::string type(n.value);
        root_->addEventListener(type, [this, type](rt::TreeEvent&) { journal.lines.push_back(type); });
    }
    // As Main does: the cutscene player and the title card hide themselves this way.
    root_->addEventListener(GameEvent::CLOSE_SCREEN, [](rt::TreeEvent& e) {
        if (auto* t = e.target()) t->setVisible(false);
    });
    stage_->addChild(root_);
    game_ = std::make_shared<GameLogic>();
    host_ = game_->physicsGame;
    root_->addChild(host_);
}

// Goes from users to what they use: the sink and the level first, then the tree, the services, and
// the engine and stage they ran on. The sink holds this world's address, so it goes before the
// teardown can log into a dying journal.
GameWorld::~GameWorld() {
    rt::Log::setSink(nullptr);
    host_->clearLvl();
    stage_->removeChildren();
    root_.reset();
    host_.reset();
    game_.reset();
    musicEnv::reset();
    ach::reset();
    sounds::reset();
    if (audio_) {
        rt::AudioOut::setCurrent(nullptr);
        audio_.reset();
    }
    rt::TweenEngine::setCurrent(nullptr);
    engine_.reset();
    stage_.reset();
    rt::Stage::setCurrent(nullptr);
    rt::ArtLibrary::setCurrent(nullptr);
    auto& app = rt::AppHost::instance();
    app.urlOpener = nullptr;
    rt::LocalStore::flushAll();
    resetGlobals();
    std::error_code ec;
    // The error_code form reports a failed removal instead of throwing, which in a destructor
    // would end the process.
    std::filesystem::remove_all(dataDir_, ec);
}

// Sets progress and dossiers before the load, so they are in place while the level is built. A
// level that fails to build gives a test failure and a null return, and the test goes on.
GameLevel* GameWorld::loadLevel(int n, Load how) {
    host_->_personBuy = how.dossiers;
    game_->_levelPassed = how.progress;
    game_->_personBuy = how.dossiers;
    host_->loadLevel(n, how.start);
    GameLevel* l = host_->levelArt.get();
    EXPECT_TRUE(l) << "level " << n << " was not built";
    return l;
}

GameLevel* GameWorld::level() const {
    return host_->levelArt.get();
}

// ---- time and input ----------------------------------------------------------------------------------

void GameWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        stage_->runFrame();
}

void GameWorld::seconds(double s) {
    // Rounded to whole frames, then one more: at 30 frames a second, 3 seconds would give 91
    // frames.
    frames(static_cast<int>(s * stage_->frameRate() + 0.5) + 1);
}

// Looks before it runs, so a clip already on the frame costs no time, and looks once more after
// the last frame. A null clip gives false. The clip must stay alive through the frames run here.
bool GameWorld::runTo(const rt::Clip* clip, int frame, int limit) {
    for (int i = 0; i < limit && clip; ++i) {
        if (clip->currentFrame() == frame) return true;
        stage_->runFrame();
    }
    return clip && clip->currentFrame() == frame;
}

// The middle of the bounding box, which may lie outside the drawn shape of a hollow or irregular
// node; tapAt() with a chosen point suits those.
rt::Point GameWorld::centre(const rt::DisplayNode* n) {
    const rt::Rect b = n->getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

double GameWorld::drawnWidth(const rt::TextLabel& label) {
    return rt::TextLayout(nullptr, label.text(), label.style(), 0).size().x;
}

void GameWorld::tap(const rt::DisplayNode* node) {
    ASSERT_TRUE(node) << "tap on no node";
    tapAt(centre(node));
}

// Down and up are queued for the same frame; press() and release() each run a frame of their own,
// for holding and dragging.
void GameWorld::tapAt(rt::Point p) {
    stage_->queuePointer(rt::PointerInput::Phase::Down, p);
    stage_->queuePointer(rt::PointerInput::Phase::Up, p);
    stage_->runFrame();
}

void GameWorld::press(rt::Point p, int touch) {
    stage_->queuePointer(rt::PointerInput::Phase::Down, p, touch);
    stage_->runFrame();
}

void GameWorld::move(rt::Point p, int touch) {
    stage_->queuePointer(rt::PointerInput::Phase::Move, p, touch);
    stage_->runFrame();
}

void GameWorld::release(rt::Point p, int touch) {
    stage_->queuePointer(rt::PointerInput::Phase::Up, p, touch);
    stage_->runFrame();
}

void GameWorld::key(const char* name, int code) {
    stage_->queueKey(true, code, name);
    stage_->queueKey(false, code, name);
    stage_->runFrame();
}

// ---- the mission kit ---------------------------------------------------------------------------------

SniperMission& GameWorld::mission() const {
    auto* m = dynamic_cast<SniperMission*>(level());
    if (!m) throw std::logic_error("the level held is no sniper mission");
    return *m;
}

// Shifts the scope by the distance its aim point is off, so the crosshair's place within the scope
// need not be known: with the aim at x 130, the target at 150 and the scope at 100, the scope
// moves to 120.
void GameWorld::crosshairAt(rt::Point p) {
    SniperShot& s = mission().shot();
    auto* scope = s.scope();
    const rt::Point now = s.aimPoint();
    scope->setPosition(scope->x() + p.x - now.x, scope->y() + p.y - now.y);
}

// Takes the bullet's offset from the crosshair back off the target: if shots land 12 left and 5
// below, a target at (200, 100) needs the crosshair at (212, 95).
void GameWorld::aimAt(rt::Point impact) {
    const SniperShot& s = mission().shot();
    const rt::Point off = s.impactPoint() - s.aimPoint();
    crosshairAt({impact.x - off.x, impact.y - off.y});
}

void GameWorld::fire() {
    tap(level()->find(mission().shot().row().fireButton));
}

void GameWorld::reload() {
    frames(aimMCAnim::kShotEndFrame);
    tap(mission().shot().reloadBut());
    frames(20);
}

// The journal adds up until it is cleared, so a second level in the same world needs
// journal.clear() first, or the counts of both run together.
bool GameWorld::won() const {
    const GameLevel* l = level();
    if (!l) {
        ADD_FAILURE() << "won() with no level held";
        return false;
    }
    const char* passed = l->story() ? StoryTable::passedEvent(*l->story()) : nullptr;
    int passedEvents = 0;
    for (const auto family : {GameEvent::Family::LevelPassed, GameEvent::Family::LevelPassedDLC})
        for (const auto& m : GameEvent::members(family))
            passedEvents += journal.count(GameEvent::of(family, m.n));
    // The sum over both families catches a wrong passed event beside the right one; a level
    // without such an event must have raised none.
    return journal.count(GameEvent::LEVEL_COMPLETE_SCREEN) == 1 && journal.count(GameEvent::GAME_OVER) == 0 &&
           passedEvents == (passed ? 1 : 0) && (!passed || journal.count(passed) == 1);
}

// Not the opposite of won(): both are false while the mission is still undecided.
bool GameWorld::lost() const {
    return journal.count(GameEvent::GAME_OVER) == 1 && journal.count(GameEvent::LEVEL_COMPLETE_SCREEN) == 0;
}

void GameWorld::shot(const std::string& path) {
    rt::Matrix m;
    m.a = m.d = 2;
    m.tx = 88; // the 44 px that wide screens show at each side
    // The width is twice 480 plus 44 at each side, 2 * 568 = 1136, and the height is twice 320.
    auto surface = rt::Renderer::rasterizeNode(*stage_, 1136, 640, m);
    ASSERT_TRUE(surface && rt::Renderer::savePNG(surface.get(), path)) << path;
}
