/*
 * Turns one shot into a chain of physical events and decides the mission by what the falling board
 * touches. onImpact stores the target at the moment of impact, and judge runs the matching path
 * after kDecisionDelay. Only the leg path leaves the outcome open: it cuts the leg, and
 * handleContact then follows the board onto the first sensor, the car parts or the miss sensor.
 * Failing paths set KILL_2 and report after kFailDelay; a crash or a board at rest is judged by
 * later delayed calls, which read the flags set along the way.
 */
#include "levels/accidents/Level16.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/kinds/boxDyn.h"
#include "kit/kinds/boxSens1.h"
#include "kit/kinds/boxSens2.h"
#include "kit/sliced/BranchSlicedBodyShape.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Clip.h"
#include "runtime/display/OnClick.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

#include <typeinfo>

RT_REGISTER_CLASS(Level16, "Level16");

namespace {
const SniperMissionDef kMission11 = {
    .mission = {.hud = HudRequest::AtSetUp},
    .shot = {.scope = "aimL16",
             .panel = "aimInfoAnimL16",
             .equippedScope = true,
             .windOff = -15,
             .windScale = 1.5,
             .distanceOff = 490,
             .distanceScale = 0.03,
             .durability = 1,
             .usesOnAim = false},
    .figures = {{.clip = "animMan1", .start = FigureStart::Always, .hole = "holeHB"}},
    .judgeDelay = Level16::kDecisionDelay,
};

// Only a car part counts as the car: boxDynX, the ragdoll's kind, is no boxDyn.
bool isCarPart(const rt::ContactReport& c) {
    // typeid matches the exact dynamic type, so a class derived from boxDyn is refused, while the
    // dynamic_cast tests for the sensors accept derived ones. The null test must come first,
    // because typeid on a dereferenced null pointer throws.
    return c.otherOwner && typeid(*c.otherOwner) == typeid(boxDyn);
}
} // namespace

Level16::Level16(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission11, &c_), slicer_(*this) {}

rt::ChildDecls Level16::declaredChildren() {
    rt::ChildDecls out = declare(kMission11, Children());
    out.push_back({"animMan1.mainAnim.siga"});
    return out;
}

std::array<rt::PhysicsBody*, 8> Level16::carParts() const {
    return {c_.rect0.get(), c_.rect1.get(), c_.rect2.get(), c_.rect3.get(),
            c_.rect4.get(), c_.rect5.get(), c_.rect6.get(), c_.rect7.get()};
}

