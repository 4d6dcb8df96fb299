#include "levels/betting/Level22.h"

#include "events/GameEvent.h"
#include "game/Utilities.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

RT_REGISTER_CLASS(Level22, "Level22");

namespace {
const BettingDef kDrivenRace = {
    .mission = {.hud = HudRequest::Never, .touchPoints = true, .dragBodies = false},
    .winEvent = GameEvent::SHOW_RACE_SCREEN_WIN,
    .loseEvent = GameEvent::SHOW_RACE_SCREEN_LOSE};
} // namespace

Level22::Level22(const rt::SymbolDef* symbol) : RaceTrack(symbol, kDrivenRace, c) {
    // The player's car is car 1: the computer's cars are numbered from 2.
    carNum = 1;
}

carJaguarTop& Level22::car(int k) const {
    return k == 3 ? *c.car3 : k == 4 ? *c.car4 : *c.car2;
}

std::vector<RaceCar*> Level22::cars() const {
    return {&car1(), &car(2), &car(3), &car(4)};
}

void Level22::beforeWorld() {
    RaceTrack::beforeWorld();
    zanosSoundChannel.start("Zanos", 0);
}

void Level22::onCarsFetched() {
    c.carImg->setVisible(false);
    skid.setMarker(c.carImg.get());
}

void Level22::onHud() {
    c.buttons.attach(*this, rt::Owner(*this), Utilities::buttonScale(), Utilities::_buttOffsetX);
    // The pads stay at the screen's edges when the window changes shape mid-race; Main, which listens
    // from start-up, has measured the new screen by then.
    if (auto* st = stage())
        st->addEventListener(
            rt::ev::Resize,
            [this](rt::TreeEvent&) { c.buttons.place(Utilities::buttonScale(), Utilities::_buttOffsetX); },
            rt::Owner(*this));
}

void Level22::onRaceFrame() {
    skid.frame(car1().drive, zanosSoundChannel);
}

void Level22::destroy() {
    zanosSoundChannel.stop();
    RaceTrack::destroy();
}
