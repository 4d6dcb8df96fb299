#include "levels/sniper2/KawasakiRig.h"

#include "levels/sniper2/Level11.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

KawasakiRig::KawasakiRig(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {}

void KawasakiRig::create() {
    rt::WorldChild::create();
    if (auto* hole = headHole()) hole->setVisible(false);
    // Turning every frame, the bike's parts are drawn from caches that cover rotation.
    for (auto* b : {body(), frontWheel(), backWheel(), swingarm()})
        if (b) {
            b->cacheAsBitmap = true;
            b->cacheAsBitmapFixedMatrix = true;
        }
    if (rt::PhysicsBody* wheel = frontWheel()) {
        wheel->setReportBeginContact(true);
        wheel->setReportEndContact(true);
        listenWhileShown(wheel->beginContact, [this](const rt::ContactReport& c) { handleContact(c); });
        listenWhileShown(wheel->endContact, [this](const rt::ContactReport& c) { handleEndContact(c); });
    }
    if (rt::Stage* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

rt::PhysicsBody* KawasakiRig::part(const char* name) const {
    return child<rt::PhysicsBody>(name);
}

rt::PhysicsBody* KawasakiRig::body() const {
    return part("motoBody");
}
rt::PhysicsBody* KawasakiRig::frontWheel() const {
    return part("motoWheel2");
}
rt::PhysicsBody* KawasakiRig::backWheel() const {
    return part("motoWheel1");
}
rt::PhysicsBody* KawasakiRig::swingarm() const {
    return part("motoSwingarm");
}
rt::PhysicsBody* KawasakiRig::headBody() const {
    return part("headB");
}
rt::DisplayNode* KawasakiRig::headHole() const {
    const rt::PhysicsBody* head = headBody();
    return head ? head->find("holeHB") : nullptr;
}

Level11* KawasakiRig::level() const {
    auto l = levelParent.lock();
    return l && l->contains(this) ? dynamic_cast<Level11*>(l.get()) : nullptr;
}

void KawasakiRig::freeRider() {
    for (const char* j : {"jArmMoto", "jFootMoto", "jFootMoto2"})
        if (auto* joint = child<rt::PhysicsJoint>(j)) joint->remove();
}
