/*
 * Runs a shooting range in two modes chosen by SHOW_TITLE: a tutorial that brings in one pyramid
 * at a time, and a free range with all three up at once. beforeWorld fixes the mode's flags,
 * bounds, wind and distance, which shotRow then passes to the shot and setUp shows on screen, so
 * it has to come first. After that onImpact turns shots into destroyed pyramids, while onFrame
 * follows the aim, opens the info panel and starts talks. The talks and the TRIANG_ACTIVE flags
 * carry the tutorial from one pyramid to the next, and the level leaves by sending GameEvents.
 */
#include "levels/hub/Level27.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "game/PhysicsGame.h"
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimInfoMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/hub/triangSimParticle.h"
#include "levels/hub/tutTalking.h"
#include "levels/mission/SniperShot.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextLabel.h"
#include "runtime/host/AppHost.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

#include <cmath>

RT_REGISTER_CLASS(Level27, "Level27");

namespace {
// Compared for exact equality in beforeWorld, so any other resolutionY gets the narrow layout.
constexpr double kWideScreenHeight = 1136;
// Names the pending hide call, so that watch can cancel it without touching the other delayed
// calls this level owns.
constexpr const char* kHideTag = "Level27.hideSpeech";

// Halves go up, also below zero: -2.5 gives -2.
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

void shift(rt::DisplayNode* n, double dx) {
    if (n) n->setX(n->x() + dx);
}
} // namespace

namespace {
// The range is no mission: it never wins or loses, and leaves the HUD as it found it.
const SniperMissionDef kRange = {.mission = {.hud = HudRequest::Never}, .shot = {.scope = "aimL27"}};
} // namespace

Level27::Level27(const rt::SymbolDef* symbol) : SniperMission(symbol, kRange, &c) {}

Level27::~Level27() = default;

// Static, so it reads the child names from a throwaway Children instead of a level's own.
rt::ChildDecls Level27::declaredChildren() {
    return declare(kRange, Children());
}

// Anything but 1 or 2 lands on the third flag, so callers must pass 1 to 3; isActive answers false
// outside that range.
bool& Level27::active(int n) {
    return n == 1 ? TRIANG_ACTIVE1 : n == 2 ? TRIANG_ACTIVE2 : TRIANG_ACTIVE3;
}

bool Level27::isActive(int n) const {
    return n == 1 ? TRIANG_ACTIVE1 : n == 2 ? TRIANG_ACTIVE2 : n == 3 && TRIANG_ACTIVE3;
}

// The stored pointers are weak, and a removed pyramid may still be held elsewhere for a while, so
// the parent is checked too. The result is null for a bad n or a pyramid that is gone, and callers
// must test it.
rt::Clip* Level27::pyramid(int n) const {
    if (n < 1 || n > 3) return nullptr;
    auto p = pyramids_[static_cast<size_t>(n - 1)].lock();
    return p && p->parent() == this ? dynamic_cast<rt::Clip*>(p.get()) : nullptr;
}

// pyramid(n) is asked first: it rejects an n outside 1 to 3 before the index is formed, and the
// area may be read only while its pyramid stands.
rt::DisplayNode* Level27::pyramidArea(int n) const {
    return pyramid(n) ? c.pyramidAreas[static_cast<size_t>(n - 1)].get() : nullptr;
}

std::string Level27::windText(double wind) {
    const std::string n = rt::TextLabel::formatNumber(wind);
    return wind > 0 ? "+" + n : n;
}

void Level27::beforeWorld() {
    IPHONE5_MODE = rt::AppHost::instance().metrics.resolutionY == kWideScreenHeight;
    ON_AIM = SHOW_AIM_INFO = false;
    HIDE_AIM_INFO = true;
    TRIANG_ACTIVE1 = true;
    TRIANG_ACTIVE2 = TRIANG_ACTIVE3 = false;
    // The wide area grows by 44 on both sides: it starts at -44 and is 480 + 88 = 568 wide.
    boundArea = IPHONE5_MODE ? rt::Rect{-kWideShift, 0, 480 + 2 * kWideShift, 320} : rt::Rect{0, 0, 480, 320};
    if (!SHOW_TITLE) {
        // The free range: a new wind and distance each visit, drawn in this order.
        windOff = roundHalfUp(rt::Random::uniform() * (50 + 50) - 50);
        // A draw of 0.5 gives 0.5 * 1300 + 200 = 850. The tutorial skips both draws and keeps the
        // header's wind of 50 and distance of 1500.
        distanceOff = roundHalfUp(rt::Random::uniform() * (1500 - 200) + 200);
    }
}

