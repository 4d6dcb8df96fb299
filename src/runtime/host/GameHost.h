#pragma once
// What both hosts share: start-up (log, art library, services, the document class) and the frame
// driver (scripted and random input, the frame, drawing, screenshots, when to stop). The hosts only
// bring the output and, for the window, real input and pacing.
#include "runtime/host/AppHost.h"
#include "runtime/host/HostOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace rt {

class AdService;
class ArtLibrary;
class AudioOut;
class Monkey;
class PlayScriptRunner;
class Renderer;
class Stage;
class TextWarmUp;
class TweenEngine;

// Where the last frame's time went, in seconds of the steady clock. Input and clips share a figure: the
// stage delivers input and advances clips with nothing between them to time.
struct FrameTimes {
    double inputAndClips = 0, physics = 0, handlers = 0, clock = 0, draw = 0;
    double total() const { return inputAndClips + physics + handlers + clock + draw; }
};

// A start-up failure other than the art catalogue or the play script; exit status 1.
class StartupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameHost {
  public:
    explicit GameHost(HostOptions options);
    // Quitting: the stores are flushed, the services and the tree go, then the audio.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Reads and checks the play script, opens the log and loads the art, before any display is touched;
    // then starts the audio (AudioOut::current()), whose synthesis and device opening run while the rest
    // starts up; the device is taken after the first frame (see AudioOut::awaitDevice).
    // Throws PlayScriptError, ArtError or StartupError with a message for the player.
    void load();
    // The rest of start-up: the stage, services (the advertising stand-in, configured from the settings,
    // as AdService::current()) and the document class. `device` holds the metrics the output reports;
    // the command line overrides them. Throws like load().
    void start(const ScreenMetrics& device);

    // One frame: this frame's scripted and random input, the frame itself, drawing, screenshots.
    // False when the run is over (the frame limit or a script's quit).
    bool frame(Renderer& renderer);

    Stage& stage() { return *stage_; }
    const HostOptions& options() const { return options_; }
    uint64_t framesRun() const { return frame_; }
    // The frame count after which the run stops; headless runs without --frames stop after the last
    // scripted, random or screenshot frame.
    std::optional<uint64_t> frameLimit() const { return limit_; }
    // Reports the screenshots the run ended before, then gives the exit status (see exitStatus()).
    int finish();
    // The process ends with this host: what only memory holds is left for the process's end to take
    // back (the catalogue); the stores, the sound and the threads are still taken down in order.
    void endsTheProcess() { endsTheProcess_ = true; }
    const FrameTimes& lastFrameTimes() const { return times_; }
    // 0; 3 when a node command of the script named nothing; 4 (over 3) when an output the run was asked
    // for is missing: a screenshot not written, refused or never reached, or a log that cannot be written.
    int exitStatus() const;

    // The art folder to use: --art, else the installed one beside the executable's real location
    // (../share/marksman/art), else the build tree's.
    static std::filesystem::path artDirectory(const HostOptions& o);
    // Where the index of an art folder lives: the build's own for the build tree's folder, else beside
    // the folder as <folder>.index.
    static std::filesystem::path artIndexFile(const std::filesystem::path& artDir);
    // Loads the whole catalogue of `dir` into `art` with every check start-up makes: the catalogue's own,
    // the sound and music recipes, what the code needs. Throws ArtError.
    static void loadCheckedArt(ArtLibrary& art, const std::filesystem::path& dir);
    // --data-dir, else $XDG_DATA_HOME/marksman, else ~/.local/share/marksman.
    static std::filesystem::path dataDirectory(const HostOptions& o);

  private:
    void loadArt();
    void startAudio();
    void buildDocument();
    // A script's shot (`confined`) is written beside and renamed over, so a link put in its place is
    // replaced, never written through.
    void takeShot(Renderer& renderer, const std::filesystem::path& file, bool confined);

    HostOptions options_;
    std::unique_ptr<TextWarmUp> warmUp_;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<AdService> ads_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TweenEngine> tweens_; // tweens and delayed calls on the stage clock
    std::unique_ptr<PlayScriptRunner> script_;
    std::unique_ptr<Monkey> monkey_;
    std::optional<uint64_t> limit_;
    uint64_t frame_ = 0;
    int shotFailures_ = 0;
    int shotsMissed_ = 0;
    bool deviceTaken_ = false;
    bool endsTheProcess_ = false;
    FrameTimes times_;
    double mark_ = 0; // the last phase boundary of the running frame
};

} // namespace rt
