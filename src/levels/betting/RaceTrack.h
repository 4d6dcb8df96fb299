#pragma once
// The top-down race track both races run on: a scrolling world without gravity, walled in, with hidden
// waypoints that steer the computer's cars and checkpoints that count the lap, the start lights, and a
// small HUD with the place and the lap of the car the player follows. A race level names its cars and
// the car it follows; the track numbers them, counts down, keeps the place list and settles the race
// once that car finishes. A race has no clock: only a followed car that no one drives, stuck for good
// on the way, is settled by the places as they stand; the player's own car races until it finishes.
#include "levels/betting/RaceCar.h"
#include "levels/mission/BettingGame.h"
#include "runtime/display/TextLabel.h"

#include <memory>
#include <string>
#include <vector>

class RaceTrack : public BettingGame {
  public:
    static constexpr int kWaypoints = 10;
    static constexpr int kCheckpoints = RaceCar::kCheckpoints;
    static constexpr int kLightFrames = 25;
    static constexpr int kGoFrame = 5;
    static constexpr const char* kDebuggerDevice = "iPhone3";

    struct TrackChildren : rt::ChildSet {
        rt::Need<rt::DisplayNode> hudSprite{this, "hudSprite"};
        rt::Need<rt::Clip> svetofor{this, "hudSprite.svetofor",
                                    rt::Frames{kGoFrame}}; // lit a frame a step up to go
        rt::Need<rt::TextLabel> pos{this, "hudSprite.pos"};
        rt::Need<rt::TextLabel> lap{this, "hudSprite.lap"};
        rt::Need<rt::Clip> carSelectAnim{this, "carSelectAnim"};
        rt::NeedRow<rt::DisplayNode> wp{this, rt::numbered("wp", 1, kWaypoints)};
        rt::NeedRow<rt::DisplayNode> wpp{this, rt::numbered("wpp", 1, kCheckpoints)};
    };

    RaceTrack(const rt::SymbolDef* symbol, const BettingDef& def, TrackChildren& children);

    std::vector<RaceCar*> PlaceArray; // index 0 is first place
    int carNum = 0;
    bool light_check = true;
    int light_counter = kLightFrames;
    int light_frame = 1;
    bool light_allow = false;
    bool IPHONE3GS_MODE = false;
    std::shared_ptr<rt::DisplayNode> mapMC;

    // Waypoint n (1 to 10) and checkpoint n (1 to 11).
    rt::DisplayNode& waypoint(int n) const;
    rt::DisplayNode& checkpoint(int n) const;
    rt::TextLabel& placeText() const { return *track_.pos; }
    rt::TextLabel& lapText() const { return *track_.lap; }
    rt::Clip& lights() const { return *track_.svetofor; }
    rt::Clip& carSelectMC() const { return *track_.carSelectAnim; }
    rt::DisplayNode& hudSpriteMC() const { return *track_.hudSprite; }

    // Sorts the place list by the cars' progress; equal cars keep their order.
    void sortPlaces();
    // The index of a car in the place list as last sorted.
    int placeOf(const RaceCar& car) const;

    // Whether a device description names one of the oldest models (its last word, cut at its comma).
    static bool oldDevice(const std::string& description);

    void destroy() override;

  protected:
    // The cars in the order of the place list, and the car the player follows.
    virtual std::vector<RaceCar*> cars() const = 0;
    virtual RaceCar* followed() const = 0;
    // After the cars are fetched, before they are numbered.
    virtual void onCarsFetched() {}
    // Every frame after the start lights.
    virtual void onRaceFrame() {}
    // The HUD's own children, before it moves to the level host.
    virtual void onHud() {}
    // The track's steps; a level that adds its own calls these first.
    void beforeWorld() override;
    void setUp() override;

  private:
    void onFrame();
    void stepLights();
    void settleStuckCar();

    TrackChildren& track_;
    std::weak_ptr<rt::DisplayNode> hud_; // once moved to the level host
};