// Reads the members as they stand, so a wind or distance changed after this call may not reach the
// shot. The equipped scope is asked for only on the free range.
SniperRow Level27::shotRow() const {
    return {.scope = "aimL27",
            .scopeFrame = 3,
            .equippedScope = !SHOW_TITLE,
            .boundArea = boundArea,
            .windOff = windOff,
            .windScale = windScale,
            .distanceOff = distanceOff,
            .distanceScale = distanceScale,
            .shotSound = "shoot8BIT",
            .reloadSound = "reload8BIT"};
}

void Level27::setUp() {
    dispatchEvent(GameEvent(GameEvent::CLOSE_TITLE_SCREEN));

    const std::array<rt::Clip*, 3> pyramids = {c.pyramid1, c.pyramid2, c.pyramid3};
    // Taken while all three still stand; from here on pyramid(n) is the way to reach them.
    for (size_t i = 0; i < pyramids.size(); ++i)
        pyramids_[i] = pyramids[i]->weak_from_this();

    c.windTxt->setText("0");
    c.sparkSimMC->stop();
    c.sparkSimMC->setVisible(false);
    // The controls move left and the skip button right, each by the 44 that boundArea gained on
    // that side.
    if (IPHONE5_MODE) {
        for (rt::DisplayNode* n :
             {c.killBut.get(), c.reloadBut.get(), static_cast<rt::DisplayNode*>(c.ammIc),
              static_cast<rt::DisplayNode*>(c.windTxt), c.windIc.get(), c.arrowButForReloadMC.get()})
            shift(n, -kWideShift);
        shift(c.skipButton, kWideShift);
    }

    c.aimInfoAnimL27->stop();
    c.aimInfoAnimL27->setVisible(false);
    setPanelContent(distanceOff);
    c.arrowButForReloadMC->setVisible(false);

    for (int n = 2; n <= 3; ++n)
        if (auto* p = pyramid(n)) p->setVisible(false);
    // The free range undoes the tutorial's start: every pyramid becomes a target, the talk is
    // silenced and the wind is shown. In the tutorial the wind text stays "0" until the second
    // pyramid is destroyed.
    if (!SHOW_TITLE) {
        for (int n = 1; n <= 3; ++n) {
            active(n) = true;
            if (auto* p = pyramid(n)) p->setVisible(true);
        }
        c.tutTalkingMC->stop();
        c.tutTalkingMC->setVisible(false);
        showWind();
    }
    rt::onClick(*c.skipButton, rt::Owner(static_cast<rt::Lifetime&>(*this)), [this] { onSkip(); });
}

void Level27::showWind() {
    c.windTxt->setText(windText(windOff));
    // The sign's arrow points the way the wind blows: a negative wind blows to the left.
    c.windIc->setScaleX(windOff < 0 ? -1 : 1);
}

void Level27::setPanelContent(double distance) {
    c.aimInfoAnimL27->aimInfo().dataEdit(distance, 1);
}

// Talks count from 1 and the table from 0, so talk 1 reads entry 0.
void Level27::play(int talk) {
    c.tutTalkingMC->gotoAndPlay(tutTalking::kTalks.at(static_cast<size_t>(talk - 1)));
}

// ---- the shot ---------------------------------------------------------------------------------------

