/*
 * Rolls a bike at a fixed wheel speed once Level11 raises MOTO1_START. Its contact with a boxSens2
 * raises MOTO2_START, the flag the other bike waits for.
 */
#include "levels/sniper2/carKawasakiScrollChildFake.h"

#include "kit/kinds/boxSens2.h"
#include "levels/sniper2/Level11.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"

RT_REGISTER_CLASS(carKawasakiScrollChildFake, "carKawasakiScrollChildFake");

carKawasakiScrollChildFake::carKawasakiScrollChildFake(const rt::SymbolDef* symbol) : KawasakiRig(symbol) {}

void carKawasakiScrollChildFake::parseInput() {
    Level11* l = level();
    if (!l || !l->MOTO1_START) return;
    // Riderless or not, the bike rolls on.
    for (rt::PhysicsBody* w : {frontWheel(), backWheel()}) {
        // A sleeping body is not simulated, so the wheel is woken before it gets its spin.
        w->setAwake(true);
        w->setAngularVelocity(kSpin);
    }
}

void carKawasakiScrollChildFake::handleContact(const rt::ContactReport& c) {
    if (Level11* l = level(); l && dynamic_cast<const boxSens2*>(c.otherOwner)) l->MOTO2_START = true;
}

void carKawasakiScrollChildFake::kill() {
    // The rider comes off first, so the push on his head is not held back by the bike.
    freeRider();
    headBody()->applyLinearImpulseAtCenter({0.3, 0.1});
}
