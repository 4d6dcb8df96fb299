/*
 * Gives each of two figures a tool that stays in his hand until his part is over.
 * declaredChildren() lists the tools and their joints next to what the mission table needs, and
 * setUp() hides the tool bodies and the bullet holes. onKill() and onFlee() both end in
 * dropTool(), which cuts the joints and wakes the body. Judging the shot is left to SniperMission.
 */
#include "levels/sniper1/Level6.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"

RT_REGISTER_CLASS(Level6, "Level6");

namespace {
const SniperMissionDef kMission3 = {
    .mission = {.hud = HudRequest::AtSetUp},
    .shot = {.scope = "aimL6"},
    .figures = {{.clip = "animMan1",
                 .parts = "",
                 .limbs = limbs::trunk11,
                 .clipPlaysOn = true,
                 .hole = "holeHB",
                 .impulse = Level6::kHeadImpulse},
                {.clip = "animMan2",
                 .role = FigureRole::Bystander,
                 .parts = "",
                 .limbs = limbs::trunk11,
                 .clipPlaysOn = true,
                 .hole = "holeHB",
                 .impulse = Level6::kHeadImpulse,
                 .killCount = "killCitiz"}},
    .winDelay = Level6::kReportDelay,
    .failDelay = Level6::kReportDelay,
    .blood = "bloodL6MC",
    .bloodAt = BloodAt::Scope,
};

// Each painter's tool hangs from his hand by its joints until he dies or runs.
struct Tool {
    const char* body;
    std::vector<const char*> joints;
};
// The order must match the figures in kMission3: entry 0 belongs to animMan1 and entry 1 to
// animMan2. The loops below and dropTool() pair them by index alone.
const Tool kTools[] = {{"brushB", {"jBrush"}}, {"rollerBrBody", {"jRoll1", "jRoll2"}}};
} // namespace

Level6::Level6(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission3) {}

rt::ChildDecls Level6::declaredChildren() {
    rt::ChildDecls out = declare(kMission3);
    for (size_t i = 0; i < std::size(kTools); ++i) {
        // Paths start at the level, so the first tool is declared as animMan1.brushB and its joint
        // as animMan1.jBrush.
        const std::string clip = std::string(kMission3.figures[i].clip) + ".";
        out.push_back({clip + kTools[i].body});
        for (const char* j : kTools[i].joints)
            out.push_back({clip + j});
    }
    return out;
}

void Level6::setUp() {
    for (size_t i = 0; i < std::size(kTools); ++i) {
        Figure& f = figure(i);
        f.hole->setVisible(false);
        // Hidden, but held by its joints until an outcome lets it fall.
        rt::requireChild<rt::DisplayNode>(*f.clip, kTools[i].body).setVisible(false);
    }
}

void Level6::onKill(Figure& f, Cause) {
    dropTool(f);
}

void Level6::onFlee(Figure& f) {
    dropTool(f);
}

void Level6::dropTool(Figure& f) {
    // Figures are told apart by address, and one that is not the target gets entry 1; a third
    // figure would need a real lookup.
    const Tool& tool = kTools[&f == &target() ? 0 : 1];
    // The joints go first, so that the body is free of the hand when it wakes.
    ragdoll::removeJoints(*f.clip, tool.joints);
    ragdoll::wake({&rt::requireChild<rt::PhysicsBody>(*f.clip, tool.body)});
}
