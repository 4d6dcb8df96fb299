#pragma once
// The sniper mission: a scene with figures, the shot procedure and the rule that judges a shot by the
// figures' head areas and kill windows. A mission is a SniperMissionDef row plus its own hooks:
//
//     const SniperMissionDef kMission = {
//         .shot = {.scope = "aimL1"},
//         .figures = {{.clip = "animMan", .killFrom = 56, ...}},
//         .winDelay = 3, .failDelay = 1.5, .blood = "bloodL1MC",
//     };
//     class Level1 : public SniperMission { ... void onKill(Figure&, Cause) override; };
//
// The default rule: when every target's head is hit inside its kill window, the targets die, the others
// flee and the mission is won; else a hit figure inside its window dies, the others flee and it is lost;
// else everyone flees and it is lost. A mission with a rule of its own overrides judge().
#include "levels/mission/Figure.h"
#include "levels/mission/Mission.h"
#include "levels/mission/SniperShot.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// Where the blood clip plays at a kill.
enum class BloodAt {
    Placed,   // where the art placed it
    Head,     // on the dead figure's head
    Scope,    // on the scope
    HeadArea, // on the dead figure's head area, where the bullet struck
};

struct SniperMissionDef {
    MissionDef mission{};
    SniperRow shot{};
    std::vector<FigureDef> figures;
    double judgeDelay = 0; // seconds from the shot to its judgement; the windows are read then
    double winDelay = 3, failDelay = 3;
    const char* blood = nullptr; // the blood clip, hidden until a kill
    const char* killSound = "headExplos";
    BloodAt bloodAt = BloodAt::Placed;
    bool countsSniper = false;     // the win counts towards "sniper" (once per device, first stock fitted)
    bool keepDragOnReport = false; // the scope stays under the finger after the report
};

class SniperMission : public Mission {
  public:
    enum class Cause { Bullet, Accident };

    SniperMission(const rt::SymbolDef* symbol, const SniperMissionDef& def, rt::ChildSet* children = nullptr);
    ~SniperMission() override;

    // The children the row names, and a level's own set besides: a class's declaredChildren().
    static rt::ChildDecls declare(const SniperMissionDef& def, const rt::ChildSet& own = rt::ChildSet());

    SniperShot& shot() { return *shot_; }
    const SniperShot& shot() const { return *shot_; }
    Figure& figure(size_t i) { return figures_.at(i); }
    const std::vector<Figure>& figures() const { return figures_; }
    const SniperMissionDef& sniperDef() const { return def_; }

    // ---- what a mission's rule does with its figures ----
    void kill(Figure& f, Cause cause);
    void flee(Figure& f);
    void fleeAllBut(const Figure* spared);
    // The "sniper" count under this mission's key, once per device, with the first recoil stock fitted.
    void countSniper();
    // The blood clip played at a stage point, or where the art placed it.
    void bleedAt(std::optional<rt::Point> stage);
    // The row's blood clip; null when the row has none.
    rt::Clip* blood() const { return blood_; }
    // Takes hit or watched areas out of the scene, so that no shot and no panel finds them again. They
    // stay alive, detached, as long as the level, so the level's pointers to them stay valid.
    void removeAreas(std::initializer_list<rt::DisplayNode*> areas);

    // What a shot hit, taken when it was fired.
    struct Shot {
        rt::Point impact;
        std::vector<Figure*> hit;
        bool hits(const Figure& f) const;
    };

  protected:
    // The shot procedure's row; a mission whose row depends on the set-up (the range) overrides it.
    virtual SniperRow shotRow() const { return def_.shot; }
    // Every shot first: true when the mission took it for something else (a branch, a pyramid).
    virtual bool onImpact(rt::Point) { return false; }
    // The decided shot, after the row's judgeDelay.
    virtual void judge(const Shot& s);
    // What a kill or a flight does besides the figure's own change.
    virtual void onKill(Figure&, Cause) {}
    virtual void onFlee(Figure&) {}
    // Every update of the shot procedure, after the figures' idle loops.
    virtual void onFrame() {}

    void setUpKind() override;
    void onStart() override;
    void onReport(Outcome o) override;

  private:
    void handleShot(rt::Point impact);
    void update();

    const SniperMissionDef& def_;
    std::unique_ptr<SniperShot> shot_;
    std::vector<Figure> figures_;
    rt::Clip* blood_ = nullptr;
    std::vector<std::shared_ptr<rt::DisplayNode>> removedAreas_;
};
