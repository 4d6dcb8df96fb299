/*
 * Fades one skid loop in or out by how far the car's travel strays from its heading. frame()
 * compares the pose left in the marker by the previous call with the pose TopDownDrive last read
 * from the body, so the drive has to step between two calls. Without a marker both positions
 * coincide, the angle is 0 and the loop only fades out.
 */
#include "kit/cars/SkidMonitor.h"

#include "kit/cars/TopDownDrive.h"
#include "runtime/display/DisplayNode.h"
#include "services/LoopChannel.h"

#include <cmath>
#include <numbers>

void SkidMonitor::setMarker(rt::DisplayNode* marker) {
    marker_ = marker ? marker->weak_from_this() : std::weak_ptr<rt::DisplayNode>();
}

double SkidMonitor::driftAngle(rt::Point from, double headingDegrees, rt::Point to) {
    // A car that has not moved reads as travelling along +x (atan2 of nothing is 0).
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Two angles within 180 differ by at most 360, so one wrap is enough: travel at 170 against a
    // heading of -170 gives 340, then -20, hence 20.
    double d = std::atan2(dy, dx) * 180 / std::numbers::pi - headingDegrees;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d);
}

void SkidMonitor::frame(const TopDownDrive& car, LoopChannel& loop) {
    auto marker = marker_.lock();
    const rt::Point now{car.OptPos.x * kPixelsPerMetre, car.OptPos.y * kPixelsPerMetre};
    const rt::Point was = marker ? rt::Point{marker->x(), marker->y()} : now;
    const double heading = marker ? marker->rotation() : 0;
    if (driftAngle(was, heading, now) > kDriftAngle && car.speed > kSpeed) {
        // Drifting off the throttle neither starts the loop nor ends it, and the flag keeps a
        // running fade-in from being restarted every frame.
        if (car.UP_CONTROL && !ZANOS_S) {
            ZANOS_S = true;
            loop.fadeTo(kVolume, kFadeIn);
        }
    } else {
        ZANOS_S = false;
        loop.fadeTo(0, kFadeOut);
    }
    if (marker) {
        marker->setRotation(car.OptAngle * 180 / std::numbers::pi);
        marker->setPosition(now.x, now.y);
    }
}
