/*
 * Binds four bikers, their bikes and a phone into one scene, with an index from 0 to 3 picking the
 * figure, its bike body, its overlay and its ride-off clip alike. setUp stops and hides the clips
 * and gives the shot a watch per biker; the phone button leads to handlePhone, and a connected
 * call comes back through callPhone. judge settles the scene: it kills the first biker hit, if
 * there is one, and sends the rest away. The MAN_ACTIVE flag it sets makes onFrame carry an
 * overlay along with a falling bike.
 */
#include "levels/sniper2/Level12.h"

#include "kit/phone/cellphone.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level12, "Level12");

namespace {
// The order of the figures is the index used throughout the level, so animMan2 has to stay second
// to match kTarget.
const SniperMissionDef kMission13 = {
    .shot = {.scope = "aimL12",
             .panel = "aimInfoAnimL12",
             .equippedScope = true,
             .windOff = -26,
             .windScale = 1.5,
             .distanceOff = 100,
             .distanceScale = 0.03,
             .durability = 0.4,
             .hideDelay = 1,
             .panelMoves = true},
    .figures = {groupFigure("animMan1", false, 4), groupFigure("animMan2", true, 4),
                groupFigure("animMan3", false, 4), groupFigure("animMan4", false, 4)},
    .judgeDelay = Level12::kOutcomeDelay,
    .winDelay = Level12::kReportDelay,
    .failDelay = Level12::kReportDelay,
    .blood = "bloodL12MC",
    .bloodAt = BloodAt::HeadArea,
};
// The rider who owns the number answers once the call has run two seconds.
constexpr PhoneConnect kRiderCall{.delay = 2, .step = PhoneConnect::Step::Timed};
} // namespace

Level12::Level12(const rt::SymbolDef* symbol)
    : SniperMission(symbol, kMission13, &c_), cellphoneHost(kRiderCall) {
    phoneNumber = kNumber;
}

rt::ChildDecls Level12::declaredChildren() {
    return declare(kMission13, Children());
}

rt::Clip* Level12::runAnim(size_t k) const {
    return c_.runs[k];
}

rt::DisplayNode* Level12::overlay(size_t k) const {
    return c_.overs[k];
}

rt::PhysicsBody* Level12::bike(size_t k) const {
    return c_.bikes[k];
}

void Level12::setUp() {
    slide_ = PhoneSlide(*c_.slide, c_.note.get(), *c_.phone, *c_.phoneBut);
    c_.phone->setVisible(false);
    c_.phone->levelParent = self();
    c_.slide->gotoAndStop(1);
    c_.note->gotoAndStop(1);
    c_.noteFace->gotoAndStop(kNoteFace);
    for (rt::Clip* c : {c_.dust.get(), c_.phoneFall.get()}) {
        c->stop();
        c->setVisible(false);
    }
    std::vector<SniperWatch> watches;
    for (size_t k = 0; k < 4; ++k) {
        runAnim(k)->stop();
        runAnim(k)->setVisible(false);
        bike(k)->setActive(false);
        // k is copied into the lambda because the watch outlives this loop pass. The last function
        // turns false for all four watches as soon as judge raises KILL_2, on a miss as well.
        watches.push_back({[this, k] { return static_cast<rt::DisplayNode*>(biker(k).headArea); }, false,
                           [this] { return !KILL_2; }});
    }
    shot().setWatches(std::move(watches));
    // Biker 2 waits in a short loop until his phone rings, and comes back to it after the call.
    rt::Clip* two = c_.ringing;
    for (int f : {kIdleEnd, kRingEnd})
        two->addFrameScript(f, [two] { two->gotoAndPlay(1); });
    c_.phoneBut->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { handlePhone(); }, rt::Owner(*this));
}

void Level12::handlePhone() {
    if (slide_.canOpen())
        slide_.slideIn();
    else if (slide_.canClose())
        slide_.slideOut();
}

// The call connected: biker 2 answers his ringing phone.
void Level12::callPhone() {
    // The clip and its drawing run on separate timelines, so both jump together; onKill later goes
    // by the drawing's frame.
    c_.ringing->gotoAndPlay(kRing);
    c_.answering->gotoAndPlay(kRing);
}

void Level12::onFrame() {
    slide_.update();
    // A shot biker's bike front follows his falling bike.
    for (size_t k = 0; k < 4; ++k) {
        if (!MAN_ACTIVE[k]) continue;
        const rt::PhysicsBody* b = bike(k);
        const rt::Point at = overlay(k)->parent()->globalToLocal(stagePos(b));
        overlay(k)->setPosition(at.x, at.y);
        // The bike's angle is relative to the biker's clip, so the clip's own turn is added: 30
        // degrees inside a clip turned by 10 gives 40.
        overlay(k)->setRotation(b->rotation() + biker(k).clip->rotation());
    }
}

// In the bikers' order: through two heads at once, the lower-numbered biker decides.
void Level12::judge(const Shot& s) {
    Figure* victim = s.hit.empty() ? nullptr : s.hit.front();
    sounds::PlaySnd("motoLeaves");
    KILL_2 = true;
    if (victim) {
        const bool target = victim == &biker(kTarget);
        MAN_ACTIVE[indexOf(*victim)] = true;
        if (target) countSniper();
        // This wait starts at the judgement, a second after the shot, so the report is due about
        // six seconds after firing.
        reportLater(target ? Outcome::Won : Outcome::Lost, kReportDelay);
        kill(*victim, Cause::Bullet);
    } else {
        reportLater(Outcome::Lost, kReportDelay);
    }
    rideOff(victim);
}

void Level12::onKill(Figure& f, Cause) {
    const size_t k = indexOf(f);
    if (k == static_cast<size_t>(kTarget)) {
        const int frame = f.mainAnim->currentFrame();
        // Both ends count: at frame 90 or 157 the phone drops, at 89 or 158 it does not.
        if (frame >= kPhoneFrom && frame <= kPhoneTo) {
            c_.phoneFall->setVisible(true);
            c_.phoneFall->gotoAndPlay(1);
        }
    }
    // He falls with his bike: every joint of his clip keeps holding.
    ragdoll::wake({bike(k)});
}

void Level12::onFlee(Figure& f) {
    const size_t k = indexOf(f);
    f.clip->stop();
    f.hideDrawing();
    // The overlay and the bike body are hidden separately from the drawing; left visible, they
    // would stay behind when the run clip takes over.
    overlay(k)->setVisible(false);
    bike(k)->setVisible(false);
    runAnim(k)->setVisible(true);
    runAnim(k)->gotoAndPlay(1);
}

void Level12::rideOff(Figure* spared) {
    // A null pointer, as after a miss, spares nobody.
    fleeAllBut(spared);
    c_.dust->setVisible(true);
    c_.dust->gotoAndPlay(1);
}
