/*
 * Runs the interrogation of a man tied by a simulated rope to a car. setUp() lays the ground under
 * the car and the houses over it, then builds the rope. Each frame moves the rope, covers the gaps
 * at its ends and writes its two end particles anew. Falling health opens the stages, and below
 * zero it leads from changeHealthBar() to ropeBreak(), which defers cutRope() until after the
 * physics step. From then on carEndOfRope() works from the stored knot.
 */
#include "levels/interrogations/Level18.h"

#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "game/PhysicsGame.h"
#include "game/Utilities.h"
#include "kit/cars/DeviceModel.h"
#include "kit/cars/carPlayerTopDopros.h"
#include "kit/rigs/SceneOrder.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/host/AppHost.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "services/sounds.h"

#include <cmath>

RT_REGISTER_CLASS(Level18, "Level18");
RT_REQUIRE_SYMBOL("mapLvl18");
RT_REQUIRE_SYMBOL("mapLvl18LowRes");
RT_REQUIRE_SYMBOL("mapHousesLvl18LowRes");

namespace {
using P = HeroSpeechPanel;

const InterrogationDef kDef{.mission = {.hud = HudRequest::AtSetUp, .dragBodies = false},
                            .panel = "heroSpeechPanelMCL18",
                            .stages = {{&P::INTERROG_STEP_1, &P::INTERROG_STAGE_1, "quest3", true},
                                       {&P::INTERROG_STEP_2, &P::INTERROG_STAGE_2, "quest4_Intro"}},
                            .told = &P::INTERROG_STEP_4,
                            .comments = {comment::end, comment::failDead, comment::fail}};

using RP = RopeParticle;
// From the man's end to the car's, free all along: the level writes both ends after every frame.
constexpr RopeParticle kParticles[] = {RP::loose(132, 173, 5), RP::loose(140, 173), RP::loose(149, 173),
                                       RP::loose(158, 173),    RP::loose(166, 173), RP::loose(175, 173),
                                       RP::loose(183, 173),    RP::loose(192, 173), RP::loose(200, 173, 5)};
constexpr RopeLink kLinks[] = {{0, 1, "ropeText1"}, {1, 2, "ropeText2"}, {2, 3, "ropeText3"},
                               {3, 4, "ropeText4"}, {4, 5, "ropeText5"}, {5, 6, "ropeText6"},
                               {6, 7, "ropeText7"}, {7, 8, "ropeText8"}};
const RopeDef kRope{.clipBounds = rt::Rect{-819.8, -540.7, 1739, 1406.9},
                    .grav = {0, 0},
                    .iterations = 1,
                    .particles = kParticles,
                    .links = kLinks};
// Link 4 joins particles 4 and 5, so cutting it leaves 0 to 4 with the man and 5 to 8 with the
// car.
constexpr size_t kMiddleLink = 4;

// A missing joint counts as (0, 0), which puts that rope end at the car's start position.
rt::Point jointAt(const rt::PhysicsJoint* j) {
    return j ? rt::Point{j->x(), j->y()} : rt::Point{};
}
} // namespace

Level18::Children::Children() : rope(this, kRope) {}

Level18::Level18(const rt::SymbolDef* symbol) : Interrogation(symbol, kDef, &c_) {}

Level18::~Level18() = default;

rt::ChildDecls Level18::declaredChildren() {
    return declare(kDef, Children());
}

void Level18::beforeWorld() {
    OLD_DEVICE = DeviceModel::isOld(rt::AppHost::instance().deviceDescription);
    zanosSoundChannel.start("Zanos", 0);
    setGravity({0, 0});
    scrolling = true;
    INTERROG_STAGE_1 = INTERROG_STAGE_2 = ROPE_BREAK = false;
    BOOL_BUTT_GAS = BOOL_BUTT_BREAK = BOOL_BUTT_LEFT = BOOL_BUTT_RIGHT = false;
}

void Level18::setUp() {
    auto& art = rt::ArtLibrary::current();
    ground_ = art.create(OLD_DEVICE ? "mapLvl18LowRes" : "mapLvl18");
    houses_ = art.create("mapHousesLvl18LowRes");

    c_.buttons.attach(*this, rt::Owner(*this), Utilities::buttonScale(), Utilities::_buttOffsetX);

    car1 = c_.carPlayerTD.get();
    // The start position is added to joint and body positions to place them in the level: a start
    // of (300, 200) and a joint at (10, -40) give (310, 160).
    carCoordOffsetX = car1->x();
    carCoordOffsetY = car1->y();
    c_.carImg->setVisible(false);
    skid.setMarker(c_.carImg.get());

    if (ground_) addChildAt(ground_, 0);
    // The car's index is read after the ground went in below it: a car pushed from 3 to 4 puts the
    // houses at 5, just above it.
    if (houses_) addChildAt(houses_, getChildIndex(car1) + 1);

    // The talk, the health and the buttons stay still on screen while the map scrolls under them.
    if (rt::DisplayNode* host = parent()) {
        for (rt::DisplayNode* n :
             {static_cast<rt::DisplayNode*>(&panel()), static_cast<rt::DisplayNode*>(c_.healthBarTDMC.get()),
              c_.buttons.buttonGroupOneMC.get(), c_.buttons.buttonGroupTwoMC.get()})
            host->addChild(n->self());
    }
    buildRope();
}

