/*
 * Plays a duel settled by one shot. The impact is judged against the head area at once, but its
 * handler runs a second later and plays either the marksman's death or his return fire.
 * Separately, onFrame watches his clip and adds the blood once when it reaches the return-fire
 * frame. That blood is only a picture: the loss is scheduled by the miss handler or the second
 * shortcut button.
 */
#include "levels/chapter/Level32.h"

#include "kit/aim/aimMCAnim.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level32, "Level32");
// heroHit creates these two by name and they are not among the declared children, so they are
// required here.
RT_REQUIRE_SYMBOL("bloodAnimHero");
RT_REQUIRE_SYMBOL("bloodAnimHeroGlass");

namespace {
// The landing shift is -60 * 1.5 = -90 px across and 1510 * 0.03 = 45.3 px down.
const SniperMissionDef kMission = {
    .mission = {.hud = HudRequest::AtSetUp},
    .shot = {.scope = "aimL1",
             .panel = "aimInfoAnimL32",
             .scopeFrame = 4,
             .windOff = -60,
             .windScale = 1.5,
             .distanceOff = 1510,
             .distanceScale = 0.03,
             .durability = 0.4,
             .panelMoves = true,
             .markAtAim = true},
    .blood = "bloodL32MC",
};
} // namespace

Level32::Level32(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission, &c_) {}

rt::ChildDecls Level32::declaredChildren() {
    return declare(kMission, Children());
}

void Level32::setUp() {
    // Held on frame 1, or the clip could run on to the return-fire frame before a shot is taken.
    c_.man->gotoAndStop(1);
    c_.head->setVisible(false);
    shot().setWatches({{.area = [this] { return c_.head.get(); }, .when = [this] { return MAN_ACTIVE1; }}});
    onShortcut(*c_.shootBut1, [this] {
        c_.man->gotoAndPlay(kShoot);
        bleedAt(std::nullopt);
        reportLater(Outcome::Won, kResultDelay);
    });
    onShortcut(*c_.shootBut2, [this] {
        c_.man->play();
        reportLater(Outcome::Lost, kResultDelay);
    });
}

bool Level32::onImpact(rt::Point impact) {
    if (!decide()) return true;
    void (Level32::*outcome)() =
        SniperShot::hits(c_.head.get(), impact) ? &Level32::handleShootMain : &Level32::handleShootMain2;
    // With the handler's 3 s on top, the result comes 4 s after the impact.
    rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this, outcome] { (this->*outcome)(); });
    return true;
}

void Level32::handleShootMain() {
    removeAreas({c_.head.get()});
    // The watch on his head asks this flag, so the panel stops answering to a dead man.
    MAN_ACTIVE1 = false;
    reportLater(Outcome::Won, kResultDelay);
    sounds::PlaySnd("headExplos");
    c_.man->gotoAndPlay(kShoot);
    bleedAt(std::nullopt);
}

void Level32::handleShootMain2() {
    removeAreas({c_.head.get()});
    reportLater(Outcome::Lost, kResultDelay);
    // Playing on from the held frame takes the clip to frame 58, where onFrame sets off the hit on
    // the hero.
    c_.man->play();
}

// Whatever brought his clip to the frame: the shot, a shortcut or a jump.
void Level32::onFrame() {
    // The latch keeps the blood from piling up when the clip stands on this frame for several
    // checks or comes back to it.
    if (!TRIG_ANIM && c_.man->currentFrame() == kReturnFireFrame) heroHit();
}

void Level32::heroHit() {
    TRIG_ANIM = true;
    auto& art = rt::ArtLibrary::current();
    if (auto over = art.create("bloodAnimHero")) {
        // The overlay lies on top of the scene and would otherwise take the mouse from what is
        // under it.
        over->mouseEnabled = false;
        over->mouseChildren = false;
        addChild(over);
    }
    // On the glass: it moves with the scope.
    if (auto glass = art.create("bloodAnimHeroGlass")) {
        glass->mouseEnabled = false;
        glass->mouseChildren = false;
        shot().scope()->aimAnim().addChild(glass);
    }
    sounds::PlaySnd("headExplos");
}
