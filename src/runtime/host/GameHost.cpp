#include "runtime/host/GameHost.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/audio/AudioOut.h"
#include "runtime/audio/Synth.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Monkey.h"
#include "runtime/host/PlayScriptRunner.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"
#include "runtime/services/AdService.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/TweenEngine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rt {

namespace fs = std::filesystem;

namespace {
double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
    // Blocks of 2 MB and more that do not come from largeMemory are mapped on their own and go back to the
    // system when freed. glibc raises the size each time such a block is freed, after which they stay in
    // the heap as free memory the process still holds. Smaller ones stay in the heap, where textures that
    // come and go reuse them without the page faults of fresh mappings.
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
}

GameHost::~GameHost() {
    // The service's overlay leaves the tree while the stage is there.
    if (ads_) {
        if (AdService::current() == ads_.get()) AdService::setCurrent(nullptr);
        ads_.reset();
    }
    // The tree goes first, while the art it was built from still exists.
    if (stage_) {
        stage_->removeChildren();
        if (TweenEngine::current() == tweens_.get()) TweenEngine::setCurrent(nullptr);
        tweens_.reset();
        if (Stage::current() == stage_.get()) Stage::setCurrent(nullptr);
        stage_.reset();
    }
    // After the tree, which may still write to the stores as it goes.
    try {
        LocalStore::flushAll();
    } catch (const std::exception& e) {
        Log::warn(std::string("the stores could not be saved: ") + e.what());
    }
    if (audio_) {
        if (AudioOut::current() == audio_.get()) AudioOut::setCurrent(nullptr);
        audio_->shutdownForExit();
        audio_.reset();
    }
    if (art_) ArtLibrary::setCurrent(nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    // Destroying the catalogue entry by entry takes a millisecond or two; the system takes its pages back
    // with the rest of the process's. The sanitizer build frees it, as its leak check expects.
    if (endsTheProcess_) static_cast<void>(art_.release());
#endif
}

fs::path GameHost::artDirectory(const HostOptions& o) {
    if (!o.artDir.empty()) return o.artDir;
    std::error_code ec;
    // An installed game keeps its art in share/marksman beside bin/, whatever the prefix; the link the
    // game was started through does not count, the file it leads to does.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = (exe.parent_path() / MARKSMAN_ART_FROM_BIN).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed;
    }
    return MARKSMAN_ART_DIR;
}

fs::path GameHost::artIndexFile(const fs::path& artDir) {
    std::error_code ec;
    if (fs::equivalent(artDir, MARKSMAN_ART_DIR, ec)) return MARKSMAN_ART_INDEX;
    fs::path dir = artDir.lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    return dir.parent_path() / (dir.filename().string() + ".index");
}

fs::path GameHost::dataDirectory(const HostOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "marksman";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "marksman";
    return fs::current_path() / "marksman-data";
}

void GameHost::load() {
    // The script first: a broken one stops the run before anything is opened or loaded.
    if (!options_.playFile.empty())
        script_ = std::make_unique<PlayScriptRunner>(PlayScript::load(options_.playFile));
    if (!options_.logFile.empty()) {
        try {
            Log::openFile(options_.logFile);
        } catch (const std::exception& e) {
            throw StartupError(e.what());
        }
    }
    installTextMeasurer();
    warmUp_ = std::make_unique<TextWarmUp>();
    // The physics roles register from a static library: name them before any art is built.
    PhysicsWorld::registerRoles();
    loadArt();
    startAudio();
}

void GameHost::startAudio() {
    // The device in the window and headless alike: SDL_AUDIODRIVER decides (dummy or disk in tests);
    // without a device the output is silent and says so once.
    audio_ = std::make_unique<AudioOut>();
    AudioOut::Options o;
    o.mode = AudioOut::Mode::Device;
    o.holdSynthesis = true; // until the first frame is drawn
    audio_->start(*art_, o);
    AudioOut::setCurrent(audio_.get());
}

