/*
 * Turns a shot into deaths, flights and a scheduled report. The shot procedure hands its impact
 * point to handleShot(), which takes the decision latch and records the figures hit; judge() then
 * applies the rule, at once or after the row's delay. Hits are fixed when the shot is fired, but
 * kill windows are read at judgement. The same procedure drives update(), which keeps idle figures
 * looping until the play is decided.
 */
#include "levels/mission/SniperMission.h"

#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "kit/aim/aimMCAnim.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/Marks.h"
#include "services/ach.h"
#include "services/sounds.h"

#include <algorithm>

SniperMission::SniperMission(const rt::SymbolDef* symbol, const SniperMissionDef& def, rt::ChildSet* children)
    : Mission(symbol, def.mission, children), def_(def) {}

SniperMission::~SniperMission() = default;

rt::ChildDecls SniperMission::declare(const SniperMissionDef& def, const rt::ChildSet& own) {
    // This list has to keep pace with the names that setUpKind() and SniperShot::setUp() fetch as
    // required children.
    rt::ChildDecls out = own.decls();
    const SniperRow& r = def.shot;
    out.push_back({.path = r.ammo, .frames = {SniperShot::kLoaded, SniperShot::kFired}});
    out.push_back({"reloadBut"});
    out.push_back({r.scope});
    // Only a fixed crosshair frame can be declared; with equippedScope the frame depends on what
    // the host has fitted at run time.
    if (!r.equippedScope) out.push_back({.path = r.scope + ".aimAnim", .frames = {r.scopeFrame}});
    out.push_back({r.fireButton});
    if (!r.panel.empty()) out.push_back({r.panel});
    if (def.blood) out.push_back({def.blood});
    if (def.mission.failText) out.push_back({def.mission.failText});
    for (const auto& f : def.figures) {
        const auto decls = Figure::declare(f);
        out.insert(out.end(), decls.begin(), decls.end());
    }
    return out;
}

bool SniperMission::Shot::hits(const Figure& f) const {
    return std::find(hit.begin(), hit.end(), &f) != hit.end();
}

void SniperMission::setUpKind() {
    // Sized once, before binding: shots and delayed judgements hold pointers into this vector, so
    // it must not grow or shrink afterwards.
    figures_.resize(def_.figures.size());
    for (size_t i = 0; i < figures_.size(); ++i) {
        Figure& f = figures_[i];
        f.bind(*this, def_.figures[i]);
        if (f.headArea) f.headArea->setVisible(false);
        if (f.runAnim) {
            f.runAnim->stop();
            f.runAnim->setVisible(false);
        }
        f.prepareRagdoll();
        // A WithLevel figure is held only while a title is to be shown, and onStart() sets it
        // going; a ByMission figure stays stopped until the mission plays it.
        const FigureStart start = f.def->start;
        if (start == FigureStart::ByMission || (start == FigureStart::WithLevel && SHOW_TITLE)) f.stop();
    }
    if (def_.blood) {
        blood_ = &rt::requireChild<rt::Clip>(*this, def_.blood);
        blood_->stop();
        blood_->setVisible(false);
    }
    // shotRow() is read here, before the setUp() hook runs, so an override must have its values
    // ready earlier, for instance from beforeWorld().
    shot_ = std::make_unique<SniperShot>(*this, shotRow());
    shot_->setUp([this](rt::Point p) { handleShot(p); }, [this] { update(); });
}

void SniperMission::onStart() {
    for (auto& f : figures_)
        if (f.def->start == FigureStart::WithLevel) f.play();
}

void SniperMission::handleShot(rt::Point impact) {
    // onImpact() comes first, so it sees shots even after the decision, and a shot it takes for
    // itself does not use up the latch.
    if (onImpact(impact) || !decide()) return;
    Shot s{impact, {}};
    for (auto& f : figures_)
        if (f.hit(impact)) s.hit.push_back(&f);
    if (def_.judgeDelay <= 0) {
        judge(s);
        return;
    }
    // The shot is captured by copy, since the local one is gone when the call is due. With a
    // judgeDelay of 0.5, the head must be hit now and the window must be open half a second later.
    rt::Tweener::delayedCall(rt::Owner(*this), def_.judgeDelay, [this, s] { judge(s); });
}

