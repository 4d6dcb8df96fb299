#pragma once
// The shot procedure every sniper level carries: the scope drag, fire, reload, the impact point and the
// information panel. A level owns one and configures it with its row; the rifle and the panel flags
// live here, the outcomes with the mission.
#include "runtime/core/Signal.h"
#include "runtime/geom/Geom.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Clip;
class DisplayNode;
class PhysicsBody;
} // namespace rt

class GameLevel;
class aimMCAnim;
class aimInfoAnimMC;

// One level's constants.
struct SniperRow {
    std::string scope = "aimL1"; // the scope clip's instance name
    std::string fireButton = "killBut";
    std::string ammo = "ammIc"; // the cartridge icon: SniperShot::kLoaded or kFired
    std::string panel;          // the information panel's instance name; "" for none
    int scopeFrame = 1;         // the crosshair's fixed frame, unless equippedScope
    bool equippedScope = false; // the crosshair shows the scope the level host has fitted
    rt::Rect boundArea{-44, 0, 568, 320};
    double windOff = 0, windScale = 0, distanceOff = 0, distanceScale = 0;
    double durability = 0;     // written on the panel with distanceOff
    double hideDelay = 1;      // seconds from leaving the watched areas to closing the panel
    bool panelMoves = false;   // the panel opens at the watched area it opened for
    bool usesOnAim = true;     // the hide is skipped while the aim is back on an area
    bool updateOnStep = false; // parseInput on the world's step instead of the frame tick
    bool markAtAim = false;    // the bullet mark at the crosshair, though the impact lies off it
    int priority = 10;
    std::string shotSound = "shoot";
    std::string reloadSound = "reload";
};

// A watched area of the panel.
struct SniperWatch {
    std::function<rt::DisplayNode*()> area;
    bool mirror = false;
    std::function<bool()> when; // empty: always watched
    // Where the panel opens for this area (its parent's pixels), over the row's panelMoves.
    std::optional<rt::Point> at;
    // The durability the panel shows when it opens for this area; the row's text stays without one.
    std::optional<double> durability;
    // When the panel takes this area's side (as `mirror` is set), for what a level moves besides.
    std::function<void()> onSide;
};

class SniperShot {
  public:
    // The cartridge icon's frames.
    static constexpr int kLoaded = 1, kFired = 2;

    SniperShot(GameLevel& level, SniperRow row);
    ~SniperShot();
    SniperShot(const SniperShot&) = delete;
    SniperShot& operator=(const SniperShot&) = delete;

    // Set-up, after the world is built: fetches and prepares the rifle, the buttons and the panel and
    // subscribes the update. `onShot` gets the impact point (stage pixels) after the mark is placed and
    // before the recoil plays; `onUpdate` runs inside the update after the reload completion.
    void setUp(std::function<void(rt::Point)> onShot, std::function<void()> onUpdate = {});
    void setWatches(std::vector<SniperWatch> watches) { watches_ = std::move(watches); }

    // ---- the procedure's operations ----
    void handleKill();
    void handleReload();
    void parseInput();
    void hideSpeech();
    void checkRifle();
    void stopMove();

    // The crosshair's stage point, without the offset; the impact point adds the row's offset.
    rt::Point aimPoint() const;
    rt::Point impactPoint() const;
    // Shape test of a stage point against an area, hidden or not.
    static bool hits(const rt::DisplayNode* area, rt::Point stagePoint);

    // ---- state ----
    bool IS_RELOADING = false;
    bool SHOW_AIM_INFO = false;
    bool HIDE_AIM_INFO = true;
    bool ON_AIM = false;
    // Whether the aim has been over watched area i since the panel last closed (area 0 is the first).
    bool aimed(size_t i) const { return i < aimed_.size() && aimed_[i]; }
    rt::Point aimCoordPoint;

    const SniperRow& row() const { return row_; }
    aimMCAnim* scope() const { return scope_; }
    rt::Clip* ammIc() const { return ammIc_; }
    rt::DisplayNode* reloadBut() const { return reloadBut_; }
    aimInfoAnimMC* panel() const { return panel_; }
    int marks() const { return marks_; }

  private:
    void startMove(int touchId);
    void watchPanel();

    GameLevel& level_;
    SniperRow row_;
    aimMCAnim* scope_ = nullptr;
    rt::Clip* ammIc_ = nullptr;
    rt::DisplayNode* reloadBut_ = nullptr;
    rt::DisplayNode* fireBut_ = nullptr;
    aimInfoAnimMC* panel_ = nullptr;
    std::function<void(rt::Point)> onShot_;
    std::function<void()> onUpdate_;
    std::vector<SniperWatch> watches_;
    std::vector<bool> aimed_;
    int marks_ = 0;
    int dragTouch_ = -1; // the finger dragging the scope
    std::string hideTag_;
};
