/*
 * Holds what two kinds of bike share: binding the parts, listening to the front wheel and calling
 * parseInput() on each frame. Derived classes supply the driving, the contact handling and kill(),
 * and can use level() and freeRider() for them.
 */
#include "levels/sniper2/KawasakiRig.h"

#include "levels/sniper2/Level11.h"
#include "runtime/display/Stage.h"

KawasakiRig::KawasakiRig(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {
    c_.bind(*this, symbolName());
}

rt::ChildDecls KawasakiRig::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    // The joints are bound as Maybe because freeRider() removes them later, yet the art must start
    // with them, so each entry is marked required.
    for (auto& d : out)
        d.required = true;
    return out;
}

void KawasakiRig::create() {
    rt::WorldChild::create();
    c_.headHole->setVisible(false);
    // Turning every frame, the bike's parts are drawn from caches that cover rotation.
    for (rt::PhysicsBody* b : {body(), frontWheel(), backWheel(), swingarm()}) {
        b->cacheAsBitmap = true;
        b->cacheAsBitmapFixedMatrix = true;
    }
    rt::PhysicsBody& wheel = *c_.frontWheel;
    wheel.setReportBeginContact(true);
    wheel.setReportEndContact(true);
    listenWhileShown(wheel.beginContact, [this](const rt::ContactReport& c) { handleContact(c); });
    listenWhileShown(wheel.endContact, [this](const rt::ContactReport& c) { handleEndContact(c); });
    // Without a stage at this point no frame listener is added, and parseInput() would not be
    // called from here.
    if (rt::Stage* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

Level11* KawasakiRig::level() const {
    auto l = levelParent.lock();
    // Gives null once the level is gone, no longer contains the rig or is not a Level11, so
    // callers must check. The pointer does not keep the level alive.
    return l && l->contains(this) ? dynamic_cast<Level11*>(l.get()) : nullptr;
}

void KawasakiRig::freeRider() {
    for (const rt::Maybe<rt::PhysicsJoint>* j : {&c_.jArmMoto, &c_.jFootMoto, &c_.jFootMoto2})
        if (*j) (*j)->remove(); // gone already after an earlier kill
}
