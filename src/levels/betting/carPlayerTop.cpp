/*
 * Runs the player's car from a frame handler that gathers the inputs, shows them on the on-screen
 * buttons and feeds them to the shared top-down drive, which then moves the body. Before the light
 * and after the finish, only the buttons, the drive's stored position and the engine sound are
 * kept up. Setup binds the wheels before the drive receives them.
 */
#include "levels/betting/carPlayerTop.h"

#include "levels/betting/Level22.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsWorld.h"

RT_REGISTER_CLASS(carPlayerTop, "carPlayerTop");
RT_DECLARE_CHILDREN("carHeroJaguarTopImg", carPlayerTop::Wheels);

const TopDownConstants carPlayerTop::kConstants = {
    .speedStep = 0.4,
    .speedLimit = 5.5,
    .rotStep = 1.5,
    .rotLimit = 22,
    .ZanosModifer = 1,
    .modiferRot = 1.5,
    .baseModiferRot = 1.3,
    .handbrakeSpeedFactor = 0.9,
    .handbrakeZanos = 0.15,
    .Zanos = 0.6,
};

carPlayerTop::carPlayerTop(const rt::SymbolDef* symbol) : RaceCar(symbol) {}

carPlayerTop::~carPlayerTop() = default;

// Null when there is no level or it is of another class, so callers test the result before using
// it.
Level22* carPlayerTop::race() const {
    return dynamic_cast<Level22*>(levelParent);
}

void carPlayerTop::setUpCar() {
    wheels_.bind(picture(), picture().symbolName());
    // The wheels are hidden but still handed to the drive, which needs them as its steering store.
    for (rt::DisplayNode* wheel : {wheels_.left.get(), wheels_.right.get()})
        wheel->setVisible(false);
    drive.setWheels(wheels_.left.get(), wheels_.right.get());
    if (auto* w = world()) w->setFocus(&body());
    engine_.start("carLoop");
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

void carPlayerTop::destroy() {
    engine_.stop();
    RaceCar::destroy();
}

void carPlayerTop::parseInput() {
    Level22* l = race();
    const rt::KeyInput* keys = stage() ? &stage()->keys() : nullptr;
    const TopDownDrive::Inputs in = TopDownCarHost::inputs(l, keys);
    // The pictures answer in every frame, also before the start and after the finish.
    if (l)
        l->showButtons(TopDownDrive::steerOf(in.left, in.right),
                       TopDownDrive::pedalOf(in.gas, in.brake, in.handbrake));
    if (!l || !l->light_allow || THIS_FINISH) {
        drive.UP_CONTROL = false;
        // OptPos follows the body while the drive is idle, so it is current when driving begins.
        drive.OptPos = body().position();
        // Standing or coasting, only the pedal keys sound the engine.
        engine_.target(TopDownCarHost::pedalKeyHeld(keys));
        return;
    }
    if (currPP && reached(*currPP)) changePP();
    drive.steer(in.left, in.right);
    // Racing, only the on-screen pedals sound it.
    engine_.target(l->pedalButtonHeld());
    drive.throttle(in.gas, in.brake, in.handbrake);
    drive.handbrake(in.handbrake);
    TopDownDrive::OnPhysicsBody b(body());
    // Steering, throttle and handbrake come first because this is the step that gets the body and
    // acts on what they set.
    drive.turnAndPush(b);
    countPlaceFrame();
}

void carPlayerTop::beforeResult() {
    engine_.stop();
    if (Level22* l = race()) l->zanosSoundChannel.stop();
}
