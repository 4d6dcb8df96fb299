#pragma once
// What every car on the race track shares, whoever drives it: its body and picture, the checkpoint it
// must reach next, the checkpoints passed and the lap, the finish, and the place comparison. The
// computer's car and the player's car add only their driving.
#include "runtime/art/Children.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/WorldChild.h"

class RaceTrack;

class RaceCar : public rt::WorldChild {
  public:
    static constexpr int kCheckpoints = 11; // wpp11 is the start and finish line
    static constexpr int kLaps = 1;
    static constexpr int kPlaceSortFrames = 10;
    static constexpr double kResultDelay = 2;

    explicit RaceCar(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> carBody{this, "carBody"};
        rt::Need<rt::Clip> carImg{this, "carImg"};
    };

    // Set by the track before the car's own set-up.
    RaceTrack* levelParent = nullptr;

    int currPPnumb = kCheckpoints;
    rt::DisplayNode* currPP = nullptr;
    int currPPtotal = 0;
    int currLap = 0;
    bool THIS_FINISH = false;
    int levelPlace = 0;
    int PosCheckTimer = 0;

    rt::PhysicsBody& body() const { return *parts_.carBody; }
    rt::Clip& picture() const { return *parts_.carImg; }

    // Whether the car's picture overlaps a marker, both by their axis-aligned bounds on the stage.
    bool reached(const rt::DisplayNode& marker) const;
    // The checkpoint that was due is passed: the count, the lap text, the finish after the second
    // crossing of the line.
    void changePP();
    // Whether this car keeps the place list, writes the place text and reports the race.
    virtual bool keepsPlaces() const = 0;
    // One driving frame of the place list: every tenth sorts it and writes this car's place.
    void countPlaceFrame();
    // Ends the car's race where it stands (the finish, or a race that can no longer end): a car that
    // keeps the places takes its place as last sorted and reports 2 s later.
    void finish();

    // The squared distance in level pixels to its next checkpoint, cut to a whole number.
    long long distanceToCheckpoint() const;
    // Negative when a comes first: more checkpoints passed, then nearer its own next checkpoint.
    static long long sort_place(const RaceCar& a, const RaceCar& b);

    void create() override;

  protected:
    // Right before the result goes out (the player's car silences its engine).
    virtual void beforeResult() {}
    // The car's own set-up, after the parts are bound and the picture rides on the body.
    virtual void setUpCar() {}

  private:
    Children parts_;
};
