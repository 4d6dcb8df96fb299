/*
 * Plays a duel among three men that ends with one shot or with the countdown, whichever passes
 * decide() first. A shot is sorted into a Hit at the impact and carried out after a delay:
 * outcome() handles areas, flags, sound and blood, play() sends the men to their labels from a
 * table, and the result follows. The countdown's end goes straight to play() as a miss. The
 * shortcut buttons also skip outcome(), so they bring neither blood nor sound from there.
 */
#include "levels/chapter/Level33.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level33, "Level33");

namespace {
// The landing shift is 30 * 1.5 = 45 px to the right and 1000 * 0.03 = 30 px down.
const SniperMissionDef kMission = {
    .mission = {.hud = HudRequest::AtSetUp},
    .shot = {.scope = "aimL1",
             .panel = "aimInfoAnimL33",
             .scopeFrame = 4,
             .windOff = 30,
             .windScale = 1.5,
             .distanceOff = 1000,
             .distanceScale = 0.03,
             .durability = 0.4,
             .panelMoves = true,
             .markAtAim = true},
    .blood = "bloodL33MC",
};

using Hit = Level33::Hit;

// The men's labels once the duel has gone one way, by Hit; null leaves a man as he is.
struct MenAfter {
    const char *man1, *man2, *man3;
};
using L = Level33;
// play() indexes this table with the value of Hit, so the rows must keep the order of that enum.
constexpr MenAfter kMenAfter[] = {
    {L::kShoot, L::kPanic, L::kPanic},    // Man1: Bob is hit
    {L::kRifle, L::kShoot, L::kPanic},    // Man2
    {L::kRifle, L::kPanic, L::kShoot},    // Man3: Tommy is hit
    {L::kRifle, nullptr, nullptr},        // Rifle: the winning shot
    {L::kBobShoot, L::kPanic, L::kShoot}, // Miss, and the countdown's end: Bob fires
};
// Shortcut buttons 1 to 5: each plays one way through, with its result 3 s later, whatever the latch.
constexpr Hit kShortcutHits[Level33::kShortcuts] = {Hit::Man1, Hit::Rifle, Hit::Man2, Hit::Man3, Hit::Miss};

// Only the rifle wins; hitting any of the men loses just as a miss does.
Mission::Outcome resultOf(Hit h) {
    return h == Hit::Rifle ? Mission::Outcome::Won : Mission::Outcome::Lost;
}
} // namespace

Level33::Level33(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission, &c_) {}

rt::ChildDecls Level33::declaredChildren() {
    return declare(kMission, Children());
}

void Level33::setUp() {
    c_.txt->setVisible(false);
    for (rt::DisplayNode* a : {c_.head1.get(), c_.head2.get(), c_.head3.get(), c_.rifle.get()})
        a->setVisible(false);
    c_.spark->stop();
    c_.spark->setVisible(false);
    c_.clock->stop();
    // The watch keeps references to the area and the flag, so both must be members of the level; a
    // local would be gone by the time the watch asks.
    auto head = [this](const rt::Need<rt::DisplayNode>& area, bool& active, bool mirror) {
        return SniperWatch{
            .area = [&area] { return area.get(); }, .mirror = mirror, .when = [&active] { return active; }};
    };
    shot().setWatches({head(c_.head1, MAN_ACTIVE1, true), head(c_.head2, MAN_ACTIVE2, false),
                       head(c_.head3, MAN_ACTIVE3, false)});
    for (size_t i = 0; i < std::size(kShortcutHits); ++i)
        onShortcut(*c_.shortcuts[i], [this, h = kShortcutHits[i]] {
            play(h);
            reportLater(resultOf(h), kResultDelay);
        });
    // With a title showing, the clock waits for onStart, so reading it costs the player no time.
    if (!SHOW_TITLE) startCountdown();
}

void Level33::onStart() {
    startCountdown();
}