void Level16::setUp() {
    for (rt::DisplayNode* n :
         std::vector<rt::DisplayNode*>{c_.hint1.get(), c_.hint2.get(), c_.brokWind.get(), c_.headArea1.get(),
                                       c_.headArea2.get(), c_.seatedHead.get(), c_.rectBase.get()})
        n->setVisible(false);
    for (rt::PhysicsBody* part : carParts())
        part->setVisible(false);
    c_.seatedRun->stop();
    c_.seatedRun->setVisible(false);
    smoker().hole->setVisible(false);
    for (rt::Clip* clip : {c_.blood.get(), c_.blood2.get(), c_.spark.get(), c_.spark2.get(),
                           c_.splinters.get(), c_.glass.get()}) {
        clip->stop();
        clip->setVisible(false);
    }
    c_.sigaFall->stop();
    // handleContact depends on these reports from the board; the smoker's fall, the crash and the
    // miss are all noticed there.
    c_.board->setReportBeginContact(true);
    listenWhileShown(c_.board->beginContact, [this](const rt::ContactReport& c) { handleContact(c); });
    // Rest heights, taken before anything can fall; onFrame measures the car's sag against them.
    rect3Y0_ = c_.rect3->y();
    salonY0_ = c_.carSalon->y();

    const rt::Owner me(*this);
    // These buttons enter the paths directly, without onImpact, judge or the decision delay.
    rt::onClick(*c_.shootBut1, me, [this] { afterShoot(true); });
    rt::onClick(*c_.runBut1, me, [this] { afterRun(); });
    rt::onClick(*c_.shootBut2, me, [this] { afterShoot2(); });
    rt::onClick(*c_.runBut2, me, [this] { afterRun2(); });

    // The panel opens where the watched one stands, with his numbers: the smoker, the seated man, the leg;
    // above them, to the side where it covers none of the three.
    auto* panel = shot().panel();
    // Converts a stage position into the space of the panel's parent, where the panel's own
    // coordinates count. Without a panel or a parent the stage point is returned unchanged.
    auto placeAt = [panel](const rt::DisplayNode* area, double dx = 0) {
        const rt::Point p = stagePos(area) + rt::Point{dx, 0};
        return panel && panel->parent() ? panel->parent()->globalToLocal(p) : p;
    };
    // The two head watches depend on flags that afterShoot clears. The leg's watch has no flag:
    // its area becomes null once billboardLeg() stops returning the leg.
    shot().setWatches({
        SniperWatch{[this] { return c_.headArea1.get(); }, true, [this] { return HEAD_AREA_1_ACTIVE; },
                    placeAt(smoker().headArea), 0.4},
        SniperWatch{[this] { return c_.headArea2.get(); }, false, [this] { return HEAD_AREA_2_ACTIVE; },
                    placeAt(c_.seatedHead.get(), kSeatedPanelRight), 0.6},
        SniperWatch{
            [this] { return static_cast<rt::DisplayNode*>(billboardLeg()); }, false, {}, kLegPanel, 1.5},
    });
}

bool Level16::onImpact(rt::Point impact) {
    // Read at the shot: what is where when the bullet lands decides the path taken a second later.
    if (decided()) return false;
    // The leg counts only where neither the board nor the front grass covers the point. A covered
    // hit falls through to the head tests and, if it meets no head, ends as Other, which fails.
    rt::PhysicsBody* leg = billboardLeg();
    if (leg && SniperShot::hits(leg, impact) && !SniperShot::hits(c_.board.get(), impact) &&
        !SniperShot::hits(c_.grassFront.get(), impact))
        pending_ = Target::Leg;
    else if (smoker().hit(impact))
        pending_ = Target::SmokerHead;
    else if (SniperShot::hits(c_.seatedHead.get(), impact))
        pending_ = Target::SeatedHead;
    else
        pending_ = Target::Other;
    return false;
}

void Level16::judge(const Shot& s) {
    switch (pending_) {
    case Target::Leg:
        billboardShoot(s.impact);
        break;
    case Target::SmokerHead:
        afterShoot(true);
        break;
    case Target::SeatedHead:
        afterShoot2();
        break;
    case Target::Other:
        afterRunAll();
        break;
    }
}

void Level16::billboardShoot(rt::Point impact) {
    sounds::PlaySnd("shotBillboard");
    // Scheduled before the cut is tried, so a leg that stays whole still gets a verdict: the board
    // comes to rest with BILLBOARD_KILL_1 unset and the play is lost.
    rt::Tweener::delayedCall(rt::Owner(*this), kFirstSettleCheck, [this] { checkBillboardBody(); });
    const rt::Point at = globalToLocal(impact);
    for (rt::Clip* clip : {c_.spark2.get(), c_.splinters.get()}) {
        // The two effects may have different parents, so the impact is converted for each clip,
        // while the slicer gets it in the level's space.
        const rt::Point local = clip->parent() ? clip->parent()->globalToLocal(impact) : at;
        clip->setPosition(local.x, local.y);
        clip->setVisible(true);
        clip->gotoAndPlay(1);
    }
    rt::PhysicsBody* leg = billboardLeg();
    if (!leg) return;
    const auto r = slicer_.sliceBody(*leg, at, kCutFrom, kCutTo, BodySlicer::kind<BranchSlicedBodyShape>());
    // Set only after a successful cut. From then on billboardLeg() gives null, so neither the
    // watch nor a later shot uses the replaced body.
    if (r.cut) legCut_ = true;
}

