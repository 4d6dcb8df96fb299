#include "levels/sniper2/Level11.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/kinds/boxDynX.h"
#include "kit/kinds/circleDyn.h"
#include "kit/kinds/circleHead.h"
#include "levels/sniper2/carKawasakiScrollChild.h"
#include "levels/sniper2/carKawasakiScrollChildFake.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level11, "Level11");

namespace {
const SniperMissionDef kMission15 = {
    .mission = {.hud = HudRequest::AtSetUpAndStart},
    .shot = {.scope = "aimL11",
             .panel = "aimInfoAnimL11",
             .equippedScope = true,
             .distanceOff = 500,
             .distanceScale = 0.03,
             .durability = 2,
             .hideDelay = 2,
             .updateOnStep = true},
    .winDelay = Level11::kWinDelay,
    .failDelay = Level11::kFailDelay,
    .blood = "bloodL11MC",
};

// What the end sensor reacts to: a wheel of either bike, the target's frame, a rider's head or limbs.
bool endsTheRide(const rt::ContactReport& c) {
    return dynamic_cast<const circleDyn*>(c.otherOwner) || dynamic_cast<const circleHead*>(c.otherOwner) ||
           dynamic_cast<const boxDynX*>(c.otherOwner) || c.otherIs("carKawasaki");
}
} // namespace

Level11::Level11(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission15, &c_) {}

rt::ChildDecls Level11::declaredChildren() {
    return declare(kMission15, Children());
}

void Level11::setUp() {
    c_.cens->setVisible(false);
    c_.hint->setVisible(false);
    c_.decoy->levelParent = self();
    c_.target->levelParent = self();
    c_.decoyHead->setVisible(false);
    c_.targetHead->setVisible(false);
    c_.sensorEnd->setReportBeginContact(true);
    listenWhileShown(c_.sensorEnd->beginContact, [this](const rt::ContactReport& c) { handleContact(c); });
    shot().setWatches({{[this] { return c_.decoyHead.get(); }, true}});
    if (!SHOW_TITLE) MOTO1_START = true;
}

void Level11::onStart() {
    MOTO1_START = true;
}

void Level11::activateBody() {
    carKawasakiScrollChild& t = target();
    ragdoll::wake({t.body(), t.frontWheel(), t.backWheel(), t.swingarm(), t.headBody()});
    for (const auto& b : c_.rider)
        ragdoll::wake({b});
}

void Level11::placeHeadArea(rt::DisplayNode& area, const rt::DisplayNode* head) {
    if (!head) return;
    const rt::Point at = globalToLocal(stagePos(head));
    area.setPosition(at.x, at.y);
}

// Every step of the world: the head areas ride on the riders' heads, the panel beside the decoy's.
void Level11::onFrame() {
    placeHeadArea(*c_.decoyHead, decoy().headBody());
    placeHeadArea(*c_.targetHead, target().headBody());
    shot().panel()->setX(c_.decoyHead->x() - kPanelLeft);
}

// A head shot decides half a second later; through both heads, the decoy's counts. A miss is nothing.
bool Level11::onImpact(rt::Point impact) {
    if (SniperShot::hits(c_.decoyHead.get(), impact)) {
        if (decide(Outcome::Lost))
            rt::Tweener::delayedCall(rt::Owner(*this), kHitDelay, [this] { afterShoot(); });
    } else if (SniperShot::hits(c_.targetHead.get(), impact)) {
        if (decide(Outcome::Won))
            rt::Tweener::delayedCall(rt::Owner(*this), kHitDelay, [this] { afterShoot2(); });
    }
    return true;
}

void Level11::afterShoot() {
    sounds::PlaySnd("headExplos");
    MOTO1_KILL = true;
    decoy().kill();
    bleedAt(stagePos(decoy().headBody()));
    decoy().headHole()->setVisible(true);
    rt::Tweener::delayedCall(rt::Owner(*this), kFailDelay, [this] { gameOverScreen(); });
}

void Level11::afterShoot2() {
    sounds::PlaySnd("headExplos");
    ach::getAch("xgames");
    target().kill();
    bleedAt(stagePos(target().headBody()));
    target().headHole()->setVisible(true);
    reportLater(Outcome::Won, kWinDelay);
}

void Level11::handleContact(const rt::ContactReport& c) {
    if (endsTheRide(c)) gameOverScreen();
}

// The failure as the rigs and the end sensor raise it; from inside a step it goes out after the step.
void Level11::gameOverScreen() {
    if (inStep()) {
        runAfterStep([this] { failNow(); }, rt::Owner(*this));
        return;
    }
    failNow();
}

void Level11::failNow() {
    if (target().MOTO2_KILL || GAME_OVER) return;
    // Once the target's head is hit, nothing can fail the mission; a failure decides any open play.
    if (!decide(Outcome::Lost) && decision() != Outcome::Lost) return;
    if (MOTO1_KILL) c_.hint->setVisible(true);
    GAME_OVER = true;
    report(Outcome::Lost);
}