void Level33::startCountdown() {
    // A handle other than 0 means the countdown is already running, and a second start must not
    // add another.
    if (countdown_) return;
    c_.clock->gotoAndPlay(1);
    countdown_ = rt::Tweener::delayedCall(rt::Owner(*this), kCountdown, [this] { countdownEnd(); });
}

void Level33::countdownEnd() {
    // The call has fired, so its handle is cleared and destroy() has nothing left to cancel.
    countdown_ = 0;
    // A shot in time does not cancel the countdown; it ends here instead, with the decision
    // already taken.
    if (!decide()) return;
    play(Hit::Miss);
    reportLater(Outcome::Lost, kResultDelay);
}

// One that has not fired must not fire on a torn-down scene.
void Level33::destroy() {
    if (countdown_) rt::Tweener::cancelCall(countdown_);
    countdown_ = 0;
    SniperMission::destroy();
}

// Heads come before the rifle, so a bullet where a head and the rifle overlap hits the man and
// loses. Among the heads the lower number counts.
Level33::Hit Level33::hitAt(rt::Point p) const {
    if (SniperShot::hits(c_.head1.get(), p)) return Hit::Man1;
    if (SniperShot::hits(c_.head2.get(), p)) return Hit::Man2;
    if (SniperShot::hits(c_.head3.get(), p)) return Hit::Man3;
    if (SniperShot::hits(c_.rifle.get(), p)) return Hit::Rifle;
    return Hit::Miss;
}

bool Level33::onImpact(rt::Point impact) {
    if (!decide()) return true;
    // This stops only the clock's picture; the delayed call behind it runs on.
    c_.clock->stop();
    // Sorted now, because the men may have moved by the time the delay is over.
    const Hit h = hitAt(impact);
    rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this, h] { outcome(h); });
    return true;
}

void Level33::outcome(Hit h) {
    // Read before the areas are removed, since the blood needs the place of the head on the stage.
    const rt::Point heads[] = {stagePos(c_.head1.get()), stagePos(c_.head2.get()), stagePos(c_.head3.get())};
    removeAreas({c_.head1.get(), c_.head2.get(), c_.head3.get()});
    switch (h) {
    case Hit::Man1:
    case Hit::Man2:
    case Hit::Man3: {
        // The value indexes both heads and active, so Man1 to Man3 must stand for 0 to 2.
        const auto k = static_cast<size_t>(h);
        sounds::PlaySnd("headExplos");
        // Given only for a real shot, as the shortcut for the same man never comes through here.
        if (h == Hit::Man3) ach::getAch("cop2");
        bool* active[] = {&MAN_ACTIVE1, &MAN_ACTIVE2, &MAN_ACTIVE3};
        *active[k] = false;
        bleedAt(heads[k]);
        break;
    }
    case Hit::Rifle:
        sounds::PlaySnd("shootMetall");
        c_.spark->setVisible(true);
        c_.spark->gotoAndPlay(1);
        break;
    case Hit::Miss:
        break;
    }
    play(h);
    reportLater(resultOf(h), kResultDelay);
}

void Level33::play(Hit h) {
    const MenAfter& after = kMenAfter[static_cast<size_t>(h)];
    rt::Clip* men[] = {c_.man1.get(), c_.man2.get(), c_.man3.get()};
    const char* labels[] = {after.man1, after.man2, after.man3};
    // After the winning shot only the first man has a label, so the other two clips carry on
    // undisturbed.
    for (int i = 0; i < 3; ++i)
        if (labels[i]) men[i]->gotoAndPlay(labels[i]);
}

// The caption only when Bob himself was the man hit.
void Level33::onReport(Outcome o) {
    SniperMission::onReport(o);
    // The first shortcut leaves the flag true, so its loss brings no caption although the clip
    // shows Bob hit.
    if (o == Outcome::Lost && !MAN_ACTIVE1) c_.txt->setVisible(true);
}
