/*
 * Runs a sniper mission as a chain of clicks followed by a timed shot. The light switch and the
 * open curtain bring up the mobile's button, a flag from the talk clip brings up the home phone's,
 * and closing that phone after the right call clears the phones away and shows the rifle button.
 * Taking the rifle starts the target's walk after a delay, and from then on the walk clip's
 * current frame decides what a hit or a miss leads to. The phones call back through callPhone and
 * the two callHomephone methods, while onFrame polls the flags raised by the slides, the curtain
 * and the talk clip.
 */
#include "levels/sniper2/Level20.h"

#include "game/PhysicsGame.h"
#include "kit/aim/aimMCAnim.h"
#include "kit/phone/cellphone.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level20, "Level20");
RT_REQUIRE_SYMBOL("curtainText");
RT_REQUIRE_SYMBOL("prishepka");

namespace {
// Must stay above kMission16: objects in one source file are initialised in order of definition,
// and bystander() copies this list while kMission16 is being built.
const std::vector<const char*> kBust = {"body", "armT1", "armT2", "armB1", "armB2"};

FigureDef bystander(const char* clip) {
    return {.clip = clip,
            .role = FigureRole::Bystander,
            .start = FigureStart::Always,
            .ragdoll = RagdollForm::Resting,
            .parts = "",
            .limbs = kBust,
            .runAnim = "",
            .impulse = 1,
            .killCount = "killCitiz"};
}

// The order of the figures is fixed: target(), man2() and man3() are figure(0), figure(1) and
// figure(2). The constructor and declaredChildren() both read this table, so the mission and the
// art it asks for stay in step.
const SniperMissionDef kMission16 = {
    .mission = {.dragBodies = false},
    .shot = {.scope = "aimL20",
             .ammo = "ammMC",
             .panel = "aimInfoAnimL20",
             .equippedScope = true,
             .windOff = 49,
             .windScale = 1.5,
             .distanceOff = 612,
             .distanceScale = 0.03,
             .durability = 0.7,
             .hideDelay = 1,
             .panelMoves = true},
    .figures = {{.clip = "animMan1MC",
                 .start = FigureStart::ByMission,
                 .ragdoll = RagdollForm::Resting,
                 .parts = "",
                 .headArea = "mainAnim.headArea",
                 .runAnim = "",
                 .impulse = 1},
                bystander("animMan2MC"),
                bystander("animMan3MC")},
    .winDelay = Level20::kReportDelay,
    .failDelay = Level20::kReportDelay,
    .killSound = "shootWindow",
};
// The mobile call runs two seconds and fails.
constexpr PhoneConnect kMobileCall{.delay = 2, .step = PhoneConnect::Step::Timed};
} // namespace

// The base receives the address of c_ before c_ itself is constructed, since members come after
// bases; its constructor may keep the pointer but must not read through it.
Level20::Level20(const rt::SymbolDef* symbol)
    : SniperMission(symbol, kMission16, &c_), cellphoneHost(kMobileCall) {
    // The same constant that homephone::call() compares with, so both phones go by one number.
    phoneNumber = homephone::kNumber;
}

Level20::~Level20() = default;

rt::ChildDecls Level20::declaredChildren() {
    // The nine names added below are exactly the Maybe members of Children. A new Maybe child that
    // the level cannot do without belongs in this list too.
    rt::ChildDecls out = declare(kMission16, Children());
    // The preparation's nodes leave the level when it ends; the art must hold them all the same.
    for (const char* n : {"arrowAnimMC", "arrow2AnimMC", "arrow3AnimMC", "cellphoneAnimMC", "phoneL20",
                          "homephoneAnimMC", "homephoneMC", "papPhoneNumbMCAnim", "papPhoneNumbMC"})
        out.push_back({n});
    return out;
}

