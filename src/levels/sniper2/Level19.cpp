/*
 * Sends a bird and then a rider across the scene by delayed calls, and tests each shot as it
 * lands. A hit on headArea fixes the win and leads to killRider half a second later; a hit on the
 * bird takes its own path through killBird and leaves the outcome open. Meanwhile onFrame keeps
 * measuring the drawing's sideways movement, and killRider uses the latest value to push the
 * physics rider that replaces the drawing.
 */
#include "levels/sniper2/Level19.h"

#include "kit/rigs/motoFinalBody.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

#include <algorithm>
#include <cmath>

RT_REGISTER_CLASS(Level19, "Level19");
// killRider creates this symbol by name and Children does not list it, so the need for it is
// declared here.
RT_REQUIRE_SYMBOL("motoFinalBody");

namespace {
const SniperMissionDef kMission20 = {
    .mission = {.hud = HudRequest::AtSetUpAndStart, .failText = "txtL19"},
    .shot = {.scope = "aimL19",
             .panel = "aimInfoAnimL19",
             .equippedScope = true,
             .distanceOff = 500,
             .distanceScale = 0.03,
             .durability = 0.1,
             .hideDelay = 1},
    .winDelay = Level19::kWinDelay,
    .failDelay = Level19::kFailDelay,
    .blood = "bloodL19MC",
};
} // namespace

Level19::Level19(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission20, &c_) {}

rt::ChildDecls Level19::declaredChildren() {
    rt::ChildDecls out = declare(kMission20, Children());
    out.push_back({"birdAnim"}); // optional in the code once shot; the art must hold it
    return out;
}

// Null before the throw, after the rig is destroyed, and once it is no longer in the level. The
// pointer returned does not own the rig, so it should not be kept.
motoFinalBody* Level19::thrown() const {
    auto t = thrown_.lock();
    return t && contains(t.get()) ? dynamic_cast<motoFinalBody*>(t.get()) : nullptr;
}

void Level19::setUp() {
    c_.cens->setVisible(false);
    c_.rider->stop();
    c_.drawing->stop();
    c_.smoke->stop();
    if (c_.bird) c_.bird->stop();
    c_.birdDie->stop();
    c_.birdDie->setVisible(false);
    c_.headArea->setVisible(false);
    shot().setWatches({{[this] { return static_cast<rt::DisplayNode*>(c_.bird.get()); }, false}});
    if (!SHOW_TITLE) {
        rt::Tweener::delayedCall(rt::Owner(*this), kBirdDelay, [this] { carOneStart(); });
        rt::Tweener::delayedCall(rt::Owner(*this), kRiderDelay, [this] { carTwoStart(); });
    }
}

void Level19::onStart() {
    rt::Tweener::delayedCall(rt::Owner(*this), kBirdDelay, [this] { carOneStart(); });
    rt::Tweener::delayedCall(rt::Owner(*this), kRiderDelayTitled, [this] { carTwoStart(); });
}

void Level19::carOneStart() {
    if (c_.bird) c_.bird->play();
}

void Level19::carTwoStart() {
    c_.rider->play();
    c_.drawing->play();
    c_.smoke->play();
}

double Level19::SpeedMeasure::step(double x) {
    const double now = std::abs(x);
    // With x growing from 0 by 20 a call, the fourth call takes the first sample and gives 0, the
    // next two give 0.15 and 0.075, and the seventh samples again.
    if (speedStep == kSampleEvery) {
        curPos = now;
        speedStep = 0;
    }
    ++speedStep;
    // Three over the distance moved since the sample; nothing moved, or no sample yet, is no speed.
    const double v = curPos ? 3 / (now - *curPos) : 0;
    // No movement divides by zero, and that infinity becomes 0. A shrinking distance keeps its
    // minus sign.
    speedM = std::isfinite(v) ? std::clamp(v, -kSpeedLimit, kSpeedLimit) : 0;
    return speedM;
}

void Level19::onFrame() {
    if (!MOTO_END && c_.rider->currentFrame() == kLastFrame) {
        // Set so that the failure is queued once, even if the clip rests on this frame. A head hit
        // raises KILL_MAN half a second late, so it has to land within about 2.5 seconds of this
        // point to cancel the loss.
        MOTO_END = true;
        // A kill in the next three seconds still wins: the failure is skipped then.
        reportLater(Outcome::Lost, kFailDelay, [this] { return KILL_MAN; });
    }
    speed.step(c_.drawing->x());
}

bool Level19::onImpact(rt::Point impact) {
    if (SniperShot::hits(c_.headArea.get(), impact)) {
        if (decide(Outcome::Won))
            rt::Tweener::delayedCall(rt::Owner(*this), kHitDelay, [this] { killRider(); });
        return true;
    }
    rt::Clip* bird = c_.bird.get();
    // birdHit_ covers the half second before killBird runs, when the bird is still there to be hit
    // again.
    if (bird && !decided() && !birdHit_ && SniperShot::hits(bird, impact)) {
        const int f = bird->currentFrame();
        if (f >= kBirdFrom && f <= kBirdTo) {
            birdHit_ = true;
            rt::Tweener::delayedCall(rt::Owner(*this), kHitDelay, [this] { killBird(); });
        }
    }
    return true;
}

void Level19::killRider() {
    sounds::PlaySnd("headExplos");
    KILL_MAN = true;
    ach::getAch("mistake");
    reportLater(Outcome::Won, kWinDelay);
    timeStep = kSlowStep;

    // The physics rider takes the drawn one's place, behind the house front and what lies under it.
    rt::Clip* drawing = c_.drawing.get();
    const double s = drawing->scaleX();
    const rt::Point at = globalToLocal(c_.rider->localToGlobal({drawing->x(), drawing->y()}));
    if (auto rig = rt::ArtLibrary::current().createAs<motoFinalBody>("motoFinalBody")) {
        rig->setPosition(at.x, at.y);
        rig->setRotation(drawing->rotation());
        rig->setScaleX(s);
        rig->setScaleY(s);
        // With the house front at index 7 the rig goes in at 6, which moves the old sixth child to
        // 7 and the front to 8, so both cover it. The max keeps the index from going below 0.
        addChildAt(rig, std::max(0, getChildIndex(c_.houseFront.get()) - 1));
        thrown_ = rig;
        rig->pushBody(speed.speedM * kPushScale);
        // The smaller the drawing, the larger this value: a scale of 0.6 gives 1.4, full size
        // gives 1.
        rig->upDensity(2 - s);
    }
    bleedAt(stagePos(c_.headArea.get()));
    blood()->setScale(s);
    c_.rider->stop();
    // Hidden rather than removed, because onFrame goes on reading the rider's frame and the
    // drawing's position.
    c_.rider->setVisible(false);
    c_.smoke->setVisible(false);
}

void Level19::killBird() {
    ach::getAch("hunt");
    rt::Clip* bird = c_.bird.get();
    if (!bird) return;
    // The fall starts where the pigeon was hit.
    const rt::Point at = c_.birdDie->parent()->globalToLocal(stagePos(c_.pigeon));
    // The pigeon's place had to be read before this point, since it sits inside the clip that now
    // leaves the level.
    bird->stop();
    bird->removeFromParent();
    c_.birdDie->setPosition(at.x, at.y);
    c_.birdDie->setVisible(true);
    c_.birdDie->gotoAndPlay(1);
}
