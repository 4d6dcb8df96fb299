/*
 * Plays the tutorial in which a shot at the gate frees a car and the physics does the rest. judge
 * chooses between killOne, which opens the gate and schedules the win, and afterRun, which
 * schedules the loss and the man's flight. Contacts then run on their own: the wheel striking a
 * BoxCar swaps the door and the man for physical bodies, and a circleDyn touching his head bursts
 * it. These contacts change only what is seen; the verdict depends on the shot and a timer.
 */
#include "levels/accidents/Level17.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/gore/headFullBodyLev1.h"
#include "kit/kinds/BoxCar.h"
#include "kit/kinds/circleDyn.h"
#include "levels/accidents/tutTalkingL17.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/sounds.h"

#include <algorithm>

RT_REGISTER_CLASS(Level17, "Level17");
// burstHead creates this symbol by its name at run time.
RT_REQUIRE_SYMBOL("headFullBodyLev1");

namespace {
// Separate single bits, so that a collision mask can leave out either one. A 16-bit mask of
// 0xFFF9, for example, excludes both 0x0002 and 0x0004.
constexpr int kDoorCategory = 0x0002;
constexpr int kManCategory = 0x0004;

const SniperMissionDef kMission4 = {
    .mission = {.hud = HudRequest::AtSetUp, .failText = "txtL17"},
    .shot = {.scope = "aimL17",
             .panel = "aimInfoAnimL17",
             .scopeFrame = 2,
             .distanceOff = 520,
             .distanceScale = 0.03,
             .durability = 0.9},
    // The man is no target: the car must do it.
    .figures = {{.role = FigureRole::Bystander, .headArea = "", .runAnim = ""}},
    .judgeDelay = Level17::kDecisionDelay,
};
} // namespace

Level17::Level17(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission4, &c_) {}

rt::ChildDecls Level17::declaredChildren() {
    return declare(kMission4, Children());
}

void Level17::setUp() {
    c_.spark->stop();
    c_.spark->setVisible(false);
    c_.gate->stop();
    c_.door->setVisible(false);
    // The car's body passes the door and the man (its mask leaves their categories out): its wheels are
    // what strikes them.
    c_.door->setCategoryBits(kDoorCategory);
    // Every body of the ragdoll needs the category; one left out could still be struck by the
    // car's body.
    for (rt::PhysicsBody* part : man().parts)
        part->setCategoryBits(kManCategory);
    c_.hole->setVisible(false);
    // The watched area is a test shape, never drawn.
    c_.headArea1->setVisible(false);
    rt::Clip* drawing = c_.drawing;
    // Frame 124 jumps back to 1, so ordinary play does not reach the flight at 125; only afterRun
    // or onFrame jumps there.
    drawing->addFrameScript(kLoopEnd, [drawing] { drawing->gotoAndPlay(1); });
    if (SHOW_TITLE) {
        // Under the title the door and the talk stand still until onStart plays them.
        c_.doorClip->stop();
        c_.talk->stop();
    }
    c_.runBut->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { afterRun(); }, rt::Owner(*this));
    // Gives null once the gate is open, since killOne takes the area out of the level.
    shot().setWatches({{[this] { return gateOpen_ ? nullptr : c_.headArea1.get(); }}});
    onContacts({{*c_.wheel1, Touch::kind<BoxCar>(),
                 [this] {
                     sounds::PlaySnd("carHit");
                     afterShoot();
                     CAR_HIT = true;
                 }},
                {*man().head, Touch::kind<circleDyn>(), [this] { burstHead(); }}});
}

void Level17::onStart() {
    SniperMission::onStart();
    c_.doorClip->play();
    c_.talk->play();
}

void Level17::judge(const Shot& s) {
    if (SniperShot::hits(c_.gate.get(), s.impact))
        killOne();
    else
        afterRun();
}

// The win is timed from here and does not wait for the car to strike. gateOpen_ is set before
// headArea1 is removed, so the watch never offers the removed area.
void Level17::killOne() {
    c_.talk->gotoAndPlay(tutTalkingL17::kGateOpen);
    gateOpen_ = true;
    c_.headArea1->removeFromParent();
    sounds::PlaySnd("shootMetall");
    c_.barrier->removeFromParent();
    c_.spark->setVisible(true);
    c_.spark->gotoAndPlay(1);
    c_.gate->play();
    reportLater(Outcome::Won, kWinDelay);
}

void Level17::afterRun() {
    c_.talk->stop();
    c_.talk->setVisible(false);
    reportLater(Outcome::Lost, kFailDelay);
    man().clip->stop();
    // The flight starts only from frame 44 on. At frame 20 the request is kept in BOOL_RUN and
    // onFrame starts it when 44 is reached; at frame 60 the jump to 125 happens at once.
    if (c_.drawing->currentFrame() < kRunFrom)
        BOOL_RUN = true;
    else
        c_.drawing->gotoAndPlay(kRunAnim);
}

void Level17::onFrame() {
    // At or past the frame, not exactly on it, so a skipped frame cannot lose the flight.
    if (BOOL_RUN && c_.drawing->currentFrame() >= kRunFrom) {
        BOOL_RUN = false;
        c_.drawing->gotoAndPlay(kRunAnim);
    }
    if (auto* panel = shot().panel(); panel && panel->VIS && c_.talk->INTERROG_STAGE_3) {
        c_.talk->gotoAndPlay(tutTalkingL17::kAimAtGate);
        // Cleared at once, or the talk would restart on each frame while the panel is visible.
        c_.talk->INTERROG_STAGE_3 = false;
    }
}

void Level17::afterShoot() {
    c_.doorClip->setVisible(false);
    c_.door->setVisible(true);
    Figure& m = man();
    m.clip->stop();
    m.hideDrawing();
    m.releaseRagdoll();
}

void Level17::burstHead() {
    Figure& m = man();
    rt::PhysicsBody* head = m.head;
    // Further touches end here: the flag stops repeats, and the null test covers a figure that has
    // already lost its head.
    if (headBurst_ || !head) return;
    headBurst_ = true;
    sounds::PlaySnd("headExplos");
    if (auto burst = rt::ArtLibrary::current().createAs<headFullBodyLev1>("headFullBodyLev1")) {
        burst->setScale(head->scaleX());
        // The burst joins the man's clip at the head's own coordinates, while explode gets the
        // centre in the level's space. If the art cannot be created, the head is still removed
        // below.
        burst->setPosition(head->x(), head->y());
        m.clip->addChild(burst);
        burst->explode(globalToLocal(stagePos(head)));
    }
    // The figure forgets its head before the body goes.
    m.head = nullptr;
    // Taken out of the list as well, so that later loops over the parts do not meet the removed
    // body.
    m.parts.erase(std::remove(m.parts.begin(), m.parts.end(), head), m.parts.end());
    head->removeFromParent();
}
