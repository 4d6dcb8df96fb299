/*
 * Carries the rifle through aiming, firing and reloading, and opens the information panel while
 * the aim is over a watched area. The cartridge icon's frame doubles as the loaded state:
 * handleKill() sets it to fired, handleReload() starts the reload clip, and parseInput() sets it
 * back to loaded once that clip has ended. setUp() must run before firing or reloading, which use
 * the children it fetches. Each update then goes in a fixed order: aim, reload completion, the
 * owner's callback, the panel.
 */
#include "levels/mission/SniperShot.h"

#include "levels/mission/Figure.h"

#include "game/GameLevel.h"
#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/aim/aimMCAnim.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/Children.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

#include <cmath>

namespace {
// The tag lets watchPanel() cancel the pending close by name among the level's delayed calls.
constexpr const char* kHideTag = "SniperShot.hideSpeech";
} // namespace

RT_REQUIRE_SYMBOL("Aim");

SniperShot::SniperShot(GameLevel& level, SniperRow row)
    : level_(level), row_(std::move(row)), hideTag_(kHideTag) {}

SniperShot::~SniperShot() = default;

void SniperShot::setUp(std::function<void(rt::Point)> onShot, std::function<void()> onUpdate) {
    onShot_ = std::move(onShot);
    onUpdate_ = std::move(onUpdate);
    // The listeners belong to the level but capture this object, so the level has to keep it alive
    // as long as they can fire.
    const rt::Owner owner(level_);

    // The row's children are declared with the mission, so the catalogue check has found them.
    scope_ = &rt::requireChild<aimMCAnim>(level_, row_.scope);
    ammIc_ = &rt::requireChild<rt::Clip>(level_, row_.ammo);
    reloadBut_ = &rt::requireChild<rt::DisplayNode>(level_, "reloadBut");
    fireBut_ = &rt::requireChild<rt::DisplayNode>(level_, row_.fireButton);

    scope_->gotoAndStop(aimMCAnim::kStand);
    scope_->standType = 1;
    scope_->addEventListener(
        rt::ev::TouchBegin,
        [this](rt::TreeEvent& e) {
            if (auto* p = dynamic_cast<rt::PointerEvent*>(&e)) startMove(p->touchPointID());
        },
        owner);
    if (!row_.equippedScope) scope_->aimAnim().gotoAndStop(row_.scopeFrame);
    ammIc_->gotoAndStop(kLoaded);
    reloadBut_->setVisible(false);
    reloadBut_->setComing(true); // every shot shows it
    reloadBut_->mouseChildren = false;
    reloadBut_->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { handleReload(); }, owner);
    fireBut_->mouseChildren = false;
    fireBut_->addEventListener(
        rt::ev::TouchTap, [this](rt::TreeEvent&) { handleKill(); }, owner);
    if (!row_.panel.empty()) {
        panel_ = &rt::requireChild<aimInfoAnimMC>(level_, row_.panel);
        panel_->gotoAndStop(1);
        panel_->setVisible(false);
        panel_->aimInfo().dataEdit(row_.distanceOff, row_.durability);
    }
    if (row_.equippedScope) checkRifle();

    // The scope lets go wherever its finger leaves the glass, not only over the scope.
    if (auto* st = level_.stage())
        st->addEventListener(
            rt::ev::TouchEnd,
            [this](rt::TreeEvent& e) {
                // Only the dragging finger counts: lifting another one, such as the finger on the
                // fire button, leaves the scope in hand.
                auto* p = dynamic_cast<rt::PointerEvent*>(&e);
                if (p && p->touchPointID() == dragTouch_) stopMove();
            },
            owner);

    if (row_.updateOnStep)
        level_.listenWhileShown(
            level_.step, [this] { parseInput(); }, row_.priority);
    else if (auto* st = level_.stage())
        level_.listenWhileShown(
            st->enterFrame, [this] { parseInput(); }, row_.priority);
}

void SniperShot::checkRifle() {
    auto* host = level_.host();
    // With no host or no fitted scope, the crosshair keeps the frame it has.
    if (!host || !scope_) return;
    rt::Clip& cross = scope_->aimAnim();
    // Tested in turn: the last fitted scope wins.
    if (host->SCOPE_ONE_EQUIP) cross.gotoAndStop(1);
    if (host->SCOPE_TWO_EQUIP) cross.gotoAndStop(2);
    if (host->SCOPE_THREE_EQUIP) cross.gotoAndStop(3);
    if (host->SCOPE_FOUR_EQUIP) cross.gotoAndStop(4);
}

void SniperShot::startMove(int touchId) {
    // The latest finger to touch the scope becomes the one whose lift ends the drag.
    dragTouch_ = touchId;
    scope_->startDrag(false, row_.boundArea, touchId);
}

void SniperShot::stopMove() {
    dragTouch_ = -1;
    if (scope_) scope_->stopDrag(); // also before the set-up
}

rt::Point SniperShot::aimPoint() const {
    if (!scope_) return {};
    const rt::Clip& cross = scope_->aimAnim();
    // The crosshair's position is in the scope's own coordinates, so the scope does the conversion
    // to the stage.
    return scope_->localToGlobal({cross.x(), cross.y()});
}

rt::Point SniperShot::impactPoint() const {
    const rt::Point a = aimPoint();
    // With an aim of (200, 100), windOff 2 at scale 5 and distanceOff 3 at scale 4, the impact is
    // (210, 112). The default zeros put it on the crosshair.
    return {a.x + row_.windOff * row_.windScale, a.y + row_.distanceOff * row_.distanceScale};
}