void GameHost::start(const ScreenMetrics& device) {
    if (!art_) load();
    stage_ = std::make_shared<Stage>();
    Stage::setCurrent(stage_.get());
    tweens_ = std::make_unique<TweenEngine>();
    tweens_->attach(*stage_);
    TweenEngine::setCurrent(tweens_.get());
    // First in each phase, so each one marks where the one before it ended.
    auto lap = [this](double& into) {
        const double now = seconds();
        into = now - mark_;
        mark_ = now;
    };
    stage_->physicsPhase.connect(
        Owner(*stage_), [this, lap] { lap(times_.inputAndClips); }, INT_MAX);
    stage_->enterFrame.connect(
        Owner(*stage_), [this, lap] { lap(times_.physics); }, INT_MAX);
    stage_->clockPhase.connect(
        Owner(*stage_), [this, lap](double) { lap(times_.handlers); }, INT_MAX);
    if (options_.fps) stage_->setFrameRate(*options_.fps);

    AppHost& app = AppHost::instance();
    app.headless = options_.headless;
    app.metrics = device;
    if (options_.screenWidth) {
        app.metrics.fullScreenWidth = app.metrics.resolutionX = *options_.screenWidth;
        app.metrics.fullScreenHeight = app.metrics.resolutionY = *options_.screenHeight;
    }
    if (options_.dpi) app.metrics.dpi = *options_.dpi;
    if (options_.device) app.deviceDescription = *options_.device;
    std::error_code ec;
    fs::path data = fs::absolute(dataDirectory(options_), ec);
    if (ec) data = dataDirectory(options_);
    fs::create_directories(data, ec);
    if (ec) Log::warn("data folder " + data.string() + " cannot be made: " + ec.message());
    app.dataDir = data.string();
    // Stores open when first used, some late in a run: an unfinished flush of one goes now, not then.
    LocalStore::clearLeftovers();
    Random::seed(options_.seed);
    ads_ = std::make_unique<AdService>();
    ads_->configure(*art_);
    AdService::setCurrent(ads_.get());
    Log::line("host", std::string(options_.headless ? "headless" : "window") + " seed " +
                          std::to_string(options_.seed) + " screen " +
                          std::to_string(static_cast<int>(app.metrics.resolutionX)) + "x" +
                          std::to_string(static_cast<int>(app.metrics.resolutionY)));
    buildDocument();

    if (options_.monkeyFrames > 0) monkey_ = std::make_unique<Monkey>(options_.seed, options_.monkeyFrames);
    if (options_.frames) {
        limit_ = options_.frames;
    } else if (options_.headless) {
        uint64_t last = 1;
        if (script_) last = std::max(last, script_->lastFrame());
        if (monkey_) last = std::max(last, monkey_->lastFrame());
        for (const auto& s : options_.shots)
            last = std::max(last, s.frame);
        limit_ = last;
    }
}

void GameHost::loadArt() {
    fs::path dir = artDirectory(options_);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ArtError("art catalogue folder " + dir.string() + " not found");
    art_ = std::make_unique<ArtLibrary>();
    // The index stands for a catalogue and code that passed every check below when the build wrote it.
    if (!art_->openIndexed(dir, artIndexFile(dir))) loadCheckedArt(*art_, dir);
    ArtLibrary::setCurrent(art_.get());
}

