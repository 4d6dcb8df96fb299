/*
 * Moves a man through walking, standing and running by swapping clips. manStart sets the walk and
 * the talk going, and onFrame trades the walk for the standing figure at the stop frame and raises
 * STOP_FOR_PEE. onImpact reads that flag when the shot is fired, fixes the outcome, and a second
 * later hands over to afterShoot or afterRun. Both remove the aiming area, so code that reads
 * areaBox or infoArea must expect null.
 */
#include "levels/sniper2/Level15.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"

RT_REGISTER_CLASS(Level15, "Level15");

namespace {
// No judgeDelay is given because onImpact decides at once and times its own second. The figure is
// started by the mission, which here means the swap in onFrame.
const SniperMissionDef kMission8 = {
    .mission = {.hud = HudRequest::AtSetUpAndStart, .failText = "txtL15"},
    .shot = {.scope = "aimL15",
             .panel = "aimInfoAnimL15",
             .equippedScope = true,
             .windOff = 30,
             .windScale = 1.5,
             .distanceOff = 1000,
             .distanceScale = 0.03,
             .durability = 0.4,
             .hideDelay = 1.2},
    .figures =
        {{.clip = "animManL15", .start = FigureStart::ByMission, .parts = "", .runAnim = "", .impulse = 4}},
    .winDelay = Level15::kWinDelay,
    .failDelay = Level15::kFailDelay,
    .blood = "bloodL15MC",
    .bloodAt = BloodAt::Head,
    .countsSniper = true,
    .keepDragOnReport = false,
};
} // namespace

Level15::Level15(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission8, &c_) {}

rt::ChildDecls Level15::declaredChildren() {
    rt::ChildDecls out = declare(kMission8, Children());
    // Read as optional because the first outcome removes them; the art must still hold them.
    out.push_back({"headArContL15"});
    out.push_back({"headArContL15.headAreaAimInf"});
    return out;
}

void Level15::setUp() {
    c_.cens->setVisible(false);
    c_.tutor->stop();
    // Rest positions, taken before anything moves: onFrame works out its offset from them afresh,
    // so the shifts do not add up over time.
    bushAt_ = {c_.bush->x(), c_.bush->y()};
    scopeAt_ = {shot().scope()->x(), shot().scope()->y()};
    for (rt::Clip* c :
         {c_.stream.get(), c_.trail.get(), c_.runner.get(), c_.runnerRev.get(), c_.walkerRev.get()}) {
        c->stop();
        c->setVisible(false);
    }
    c_.runRev->gotoAndStop(1);
    man().mainAnim->setVisible(false);
    c_.walk->stop();
    c_.walker->stop();
    if (c_.areaBox) {
        c_.areaBox->stop();
        c_.areaBox->setVisible(false);
    }
    // The area's y counts from the box it sits in, so the two are added: 10 inside a box at 200
    // gives 210. The height is set once here, while onFrame keeps updating x.
    if (auto* area = c_.infoArea.get()) shot().panel()->setY(area->y() + c_.areaBox->y());
    shot().setWatches({{[this] { return c_.infoArea.get(); }, false}});
    if (!SHOW_TITLE) rt::Tweener::delayedCall(rt::Owner(*this), kWalkDelay, [this] { manStart(); });
}

void Level15::onStart() {
    rt::Tweener::delayedCall(rt::Owner(*this), kWalkDelay, [this] { manStart(); });
}

void Level15::manStart() {
    c_.tutor->play();
    c_.walk->play();
    c_.walker->play();
    if (c_.areaBox) c_.areaBox->play();
}

void Level15::tutor(const char* label) {
    c_.tutor->setVisible(true);
    c_.tutor->gotoAndPlay(label);
}

void Level15::onFrame() {
    const aimMCAnim* scope = shot().scope();
    // A scope 100 to the right of its start puts the bush 15 to the left of its own.
    c_.bush->setPosition(bushAt_.x + kParallax * (scopeAt_.x - scope->x()),
                         bushAt_.y + kParallax * (scopeAt_.y - scope->y()));

    // The stream leaves the hips wherever the body is, standing or falling.
    const rt::Point groin = globalToLocal(stagePos(c_.groin.get()));
    c_.stream->setPosition(groin.x, groin.y);
    c_.stream->setRotation(c_.hips->rotation() + kStreamTurn);

    // The walk stays on this frame once stopped, so without the flag the swap would run again on
    // later frames.
    if (!STOP_FOR_PEE && c_.walk->currentFrame() == kStopFrame) {
        c_.walk->stop();
        c_.walk->setVisible(false);
        man().clip->play();
        man().mainAnim->setVisible(true);
        man().mainAnim->play();
        for (rt::Clip* c : {c_.stream.get(), c_.trail.get()}) {
            c->setVisible(true);
            c->play();
        }
        STOP_FOR_PEE = true;
    }

    // Once a shot has decided, the talk is the outcome's alone.
    if (!decided()) lessons();
    if (auto* area = c_.infoArea.get()) shot().panel()->setX(area->x() + c_.areaBox->x());
}

void Level15::lessons() {
    const rt::Point aim = shot().aimPoint();
    if (INTERROG_STAGE_3 && shot().panel()->VIS) {
        tutor(kTutRange);
        INTERROG_STAGE_3 = false;
    }
    // Both lessons can fall due in one frame, and this one then has the last word. With the aim at
    // y 100 the point tested is y 130.
    if (INTERROG_STAGE_2 && SniperShot::hits(c_.infoArea.get(), {aim.x, aim.y + kTutorDrop})) {
        tutor(kTutWind);
        INTERROG_STAGE_2 = false;
    }
}

// The first shot decides, read at the moment it is fired: a head hit while he stands kills him.
bool Level15::onImpact(rt::Point impact) {
    const bool kills = STOP_FOR_PEE && man().hit(impact);
    // The first outcome stands: a second shot during the wait cannot turn a loss into a win.
    if (!decide(kills ? Outcome::Won : Outcome::Lost)) return true;
    rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this, kills] {
        if (kills)
            afterShoot();
        else
            afterRun();
    });
    return true;
}

void Level15::afterShoot() {
    tutor(kTutDone);
    countSniper();
    removeInfoArea();
    reportLater(Outcome::Won, kWinDelay);
    kill(man(), Cause::Bullet);
}

void Level15::afterRun() {
    c_.tutor->stop();
    c_.tutor->setVisible(false);
    removeInfoArea();
    reportLater(Outcome::Lost, kFailDelay);
    flee(man());
    // The flag is read now, not at the shot, since he may reach the stop frame during the waiting
    // second. The runner sits inside walk, which is hidden from that frame on, so a man who has
    // stopped needs the other run clip.
    if (!STOP_FOR_PEE) {
        c_.walk->stop();
        c_.runner->setVisible(true);
        c_.runner->play();
        c_.walker->stop();
        c_.walker->setVisible(false);
    } else {
        c_.runnerRev->setVisible(true);
        c_.runnerRev->gotoAndPlay(1);
        man().hideDrawing();
    }
    c_.stream->stop();
    c_.stream->setVisible(false);
}

void Level15::removeInfoArea() {
    if (rt::Clip* box = c_.areaBox.get()) {
        box->stop();
        // The area goes before the box because its path leads through the box.
        if (auto* area = c_.infoArea.get()) area->removeFromParent();
        box->removeFromParent();
    }
}
