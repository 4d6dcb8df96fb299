#pragma once
// The skid sound of a top-down car, run by the car's host level: a hidden marker keeps the car's pose of
// the last frame; when the car travels more than 15 degrees off its heading at speed while the throttle
// acts, the skid loop fades in, and it fades out in every frame in which the car does not drift so.
#include "runtime/geom/Geom.h"

#include <memory>

class LoopChannel;
class TopDownDrive;
namespace rt {
class DisplayNode;
}

class SkidMonitor {
  public:
    static constexpr double kDriftAngle = 15; // degrees
    static constexpr double kSpeed = 4;
    static constexpr double kVolume = 0.4;
    static constexpr double kFadeIn = 0.2;
    static constexpr double kFadeOut = 0.3;
    static constexpr double kPixelsPerMetre = 30;

    void setMarker(rt::DisplayNode* marker);
    // One frame: judges the drift against the marker, then moves the marker to the car's pose.
    void frame(const TopDownDrive& car, LoopChannel& loop);

    // The angle in degrees (0 to 180) between the travel from `from` to `to` and a heading of
    // `headingDegrees` (within -180..180).
    static double driftAngle(rt::Point from, double headingDegrees, rt::Point to);

    bool ZANOS_S = false; // the skid is fading in or audible

  private:
    std::weak_ptr<rt::DisplayNode> marker_;
};
