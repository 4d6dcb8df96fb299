/*
 * Plays a hostage scene settled by one shot. The impact is tested against two head areas, and the
 * matching handler schedules the result, sends the man's clip to its label and bleeds. The
 * shortcut buttons call the same handlers directly, without passing decide().
 */
#include "levels/chapter/Level30.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level30, "Level30");

namespace {
const SniperMissionDef kMission = {
    .mission = {.hud = HudRequest::AtSetUp, .failText = "txtL30"},
    .shot = {.scope = "aimL1", .scopeFrame = 1},
    .blood = "bloodL30MC",
};
} // namespace

Level30::Level30(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission, &c_) {}

rt::ChildDecls Level30::declaredChildren() {
    return declare(kMission, Children());
}

void Level30::setUp() {
    // Both head areas are there for the hit test on impact, not to be seen.
    c_.killerHead->setVisible(false);
    c_.hostageHead->setVisible(false);
    // Button and handler numbers are crossed: button 1 plays the win, button 2 the shot through
    // the woman's head.
    onShortcut(*c_.shootBut1, [this] { handleShootMain2(); });
    onShortcut(*c_.shootBut2, [this] { handleShootMain(); });
    onShortcut(*c_.shootBut3, [this] { handleShootMain3(); });
}

// The woman's head is tested first: a bullet through both heads kills her.
bool Level30::onImpact(rt::Point impact) {
    // Once the mission is decided, a further impact stops here and cannot start a second ending.
    if (!decide()) return true;
    if (SniperShot::hits(c_.hostageHead.get(), impact))
        handleShootMain();
    else if (SniperShot::hits(c_.killerHead.get(), impact))
        handleShootMain2();
    else
        handleShootMain3();
    return true;
}

void Level30::handleShootMain() {
    reportLater(Outcome::Lost, kResultDelay);
    sounds::PlaySnd("headExplos");
    c_.man->gotoAndPlay(kBoth);
    bleedAt(std::nullopt);
}

void Level30::handleShootMain2() {
    reportLater(Outcome::Won, kResultDelay);
    sounds::PlaySnd("headExplos");
    c_.man->gotoAndPlay(kKiller);
    bleedAt(std::nullopt);
}

void Level30::handleShootMain3() {
    reportLater(Outcome::Lost, kResultDelay);
    c_.man->gotoAndPlay(kMiss);
    bleedAt(std::nullopt);
}
