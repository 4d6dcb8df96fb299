#pragma once
// Where things lie on the screen a player holds: a headless world measured as the game measures a
// screen of a given size, nodes found by play-script paths, whether one node's drawing covers another,
// whether a press on a control reaches it, and the table of missions the layout tests walk.
//
//     ScreenWorld w(kScreens[0]);
//     w.load(19);
//     w.play(winningPlay(19).steps, 600, [&](int) { EXPECT_TRUE(w.blocked(control).empty()); });
#include "support/GameWorld.h"
#include "support/MissionPlay.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayNode;
} // namespace rt

class GameLevel;
class GameOverScreen;

namespace layout {

struct ScreenSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// 3:2 (the players' own), 16:9 with the wide-screen offset, and a big 16:9 with the smallest buttons.
inline constexpr ScreenSize kScreens[] = {{960, 640}, {1136, 640}, {1920, 1080}};

// ---- questions about nodes --------------------------------------------------------------------------
// Drawn now: on the stage, itself and every ancestor visible and not fully transparent.
bool shown(const rt::DisplayNode& n);
// In play: every ancestor shown, whatever the node's own visibility (hit areas are hidden shapes).
bool inPlay(const rt::DisplayNode& n);
rt::Rect bounds(const rt::DisplayNode& n);
// Whether the node, with its shown children, paints the stage point: transparent fills do not count.
bool paints(const rt::DisplayNode& n, rt::Point p);
// Whether `a` is drawn after (above) `b`.
bool above(const rt::DisplayNode& a, const rt::DisplayNode& b);
// A point where `upper`, drawn above `lower`, paints over `lower`'s outline (hidden or not).
std::optional<rt::Point> covers(const rt::DisplayNode& upper, const rt::DisplayNode& lower);
// The play-script path of a node ("gameSprite/aimL19"), for messages.
std::string pathOf(const rt::DisplayNode& n);

// A press meant for a control that another node takes.
struct Blocked {
    rt::Point at;
    const rt::DisplayNode* by; // null: nothing takes it (the stage)
};

// A headless world measured as a screen of this size, named as the game names its host so that
// play-script paths find the level, with the mission HUD above the level as the game puts it. The
// failed overlay comes up on the failure, as the shell puts it up.
class ScreenWorld {
  public:
    explicit ScreenWorld(ScreenSize screen);
    ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    GameWorld world;
    const ScreenSize screen;

    GameLevel* load(int level);
    // The stage area the screen shows.
    rt::Rect shownArea() const;
    rt::DisplayNode* at(const std::string& path) const;
    // Plays the steps from the level's start for `frames` frames; `each` runs after every frame and
    // may end the play by returning false.
    void play(const hosttest::Steps& steps, int frames, const std::function<bool(int frame)>& each = {});

    // The nodes of the level and the HUD that listen for a press, a tap or a click, shown now. The
    // scope is left out: the player drags it over everything, and what lies over it is by design.
    std::vector<rt::DisplayNode*> controls() const;
    // Points of a shown control, on the screen, whose press another node takes.
    std::vector<Blocked> blocked(const rt::DisplayNode& control) const;

    // The failed overlay, once the failure came; its animation's bounds are the panel's.
    GameOverScreen* failedOverlay() const { return overlay_.get(); }
    rt::Rect failedPanel() const;

  private:
    std::shared_ptr<GameOverScreen> overlay_;
};

// ---- the missions ---------------------------------------------------------------------------------------
struct MissionRow {
    int level;
    std::string mission; // "mission 5", "chapter 3"
    // The failure hints, and a play that loses and shows one of them (none: the mission has no hint).
    std::vector<std::string> hints;
    hosttest::Steps losing;
    int losingFrames = 0;
    // What the mission's Parts name as the action: targets, goal zones, the rider, the river.
    std::vector<std::string> action;
    // What the losing play cannot do with a finger, done right after the level loads.
    std::function<void(ScreenWorld&)> push = {};
    // Targets the crosshair rests on until their information panel is open.
    std::vector<std::string> looks = {};
};
const std::vector<MissionRow>& missions();

// For test names and messages.
inline void PrintTo(const MissionRow& r, std::ostream* os) {
    *os << r.mission;
}
inline void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.name();
}

} // namespace layout
