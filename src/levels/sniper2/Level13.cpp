#include "levels/sniper2/Level13.h"

#include "kit/aim/aimMCAnim.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Clip.h"
#include "runtime/physics/PhysicsBody.h"

RT_REGISTER_CLASS(Level13, "Level13");

namespace {
const SniperMissionDef kMission6 = {
    .mission = {.hud = HudRequest::AtSetUp, .failText = "txtL13"},
    // In the mirror the bullet's drop points up the screen.
    .shot = {.scope = "aimL13",
             .panel = "aimInfoAnimL13",
             .scopeFrame = 2,
             .distanceOff = 500,
             .distanceScale = -0.03,
             .durability = 0.4,
             .hideDelay = 1,
             .panelMoves = true},
    .figures = {groupFigure("animMan1", false, 1.3, -2), groupFigure("animMan2", true, 2),
                groupFigure("animMan3", false, 2), groupFigure("animMan4", false, 2)},
    .judgeDelay = Level13::kOutcomeDelay,
    .winDelay = Level13::kReportDelay,
    .failDelay = Level13::kReportDelay,
};
} // namespace

Level13::Level13(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission6, &c_) {}

rt::ChildDecls Level13::declaredChildren() {
    rt::ChildDecls out = declare(kMission6, Children());
    // Optional in the code because the first outcome removes them; the art must hold them.
    for (const char* m : {"headArea1", "headArea2", "headArea3", "headArea4"})
        out.push_back({m});
    return out;
}

rt::Clip* Level13::runAnim(size_t i) const {
    return c_.runs[i];
}

rt::DisplayNode* Level13::marker(size_t i) const {
    const std::array<rt::DisplayNode*, 4> marks = {c_.marker1.get(), c_.marker2.get(), c_.marker3.get(),
                                                   c_.marker4.get()};
    return marks.at(i);
}

void Level13::setUp() {
    c_.talk->stop();
    c_.blood->stop();
    c_.blood->setVisible(false);
    scopeAt_ = {shot().scope()->x(), shot().scope()->y()};
    back1At_ = {c_.back1->x(), c_.back1->y()};
    back2At_ = {c_.back2->x(), c_.back2->y()};
    std::vector<SniperWatch> watches;
    for (size_t i = 0; i < 4; ++i) {
        runAnim(i)->stop();
        runAnim(i)->setVisible(false);
        if (auto* m = marker(i)) m->setVisible(false);
        // The panel opens on the side away from the bridge's middle.
        watches.push_back({[this, i] { return marker(i); }, i < 2});
    }
    shot().setWatches(std::move(watches));
    c_.caseB->setVisible(false);
    c_.caseB->setActive(false);
    if (!SHOW_TITLE) c_.talk->play();
}

void Level13::onStart() {
    SniperMission::onStart();
    c_.talk->play();
}

void Level13::onFrame() {
    const aimMCAnim* scope = shot().scope();
    const double dx = scopeAt_.x - scope->x(), dy = scopeAt_.y - scope->y();
    c_.back1->setPosition(back1At_.x + kFarParallax * dx, back1At_.y + kFarParallax * dy);
    c_.back2->setPosition(back2At_.x + kNearParallax * dx, back2At_.y + kNearParallax * dy);
}

// The hit list runs in the men's order: through two heads at once, the lower-numbered man decides.
void Level13::judge(const Shot& s) {
    outcome(s.hit.empty() ? nullptr : s.hit.front());
}

void Level13::outcome(Figure* victim) {
    const bool won = victim == &figure(kTarget);
    reportLater(won ? Outcome::Won : Outcome::Lost, kReportDelay);
    // The blood goes where the victim's marker was; read it before the markers go.
    const size_t k = victim ? static_cast<size_t>(victim - &figure(0)) : 0;
    const rt::DisplayNode* mark = victim ? marker(k) : nullptr;
    const rt::Point bloodAt = mark ? globalToLocal(stagePos(mark)) : rt::Point{};
    for (size_t i = 0; i < 4; ++i)
        if (auto* m = marker(i)) m->removeFromParent();
    if (victim) {
        kill(*victim, Cause::Bullet);
        c_.blood->setPosition(bloodAt.x, bloodAt.y);
        c_.blood->setVisible(true);
        c_.blood->gotoAndPlay(1);
    }
    fleeAllBut(victim);
    // Whoever falls, the bridge under him takes him; the case lands on its own stretch unless the target's
    // fall covers it.
    std::vector<rt::PhysicsBody*> grounds;
    if (victim == &figure(1)) grounds.push_back(c_.ground1.get());
    if (victim == &figure(2)) grounds.push_back(c_.ground2.get());
    if (victim == &figure(3)) grounds.push_back(c_.ground3.get());
    if (!won) grounds.push_back(c_.groundCase.get());
    for (auto* g : grounds) {
        g->setActive(true);
        g->setAwake(true);
    }
    dropCase();
}

void Level13::onFlee(Figure& f) {
    f.clip->stop();
    f.hideDrawing();
    rt::Clip* run = runAnim(static_cast<size_t>(&f - &figure(0)));
    run->setVisible(true);
    run->gotoAndPlay(1);
}

void Level13::dropCase() {
    rt::PhysicsBody* c = c_.caseB.get();
    ragdoll::wake({c});
    c->applyLinearImpulseAtCenter({rt::Random::range(kCaseImpulseFrom, kCaseImpulseTo), 0});
    c->applyTorque(rt::Random::range(kCaseTorqueFrom, kCaseTorqueTo));
}