void Level20::setUp() {
    // Made transparent and not hidden, because the button still has to take the click connected
    // below.
    c_.switchBut->setAlpha(0);
    for (rt::Clip* a : {c_.arrow2.get(), c_.arrow3.get()})
        if (a) a->setVisible(false);
    c_.roomDark->setVisible(false);
    // The switch shows the dark room over the whole view and the guide to the peg: made ahead, a little
    // a frame.
    c_.roomDark->setComing(true);
    if (c_.arrow2) c_.arrow2->setComing(true);
    // Each of these comes back at its own moment: phoneBut2 with the open curtain, phoneBut from
    // the talk clip, aimBut when the preparation ends, the wind with the rifle, and a pane of
    // broken glass in onKill.
    for (rt::DisplayNode* n :
         {static_cast<rt::DisplayNode*>(c_.phoneBut2.get()), static_cast<rt::DisplayNode*>(c_.phoneBut.get()),
          c_.aimBut.get(), c_.wind.get(), c_.glass1.get(), c_.glass2.get(), c_.glass3.get()})
        n->setVisible(false);
    c_.phoneFall->stop();
    c_.phoneFall->setVisible(false);
    if (c_.cellSlide && c_.cell) {
        c_.cellSlide->gotoAndStop(1);
        c_.cell->setVisible(false);
        c_.cell->levelParent = self();
        keypad_ = PhoneSlide(*c_.cellSlide.get(), c_.note.get(), *c_.cell.get(), *c_.phoneBut2);
    }
    if (c_.homeSlide && c_.home) {
        c_.homeSlide->gotoAndStop(1);
        c_.home->setVisible(false);
        // The home phone reaches the level through this link in host(), and also uses it to cancel
        // the level's pending tweens when it leaves the stage.
        c_.home->levelParent = self();
        homeSlide_ = PhoneSlide(*c_.homeSlide.get(), c_.note.get(), *c_.home.get(), *c_.phoneBut, kHomeSlide);
    }
    if (c_.note) c_.note->gotoAndStop(1);
    if (c_.noteFace) c_.noteFace->gotoAndStop(kNoteFace);
    c_.talk->gotoAndStop(1);
    c_.talk->setVisible(false);
    // The rifle waits until the player takes it.
    shot().scope()->setVisible(false);
    for (rt::DisplayNode* n :
         {static_cast<rt::DisplayNode*>(shot().ammIc()), find(kMission16.shot.fireButton)})
        if (n) n->setVisible(false);

    // The cloth hangs in the window, just beneath what lies under the scope.
    if (auto texture = rt::ArtLibrary::current().createBitmap("curtainText")) {
        curtain_ = std::make_shared<Curtains>(texture, kCurtainW, kCurtainH, kCurtainGrid, kCurtainGrid,
                                              kCurtainMinX, kCurtainMaxX);
        curtain_->setName("curtains");
        curtain_->opened.connect(rt::Owner(*this), [] { sounds::PlaySnd("curtainsOpening"); });
        curtain_->setPosition(kCurtainAt.x, kCurtainAt.y);
        // With the scope at index 8 the cloth goes in at 7, which moves the old 7 to 8 and the
        // scope to 9. The max keeps the index valid when the scope is the lowest child.
        addChildAt(curtain_, std::max(0, getChildIndex(shot().scope()) - 1));
    }

    // The panel opens over a head only where the cloth does not hide it.
    auto watch = [this](Figure& f, std::function<bool()> when = {}) {
        return SniperWatch{[&f] { return static_cast<rt::DisplayNode*>(f.head); }, false,
                           [this, when] { return !overCurtain() && (!when || when()); }};
    };
    shot().setWatches(
        {watch(target(),
               [this] { return walk()->currentFrame() >= kInfoFrom && walk()->currentFrame() <= kInfoTo; }),
         watch(man2()), watch(man3())});

    // Comes after the curtain and the home phone are set up, because the preset changes both.
    if (host() && host()->CHECKPOINT_LEV_20) checkpointPreset();

    const rt::Owner me(*this);
    c_.switchBut->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { switchLight(); }, me);
    c_.phoneBut2->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { cellphoneButton(); }, me);
    c_.phoneBut->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { homephoneButton(); }, me);
    c_.aimBut->addEventListener(
        rt::ev::Click, [this](rt::TreeEvent&) { takeRifle(); }, me);
}

// Puts the level where the first home phone call left it. CURTAINS_OPEN_TRIG keeps onFrame from
// bringing up the mobile's button, LIGHT_OFF makes the switch dead, and CELLPHONE_OUT lets the
// home phone open without a delay. The number is filled in, but the player still has to call and
// then close the phone to reach the rifle.
void Level20::checkpointPreset() {
    if (c_.arrow1) c_.arrow1->setVisible(false);
    c_.roomDark->setVisible(true);
    if (curtain_) curtain_->changeColor();
    LIGHT_OFF = true;
    CURTAINS_OPEN_TRIG = true;
    c_.phoneBut->setVisible(true);
    CELLPHONE_OUT = true;
    if (c_.home) c_.home->phoneNumber()->setText(homephone::kNumber);
    c_.talk->gotoAndStop(homephoneTalking::kBlank);
    c_.talk->setVisible(true);
    if (curtain_) curtain_->isOpen();
}

bool Level20::overCurtain() const {
    const rt::Point p = shot().aimCoordPoint;
    return curtain_ && curtain_->hitTestPoint(p.x, p.y, true);
}

