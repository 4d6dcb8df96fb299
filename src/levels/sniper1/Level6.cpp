#include "levels/sniper1/Level6.h"

#include "events/GameEvent.h"
#include "kit/aim/aimMCAnim.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level6, "Level6");

namespace {
SniperRow row() {
    SniperRow r;
    r.scope = "aimL6";
    return r;
}
const std::vector<std::string> kParts = {"armT1",  "armT2", "armB1", "armB2", "footT1", "footT2", "footB1",
                                         "footB2", "foot1", "foot2", "bodyT", "bodyB",  "head"};
} // namespace

Level6::Level6(const rt::SymbolDef* symbol) : GameLevel(symbol), shot(*this, row()) {}

Level6::~Level6() = default;

void Level6::create() {
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    GameLevel::create();
    dispatchEvent(GameEvent(GameEvent::SHOW_HUD));

    blood = child<rt::Clip>("bloodL6MC");
    if (blood) {
        blood->stop();
        blood->setVisible(false);
    }
    man1 = SniperShot::Figure::find(*this, "animMan1", kParts);
    man2 = SniperShot::Figure::find(*this, "animMan2", kParts);
    brush = {man1.clip ? man1.clip->child<rt::PhysicsBody>("brushB") : nullptr, {"jBrush"}};
    roller = {man2.clip ? man2.clip->child<rt::PhysicsBody>("rollerBrBody") : nullptr, {"jRoll1", "jRoll2"}};
    for (auto* f : {&man1, &man2}) {
        if (f->runAnim) {
            f->runAnim->stop();
            f->runAnim->setVisible(false);
        }
        SniperShot::sleepParts(f->parts);
        if (f->head)
            if (auto* hole = f->head->find("holeHB")) hole->setVisible(false);
    }
    // Hidden, but held by their joints until an outcome lets them fall.
    for (auto* t : {&brush, &roller})
        if (t->body) t->body->setVisible(false);
    shot.setUp([this](rt::Point p) { onShot(p); });
}

void Level6::onShot(rt::Point impact) {
    if (shot.RUN) return;
    if (man1.hit(impact)) {
        afterShoot();
        afterRun2();
        shot.scheduleComplete(kReportDelay, GameEvent::LEVEL_3_PASSED);
    } else if (man2.hit(impact)) {
        ach::incAchCnt("killCitiz");
        afterShoot2();
        afterRun();
        shot.scheduleGameOver(kReportDelay);
    } else {
        afterRun();
        afterRun2();
        shot.scheduleGameOver(kReportDelay);
    }
}

void Level6::kill(SniperShot::Figure& f, Tool& tool) {
    sounds::PlaySnd("headExplos");
    shot.RUN = true;
    if (f.head)
        if (auto* hole = f.head->find("holeHB")) hole->setVisible(true);
    if (blood) {
        const auto* scope = shot.scope();
        if (scope) blood->setPosition(scope->x(), scope->y());
        blood->setVisible(true);
        blood->gotoAndPlay(1);
    }
    dropTool(f, tool);
    f.hideDrawing();
    if (f.headArea) f.headArea->setVisible(false);
    f.wake(kHeadImpulse);
}

void Level6::flee(SniperShot::Figure& f, Tool& tool) {
    shot.RUN = true;
    dropTool(f, tool);
    if (f.headArea) f.headArea->setVisible(false);
    SniperShot::sleepParts(f.parts);
    f.runAway();
}

void Level6::dropTool(SniperShot::Figure& f, Tool& tool) {
    if (f.clip) SniperShot::removeJoints(*f.clip, tool.joints);
    if (tool.body) SniperShot::wakeParts({tool.body});
}

void Level6::afterShoot() {
    kill(man1, brush);
}

void Level6::afterShoot2() {
    kill(man2, roller);
}

void Level6::afterRun() {
    flee(man1, brush);
}

void Level6::afterRun2() {
    flee(man2, roller);
}

void Level6::gameOverScreen() {
    shot.gameOver();
}

void Level6::levelCompleteScreen() {
    shot.levelComplete(GameEvent::LEVEL_3_PASSED);
}
