/*
 * Drives the bike that Level11 sets off through MOTO2_START. While that flag is up, parseInput()
 * keeps both wheels spinning; contacts with two kinds of sensor slow the level's time or end the
 * game, and kill() throws the rider off. The latches cleared in create() hold the slowdown and the
 * game over to one time each.
 */
#include "levels/sniper2/carKawasakiScrollChild.h"

#include "kit/kinds/boxSens1.h"
#include "kit/kinds/boxSens3.h"
#include "levels/sniper2/Level11.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

RT_REGISTER_CLASS(carKawasakiScrollChild, "carKawasakiScrollChild");

namespace {
template <class Kind> bool touches(const rt::ContactReport& c) {
    return dynamic_cast<const Kind*>(c.otherOwner) != nullptr;
}
} // namespace

carKawasakiScrollChild::carKawasakiScrollChild(const rt::SymbolDef* symbol) : KawasakiRig(symbol) {}

void carKawasakiScrollChild::create() {
    MOTO2_KILL = SLOW_TIME = GAME_OVER = MOTO2_ACTIVE = false;
    KawasakiRig::create();
}

void carKawasakiScrollChild::parseInput() {
    Level11* l = level();
    // The spin is set anew on every call, so the bike keeps its drive until MOTO2_START drops or
    // MOTO1_KILL is set.
    if (!l || !l->MOTO2_START || l->MOTO1_KILL) return;
    if (!MOTO2_ACTIVE) {
        MOTO2_ACTIVE = true;
        l->activateBody();
    }
    frontWheel()->setAngularVelocity(kFrontSpin);
    backWheel()->setAngularVelocity(kBackSpin);
}

void carKawasakiScrollChild::handleContact(const rt::ContactReport& c) {
    Level11* l = level();
    if (!l) return;
    if (touches<boxSens1>(c) && !SLOW_TIME) {
        SLOW_TIME = true;
        // Dropped so that parseInput() does not spin the wheels up again after they are stopped
        // below.
        l->MOTO2_START = false;
        for (rt::PhysicsBody* w : {frontWheel(), backWheel()})
            w->setAngularVelocity(0);
        // Read at every step: the slow motion starts with the next one.
        l->timeStep = kSlowStep;
    }
    // Once the rider is killed, the bike can still roll into this sensor without losing the game.
    if (touches<boxSens3>(c) && !MOTO2_KILL && !GAME_OVER) {
        GAME_OVER = true;
        l->gameOverScreen();
    }
}

void carKawasakiScrollChild::handleEndContact(const rt::ContactReport& c) {
    // SLOW_TIME stays set, so touching the sensor again does not bring the slow step back.
    if (Level11* l = level(); l && touches<boxSens1>(c)) l->timeStep = kNormalStep;
}

void carKawasakiScrollChild::kill() {
    MOTO2_KILL = true;
    freeRider();
    if (Level11* l = level()) l->MOTO2_START = false;
    headBody()->applyLinearImpulseAtCenter({rt::Random::range(-1, 0.2), rt::Random::range(-0.2, 0.5)});
    body()->applyTorque(rt::Random::range(-50, 50));
    body()->applyLinearImpulseAtCenter({-1.3, 1});
}
