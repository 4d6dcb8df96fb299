/*
 * Runs the towing car from two sources of events. On each stage frame parseInput tests the rope,
 * feeds the inputs to the drive model and pushes the body; between frames, contact reports from
 * the man's four parts become damage for the host. Both paths need the children that create()
 * binds, and both reach the level through host(), which may be null.
 */
#include "kit/cars/carPlayerTopDopros.h"

#include "kit/cars/carPlayerTopDoprosHost.h"
#include "kit/kinds/boxStatic.h"
#include "kit/kinds/circleDyn.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsWorld.h"
#include "services/sounds.h"

#include <cmath>

RT_REGISTER_CLASS(carPlayerTopDopros, "carPlayerTopDopros");

const TopDownConstants carPlayerTopDopros::kConstants = {
    .speedStep = 0.7,
    .speedLimit = 6,
    .rotStep = 1.5,
    .rotLimit = 22,
    .ZanosModifer = 1,
    .modiferRot = 1,
    .baseModiferRot = 1,
    .handbrakeSpeedFactor = 0.5,
    .handbrakeZanos = 0.2,
    .Zanos = 0.6,
};

carPlayerTopDopros::carPlayerTopDopros(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {}

carPlayerTopDopros::~carPlayerTopDopros() = default;

// Null when the parent is not such a host, so each caller tests it and the car still drives
// without one.
carPlayerTopDoprosHost* carPlayerTopDopros::host() const {
    return dynamic_cast<carPlayerTopDoprosHost*>(parent());
}

rt::PhysicsBody* carPlayerTopDopros::bodyC() const {
    return bound_ ? c_.carBody.get() : nullptr;
}
rt::PhysicsBody* carPlayerTopDopros::armTopMan() const {
    return bound_ ? c_.armMan.get() : nullptr;
}
rt::PhysicsJoint* carPlayerTopDopros::jointArmRope() const {
    return bound_ ? c_.jArmRope.get() : nullptr;
}
rt::PhysicsJoint* carPlayerTopDopros::jointArmRopeOnCar() const {
    return bound_ ? c_.jArmRopeOnCar.get() : nullptr;
}

void carPlayerTopDopros::create() {
    rt::WorldChild::create();
    c_.bind(*this, symbolName());
    bound_ = true;
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
    // All four parts share one handler, so parts that knock at the same time are each reported as
    // separate damage.
    for (rt::PhysicsBody* part : {c_.armMan.get(), c_.bodyMan.get(), c_.footBMan.get(), c_.footTMan.get()}) {
        part->setReportPostSolve(true);
        listenWhileShown(part->postSolve, [this](const rt::ContactReport& r) { handlePostContact(r); });
    }
    for (rt::DisplayNode* wheel : {c_.left.get(), c_.right.get()}) {
        wheel->setVisible(false);
        // Moved under the body so that the hidden wheels follow its position and rotation.
        c_.carBody->addChild(wheel->self());
    }
    drive.setWheels(c_.left.get(), c_.right.get());
    if (auto* w = world()) w->setFocus(c_.carBody.get());
    engine_.start("carLoop");
}

void carPlayerTopDopros::destroy() {
    engine_.stop();
    rt::WorldChild::destroy();
}

void carPlayerTopDopros::checkRopeLength() {
    const double dx = c_.carBody->x() - c_.armMan->x(), dy = c_.carBody->y() - c_.armMan->y();
    // Strictly greater: offsets of 150 and 200 px give exactly 250 and the rope holds. Nothing is
    // latched here, so the host is asked again on every frame that the distance stays over the
    // limit.
    if (std::hypot(dx, dy) > kRopeBreakDistance)
        if (auto* h = host()) h->ropeBreak(false);
}

void carPlayerTopDopros::parseInput() {
    if (!bound_) return;
    checkRopeLength();
    carPlayerTopDoprosHost* h = host();
    const TopDownDrive::Inputs in = TopDownCarHost::inputs(h, stage() ? &stage()->keys() : nullptr);
    const auto steer = drive.steer(in.left, in.right);
    // Only the on-screen pedals sound the engine: the keys drive in silence.
    engine_.target(h && h->pedalButtonHeld());
    const auto pedal = drive.throttle(in.gas, in.brake, in.handbrake);
    if (h) h->showButtons(steer, pedal);
    drive.handbrake(in.handbrake);
    TopDownDrive::OnPhysicsBody body(*c_.carBody);
    // The body is handed over last, so the push works from this frame's steering, throttle and
    // handbrake.
    drive.turnAndPush(body);
}

void carPlayerTopDopros::handlePostContact(const rt::ContactReport& report) {
    const bool obstacle = dynamic_cast<const circleDyn*>(report.otherOwner) ||
                          dynamic_cast<const boxStatic*>(report.otherOwner);
    if (!obstacle) return;
    // Only the first contact point's impulse counts. An impulse of 0.15 gives 0.3 damage, which is
    // silent but still reported; 0.2 gives 0.4, the first that is heard.
    const double damage = kDamagePerImpulse * report.normalImpulses[0];
    if (!std::isfinite(damage)) return;
    if (damage >= kHitSound) sounds::PlaySnd("bodyHitTD");
    if (auto* h = host()) h->changeHealthBar(damage);
}
