/*
 * Drives a computer race car from one frame handler. Once the light allows and until the car
 * finishes, it steers towards the current waypoint, adjusts its speed, blends the new velocity
 * with the last one and pushes the body with the result. Reaching a waypoint moves the target on
 * and restarts the progress watch, while a countdown redraws the random limits. Setup has to pick
 * the first waypoint, because without a target the handler does nothing.
 */
#include "levels/betting/carJaguarTop.h"

#include "levels/betting/RaceTrack.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

RT_REGISTER_CLASS(carJaguarTop, "carJaguarTop");

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

struct Ranges {
    double maxSpeed[2], speedStep[2], zanos[2];
};
constexpr Ranges kOrdinary{{5.2, 6.8}, {0.2, 0.4}, {0.3, 1.5}};
constexpr Ranges kFavoured{{5.7, 7.4}, {0.23, 0.47}, {0.75, 1.5}};
} // namespace

carJaguarTop::carJaguarTop(const rt::SymbolDef* symbol) : RaceCar(symbol) {}

rt::ChildDecls carJaguarTop::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    out.push_back({.path = "carImg", .frames = {kLiveries}});
    return out;
}

void carJaguarTop::setUpCar() {
    setTimeInterval();
    if (levelParent) currWP = &levelParent->waypoint(currWPnumb);
    if (carNum >= 1 && carNum <= kLiveries) picture().gotoAndStop(carNum);
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { parseInput(); }, 10);
}

// One correction is enough while the angles differ by no more than 3 pi. For 0.1 and 6.2 the
// difference -6.1 becomes about 0.18, the short way round.
double carJaguarTop::AngleRadian(double a, double b) {
    double d = a - b;
    if (d > std::numbers::pi)
        d -= kTwoPi;
    else if (d < -std::numbers::pi)
        d += kTwoPi;
    return d;
}

double carJaguarTop::turnTowards(double heading, double target) {
    double h = heading + kTurnShare * AngleRadian(target, heading);
    if (h > kTwoPi)
        h -= kTwoPi;
    else if (h < 0)
        h += kTwoPi;
    return h;
}

void carJaguarTop::parseInput() {
    if (!levelParent || !levelParent->light_allow || THIS_FINISH || !currWP) return;
    rt::PhysicsBody& b = body();
    const rt::Point at = b.positionPx();
    const rt::Point to = levelParent->nodeToWorld(*currWP).apply({0, 0});
    const double dx = to.x - at.x, dy = to.y - at.y;
    // The wanted speed falls with the distance but not below 3. With a maximum of 6.1 the braking
    // zone starts at 31 px, and at 20 px the target is 5.
    const double target = std::min(0.1 * std::hypot(dx, dy) + 3, MaxSpeed);
    if (speed < target)
        speed += speedStep;
    else
        speed -= tormoz * kBrakeUnit;

    const double h = turnTowards(b.angle(), std::atan2(dy, dx));
    b.setAngle(h);

    const double z = zanos * ZanosModifer;
    // z is the share of the new heading's velocity and the rest is carried over, which makes the
    // car slide: 0.4 keeps 60% of the last frame's. Above 1 the old share turns negative, so 1.5
    // takes away half of it.
    speedX = speed * std::cos(h) * z + oldSpeedX * (1 - z);
    speedY = speed * std::sin(h) * z + oldSpeedY * (1 - z);
    b.applyLinearImpulse({speedX, speedY}, b.worldCenter());
    oldSpeedX = speedX;
    oldSpeedY = speedY;

    if (reached(*currWP))
        changeWP();
    else
        watchProgress(std::hypot(dx, dy));
    if (currPP && reached(*currPP)) changePP();
    countPlaceFrame();
    // The interval is fractional, so 50.5 runs out on the 51st frame.
    if (--_interval <= 0) {
        setRandomSpeed();
        setRandomZanos();
        setTimeInterval();
    }
}

void carJaguarTop::changeWP() {
    // Waypoints count from 1, and the last one wraps back to 1.
    currWPnumb = currWPnumb % RaceTrack::kWaypoints + 1;
    if (levelParent) currWP = &levelParent->waypoint(currWPnumb);
    // Distances to the old waypoint mean nothing for the new one; -1 makes the next check take its
    // distance as the first best.
    nearest_ = -1;
    noProgressFrames_ = 0;
}

// Pushing against a wall or circling a waypoint it cannot reach, the car gains nothing; a shove back
// costs it only the time it takes to regain the ground.
void carJaguarTop::watchProgress(double toWaypoint) {
    // From a best of 100 px, 95 still counts as no progress and 89 sets a new best.
    if (nearest_ < 0 || toWaypoint < nearest_ - kProgressPx) {
        nearest_ = toWaypoint;
        noProgressFrames_ = 0;
    } else {
        ++noProgressFrames_;
    }
}

void carJaguarTop::setRandomSpeed() {
    const Ranges& r = RANDOM_PRIOR ? kFavoured : kOrdinary;
    MaxSpeed = rt::Random::range(r.maxSpeed[0], r.maxSpeed[1]);
    speedStep = rt::Random::range(r.speedStep[0], r.speedStep[1]);
    // The cast drops the fraction, so a draw of 2.9 brakes like 2.
    tormoz = static_cast<int>(rt::Random::range(2, 4));
}

void carJaguarTop::setRandomZanos() {
    const Ranges& r = RANDOM_PRIOR ? kFavoured : kOrdinary;
    zanos = rt::Random::range(r.zanos[0], r.zanos[1]);
}

void carJaguarTop::setTimeInterval() {
    _interval = 50 + 100 * rt::Random::uniform();
}
