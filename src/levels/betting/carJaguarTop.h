#pragma once
// The computer's race car: it drives from waypoint to waypoint with an impulse along its heading each
// frame, turning a tenth of the remaining angle, braking near a waypoint, and every 50 to 150 frames
// draws new limits for its speed, grip and brakes. The car the player bet on keeps the place list and
// reports the bet race.
#include "levels/betting/RaceCar.h"

class carJaguarTop : public RaceCar {
  public:
    static constexpr double kStartMaxSpeed = 6.1, kStartSpeedStep = 0.3, kStartZanos = 0.4;
    static constexpr int kStartTormoz = 3;
    static constexpr double kBrakeUnit = 0.7;
    static constexpr double kTurnShare = 0.1;

    static constexpr int kLiveries = 4; // the picture's frames, one a livery

    explicit carJaguarTop(const rt::SymbolDef* symbol = nullptr);
    static rt::ChildDecls declaredChildren();

    int carNum = 0; // the livery, 1 to kLiveries
    bool BOOL_POS = false;
    bool RANDOM_PRIOR = false;
    int currWPnumb = 1;
    rt::DisplayNode* currWP = nullptr;
    double speed = 0;
    double MaxSpeed = kStartMaxSpeed;
    double speedStep = kStartSpeedStep;
    int tormoz = kStartTormoz;
    double zanos = kStartZanos;
    double ZanosModifer = 1;
    double speedX = 0, speedY = 0, oldSpeedX = 0, oldSpeedY = 0;
    double _interval = 0;

    // A car no one drives has no way off a wall that pins it: it counts as stuck for good once it has
    // come no nearer its waypoint, by this much, for this long.
    static constexpr double kProgressPx = 10;
    static constexpr int kStuckFrames = 20 * 24;

    bool keepsPlaces() const override { return BOOL_POS; }
    bool stuckForGood() const { return noProgressFrames_ >= kStuckFrames; }

    // One frame of driving (the frame handler).
    void parseInput();
    void changeWP();
    // a - b in radians, brought into -pi..pi by one full turn.
    static double AngleRadian(double a, double b);
    // The next heading: a tenth of the way from `heading` towards `target`, kept within 0..2 pi.
    static double turnTowards(double heading, double target);
    void setRandomSpeed();
    void setRandomZanos();
    void setTimeInterval();

  private:
    void setUpCar() override;
    void watchProgress(double toWaypoint);

    double nearest_ = -1; // the nearest it has come to its waypoint; -1 for a fresh waypoint
    int noProgressFrames_ = 0;
};