void Level16::handleContact(const rt::ContactReport& c) {
    if (isCarPart(c)) {
        c_.carTestaImg->setVisible(false);
        c_.carTestaMirImg->setVisible(false);
        for (rt::PhysicsBody* part : carParts())
            part->setVisible(true);
        // Set inside the step, so several parts touched in the same step queue a single crash. It
        // also makes checkBillboardBody stand down and starts the sag in onFrame.
        if (!CONTACT_CAR) {
            CONTACT_CAR = true;
            runAfterStep([this] { crash(); }, rt::Owner(*this));
        }
    }
    if (dynamic_cast<boxSens1*>(c.otherOwner)) {
        SENS_1 = true;
        runAfterStep(
            [this] {
                // SENS_2 is read after the step, not at the contact: a miss sensor touched later
                // in the same step still prevents the knock-down.
                if (!SENS_2) afterShoot(false);
            },
            rt::Owner(*this));
    }
    if (dynamic_cast<boxSens2*>(c.otherOwner)) {
        SENS_2 = true;
        // Counts as a miss only if the board has not reached the first sensor before. KILL_3 keeps
        // further contacts with this sensor from starting the flight and the failure again.
        if (!SENS_1 && !KILL_3) {
            sounds::PlaySnd("billboardFall");
            afterRunAll();
            KILL_3 = true;
        }
    }
}

void Level16::crash() {
    sounds::PlaySnd("carTestarossaCrash");
    for (rt::Clip* clip : {c_.glass.get(), c_.spark.get()}) {
        clip->setVisible(true);
        clip->gotoAndPlay(1);
    }
    // After a miss the seated man has already fled through afterRun2, so the crash shows no death
    // for him.
    if (!SENS_2) {
        c_.blood->setVisible(true);
        c_.blood->gotoAndPlay(1);
        sounds::PlaySnd("headExplos");
        c_.seatedMain->gotoAndPlay(kSeatedDeath);
    }
    rt::Tweener::delayedCall(rt::Owner(*this), kCrashToFreeze, [this] { carStatic(); });
}

// Runs 0.5 s after the crash and puts the win test 3.5 s later, so the verdict comes about 4 s
// after the crash. Making the parts static holds the wreck in its crushed pose.
void Level16::carStatic() {
    ach::getAch("testar");
    for (rt::PhysicsBody* part : carParts())
        part->setType("static");
    // A smoker the board has not knocked down is still standing and runs off; levelCompleteScreen
    // will then report a loss although the car is crushed.
    if (!BILLBOARD_KILL_1) afterRun();
    rt::Tweener::delayedCall(rt::Owner(*this), kFreezeToWinTest, [this] { levelCompleteScreen(); });
}

void Level16::checkBillboardBody() {
    // Until something has decided the play, a board at rest decides it: a smoker it has knocked down
    // is the accident, anything else the failure.
    if (outcomeScheduled()) return;
    if (c_.board->isAwake()) {
        // Looks again while the board moves: 5 s after the leg path starts, then at 8 s, 11 s and
        // so on, until it sleeps or another path has taken over the outcome.
        rt::Tweener::delayedCall(rt::Owner(*this), kSettleCheck, [this] { checkBillboardBody(); });
        return;
    }
    if (BILLBOARD_KILL_1)
        levelCompleteScreen();
    else
        gameOverScreen();
}

void Level16::levelCompleteScreen() {
    // KILL_2 means a failure is already on its way, so a crash cannot turn it into a win. KILL_4
    // lets only the first verdict through when both the settle check and the crash's test arrive
    // here.
    if (KILL_2 || KILL_4) return;
    KILL_4 = true;
    shot().stopMove();
    // Crushing the car alone is not enough: the win needs the smoker knocked down by the board.
    if (BILLBOARD_KILL_1) {
        countSniper();
        report(Outcome::Won);
    } else {
        report(Outcome::Lost);
    }
}

