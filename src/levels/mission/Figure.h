#pragma once
// A person of a sniper scene: the figure clip with its drawing `mainAnim`, its run-away animation, the
// hidden hit shape `headArea` and a ragdoll of kind bodies that takes over the drawing when he dies.
// A figure is a row of constants (FigureDef) bound to the clip the art places under that name.
#include "runtime/art/Children.h"
#include "runtime/geom/Geom.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Clip;
class DisplayNode;
class PhysicsBody;
} // namespace rt

// How the ragdoll waits for the kill.
enum class RagdollForm {
    Pinned,  // shown at the kill: pinned to the drawn pose by joints, which the kill removes
    Dormant, // hidden and out of the simulation until the kill wakes it
    Resting, // hidden but in the world, asleep: falling things can strike it
};

enum class FigureRole { Target, Bystander };

// When the figure's clip plays.
enum class FigureStart {
    WithLevel, // still while the level waits for its title, playing once it starts
    Always,    // from the set-up, whatever the title wait
    ByMission, // still until the mission plays it
};

struct FigureDef {
    const char* clip = "animMan";
    FigureRole role = FigureRole::Target;
    FigureStart start = FigureStart::WithLevel;
    RagdollForm ragdoll = RagdollForm::Dormant;
    // The ragdoll's limbs under the clip: `limbs` (the standard twelve when empty) with `parts` before
    // and `suffix` after each name, as the art names a nested standard ragdoll ("rag.armT1") or a
    // figure's own set of parts ("armT1BefKiss").
    const char* parts = "rag.";
    std::vector<const char*> limbs;
    const char* suffix = "";
    const char* head = "head";          // the ragdoll's head body, under the clip
    std::vector<const char*> pins;      // Pinned: the joints that hold the pose
    const char* headArea = "headArea";  // the hidden shape a shot is tested against; "" when none
    const char* runAnim = "runAnim";    // "" when the figure has none
    int fleeFrom = 0;                   // without one: the flight plays mainAnim from this frame
    int killFrom = 1, killTo = INT_MAX; // frames of the figure clip in which a head shot kills
    int loopFrom = 0, loopTo = 0;       // the idle loop of the drawing until the play is decided
    bool clipPlaysOn = false;           // the clip keeps playing under a killed drawing
    const char* hole = nullptr;         // a child of the head shown when a bullet kills
    double impulse = 0;                 // a bullet's push on the head, x uniform in [-impulse, impulse)
    std::optional<double> impulseFrom;  // the push's lower end, when the range is not symmetric
    const char* killCount = nullptr;    // a counted achievement for this figure's death
};

// The limb sets the figures of the art carry, one table each; a figure names its set in its row.
namespace limbs {
extern const std::vector<const char*> standard; // two trunk pieces, arms, legs and feet
extern const std::vector<const char*> trunk11;  // the trunk in one piece: the painters
extern const std::vector<const char*> upper6;   // a trunk and arms: a man whose legs stay drawn
extern const std::vector<const char*> seated9;  // a trunk in three pieces, the coat's tail, arms
extern const std::vector<const char*> woman11;  // a trunk, a hip, arms and legs without feet
} // namespace limbs

// One of a group of which only the target may die: playing from the set-up, a dormant ragdoll of one
// torso among the clip's own children, each bystander's death counted towards "killCitiz". The head is
// pushed by x uniform in [from, to) (from -to when not given).
FigureDef groupFigure(const char* clip, bool target, double to, std::optional<double> from = {});

class Figure {
  public:
    // The part paths of a row's ragdoll, under the clip, head last.
    static std::vector<std::string> partPaths(const FigureDef& def);
    // The children a figure needs, as paths from the level that places it.
    static rt::ChildDecls declare(const FigureDef& def);

    // Fetches the figure under `level`; throws rt::ChildError naming what is missing.
    void bind(const rt::DisplayNode& level, const FigureDef& def);

    const FigureDef* def = nullptr;
    rt::Clip* clip = nullptr;
    rt::Clip* mainAnim = nullptr;
    rt::Clip* runAnim = nullptr;
    rt::DisplayNode* headArea = nullptr;
    rt::PhysicsBody* head = nullptr;
    rt::DisplayNode* hole = nullptr;     // the row's hole in the head; null when it names none
    std::vector<rt::PhysicsBody*> parts; // the ragdoll, head included
    bool killed = false;
    bool fled = false;

    bool hit(rt::Point stagePoint) const;
    int frame() const;
    bool inKillWindow() const;
    void play();
    void stop();
    // The drawing stopped and hidden.
    void hideDrawing();
    // The clip stopped and the run-away animation played in place of the drawing.
    void runAway();
    // The waiting form of the ragdoll, at set-up.
    void prepareRagdoll();
    // The ragdoll takes over: pins removed or the parts woken.
    void releaseRagdoll();
    // Pushes the head by up to `k` N·s sideways.
    void pushHead(double k);
    // Pushes the head by the row's range.
    void pushHead();
};

// Helpers for ragdoll parts that are not a figure's own (a second set, a dropped tool).
namespace ragdoll {
// The part bodies under `root` by path, missing ones skipped and logged.
std::vector<rt::PhysicsBody*> parts(const rt::DisplayNode& root, const std::vector<std::string>& paths);
// The parts a row names under `root`, head last.
std::vector<rt::PhysicsBody*> of(const rt::DisplayNode& root, const FigureDef& def);
void show(const std::vector<rt::PhysicsBody*>& parts, bool on);
void sleep(const std::vector<rt::PhysicsBody*>& parts);
void wake(const std::vector<rt::PhysicsBody*>& parts);
void removeJoints(const rt::DisplayNode& root, const std::vector<const char*>& names);
// A horizontal push of x N·s at the head's centre, x uniform in [-k, k).
void pushHead(rt::PhysicsBody* head, double k);
// The same with x uniform in [from, to).
void pushHead(rt::PhysicsBody* head, double from, double to);
// Moves the parts by a stage offset, keeping their pose: a ragdoll placed at one spot of a walk takes
// over where the drawing stands.
void shift(const std::vector<rt::PhysicsBody*>& parts, rt::Point byStagePx);
} // namespace ragdoll

// The stage position of a node as its parents place it.
rt::Point stagePos(const rt::DisplayNode* node);
