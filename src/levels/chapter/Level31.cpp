/*
 * Plays a scene settled by one shot at a man hanging from a hook. An impact passes decide(), picks
 * its handler from the hit areas and runs it after a short delay; the handler takes the areas
 * away, schedules the result and moves the clips. While the player aims, the watches use the same
 * areas and the MAN_ACTIVE flags to drive the info panel. The shortcut buttons go round the
 * decision and the areas.
 */
#include "levels/chapter/Level31.h"

#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level31, "Level31");

namespace {
// Each offset times its scale gives the landing shift in pixels: 20 * 1.5 = 30 to the right and
// 100 * 0.03 = 3 down.
const SniperMissionDef kMission = {
    .mission = {.hud = HudRequest::AtSetUp},
    .shot = {.scope = "aimL1",
             .panel = "aimInfoAnimL31",
             .scopeFrame = 4,
             .windOff = 20,
             .windScale = 1.5,
             .distanceOff = 100,
             .distanceScale = 0.03,
             .durability = Level31::kManDurability,
             .panelMoves = true,
             .markAtAim = true},
    .blood = "bloodL31MC",
};
} // namespace

Level31::Level31(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission, &c_) {}

rt::ChildDecls Level31::declaredChildren() {
    return declare(kMission, Children());
}

void Level31::setUp() {
    c_.manHead->setVisible(false);
    c_.hookArea->setVisible(false);
    c_.hookDestr->stop();
    c_.spark->stop();
    c_.spark->setVisible(false);
    c_.txt->setVisible(false);
    // The returned callback runs long after setUp has ended, so it holds its own copy of the
    // point.
    auto infoAt = [this](rt::Point p) {
        return [this, p] { shot().panel()->aimInfo().setPosition(p.x, p.y); };
    };
    // The panel tests the man before the hook; the shot the other way round.
    shot().setWatches({{.area = [this] { return c_.manHead.get(); },
                        .mirror = false,
                        .when = [this] { return MAN_ACTIVE1; },
                        .durability = kManDurability,
                        .onSide = infoAt(kManInfoAt)},
                       {.area = [this] { return c_.hookArea.get(); },
                        .mirror = true,
                        .when = [this] { return MAN_ACTIVE2; },
                        .durability = kHookDurability,
                        .onSide = infoAt(kHookInfoAt)}});
    onShortcut(*c_.shootBut1, [this] {
        playHook();
        reportLater(Outcome::Won, kResultDelay);
    });
    // MAN_ACTIVE1 stays true on this path, so the loss is reported without the hint.
    onShortcut(*c_.shootBut2, [this] {
        c_.man->gotoAndPlay(kShoot);
        reportLater(Outcome::Lost, kResultDelay);
    });
    onShortcut(*c_.shootBut3, [this] {
        c_.man->gotoAndPlay(kMiss);
        reportLater(Outcome::Lost, kResultDelay);
    });
}

bool Level31::onImpact(rt::Point impact) {
    if (!decide()) return true;
    // Starting from the miss means that an impact in neither area loses. The handler is chosen
    // now, on the areas as they lie at the impact, and not after the delay.
    void (Level31::*outcome)() = &Level31::handleShootMain3;
    // Where the two areas overlap, the hook counts and the shot wins.
    if (SniperShot::hits(c_.hookArea.get(), impact))
        outcome = &Level31::handleShootMain;
    else if (SniperShot::hits(c_.manHead.get(), impact))
        outcome = &Level31::handleShootMain2;
    // The handler adds its own 3 s, so the result comes 3.5 s after the impact.
    rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this, outcome] { (this->*outcome)(); });
    return true;
}

void Level31::playHook() {
    sounds::PlaySnd("shootMetall");
    c_.spark->setVisible(true);
    c_.spark->gotoAndPlay(1);
    c_.hookDestr->play();
    // The intact hook has to go, or it would still show behind the breaking one.
    c_.hookStat->setVisible(false);
    c_.man->gotoAndPlay(kHook);
}

void Level31::handleShootMain() {
    MAN_ACTIVE2 = false;
    removeAreas({c_.manHead.get(), c_.hookArea.get()});
    reportLater(Outcome::Won, kResultDelay);
    playHook();
}

void Level31::handleShootMain2() {
    // Besides ending the man's watch, this flag tells onReport that he was shot and the hint is
    // due.
    MAN_ACTIVE1 = false;
    removeAreas({c_.manHead.get(), c_.hookArea.get()});
    reportLater(Outcome::Lost, kResultDelay);
    sounds::PlaySnd("headExplos");
    c_.man->gotoAndPlay(kShoot);
    bleedAt(std::nullopt);
}

void Level31::handleShootMain3() {
    removeAreas({c_.manHead.get(), c_.hookArea.get()});
    reportLater(Outcome::Lost, kResultDelay);
    c_.man->gotoAndPlay(kMiss);
}

// The hint only when he was shot: a miss explains itself.
void Level31::onReport(Outcome o) {
    SniperMission::onReport(o);
    if (o == Outcome::Lost && !MAN_ACTIVE1) c_.txt->setVisible(true);
}
