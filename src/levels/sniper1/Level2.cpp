/*
 * Settles the mission by what a cut piece of branch touches first. onImpact() takes a bullet that
 * meets the whole branch and slices it; other shots are left to SniperMission. Contacts of the
 * pieces then reach handleContactHead() or armTouched() through the listeners made in setUp().
 * Both put the verdict off until the physics step is over, and the first to get true from decide()
 * sets the man's fate and schedules the report.
 */
#include "levels/sniper1/Level2.h"

#include "kit/sliced/TreeSlicedBodyShape.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level2, "Level2");

namespace {
const SniperMissionDef kMission2 = {
    .mission = {.dragBodies = false, .failText = "txtL2"},
    .shot = {.scope = "aimL2"},
    // He is no target: the branch must kill him, a bullet never may.
    .figures = {{
        .role = FigureRole::Bystander,
        .ragdoll = RagdollForm::Resting,
        .parts = "",
        .limbs = limbs::seated9,
        .head = "headLev2",
        .runAnim = "",
        .fleeFrom = Level2::kFleeFrom,
        .loopFrom = Level2::kIdleFrom,
        .loopTo = Level2::kIdleEnd,
        .hole = "holeH",
        .impulse = Level2::kHeadImpulse,
    }},
    .winDelay = Level2::kReportDelay,
    .failDelay = Level2::kReportDelay,
    .blood = "bloodL2MC",
};

// The branch's outline in its own pixels: the bough of its picture, one convex polygon to cut.
const std::vector<rt::Point> kBranchOutline = {{-120, -6}, {120, -3}, {120, 3}, {-120, 7}};

// Either field of the report may hold the piece, so a match in one is enough. Contacts with other
// things must not count.
bool fromPiece(const rt::ContactReport& c) {
    return dynamic_cast<const TreeSlicedBodyShape*>(c.otherOwner) ||
           dynamic_cast<const TreeSlicedBodyShape*>(c.otherBody);
}
} // namespace

Level2::Level2(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission2, &c_), slicer_(*this) {}

rt::ChildDecls Level2::declaredChildren() {
    return declare(kMission2, Children());
}

void Level2::beforeWorld() {
    // Before the world is built, so before the children are bound.
    rt::requireChild<rt::PhysicsBody>(*this, c_.treeBranch.path()).setOutline({kBranchOutline});
}

void Level2::setUp() {
    for (rt::Clip* c : {c_.deathAnim.get(), c_.branchParticle.get()}) {
        c->stop();
        c->setVisible(false);
    }
    man().hole->setVisible(false);

    auto listen = [this](rt::PhysicsBody& b, std::function<void(const rt::ContactReport&)> fn) {
        b.setReportBeginContact(true);
        listenWhileShown(b.beginContact, std::move(fn));
    };
    listen(*man().head, [this](const rt::ContactReport& c) { handleContactHead(c); });
    listen(*c_.armT1, [this](const rt::ContactReport& c) {
        if (fromPiece(c)) armTouched(CONTACT_ARM_T1, CONTACT_ARM_B1);
    });
    listen(*c_.armB1, [this](const rt::ContactReport& c) {
        if (fromPiece(c)) armTouched(CONTACT_ARM_B1, CONTACT_ARM_T1);
    });
}

bool Level2::onImpact(rt::Point impact) {
    // The cut decides nothing, so it runs whatever the outcome.
    rt::PhysicsBody* branch = treeBranch();
    // treeBranch() is null after a cut, so later shots go on to the base mission. A hit must pass
    // both the picture and the body's shape.
    if (!branch || !SniperShot::hits(c_.treeBranchImg.get(), impact) ||
        !branch->hitTestPoint(impact.x, impact.y, true))
        return false;
    sounds::PlaySnd("branch");
    const rt::Point at = globalToLocal({impact.x, impact.y - 10});
    c_.branchParticle->setPosition(at.x, at.y);
    c_.branchParticle->setVisible(true);
    c_.branchParticle->gotoAndPlay(1);
    // The slicer gets the impact in level coordinates and angle bounds of 0.2 and 0.4 turns, which
    // is 72 and 144 degrees.
    const auto r = slicer_.sliceBody(*branch, globalToLocal(impact), kCutFrom, kCutTo,
                                     BodySlicer::kind<TreeSlicedBodyShape>());
    // A failed cut leaves the flag set, so the branch can be shot again. Once it is cleared,
    // treeBranch() no longer hands out the replaced body.
    if (r.cut) branchWhole_ = false;
    return true;
}

void Level2::onKill(Figure&, Cause) {
    c_.deathAnim->setVisible(true);
    c_.deathAnim->gotoAndPlay(1);
}

void Level2::handleContactHead(const rt::ContactReport& c) {
    // An arm contact sets CONTACT_ARM at once, so a head contact later in the same step is dropped
    // here. CONTACT_HEAD waits for the end of the step, so several head contacts may queue, and
    // decide() has to sort them out.
    if (!fromPiece(c) || CONTACT_ARM || CONTACT_HEAD) return;
    runAfterStep([this] {
        CONTACT_HEAD = true;
        if (!decide()) return;
        kill(man(), Cause::Accident);
        reportLater(Outcome::Won, kReportDelay);
    });
}

void Level2::armTouched(bool& mine, bool& other) {
    CONTACT_ARM = true;
    mine = true;
    // Say a piece meets armT1: CONTACT_ARM_T1 is set and a verdict queued. If armB1 is met in the
    // same step, its other flag is already true and it stops here. After the step both flags are
    // true, so later arm contacts stop here too.
    if (other) return;
    // The captured reference is to a member flag of the level, so it stays valid after this call
    // returns.
    runAfterStep([this, &other] {
        other = true;
        if (!decide()) return;
        flee(man());
        reportLater(Outcome::Lost, kReportDelay);
    });
}