void Level20::switchLight() {
    if (LIGHT_OFF) return;
    sounds::PlaySnd("switchOff");
    // onFrame accepts an open curtain only with this flag set, so a curtain opened while the light
    // was still on counts from the first frame after the switch.
    LIGHT_SWITCH_TRIG = true;
    if (c_.arrow1) c_.arrow1->setVisible(false);
    if (c_.arrow2 && !CURTAINS_OPEN_TRIG) c_.arrow2->setVisible(true);
    c_.roomDark->setVisible(true);
    if (curtain_) curtain_->changeColor();
    LIGHT_OFF = true;
}

void Level20::onFrame() {
    // Cleared as soon as it is read, so the button is shown once per signal; otherwise the next
    // frame would undo the hiding in endPreparation().
    if (c_.talk->INTERROG_STEP_1) {
        c_.phoneBut->setVisible(true);
        c_.talk->INTERROG_STEP_1 = false;
    }
    // The walk can stand on this frame for several updates; LOSE_TRIG makes sure the delayed loss
    // is scheduled once.
    if (walk()->currentFrame() == kTimeOut && !LOSE_TRIG) {
        LOSE_TRIG = true;
        // The end of his walk fails the play when its game over comes; until then a shot still decides.
        rt::Tweener::delayedCall(rt::Owner(*this), kReportDelay, [this] {
            decide(Outcome::Lost);
            report(Outcome::Lost);
        });
    }
    keypad_.update();
    // A latch: nothing in this class clears it again, so from here on homephoneButton() opens the
    // home phone without waiting.
    if (keypad_.restsOut()) CELLPHONE_OUT = true;
    homeSlide_.update();
    if (curtain_ && curtain_->CURTAINS_OPEN && !CURTAINS_OPEN_TRIG && LIGHT_SWITCH_TRIG) {
        // The mobile's button stays away if the mobile was already retired. CURTAINS_OPEN_TRIG
        // closes this branch after its first run, so the button is not shown again here later.
        if (!keypadGone_) c_.phoneBut2->setVisible(true);
        CURTAINS_OPEN_TRIG = true;
    }
    if (curtain_ && curtain_->CURTAINS_OPEN && c_.arrow2) c_.arrow2->setVisible(false);
}

// One button both opens and closes the mobile; a click while the slide allows neither is ignored.
// Once callPhone() has set CELLPHONE_DONT_WORK, the next closing is the last and takes the button
// with it.
void Level20::cellphoneButton() {
    if (keypad_.canOpen()) {
        keypad_.slideIn();
    } else if (keypad_.canClose()) {
        keypad_.slideOut();
        if (CELLPHONE_DONT_WORK) {
            keypadGone_ = true;
            c_.phoneBut2->setVisible(false);
        }
    }
}

void Level20::homephoneButton() {
    // During the 1.5 s wait the slide still counts as closed, so a second click would schedule a
    // second opening.
    if (homeComing_) return;
    if (homeSlide_.canOpen()) {
        sounds::PlaySnd("phoneClick");
        // Opening the home phone retires the mobile for good, even if it was never used.
        if (c_.phoneBut2->visible()) {
            keypad_.slideOut(false);
            keypadGone_ = true;
            c_.phoneBut2->setVisible(false);
        }
        if (CELLPHONE_OUT) {
            openHomephone();
        } else {
            homeComing_ = true;
            rt::Tweener::delayedCall(rt::Owner(*this), kHomeDelay, [this] { openHomephone(); });
        }
    } else if (homeSlide_.canClose()) {
        homeSlide_.slideOut();
        // The right number alone does not end the preparation: homephone::call() sets
        // CALL_HOMEPHONE, and the step follows when the player puts the phone away.
        if (CALL_HOMEPHONE) endPreparation();
    }
}

void Level20::openHomephone() {
    homeComing_ = false;
    homeSlide_.slideIn(false);
}

// The right number is called: the phones, the note, the slides and the arrows leave for good.
void Level20::endPreparation() {
    c_.aimBut->setVisible(true);
    c_.phoneBut->setVisible(false);
    if (homephone* h = c_.home.get()) {
        h->erasePhone();
        // Leaving the stage makes the panel cancel the pending tweens of the whole level, so a
        // delayed step that must survive has to be scheduled after this. The walk is, since
        // takeRifle() needs a later click.
        h->removeFromParent();
    }
    if (cellphone* c = c_.cell.get()) c->removeFromParent();
    for (rt::Clip* n : {c_.homeSlide.get(), c_.note.get(), c_.cellSlide.get(), c_.arrow1.get(),
                        c_.arrow2.get(), c_.arrow3.get()})
        if (n) {
            n->stop();
            n->removeFromParent();
        }
}

void Level20::callPhone() {
    // Read in cellphoneButton(), where it makes the next closing of the mobile final.
    CELLPHONE_DONT_WORK = true;
    c_.talk->play();
    c_.talk->setVisible(true);
}