void Level16::gameOverScreen() {
    // This hint belongs to a board that reached the miss sensor; hint1 is for a bullet in a head
    // and is shown by failLater.
    if (SENS_2) c_.hint2->setVisible(true);
    shot().stopMove();
    report(Outcome::Lost);
}

void Level16::failLater(bool hint) {
    rt::Tweener::delayedCall(rt::Owner(*this), kFailDelay, [this, hint] {
        gameOverScreen();
        if (hint) c_.hint1->setVisible(true);
    });
}

void Level16::dropCigarette() {
    // The falling cigarette is a separate clip with its own parent, so the drawn cigarette's place
    // goes through stage coordinates.
    const rt::Point at = c_.sigaFall->parent()->globalToLocal(stagePos(c_.siga.get()));
    c_.sigaFall->setPosition(at.x, at.y);
    c_.sigaFall->gotoAndPlay(1);
}

// Both ways the smoker dies: true for a bullet, which fails, and false for the falling board,
// which is the wanted accident. Both swap his drawing for the ragdoll before the head is pushed.
void Level16::afterShoot(bool SHOOT) {
    Figure& f = smoker();
    HEAD_AREA_1_ACTIVE = HEAD_AREA_2_ACTIVE = false;
    c_.smoke->stop();
    c_.smoke->setVisible(false);
    f.clip->stop();
    f.hideDrawing();
    f.releaseRagdoll();
    dropCigarette();
    if (SHOOT) {
        sounds::PlaySnd("headExplos");
        failLater(true);
        // Blocks levelCompleteScreen during the 3 s until failLater reports.
        KILL_2 = true;
        afterRun2();
        const rt::Point at = c_.blood2->parent()->globalToLocal(stagePos(f.head));
        c_.blood2->setPosition(at.x, at.y);
        c_.blood2->setVisible(true);
        c_.blood2->gotoAndPlay(1);
        f.hole->setVisible(true);
        f.head->applyLinearImpulseAtCenter({rt::Random::range(-kHeadShotPush, kHeadShotPush), 0});
    } else {
        f.head->applyLinearImpulseAtCenter({kKnockDownPush, 0});
        // Only records the kill. The verdict is left to the crash's win test or to the settle
        // check, whichever applies.
        BILLBOARD_KILL_1 = true;
    }
}

void Level16::afterShoot2() {
    sounds::PlaySnd("headExplos");
    // Set as in the other failing paths, so that a later crash or settled board cannot win.
    KILL_2 = true;
    failLater(true);
    afterRun();
    c_.brokWind->setVisible(true);
    c_.blood->setVisible(true);
    c_.blood->gotoAndPlay(1);
    c_.seatedMain->gotoAndPlay(kSeatedDeath);
}

void Level16::afterRunAll() {
    KILL_2 = true;
    failLater(false);
    afterRun();
    afterRun2();
}

// Sends the smoker off without deciding anything, because carStatic also uses it after a crash;
// callers that mean failure set KILL_2 and call failLater themselves.
void Level16::afterRun() {
    Figure& f = smoker();
    c_.smoke->stop();
    c_.smoke->setVisible(false);
    f.hideDrawing();
    // A figure may have no running clip; he then simply disappears with his drawing.
    if (f.runAnim) {
        f.runAnim->setVisible(true);
        f.runAnim->gotoAndPlay(1);
    }
    dropCigarette();
}

void Level16::afterRun2() {
    c_.seatedMain->setVisible(false);
    c_.seatedRun->setVisible(true);
    c_.seatedRun->gotoAndPlay(1);
}

void Level16::onFrame() {
    // The interior follows a fifth of rect3's movement: if rect3 sinks 10 units, the interior
    // sinks 2. It is computed from the rest heights, so nothing accumulates from frame to frame.
    if (CONTACT_CAR) c_.carSalon->setY(salonY0_ + kSalonSag * (c_.rect3->y() - rect3Y0_));
}