void GameHost::loadCheckedArt(ArtLibrary& art, const fs::path& dir) {
    art.loadDirectory(dir);
    // A broken recipe stops start-up here rather than going quiet when the sound is first wanted.
    art.checkRecipes([](const nlohmann::json& recipe, bool music) -> std::string {
        try {
            music ? Synth::checkMusic(recipe) : Synth::checkSound(recipe);
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    });
    art.checkCodeNeeds();
}

void GameHost::buildDocument() {
    if (!options_.symbol.empty()) {
        // Development view: one symbol alone at the origin; clicks on it are logged with their path.
        if (!art_->has(options_.symbol))
            throw StartupError("no symbol '" + options_.symbol + "' in the art catalogue " +
                               artDirectory(options_).string());
        auto node = art_->create(options_.symbol);
        if (!node) throw ArtError("symbol '" + options_.symbol + "' could not be built");
        if (node->name().empty()) node->setName(options_.symbol);
        stage_->addChild(node);
        stage_->addEventListener(
            ev::Click,
            [](TreeEvent& e) {
                if (e.target() && e.target()->parent())
                    Log::line("click", PlayScriptRunner::pathOf(*e.target()));
            },
            Owner(*stage_));
        return;
    }
    const ClassRegistry::Factory* factory = ClassRegistry::instance().find("Main");
    if (!factory) return; // no document class yet: an empty stage
    std::shared_ptr<DisplayNode> doc = art_->has("Main") ? art_->create("Main") : (*factory)(nullptr);
    if (!doc) throw StartupError("the document class Main could not be built");
    stage_->addChild(doc);
}

bool GameHost::frame(Renderer& renderer) {
    const uint64_t f = ++frame_;
    if (script_) script_->feed(*stage_, f);
    if (monkey_) monkey_->feed(*stage_, f);
    times_ = {};
    mark_ = seconds();
    try {
        stage_->runFrame();
    } catch (const std::exception& e) {
        Log::warn(std::string("the frame failed: ") + e.what());
    }
    double now = seconds();
    times_.clock = now - mark_;
    mark_ = now;
    try {
        renderer.render(*stage_);
    } catch (const std::exception& e) {
        Log::warn(std::string("drawing the frame failed: ") + e.what());
    }
    times_.draw = seconds() - mark_;
    for (const auto& s : options_.shots)
        if (s.frame == f) takeShot(renderer, s.file, false);
    if (script_) {
        for (const auto& file : script_->shotsAfter(f))
            takeShot(renderer, file, true);
        script_->treesAfter(*stage_, f);
    }
    renderer.collect();
    // The device has been opening since start-up. Headless runs take it after the first frame, which keeps
    // their logs the same every time; the window takes it as soon as it is open, never waiting a frame.
    if (audio_ && f == 1) audio_->beginSynthesis();
    if (audio_ && !deviceTaken_) {
        if (options_.headless && f == 1) audio_->awaitDevice();
        deviceTaken_ = options_.headless ? f >= 1 : audio_->takeDeviceIfOpen();
    }
    if (limit_ && f >= *limit_) return false;
    if (script_ && script_->quitsAfter(f)) return false;
    return true;
}

namespace {
bool saveBeside(SDL_Surface* shot, const fs::path& file) {
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    const bool ok = Renderer::savePNG(shot, temp) && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}
} // namespace

void GameHost::takeShot(Renderer& renderer, const fs::path& file, bool confined) {
    int w = 0, h = 0;
    if (!renderer.outputSize(w, h)) {
        ++shotFailures_;
        Log::warn("screenshot " + file.string() + ": no output size: " + SDL_GetError());
        return;
    }
    std::shared_ptr<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
                                      SDL_FreeSurface);
    if (!shot || !renderer.readPixels(*shot)) {
        ++shotFailures_;
        Log::warn("screenshot " + file.string() + ": cannot read the frame: " + SDL_GetError());
        return;
    }
    if (!(confined ? saveBeside(shot.get(), file) : Renderer::savePNG(shot.get(), file.string()))) {
        ++shotFailures_;
        Log::warn("screenshot " + file.string() + " could not be written");
        return;
    }
    Log::line("shot", file.string());
}

int GameHost::finish() {
    auto missed = [&](const ShotRequest& s, const char* from) {
        if (s.frame <= frame_) return;
        ++shotsMissed_;
        Log::warn(std::string(from) + " screenshot " + s.file + " for frame " + std::to_string(s.frame) +
                  " was not taken: the run ended after frame " + std::to_string(frame_));
    };
    for (const auto& s : options_.shots)
        missed(s, "the");
    if (script_)
        for (const auto& s : script_->shots())
            missed(s, "the play script's");
    return exitStatus();
}

int GameHost::exitStatus() const {
    if (shotFailures_ > 0 || shotsMissed_ > 0 || (script_ && script_->refusedShots() > 0) ||
        Log::fileFailed())
        return 4;
    if (script_ && script_->failures() > 0) return 3;
    return 0;
}

} // namespace rt
