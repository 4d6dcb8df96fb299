/*
 * Drives the race around the cars: setUp links and numbers them, lays the map and moves the HUD
 * out of the scrolling world. Each frame then steps the lights, runs the level's own hook and
 * checks whether the followed car is stuck. light_allow turns true at the last light step, and
 * PlaceArray is the shared order that the cars sort and read. destroy() must undo the HUD move,
 * because the HUD no longer hangs under the level.
 */
#include "levels/betting/RaceTrack.h"

#include "levels/betting/carJaguarTop.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"

#include <algorithm>
#include <sstream>

RT_REQUIRE_SYMBOL("mapRace");
RT_REQUIRE_SYMBOL("mapRaceLowRes");

RaceTrack::RaceTrack(const rt::SymbolDef* symbol, const BettingDef& def, TrackChildren& children)
    : BettingGame(symbol, def, &children), track_(children) {}

rt::DisplayNode& RaceTrack::waypoint(int n) const {
    // Numbers outside the row are clamped to its ends: 0 gives waypoint 1, and 11 gives waypoint
    // 10.
    return *track_.wp[static_cast<size_t>(std::clamp(n, 1, kWaypoints) - 1)];
}

rt::DisplayNode& RaceTrack::checkpoint(int n) const {
    return *track_.wpp[static_cast<size_t>(std::clamp(n, 1, kCheckpoints) - 1)];
}

bool RaceTrack::oldDevice(const std::string& description) {
    std::string word;
    std::istringstream words(description);
    for (std::string w; words >> w;)
        word = w;
    // A last word of "iPhone2,1" is cut to "iPhone2" and counts as old. With no comma, or an empty
    // description, the debugger model stands in, which does not.
    const auto comma = word.find(',');
    const std::string model = comma == std::string::npos ? kDebuggerDevice : word.substr(0, comma);
    return model == "iPhone1" || model == "iPhone2" || model == "iPod3" || model == "iPad1";
}

void RaceTrack::beforeWorld() {
    IPHONE3GS_MODE = oldDevice(rt::AppHost::instance().deviceDescription);
    setGravity({0, 0});
    scrolling = true;
    PlaceArray.clear();
}

void RaceTrack::setUp() {
    PlaceArray = cars();
    onCarsFetched();
    for (const auto& child : std::vector<Ptr>(children())) {
        if (auto* car = dynamic_cast<RaceCar*>(child.get())) {
            car->levelParent = this;
            // Numbers follow the order of the children, not of cars(), and go on from the carNum
            // the level has set: from 0 the first computer car is 1, from 1 it is 2.
            if (auto* ai = dynamic_cast<carJaguarTop*>(car)) ai->carNum = ++carNum;
        } else if (child->symbolName() == "wayPoint" || child->symbolName() == "wayPoint_place") {
            child->setVisible(false);
        }
    }
    mapMC = rt::ArtLibrary::current().create(IPHONE3GS_MODE ? "mapRaceLowRes" : "mapRace");
    // Index 0 puts the map behind all the other children.
    if (mapMC) addChildAt(mapMC, 0);
    lights().gotoAndStop(1);
    onHud();
    // The HUD stays put on the screen while the world scrolls beneath it.
    if (auto* host = parent()) {
        auto hud = hudSpriteMC().shared_from_this();
        host->addChild(hud);
        hud_ = hud;
    }
    if (auto* s = stage())
        listenWhileShown(
            s->enterFrame, [this] { onFrame(); }, 10);
}

void RaceTrack::destroy() {
    if (mapMC) mapMC->removeFromParent();
    if (auto hud = hud_.lock()) hud->removeFromParent();
    rt::AppHost::instance().gcHint();
    BettingGame::destroy();
}

void RaceTrack::onFrame() {
    stepLights();
    onRaceFrame();
    settleStuckCar();
}

void RaceTrack::stepLights() {
    // Each step takes 25 frames. light_frame goes from 1 to 5 in four steps, so the start is given
    // on the 100th frame.
    if (!light_check || --light_counter > 0) return;
    light_counter = kLightFrames;
    ++light_frame;
    if (light_frame < kGoFrame) {
        lights().gotoAndStop(light_frame);
        return;
    }
    lights().gotoAndPlay(kGoFrame);
    light_check = false;
    light_allow = true;
    carSelectMC().setVisible(false);
}

void RaceTrack::settleStuckCar() {
    // The cast gives null when the followed car is not a carJaguarTop, and the check ends there.
    auto* car = dynamic_cast<carJaguarTop*>(followed());
    if (!light_allow || !car || car->THIS_FINISH || !car->stuckForGood()) return;
    rt::Log::line("race", "the followed car is stuck for good: settled by places");
    // finish() reads the place as last sorted, which may be some frames old, so the list is
    // brought up to date first.
    sortPlaces();
    car->finish();
}

void RaceTrack::sortPlaces() {
    std::stable_sort(PlaceArray.begin(), PlaceArray.end(),
                     [](const RaceCar* a, const RaceCar* b) { return RaceCar::sort_place(*a, *b) < 0; });
}

int RaceTrack::placeOf(const RaceCar& car) const {
    const auto it = std::find(PlaceArray.begin(), PlaceArray.end(), &car);
    // A car not in the list gets the index after the last, 4 in a list of four, and so can never
    // count as first unless the list is empty.
    return it == PlaceArray.end() ? static_cast<int>(PlaceArray.size())
                                  : static_cast<int>(it - PlaceArray.begin());
}
