#pragma once
// The one headless world every game test stands on: the real art (loaded once per process), a stage on
// a virtual clock, a data folder of its own (removed again), the services as the game sets them up,
// every global of the game reset before and after, and one journal of what the game asked for.
//
//     GameWorld world;
//     auto* l = world.load<Level1>(1);
//     world.runTo(l->smoker().clip, 56);
//     world.aimAt(l->smoker().headArea);
//     world.fire();
//     world.seconds(3);
//     EXPECT_TRUE(world.won());
#include "runtime/geom/Geom.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class ArtLibrary;
class AudioOut;
class Clip;
class DisplayNode;
class Stage;
class TextLabel;
class TweenEngine;
} // namespace rt

class GameLevel;
class GameLogic;
class PhysicsGame;
class SniperMission;

// What the game asked for, in order: the requests that climbed out of the tree (their types as they
// stand), "sound <id>" for each effect, "url <address>" for each link opened.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
    std::vector<std::string> log; // every log line, as written

    bool has(const std::string& line) const;
    int count(const std::string& line) const;
    // Position of the first line equal to `line`, or -1.
    int at(const std::string& line) const;
    // The lines since the last take(), and forgets them.
    std::vector<std::string> take();
    // The requests only: no sounds, no links.
    std::vector<std::string> requests() const;
    void clear();
};

struct WorldOptions {
    // The art the world runs on; the whole catalogue (loaded once per process) when null.
    rt::ArtLibrary* art = nullptr;
    // An audio output on the null backend, synthesising the recipes of this library (the world's art
    // when it is the only one given); none when null and nullAudio is false.
    bool nullAudio = false;
    const rt::ArtLibrary* audioRecipes = nullptr;
    unsigned seed = 7;
};

// How a test loads a level.
struct LevelLoad {
    int progress = 0;
    int dossiers = 0;
    bool start = false; // as from the map: a level that waits for its title card waits
};

class GameWorld {
  public:
    using Options = WorldOptions;
    GameWorld();
    explicit GameWorld(Options o);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Sets every global of the game back to what a fresh run starts with.
    static void resetGlobals();
    // The whole catalogue, loaded once per process.
    static rt::ArtLibrary& art();

    rt::Stage& stage() { return *stage_; }
    // The node the tests' own screens and levels hang under; requests reaching it are journaled.
    rt::DisplayNode& root() { return *root_; }
    GameLogic& game() { return *game_; }
    PhysicsGame& host() { return *host_; }
    rt::AudioOut* audio() { return audio_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    Journal journal;

    // ---- levels ----
    using Load = LevelLoad;
    // Loads level n into the host as the game host does; null (and a failure) when it is no T.
    template <class T> T* load(int n, Load how = {}) { return dynamic_cast<T*>(loadLevel(n, how)); }
    GameLevel* loadLevel(int n, Load how = {});
    GameLevel* level() const;

    // ---- time ----
    void frames(int n);
    // Seconds of play at the stage's frame rate, plus one frame for the clock to pass the mark.
    void seconds(double s);
    // Frames until the clip stands on `frame` (at most `limit`); false when it never did.
    bool runTo(const rt::Clip* clip, int frame, int limit = 5000);

    // ---- the player's finger ----
    void tap(const rt::DisplayNode* node);
    void tapAt(rt::Point p);
    void press(rt::Point p, int touch = 0);
    void move(rt::Point p, int touch = 0);
    void release(rt::Point p, int touch = 0);
    void key(const char* name, int code);
    static rt::Point centre(const rt::DisplayNode* node);
    // The width the renderer lays the label's text out at (the world's labels measure by an estimate).
    static double drawnWidth(const rt::TextLabel& label);

    // ---- a sniper mission held in the host ----
    SniperMission& mission() const;
    // Puts the scope so that the bullet lands on the point (the row's wind and drop allowed for).
    void aimAt(rt::Point impact);
    void aimAt(const rt::DisplayNode* node) { aimAt(centre(node)); }
    // Puts the crosshair itself on the point.
    void crosshairAt(rt::Point p);
    void fire();
    // Waits out the recoil and reloads.
    void reload();
    // The result of the level held as the game saw it: the complete overlay once, the passed event its
    // story table row gives once and no other (none for a level outside the story and the chapter), and
    // no failed overlay.
    bool won() const;
    // The failed overlay once and no complete overlay.
    bool lost() const;

    // The stage as the player sees it, at twice the design size, for looking at a scene by hand.
    void shot(const std::string& path);

  private:
    rt::ArtLibrary* art_;
    std::shared_ptr<rt::Stage> stage_;
    std::unique_ptr<rt::TweenEngine> engine_;
    std::unique_ptr<rt::AudioOut> audio_;
    std::shared_ptr<rt::DisplayNode> root_;
    std::shared_ptr<GameLogic> game_;
    std::shared_ptr<PhysicsGame> host_;
    std::filesystem::path dataDir_;
};
