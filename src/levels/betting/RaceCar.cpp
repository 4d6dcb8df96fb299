/*
 * Keeps one car's progress round the track and turns it into a place. Driving code calls
 * changePP() at each checkpoint passed and countPlaceFrame() once per driving frame. The
 * checkpoint total and the distance to currPP feed sort_place, which the track uses to order the
 * cars. finish() freezes the place and, for the car that keeps the places, settles the level after
 * a delay.
 */
#include "levels/betting/RaceCar.h"

#include "levels/betting/RaceTrack.h"
#include "runtime/display/TextLabel.h"
#include "runtime/tween/Tweener.h"

#include <cmath>

RaceCar::RaceCar(const rt::SymbolDef* symbol) : rt::WorldChild(symbol) {}

void RaceCar::create() {
    parts_.bind(*this, symbolName());
    // The picture rides on the body, so that it moves and turns with it.
    auto img = picture().shared_from_this();
    // The offset is taken while both still share the old parent's coordinates; after addChild the
    // picture's position counts from the body.
    const double x = img->x() - body().x(), y = img->y() - body().y();
    body().addChild(img);
    img->setPosition(x, y);
    if (levelParent) currPP = &levelParent->checkpoint(currPPnumb);
    setUpCar();
}

bool RaceCar::reached(const rt::DisplayNode& marker) const {
    return picture().hitTestObject(marker);
}

void RaceCar::changePP() {
    if (!levelParent) return;
    ++currPPtotal;
    ++currPPnumb;
    // The start values are checkpoint 11 and lap 0, so the first crossing of the line opens lap 1
    // and shows "1/1". Eleven checkpoints later the lap becomes 2, above kLaps, and the race ends.
    if (currPPnumb > kCheckpoints) {
        currPPnumb = 1;
        ++currLap;
        if (currLap > kLaps) {
            finish();
        } else {
            levelParent->lapText().setText(std::to_string(currLap) + "/" + std::to_string(kLaps));
        }
    }
    currPP = &levelParent->checkpoint(currPPnumb);
}

void RaceCar::countPlaceFrame() {
    ++PosCheckTimer;
    if (PosCheckTimer != kPlaceSortFrames || !keepsPlaces() || !levelParent) return;
    levelParent->sortPlaces();
    levelParent->placeText().setText(std::to_string(levelParent->placeOf(*this) + 1) + "/" +
                                     std::to_string(levelParent->PlaceArray.size()));
    PosCheckTimer = 0;
}

void RaceCar::finish() {
    if (THIS_FINISH) return;
    THIS_FINISH = true;
    if (!keepsPlaces() || !levelParent) return;
    levelPlace = levelParent->placeOf(*this);
    rt::Tweener::delayedCall(rt::Owner(*this), kResultDelay, [this] {
        beforeResult();
        if (levelParent) levelParent->settle(levelPlace == 0);
    });
}

long long RaceCar::distanceToCheckpoint() const {
    if (!levelParent || !currPP) return 0;
    const rt::Point p = body().positionPx();
    const rt::Point c = levelParent->nodeToWorld(*currPP).apply({0, 0});
    const double dx = c.x - p.x, dy = c.y - p.y;
    return static_cast<long long>(dx * dx + dy * dy);
}

long long RaceCar::sort_place(const RaceCar& a, const RaceCar& b) {
    // Totals of 5 and 3 give 3 - 5 = -2, so a comes first however far it is from its checkpoint.
    if (a.currPPtotal != b.currPPtotal) return b.currPPtotal - a.currPPtotal;
    return a.distanceToCheckpoint() - b.distanceToCheckpoint();
}