void Level20::callHomephoneMain() {
    // Kept in the game and not in the level, so that a later setUp() can find it and call
    // checkpointPreset().
    if (PhysicsGame* h = host()) h->CHECKPOINT_LEV_20 = true;
    c_.talk->setVisible(true);
    c_.talk->gotoAndPlay(homephoneTalking::kRight);
}

void Level20::callHomephoneWrong() {
    c_.talk->setVisible(true);
    c_.talk->gotoAndPlay(homephoneTalking::kWrong);
}

void Level20::takeRifle() {
    // AIM_IN is true until the rifle is taken. Without this guard a second click would schedule
    // the walk twice.
    if (!AIM_IN || shot().scope()->visible()) return;
    AIM_IN = false;
    c_.aimBut->setVisible(false);
    rt::Tweener::delayedCall(rt::Owner(*this), kWalkDelay, [this] { startMoving(); });
    shot().scope()->setVisible(true);
    for (rt::DisplayNode* n :
         {static_cast<rt::DisplayNode*>(shot().ammIc()), c_.wind.get(), find(kMission16.shot.fireButton)})
        if (n) n->setVisible(true);
}

void Level20::startMoving() {
    c_.hRoomDark->setVisible(false);
    walk()->play();
}

// Heads in their order; a hit decides at the shot, half a second before its outcome. A miss matters
// only while nothing is decided, and only if he is behind the window then.
bool Level20::onImpact(rt::Point impact) {
    const rt::Owner me(*this);
    if (target().hit(impact)) {
        // Deciding at the shot means that a second hit within the half second is refused and
        // schedules nothing.
        if (decide(Outcome::Won)) rt::Tweener::delayedCall(me, kOutcomeDelay, [this] { afterShoot(); });
    } else if (man2().hit(impact)) {
        if (decide(Outcome::Lost)) rt::Tweener::delayedCall(me, kOutcomeDelay, [this] { fail(man2()); });
    } else if (man3().hit(impact)) {
        if (decide(Outcome::Lost)) rt::Tweener::delayedCall(me, kOutcomeDelay, [this] { fail(man3()); });
    } else if (!decided()) {
        // A miss decides nothing yet. After a miss at 0 s and a hit on the target at 0.3 s the
        // mission is won, and at 0.5 s afterShootMiss() is refused by decide().
        rt::Tweener::delayedCall(me, kOutcomeDelay, [this] { afterShootMiss(); });
    }
    return true;
}

void Level20::afterShootMiss() {
    const int f = walk()->currentFrame();
    // The order of the tests matters: decide() must come last, or a miss outside the range would
    // settle the mission. At frame 61 the walk simply goes on; from 62 to 169 the miss loses,
    // judged by the frame half a second after the shot.
    if (f < kFleeFrom || f > kFleeTo || !decide(Outcome::Lost)) return;
    walk()->gotoAndPlay(kFlightFrame);
    c_.phoneFall->setVisible(true);
    c_.phoneFall->gotoAndPlay(1);
    reportLater(Outcome::Lost, kReportDelay);
}

void Level20::afterShoot() {
    // Counting and reporting come before the early return, so a hit at frame 12 wins just as one
    // at frame 13 does, only without the ragdoll.
    countSniper();
    reportLater(Outcome::Won, kReportDelay);
    // Before he has come in, the kill shows nothing.
    if (walk()->currentFrame() < kShownFrom) {
        sounds::PlaySnd(kMission16.killSound);
        return;
    }
    kill(target(), Cause::Bullet);
}

void Level20::fail(Figure& f) {
    reportLater(Outcome::Lost, kReportDelay);
    kill(f, Cause::Bullet);
}

void Level20::onKill(Figure& f, Cause) {
    if (&f == &target()) {
        const int frame = walk()->currentFrame();
        if (frame >= kPhoneFrom && frame <= kPhoneTo) {
            c_.phoneFall->setVisible(true);
            c_.phoneFall->gotoAndPlay(1);
        }
        c_.glass3->setVisible(true);
        // His ragdoll waits at one spot of his walk; it takes over where he is.
        ragdoll::shift(f.parts, stagePos(f.headArea) - stagePos(f.head));
    } else {
        (&f == &man2() ? c_.glass2 : c_.glass1)->setVisible(true);
    }
}

void Level20::destroy() {
    // If the phone is still on the stage, its removal also cancels the level's delayed steps, so
    // it goes before the base takes the level down.
    if (homephone* h = c_.home.get()) {
        h->erasePhone();
        h->removeFromParent();
    }
    if (curtain_) curtain_->removeFromParent();
    SniperMission::destroy();
}
