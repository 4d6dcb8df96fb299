#pragma once
// The shot procedure every sniper level carries: the scope drag, fire, reload, the impact point, the
// information panel and the reports. A level owns one, configures it with its row and keeps its own
// outcomes; the rifle and the panel flags live here.
#include "runtime/core/Signal.h"
#include "runtime/geom/Geom.h"

#include <functional>
#include <memory>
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
    int priority = 10;
    std::string shotSound = "shoot";
    std::string reloadSound = "reload";
};

// A watched area of the panel.
struct SniperWatch {
    std::function<rt::DisplayNode*()> area;
    bool mirror = false;
    std::function<bool()> when; // empty: always watched
};

class SniperShot {
  public:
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

    // ---- reports: the first one a play sends wins, later ones are dropped ----
    void scheduleGameOver(double seconds, std::function<void()> before = {});
    void scheduleComplete(double seconds, std::string passedEvent, std::function<void()> before = {});
    bool gameOver(const std::function<void()>& before = {});
    bool levelComplete(const std::string& passedEvent, const std::function<void()>& before = {});
    bool reported() const { return reported_; }
    bool endDragOnReport = true;

    // The "sniper" count under `key`, once per device, with the first recoil stock fitted.
    void countSniper(const std::string& key);

    // ---- figures ----
    // The part bodies of a figure's ragdoll by name, missing ones skipped.
    static std::vector<rt::PhysicsBody*> parts(const rt::DisplayNode& figure,
                                               const std::vector<std::string>& names);
    static void showParts(const std::vector<rt::PhysicsBody*>& parts, bool on);
    // Dormant form: hidden and out of the simulation until the kill wakes them.
    static void sleepParts(const std::vector<rt::PhysicsBody*>& parts);
    static void wakeParts(const std::vector<rt::PhysicsBody*>& parts);
    // Pinned form: removes the named pins, so the parts fall from the pose they held.
    static void removeJoints(const rt::DisplayNode& figure, const std::vector<std::string>& names);
    // A horizontal push of x N·s at the head's centre, x uniform in [-k, k).
    static void headImpulse(rt::PhysicsBody* head, double k);
    // The stage position of a node as its parents place it.
    static rt::Point stagePos(const rt::DisplayNode* node);

    // A person of a sniper scene: the figure clip with its drawing, its flight, its head area and its
    // ragdoll. Missing children stay null (logged), so a broken scene plays on.
    struct Figure {
        rt::Clip* clip = nullptr;
        rt::Clip* mainAnim = nullptr;
        rt::Clip* runAnim = nullptr;
        rt::DisplayNode* headArea = nullptr;
        rt::PhysicsBody* head = nullptr;
        std::vector<rt::PhysicsBody*> parts; // the ragdoll, head included

        static Figure find(const rt::DisplayNode& level, const std::string& clip,
                           const std::vector<std::string>& parts, const std::string& head = "head",
                           const std::string& runAnim = "runAnim");
        bool hit(rt::Point stagePoint) const { return hits(headArea, stagePoint); }
        void play();
        void stop();
        // The drawing stopped and hidden.
        void hideDrawing();
        // Stops the figure and plays the run-away animation in place of the drawing.
        void runAway();
        // Dormant form: shows the parts, active and awake, and pushes the head by up to k N·s.
        void wake(double k);
    };

    // ---- state ----
    bool RUN = false;
    bool IS_RELOADING = false;
    bool SHOW_AIM_INFO = false;
    bool HIDE_AIM_INFO = true;
    bool ON_AIM = false;
    bool AIM1 = false, AIM2 = false;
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
    bool reported_ = false;
    int marks_ = 0;
    std::string hideTag_;
};