// Every shot is the range's own: it tests the pyramids and decides nothing.
bool Level27::onImpact(rt::Point) {
    if (SHOW_TITLE) c.arrowButForReloadMC->setVisible(true);
    const rt::Point a = shot().aimPoint();
    // With the tutorial's values the wind moves the test point by 50 * 1.5 = 75 and the drop by
    // 1500 * 0.03 = 45. The first pyramid has its own distance on the free range: 100 * 0.03 = 3.
    const double wind = windOff * windScale, drop = distanceOff * distanceScale;
    // Each pyramid has its own test point; the tutorial leaves out the wind until the third.
    const rt::Point test[3] = {
        SHOW_TITLE ? a : rt::Point{a.x + wind, a.y + kPyramid1Distance * distanceScale},
        SHOW_TITLE ? rt::Point{a.x, a.y + drop} : rt::Point{a.x + wind, a.y + drop},
        {a.x + wind, a.y + drop},
    };
    // The first match ends the loop, so one shot takes at most one pyramid, and a pyramid
    // activated by destroyPyramid(1) cannot fall to the same shot.
    for (int n = 1; n <= 3; ++n) {
        if (!isActive(n) || !SniperShot::hits(pyramidArea(n), test[n - 1])) continue;
        // Cleared before the delayed call: during that second the pyramid still stands, and
        // another shot would otherwise hit it and schedule a second destruction.
        active(n) = false;
        if (n == 1)
            destroyPyramid(1);
        else
            rt::Tweener::delayedCall(rt::Owner(*this), kHitDelay, [this, n] { destroyPyramid(n); });
        return true;
    }
    return true; // a shot at nothing costs nothing on the range
}

void Level27::destroyPyramid(int n) {
    rt::Clip* p = pyramid(n);
    // A pyramid already removed gives null here, so it is neither counted nor exploded twice.
    if (!p) return;
    ach::incAchCnt("sim");
    sounds::PlaySnd("triangExplos");
    // Each branch wants both its pyramid and its stage flag, and clears the flag so that its talk
    // starts once. The wind appears with the third pyramid, the first tutorial target whose test
    // point includes it.
    if (SHOW_TITLE) {
        if (n == 1 && c.tutTalkingMC->INTERROG_STAGE_2) {
            c.tutTalkingMC->INTERROG_STAGE_2 = false;
            play(2);
            if (auto* next = pyramid(2)) next->setVisible(true);
            TRIANG_ACTIVE2 = true;
        } else if (n == 2 && c.tutTalkingMC->INTERROG_STAGE_4) {
            c.tutTalkingMC->INTERROG_STAGE_4 = false;
            showWind();
            play(4);
            if (auto* next = pyramid(3)) next->setVisible(true);
            TRIANG_ACTIVE3 = true;
        } else if (n == 3 && c.tutTalkingMC->INTERROG_STAGE_5) {
            c.tutTalkingMC->INTERROG_STAGE_5 = false;
            play(5);
        }
    }
    p->setVisible(false);
    const rt::Point at{p->x(), p->y()};
    c.sparkSimMC->setVisible(true);
    c.sparkSimMC->setPosition(at.x, at.y);
    c.sparkSimMC->gotoAndPlay(1);
    if (auto debris = rt::ArtLibrary::current().createAs<triangSimParticle>("triangSimParticle")) {
        debris->setPosition(at.x, at.y);
        debris->setScaleX(p->scaleX());
        debris->setScaleY(p->scaleX());
        runAfterStep(
            [this, debris, at] {
                // One below the scope's index: the child right under the scope stays above the debris.
                const int scopeIndex = getChildIndex(c.aimL27);
                // The index is looked up when the callback runs, since children may have moved by
                // then. A scope at 7 puts the debris at 6; a scope at 0 is clamped to 0 instead of
                // -1.
                addChildAt(debris, std::max(0, scopeIndex - 1));
                debris->explode(at);
            },
            rt::Owner(*this));
    }
    // Comes after the last use of p: the level holds only a weak pointer, so removal may free the
    // pyramid.
    removeChild(p);
    if (n == 3 && SHOW_TITLE)
        rt::Tweener::delayedCall(rt::Owner(*this), kEndDelay, [this] { endTutorial(); });
}

// ---- the end, the skip button
// ------------------------------------------------------------------------------

void Level27::endTutorial() {
    // The fade is optional; the exit runs on its own timer. After the third pyramid goes, the hub
    // follows in 3 + 1.5 = 4.5 seconds.
    if (auto fade = rt::ArtLibrary::current().create("introBlackScreenIn")) addChild(fade);
    rt::Tweener::delayedCall(rt::Owner(*this), kFadeDelay, [this] { finishTutorial(); });
}

