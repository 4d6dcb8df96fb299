#pragma once
// What every mission does the same way, whatever its kind: the set-up order, the title wait and the
// HUD, the first-decision latch, and the reports with the passed event from the story table. A mission
// is a row of constants (MissionDef and its kind's row) plus the hooks that are truly its own.
#include "game/GameLevel.h"
#include "runtime/art/Children.h"
#include "runtime/physics/ContactReport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class PhysicsBody;
} // namespace rt

// What a contact must be with: a kind of the kit (the class of the other fixture's owner or body), or
// a catalogue body by its export name.
struct Touch {
    std::function<bool(const rt::ContactReport&)> test;
    template <class Kind> static Touch kind();
    static Touch symbol(std::string exportName);
};

// A contact rule of a physics mission: the first time `part` begins touching what `touches` accepts,
// `react` runs right after that physics step, unless the part has left the level by then. Each rule
// fires once.
struct ContactRule {
    rt::PhysicsBody& part;
    Touch touches;
    std::function<void()> react;
};

// When the mission asks for the HUD.
enum class HudRequest {
    ByTitle, // at start when it waits for its title card, else at set-up
    AtSetUp,
    Never,           // the level leaves the HUD as it found it
    AtSetUpAndStart, // at set-up, and again when the title card's end starts it
};

struct MissionDef {
    HudRequest hud = HudRequest::ByTitle;
    bool touchPoints = true;        // per-finger input, so a dragged control follows its own finger
    bool dragBodies = true;         // the world's pointer drag of dynamic bodies
    const char* failText = nullptr; // a child shown when the failure is reported (the mission's rule)
};

class Mission : public GameLevel {
  public:
    enum class Outcome { Won, Lost };

    // `children` is the level's own declared set (a member of the subclass), bound after the world is
    // built.
    Mission(const rt::SymbolDef* symbol, const MissionDef& def, rt::ChildSet* children = nullptr);

    void create() final;
    void startLevel() final;

    // ---- the outcome ----
    // The decision latch: the first decision of a play wins; later shots and events decide nothing.
    bool decided() const { return decided_; }
    // Marks the play decided; false when it already was.
    bool decide();
    // Marks the play decided for one outcome; false when it already was. A report of the other outcome
    // is dropped from then on, so a late result never overrides the first decision.
    bool decide(Outcome o);
    std::optional<Outcome> decision() const { return decision_; }
    // Reports after `seconds` on the level's clock; a report is dropped when another one came first or
    // the level was unloaded meanwhile. `unless` is asked when the report is due.
    void reportLater(Outcome o, double seconds, std::function<bool()> unless = {});
    // Reports now: the mission-complete overlay and the passed event, or the mission-failed overlay.
    // Only the first report of a play goes out; false for any later one.
    bool report(Outcome o);
    bool reported() const { return reported_; }

    const MissionDef& def() const { return def_; }

    // Hangs a table of contact rules on the level; they live while the level is shown.
    void onContacts(std::vector<ContactRule> rules);
    // A developer shortcut button placed in the level: a click runs `fn`, whatever the latch says.
    void onShortcut(rt::DisplayNode& button, std::function<void()> fn);

  protected:
    // Hooks, in the order they run. beforeWorld: switches the world reads while it is built.
    virtual void beforeWorld() {}
    // After the world is built and the children are bound: the kind's set-up, then the level's own.
    virtual void setUpKind() {}
    virtual void setUp() {}
    // When the title card's end starts the level (only for levels that wait for it).
    virtual void onStart() {}
    // Right before a report goes out.
    virtual void onReport(Outcome) {}

    bool waitsForTitle() const;

  private:
    void showFailText();

    const MissionDef& def_;
    bool decided_ = false;
    bool reported_ = false;
    std::optional<Outcome> decision_;
};

template <class Kind> Touch Touch::kind() {
    return {[](const rt::ContactReport& c) {
        return dynamic_cast<const Kind*>(c.otherOwner) || dynamic_cast<const Kind*>(c.otherBody);
    }};
}
