/*
 * Runs a timed mission in which shots do not end play by themselves. A delayed call starts the
 * jump, and the end of the jump clip schedules a loss. onImpact() claims every shot and passes
 * head hits, after a short delay, to handleShootMain() for the jumper or handleShootMain2() for
 * the bystander. The two share KILL_2, which holds back a win once the bystander is hit.
 */
#include "levels/sniper1/Level5.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"

RT_REGISTER_CLASS(Level5, "Level5");

namespace {
const SniperMissionDef kMission9 = {
    .shot = {.scope = "aimL5",
             .panel = "aimInfoAnimL5",
             .equippedScope = true,
             .windOff = 10,
             .windScale = 1.5,
             .distanceOff = 50,
             .distanceScale = 0.03,
             .durability = 0.4,
             .hideDelay = 1,
             .updateOnStep = true},
    .figures = {{.clip = "animMan1",
                 .start = FigureStart::ByMission,
                 .ragdoll = RagdollForm::Pinned,
                 .pins = {"jMouseHead", "jMouseBodyB", "jMouseArmT1", "jMouseArmT2", "jMouseArmB1",
                          "jMouseFootT1", "jMouseFootT2", "jMouseFoot1", "jMouseFoot2"},
                 .runAnim = "",
                 .impulse = Level5::kHeadImpulse},
                {.clip = "animMan2",
                 .role = FigureRole::Bystander,
                 .start = FigureStart::Always,
                 .parts = "",
                 .limbs = limbs::upper6,
                 .headArea = "", // shots at him are tested on his head itself
                 .runAnim = "",
                 .impulse = Level5::kHeadImpulse,
                 .killCount = "killCitiz"}},
    .blood = "bloodL5MC",
    .bloodAt = BloodAt::Head,
    .countsSniper = true,
    .keepDragOnReport = true,
};
} // namespace

Level5::Level5(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission9, &c_) {}

rt::ChildDecls Level5::declaredChildren() {
    return declare(kMission9, Children());
}

void Level5::setUp() {
    c_.jump->addFrameScript(kJumpEndFrame, [this] { reportLater(Outcome::Lost, kFailDelay); });
    shot().setWatches({{[this] { return static_cast<rt::DisplayNode*>(bystander().head); }, false,
                        [this] { return !KILL_2; }}});
    // With a title on show the wait must not begin yet; onStart() starts it then.
    if (!SHOW_TITLE) rt::Tweener::delayedCall(rt::Owner(*this), kJumpDelay, [this] { manJump(); });
}

void Level5::onStart() {
    rt::Tweener::delayedCall(rt::Owner(*this), kJumpDelay, [this] { manJump(); });
}

void Level5::manJump() {
    jumper().play();
}

// Every shot is this mission's own: a miss costs nothing, a hit is judged a moment later.
bool Level5::onImpact(rt::Point impact) {
    // The jumper is tested first, so a bullet that meets both heads counts as his alone.
    if (jumper().hit(impact)) {
        rt::Tweener::delayedCall(rt::Owner(*this), kKillDelay, [this] { handleShootMain(); });
    } else if (SniperShot::hits(bystander().head, impact)) {
        // Set at the impact and not after kKillDelay, so a win that falls due in between is
        // already held back.
        KILL_2 = true;
        rt::Tweener::delayedCall(rt::Owner(*this), kKillDelay, [this] { handleShootMain2(); });
    }
    return true;
}

void Level5::handleShootMain() {
    // Several hits can be waiting out kKillDelay; decide() keeps the later ones from counting and
    // killing again.
    if (!decide()) return;
    countSniper();
    // The condition is for the wait. If the jumper is hit at 0 s, the win is due at 4.3 s; a
    // bystander hit at 2 s sets KILL_2 and brings the loss at 4.8 s, so the win must not go out
    // first.
    reportLater(Outcome::Won, kWinDelay, [this] { return KILL_2; });
    kill(jumper(), Cause::Bullet);
}

void Level5::handleShootMain2() {
    // RUN2 guards against repeated hits. decide() would not do here, since the bystander's death
    // must still count after the jumper's has decided the play.
    if (RUN2) return;
    RUN2 = true;
    reportLater(Outcome::Lost, kFailDelay);
    kill(bystander(), Cause::Bullet);
}