void Level27::finishTutorial() {
    // The skip button and the fade's end may both come: the hub is asked for once.
    if (finished_) return;
    finished_ = true;
    GameLogic::ON_TRAINING = false;
    // A listener may drop this level while handling the first event, so a reference is held until
    // both are sent.
    auto keep = self();
    dispatchEvent(GameEvent(GameEvent::INTRO_1_FINISHED));
    dispatchEvent(GameEvent(GameEvent::START_LEVEL_28));
}

void Level27::onSkip() {
    sounds::PlaySnd("click1");
    if (SHOW_TITLE) {
        finishTutorial();
        return;
    }
    musicEnv::fadeTo("weapon");
    musicEnv::vol = 0.7;
    dispatchEvent(GameEvent(GameEvent::START_LEVEL_26));
}

// ---- per frame -------------------------------------------------------------------------------------------

void Level27::onFrame() {
    const rt::Point aim = shot().aimPoint();
    // The tutorial's arrow goes with the reload button.
    if (!c.reloadBut->visible()) c.arrowButForReloadMC->setVisible(false);

    if (SHOW_TITLE) {
        const rt::Point scopeAt = stagePos(c.aimL27);
        // Each stage flag is cleared as its talk starts; otherwise the talk would restart on every
        // frame the condition holds.
        if (c.tutTalkingMC->INTERROG_STAGE_1 && SniperShot::hits(pyramidArea(1), scopeAt)) {
            c.tutTalkingMC->INTERROG_STAGE_1 = false;
            play(1);
        }
        if (c.tutTalkingMC->INTERROG_STAGE_3 && c.aimInfoAnimL27->VIS) {
            c.tutTalkingMC->INTERROG_STAGE_3 = false;
            play(3);
        }
    }

    bool over = false;
    // The first pyramid opens the panel only on the free range. Of the other two, the second wins
    // if the aim is on both.
    if (!SHOW_TITLE && isActive(1) && SniperShot::hits(pyramidArea(1), aim)) {
        watch(1, AIM3, true, kPyramid1Distance);
        over = true;
    }
    if (isActive(2) && SniperShot::hits(pyramidArea(2), aim)) {
        watch(2, AIM1, true, distanceOff);
        over = true;
    } else if (isActive(3) && SniperShot::hits(pyramidArea(3), aim)) {
        watch(3, AIM2, false, distanceOff);
        over = true;
    }
    if (over) return;
    ON_AIM = false;
    // HIDE_AIM_INFO lets one hide call be scheduled per look away, not one per frame; watch and
    // hideSpeech set it again.
    if (HIDE_AIM_INFO) {
        rt::Tweener::delayedCall(
            rt::Owner(*this), kHideDelay, [this] { hideSpeech(); }, kHideTag);
        HIDE_AIM_INFO = false;
    }
}

void Level27::watch(int n, bool& mark, bool mirror, double distance) {
    aimInfoAnimMC* panel = c.aimInfoAnimL27;
    // The panel is placed and filled only on its first frame, so one already playing does not jump
    // to another pyramid.
    if (panel->currentFrame() == 1) {
        if (auto* p = pyramid(n)) panel->setPosition(p->x(), p->y());
        setPanelContent(distance);
    }
    // The marks last until hideSpeech. If the aim goes from pyramid 2 to 3 before the panel hides,
    // AIM1 is still set and the panel keeps its mirroring.
    const bool otherMarked = (&mark != &AIM1 && AIM1) || (&mark != &AIM2 && AIM2) || (&mark != &AIM3 && AIM3);
    mark = true;
    if (!otherMarked) panel->MIRROR = mirror;
    // The aim has just come back, so a hide still waiting from the last look away must not close
    // the panel.
    if (!ON_AIM) rt::Tweener::cancelCalls(rt::Owner(*this), kHideTag);
    ON_AIM = true;
    panel->setVisible(true);
    if (!SHOW_AIM_INFO) panel->gotoAndPlay(1);
    SHOW_AIM_INFO = true;
    HIDE_AIM_INFO = true;
}

void Level27::hideSpeech() {
    // The aim may have returned since the call was scheduled. Otherwise the rewind to frame 1 lets
    // the next watch place the panel afresh.
    if (ON_AIM) return;
    c.aimInfoAnimL27->setVisible(false);
    c.aimInfoAnimL27->gotoAndStop(1);
    SHOW_AIM_INFO = false;
    HIDE_AIM_INFO = true;
    AIM1 = AIM2 = AIM3 = false;
}
