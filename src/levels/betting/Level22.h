#pragma once
// The driven race: the player's car against three computer cars over one lap, steered with two buttons
// at the left edge and worked with two pedals at the right edge (or the keys). The player's car keeps
// the places and reports the race; the level runs the skid sound from the car's drift.
#include "kit/cars/DriveButtons.h"
#include "kit/cars/SkidMonitor.h"
#include "kit/cars/TopDownCarHost.h"
#include "levels/betting/RaceTrack.h"
#include "levels/betting/carJaguarTop.h"
#include "levels/betting/carPlayerTop.h"
#include "services/LoopChannel.h"

class Level22 : public RaceTrack, public TopDownCarHost {
  public:
    explicit Level22(const rt::SymbolDef* symbol = nullptr);

    struct Children : TrackChildren {
        rt::Need<carPlayerTop> carPlayer{this, "carPlayer"};
        rt::Need<carJaguarTop> car2{this, "car2"}, car3{this, "car3"}, car4{this, "car4"};
        // The skid monitor's marker of the player's car's pose in the last frame.
        rt::Need<rt::DisplayNode> carImg{this, "carImg"};
        DriveButtons buttons{this, "hudSprite."};
    };
    Children c;

    carPlayerTop& car1() const { return *c.carPlayer; }
    // AI car k (2 to 4).
    carJaguarTop& car(int k) const;

    LoopChannel zanosSoundChannel;
    SkidMonitor skid; // its ZANOS_S is the skid flag

    void destroy() override;

  private:
    std::vector<RaceCar*> cars() const override;
    RaceCar* followed() const override { return &car1(); }
    void beforeWorld() override;
    void onCarsFetched() override;
    void onHud() override;
    void onRaceFrame() override;
};