void Level18::buildRope() {
    c_.rope.build(w, *this, car1);
    middle_ = w->cons[kMiddleLink];
}

void Level18::destroy() {
    if (w) w->clearEverything();
    for (auto* layer : {&ground_, &houses_})
        if (*layer) (*layer)->removeFromParent();
    zanosSoundChannel.stop();
    // setUp() moved these to the parent, so they would stay on screen after the level if they were
    // not removed here.
    for (rt::DisplayNode* n :
         {static_cast<rt::DisplayNode*>(&panel()), static_cast<rt::DisplayNode*>(c_.healthBarTDMC.get()),
          c_.buttons.buttonGroupOneMC.get(), c_.buttons.buttonGroupTwoMC.get()})
        n->removeFromParent();
    rt::AppHost::instance().gcHint();
    Interrogation::destroy();
}

rt::Point Level18::carEndOfRope() const {
    const rt::Point off{carCoordOffsetX, carCoordOffsetY};
    // After the cut the knot is kept in the car body's own coordinates, so it moves and turns with
    // the car. Until then the joint gives the place.
    if (carKnot_)
        if (auto* body = car1->bodyC()) return globalToLocal(body->localToGlobal(*carKnot_));
    const rt::Point j = jointAt(car1->jointArmRopeOnCar());
    return {off.x + j.x, off.y + j.y};
}

void Level18::onFrame() {
    if (w && car1->bodyC()) {
        // The rope goes first, because the end pieces are stretched to its skins. The particle
        // ends written below are then ready for the next frame.
        c_.rope.frame(*w);
        const rt::Point off{carCoordOffsetX, carCoordOffsetY};
        const rt::Point manEnd = jointAt(car1->jointArmRope());
        // The end pieces close the gaps at the man and at the car, where the rope lags a frame behind.
        const rt::DisplayNode& first = c_.rope.skin(0);
        SceneOrder::stretch(*c_.manPiece, {off.x + manEnd.x, off.y + manEnd.y}, SceneOrder::at(first));
        const rt::DisplayNode& last = c_.rope.skin(kRope.links.size() - 1);
        const double rot = last.rotation() * rt::kPi / 180;
        const rt::Point car = SceneOrder::at(*car1->bodyC());
        // At rotation 0 the last skin ends one width to the right, at 90 degrees one height down.
        SceneOrder::stretch(
            *c_.carPiece, {off.x + car.x, off.y + car.y},
            {last.x() + last.width() * std::cos(rot), last.y() + last.height() * std::sin(rot)});
        w->parts.front()->X = off.x + manEnd.x;
        w->parts.front()->Y = off.y + manEnd.y;
        const rt::Point carEnd = carEndOfRope();
        w->parts.back()->X = carEnd.x;
        w->parts.back()->Y = carEnd.y;
    }
    // Both flags are set before pressOn(), so they are up to date when it runs, and they stay set
    // even if health changes later.
    if (healthVar <= kStage1Health) INTERROG_STAGE_1 = true;
    if (healthVar <= kStage2Health) INTERROG_STAGE_2 = true;
    pressOn();
    skid.frame(car1->drive, zanosSoundChannel);
}

bool Level18::pressureHeld(size_t stage) const {
    return stage == 0 ? INTERROG_STAGE_1 : INTERROG_STAGE_2;
}

void Level18::changeHealthBar(double damage) {
    if (ROPE_BREAK) return;
    healthVar -= damage;
    if (healthVar >= 0) {
        // The bar shows whole points: 73.6 gives 0.73. At 0.4 it is already empty, yet the rope
        // holds until health is below 0.
        c_.bar->setScaleX(std::floor(healthVar) / 100);
    } else {
        c_.bar->setScaleX(0);
        ropeBreak(true);
    }
}

void Level18::ropeBreak(bool SHOOT) {
    if (ROPE_BREAK) return;
    sounds::PlaySnd("ropeCut");
    // Set at once although the cut is deferred, so a second break or further damage in the same
    // step does nothing.
    ROPE_BREAK = true;
    // Joints must not be destroyed during a physics step, so the cut waits for its end.
    runAfterStep([this] { cutRope(); }, rt::Owner(*this));
    // SHOOT only selects the failure comment: failDead when health ran out, fail otherwise.
    if (decide()) closeTalk(comment::end, SHOOT ? comment::failDead : comment::fail, kResultDelay);
}

void Level18::cutRope() {
    if (w && middle_) w->removeConstraint(middle_);
    rt::PhysicsJoint* tether = car1->jointArmRopeOnCar();
    rt::PhysicsBody* body = car1->bodyC();
    if (tether && body) {
        // The car's half of the rope keeps to the knot on the car once no joint shows it there.
        carKnot_ = body->globalToLocal(tether->localToGlobal({0, 0}));
        // The joint goes last, since the knot's place was read from it.
        tether->destroyJoint();
    }
}