bool SniperShot::hits(const rt::DisplayNode* area, rt::Point p) {
    return area && area->hitTestPoint(p.x, p.y, true);
}

void SniperShot::handleKill() {
    // The icon stays on kFired until the reload completes, so this also blocks firing during a
    // reload.
    if (ammIc_->currentFrame() == kFired) return;
    sounds::PlaySnd(row_.shotSound);
    reloadBut_->setVisible(true);
    ammIc_->gotoAndStop(kFired);
    // Lowered before the recoil plays; handleReload() refuses until it is true again.
    scope_->END_SHOOT = false;

    // Read once, before the recoil clip starts, so the mark and the mission work from the same
    // point.
    const rt::Point impact = impactPoint();
    if (auto mark = rt::ArtLibrary::current().create("Aim")) {
        // markAtAim moves only the drawn mark; onShot_ still receives the offset impact.
        const rt::Point local = level_.globalToLocal(row_.markAtAim ? aimPoint() : impact);
        mark->setPosition(local.x, local.y);
        // The mark takes no touches, so it cannot keep them from what lies beneath it.
        mark->mouseEnabled = false;
        mark->mouseChildren = false;
        level_.addChild(mark);
        ++marks_;
    }
    if (onShot_) onShot_(impact);
    scope_->gotoAndPlay(aimMCAnim::kShoot);
}

void SniperShot::handleReload() {
    // A reload needs a spent cartridge, a finished recoil and no reload already running.
    if (ammIc_->currentFrame() != kFired || !scope_->END_SHOOT || IS_RELOADING) return;
    sounds::PlaySnd(row_.reloadSound);
    reloadBut_->setVisible(false);
    // Must be lowered before the clip plays: a true left from the previous reload would complete
    // this one at the next update.
    scope_->END_RELOAD = false;
    scope_->gotoAndPlay(aimMCAnim::kReload);
    IS_RELOADING = true;
}

void SniperShot::parseInput() {
    if (panel_) aimCoordPoint = aimPoint();
    if (IS_RELOADING && scope_ && scope_->END_RELOAD) {
        ammIc_->gotoAndStop(kLoaded);
        IS_RELOADING = false;
    }
    // Runs before the panel is examined, so areas or watches the mission changes here count in the
    // same update.
    if (onUpdate_) onUpdate_();
    if (panel_) watchPanel();
}

void SniperShot::watchPanel() {
    // The first match ends the search, so where areas overlap the earlier watch wins.
    for (size_t i = 0; i < watches_.size(); ++i) {
        const auto& w = watches_[i];
        if (w.when && !w.when()) continue;
        rt::DisplayNode* area = w.area ? w.area() : nullptr;
        if (!hits(area, aimCoordPoint)) continue;
        // Until it is hidden the panel keeps the place and texts it opened with.
        if (panel_->currentFrame() == 1) {
            // Frame 1 stands for the closed panel, since hideSpeech() parks it there. A watch's
            // own place beats panelMoves; with neither, the panel stays where it was.
            if (w.at) {
                panel_->setPosition(w.at->x, w.at->y);
            } else if (row_.panelMoves) {
                const rt::Point at =
                    panel_->parent() ? panel_->parent()->globalToLocal(stagePos(area)) : stagePos(area);
                panel_->setPosition(at.x, at.y);
            }
            if (w.durability) panel_->aimInfo().dataEdit(row_.distanceOff, *w.durability);
        }
        // The aim is back on an area, so a pending close is dropped: with a hideDelay of 1,
        // leaving at 5 s and returning at 5.4 s keeps the panel open past 6 s.
        rt::Tweener::cancelCalls(rt::Owner(level_), hideTag_);
        // The side is fixed by the first area met since the panel last closed.
        aimed_.resize(watches_.size(), false);
        // Suppose the aim meets area 0 first: no other area is marked, so it sets the side. Moving
        // on to area 1 finds 0 marked and changes nothing, and neither does going back to 0.
        bool other = false;
        for (size_t k = 0; k < aimed_.size(); ++k)
            other = other || (k != i && aimed_[k]);
        aimed_[i] = true;
        // While the aim stays on that first area this holds at every update, so onSide() runs
        // repeatedly and must bear it.
        if (!other) {
            panel_->MIRROR = w.mirror;
            if (w.onSide) w.onSide();
        }
        panel_->setVisible(true);
        // Played only on opening; otherwise each update on the area would restart the animation.
        if (!SHOW_AIM_INFO) panel_->gotoAndPlay(1);
        SHOW_AIM_INFO = true;
        HIDE_AIM_INFO = true;
        if (row_.usesOnAim) ON_AIM = true;
        return;
    }
    ON_AIM = false;
    // The flag keeps a single close pending; without it, each update off the areas would queue
    // another. Meeting an area raises it again for the next departure.
    if (HIDE_AIM_INFO) {
        rt::Tweener::delayedCall(
            rt::Owner(level_), row_.hideDelay, [this] { hideSpeech(); }, hideTag_);
        HIDE_AIM_INFO = false;
    }
}

void SniperShot::hideSpeech() {
    // With usesOnAim off, ON_AIM is not raised by the watch, so a direct call closes the panel
    // even over an area.
    if (!panel_ || ON_AIM) return;
    panel_->setVisible(false);
    panel_->gotoAndStop(1);
    SHOW_AIM_INFO = false;
    HIDE_AIM_INFO = true;
    // Forgetting the areas met lets the next one choose the side afresh.
    aimed_.assign(aimed_.size(), false);
}
