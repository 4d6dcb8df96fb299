/*
 * Judges one shot at two people who each have a standing and a kissing ragdoll. setUp() collects
 * the kissing sets, puts them to sleep and sets when the aim panel may watch each head. judge()
 * then sorts the shot: through both heads it goes to killBoth(), which wakes the kissing sets;
 * otherwise kill() or fleeAllBut() handles the figures and the mission is lost.
 */
#include "levels/sniper1/Level3.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level3, "Level3");

namespace {
// Each of the couple carries two sets of parts, standing and kissing; the names run crossways: the man
// kisses in the "BefKiss" set, the woman stands in it.
const SniperMissionDef kMission12 = {
    .mission = {.failText = "txtL3"},
    .shot = {.scope = "aimL3",
             .fireButton = "shootBut2",
             .panel = "aimInfoAnimL3",
             .equippedScope = true,
             .windOff = 30,
             .windScale = 1.5,
             .distanceOff = 1526,
             .distanceScale = 0.03,
             .durability = 1,
             .hideDelay = 1,
             .panelMoves = true,
             .usesOnAim = false},
    .figures = {{.clip = "animMan1",
                 .parts = "",
                 .killFrom = Level3::kManKillFrom,
                 .killTo = Level3::kManKillTo,
                 .impulse = Level3::kManImpulse},
                {.clip = "animWoman2",
                 .parts = "",
                 .limbs = limbs::woman11,
                 .suffix = "BefKiss",
                 .head = "headBefKiss",
                 .killFrom = Level3::kWomanKillFrom,
                 .killTo = Level3::kWomanKillTo,
                 .impulse = Level3::kWomanImpulse}},
    .judgeDelay = Level3::kOutcomeDelay,
    .winDelay = Level3::kReportDelay,
    .failDelay = Level3::kReportDelay,
    .blood = "bloodL3MC",
    .bloodAt = BloodAt::Head,
};

// The kissing sets: only their part names matter.
const FigureDef kManKiss{.clip = "animMan1", .parts = "", .suffix = "BefKiss", .head = "headBefKiss"};
const FigureDef kWomanKiss{.clip = "animWoman2", .parts = "", .limbs = limbs::woman11, .head = "head"};

// Looks the parts up by the names in the definition and keeps plain pointers to them; the bodies
// still belong to the clip.
Level3::KissRagdoll kissRagdoll(const rt::DisplayNode& level, const FigureDef& k) {
    const auto* clip = level.find(k.clip);
    Level3::KissRagdoll r;
    r.parts = ragdoll::of(*clip, k);
    r.head = clip->child<rt::PhysicsBody>(k.head);
    return r;
}
} // namespace

Level3::Level3(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission12) {}

rt::ChildDecls Level3::declaredChildren() {
    rt::ChildDecls out = declare(kMission12);
    // The watches in setUp() wait for a frame above kPanelAfter, so mainAnim must reach at least
    // frame 51 or the panel would never open.
    for (const FigureDef& f : kMission12.figures)
        out.push_back({.path = std::string(f.clip) + ".mainAnim", .frames = {kPanelAfter + 1}});
    // The kissing sets are not figures of the mission, so declare() does not learn of them from
    // kMission12 and their parts are added by hand.
    for (const FigureDef* k : {&kManKiss, &kWomanKiss})
        for (const auto& part : Figure::partPaths(*k))
            out.push_back({std::string(k->clip) + "." + part});
    return out;
}

void Level3::setUp() {
    manKiss = kissRagdoll(*this, kManKiss);
    womanKiss = kissRagdoll(*this, kWomanKiss);
    // Both sets must rest until killBoth() wakes them, or they would fall out of the scene during
    // play.
    ragdoll::sleep(manKiss.parts);
    ragdoll::sleep(womanKiss.parts);
    // Builds the condition for one figure's watch. The index is captured by value because the
    // condition is called long after setUp() has returned.
    auto watched = [this](size_t i) {
        return [this, i] { return !judged_ && figure(i).mainAnim->currentFrame() > kPanelAfter; };
    };
    shot().setWatches({{[this] { return man().headArea; }, true, watched(0)},
                       {[this] { return woman().headArea; }, false, watched(1)}});
}

// The frame windows are read here, a second after the shot.
void Level3::judge(const Shot& s) {
    // Set before anything else, so the panel watches turn false and killed() turns true whatever
    // the verdict.
    judged_ = true;
    const bool onMan = s.hits(man()), onWoman = s.hits(woman());
    // A shot through both heads wins without a look at the kill windows; these matter only for a
    // single hit.
    if (onMan && onWoman) {
        killBoth();
        reportLater(Outcome::Won, kReportDelay);
        return;
    }
    Figure* one = onMan ? &man() : onWoman ? &woman() : nullptr;
    // With both at frame 60, a hit on the woman kills her, as her window opens at 55, but a hit on
    // the man makes both run, as his opens at 66.
    if (one && one->inKillWindow()) {
        // The kill comes before the flight because onKill() stops both figures; in the other order
        // it would halt the survivor's run.
        kill(*one, Cause::Bullet);
        fleeAllBut(one);
    } else {
        fleeAllBut(nullptr);
    }
    reportLater(Outcome::Lost, kReportDelay);
}

void Level3::onKill(Figure& f, Cause) {
    if (&f == &woman()) ach::getAch("misog");
    // Both stand still whoever dies: the survivor's flight starts from the still pose.
    for (auto& other : {&man(), &woman()})
        other->stop();
}

// Does not go through kill(), so the count, sound, blood and figure state are handled here, and
// the woman's achievement in onKill() is not given.
void Level3::killBoth() {
    countSniper();
    sounds::PlaySnd("headExplos");
    bleedAt(stagePos(manKiss.head));
    for (Figure* f : {&man(), &woman()}) {
        f->killed = true;
        f->hideDrawing();
        f->stop();
    }
    ragdoll::wake(manKiss.parts);
    ragdoll::wake(womanKiss.parts);
    // One draw pushes both heads alike.
    const double k = rt::Random::range(-kBothImpulse, kBothImpulse);
    // The draw lies between -7 and 7 and acts along x only: at -3, both heads get the impulse (-3,
    // 0).
    for (auto* head : {womanKiss.head, manKiss.head})
        if (head) head->applyLinearImpulseAtCenter({k, 0});
}