void SniperMission::judge(const Shot& s) {
    std::vector<Figure*> targets;
    for (auto& f : figures_)
        if (f.def->role == FigureRole::Target) targets.push_back(&f);
    // all_of() is true for an empty list, so without the first test a scene with no targets would
    // be won by any shot.
    const bool allTargets =
        !targets.empty() && std::all_of(targets.begin(), targets.end(),
                                        [&](const Figure* t) { return s.hits(*t) && t->inKillWindow(); });
    if (allTargets) {
        if (def_.countsSniper) countSniper();
        for (auto& f : figures_)
            if (f.def->role == FigureRole::Target)
                kill(f, Cause::Bullet);
            else
                flee(f);
        reportLater(Outcome::Won, def_.winDelay);
        return;
    }
    // The first hit figure with an open window, in row order, whatever its role. With two targets
    // and only one hit, that one dies, the other flees and the mission is lost; a hit outside the
    // window kills nobody.
    const auto victim =
        std::find_if(s.hit.begin(), s.hit.end(), [](const Figure* f) { return f->inKillWindow(); });
    if (victim != s.hit.end()) {
        kill(**victim, Cause::Bullet);
        fleeAllBut(*victim);
    } else {
        fleeAllBut(nullptr);
    }
    reportLater(Outcome::Lost, def_.failDelay);
}

void SniperMission::kill(Figure& f, Cause cause) {
    sounds::PlaySnd(def_.killSound);
    // Set before onKill(), so a fleeAllBut() called from that hook already passes over this
    // figure.
    f.killed = true;
    if (cause == Cause::Bullet && f.hole) f.hole->setVisible(true);
    // HeadArea without a head area falls through to the last branch, which plays the clip without
    // moving it.
    if (def_.bloodAt == BloodAt::Head)
        bleedAt(stagePos(f.head));
    else if (def_.bloodAt == BloodAt::Scope)
        bleedAt(stagePos(shot_->scope()));
    else if (def_.bloodAt == BloodAt::HeadArea && f.headArea)
        bleedAt(stagePos(f.headArea));
    else
        bleedAt(std::nullopt);
    onKill(f, cause);
    f.hideDrawing();
    if (!f.def->clipPlaysOn) f.clip->stop();
    f.releaseRagdoll();
    if (cause == Cause::Bullet && (f.def->impulse > 0 || f.def->impulseFrom)) f.pushHead();
    if (f.def->killCount) ach::incAchCnt(f.def->killCount);
}

void SniperMission::flee(Figure& f) {
    f.fled = true;
    onFlee(f);
    // A separate run clip takes precedence over the flee frames; with neither, the animation is
    // left as it is and only the flag and the hook mark the flight.
    if (f.runAnim)
        f.runAway();
    else if (f.def->fleeFrom > 0)
        f.mainAnim->gotoAndPlay(f.def->fleeFrom);
}

void SniperMission::fleeAllBut(const Figure* spared) {
    for (auto& f : figures_)
        if (&f != spared && !f.killed) flee(f);
}

void SniperMission::bleedAt(std::optional<rt::Point> at) {
    if (!blood_) return;
    if (at) {
        // Positions are relative to the parent, so the stage point is converted first.
        const rt::Point local = blood_->parent() ? blood_->parent()->globalToLocal(*at) : *at;
        blood_->setPosition(local.x, local.y);
    }
    blood_->setVisible(true);
    blood_->gotoAndPlay(1);
}

void SniperMission::removeAreas(std::initializer_list<rt::DisplayNode*> areas) {
    for (rt::DisplayNode* a : areas) {
        if (!a || !a->parent()) continue;
        // The reference is taken before the removal, which might otherwise release the last one.
        // Detached areas are skipped above, so a repeated call stores nothing twice.
        removedAreas_.push_back(a->shared_from_this());
        a->removeFromParent();
    }
}

void SniperMission::countSniper() {
    auto* h = host();
    // The story row is needed because its level number forms the mark's key.
    if (!h || !h->RECOIL_ONE_EQUIP || !story()) return;
    const MarkKey mark = Marks::sniperCount(story()->level);
    if (Marks::isSet(mark)) return;
    // The count is saved before the mark: a game killed between the two counts again, never not at all.
    ach::incAchCnt("sniper");
    Marks::set(mark);
}

void SniperMission::update() {
    if (!decided())
        for (auto& f : figures_) {
            const FigureDef& d = *f.def;
            // loopTo is matched exactly: with loopFrom 10 and loopTo 55, the jump back to 10
            // happens when an update finds the animation on frame 55. A loopTo of 0 means no loop.
            if (d.loopTo <= 0 || f.mainAnim->currentFrame() != d.loopTo) continue;
            f.mainAnim->gotoAndPlay(d.loopFrom);
            // The outer clip goes back along with it only if it is long enough to have the loop's
            // last frame.
            if (f.clip->totalFrames() >= d.loopTo) f.clip->gotoAndPlay(d.loopFrom);
        }
    onFrame();
}

void SniperMission::onReport(Outcome) {
    // The shot procedure does not exist until setUpKind() has made it, hence the null test.
    if (!def_.keepDragOnReport && shot_) shot_->stopMove();
}
