#include "levels/sniper1/Level3.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level3, "Level3");

namespace {
SniperRow row() {
    SniperRow r;
    r.scope = "aimL3";
    r.fireButton = "shootBut2";
    r.panel = "aimInfoAnimL3";
    r.equippedScope = true;
    r.windOff = 30;
    r.windScale = 1.5;
    r.distanceOff = 1526;
    r.distanceScale = 0.03;
    r.durability = 1;
    r.hideDelay = 1;
    r.panelMoves = true;
    r.usesOnAim = false;
    return r;
}

// The ragdoll set under `prefix` ("rag." or "ragBefKiss.") with its head.
std::vector<std::string> ragdollSet(const std::string& prefix, const std::string& head) {
    std::vector<std::string> out;
    for (const char* p : {"armT1", "armT2", "armB1", "armB2", "footT1", "footT2", "footB1", "footB2", "foot1",
                          "foot2", "bodyT", "bodyB"})
        out.push_back(prefix + p);
    out.push_back(head);
    return out;
}
} // namespace

Level3::Level3(const rt::SymbolDef* symbol) : GameLevel(symbol), shot(*this, row()) {}

Level3::~Level3() = default;

void Level3::create() {
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    GameLevel::create();

    txtL3 = find("txtL3");
    if (txtL3) txtL3->setVisible(false);
    blood = child<rt::Clip>("bloodL3MC");
    if (blood) {
        blood->stop();
        blood->setVisible(false);
    }
    // The suffix marks the man's kissing set but the woman's standing one.
    man = SniperShot::Figure::find(*this, "animMan1", ragdollSet("rag.", "head"));
    manKiss = SniperShot::Figure::find(*this, "animMan1", ragdollSet("ragBefKiss.", "headBefKiss"),
                                       "headBefKiss", "");
    woman = SniperShot::Figure::find(*this, "animWoman2", ragdollSet("ragBefKiss.", "headBefKiss"),
                                     "headBefKiss");
    womanKiss = SniperShot::Figure::find(*this, "animWoman2", ragdollSet("rag.", "head"), "head", "");
    for (auto* f : {&man, &woman}) {
        if (f->runAnim) {
            f->runAnim->stop();
            f->runAnim->setVisible(false);
        }
        if (f->headArea) f->headArea->setVisible(false);
    }
    for (auto* f : {&man, &manKiss, &woman, &womanKiss})
        SniperShot::sleepParts(f->parts);
    if (SHOW_TITLE) stillBoth();

    auto watch = [this](SniperShot::Figure& f) {
        return [this, &f] { return !KILL_2 && f.mainAnim && f.mainAnim->currentFrame() > kPanelAfter; };
    };
    shot.setWatches({{[this] { return man.headArea; }, true, watch(man)},
                     {[this] { return woman.headArea; }, false, watch(woman)}});
    shot.setUp([this](rt::Point p) { onShot(p); });
}

void Level3::startLevel() {
    dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    man.play();
    woman.play();
}

void Level3::stillBoth() {
    man.stop();
    woman.stop();
}

int Level3::frameOf(const SniperShot::Figure& f) {
    return f.clip ? f.clip->currentFrame() : 0;
}

void Level3::onShot(rt::Point impact) {
    if (shot.RUN) return;
    shot.RUN = true;
    const bool onMan = man.hit(impact), onWoman = woman.hit(impact);
    void (Level3::*outcome)() = onMan && onWoman ? &Level3::afterShoot3
                                : onMan          ? &Level3::handleShootMain
                                : onWoman        ? &Level3::handleShootMainTwo
                                                 : &Level3::afterRunAll;
    rt::Tweener::delayedCall(rt::Owner(*this), kOutcomeDelay, [this, outcome] { (this->*outcome)(); });
}

// The frame windows are read when the outcome runs, a second after the shot.
void Level3::handleShootMain() {
    const int f = frameOf(man);
    if (f >= kManKillFrom && f <= kManKillTo)
        afterShoot();
    else
        afterRunAll();
}

void Level3::handleShootMainTwo() {
    const int f = frameOf(woman);
    if (f >= kWomanKillFrom && f <= kWomanKillTo)
        afterShoot2();
    else
        afterRunAll();
}

void Level3::afterRunAll() {
    KILL_2 = true;
    afterRun();
    afterRun2();
    shot.scheduleGameOver(kReportDelay, [this] {
        if (txtL3) txtL3->setVisible(true);
    });
}

void Level3::afterShoot3() {
    KILL_2 = true;
    shot.countSniper("lev3");
    sounds::PlaySnd("headExplos");
    shot.scheduleComplete(kReportDelay, GameEvent::LEVEL_12_PASSED);
    bleedAt(manKiss.head);
    man.hideDrawing();
    woman.hideDrawing();
    stillBoth();
    SniperShot::wakeParts(manKiss.parts);
    SniperShot::wakeParts(womanKiss.parts);
    // One draw pushes both heads alike.
    const double k = rt::Random::range(-kBothImpulse, kBothImpulse);
    for (auto* head : {womanKiss.head, manKiss.head})
        if (head) head->applyLinearImpulseAtCenter({k, 0});
}

void Level3::afterShoot() {
    KILL_2 = true;
    sounds::PlaySnd("headExplos");
    bleedAt(man.head);
    man.hideDrawing();
    woman.hideDrawing();
    stillBoth();
    if (woman.runAnim) {
        woman.runAnim->setVisible(true);
        woman.runAnim->gotoAndPlay(1);
    }
    man.wake(kManImpulse);
    shot.scheduleGameOver(kReportDelay, [this] {
        if (txtL3) txtL3->setVisible(true);
    });
}

void Level3::afterShoot2() {
    KILL_2 = true;
    sounds::PlaySnd("headExplos");
    ach::getAch("misog");
    bleedAt(woman.head);
    man.hideDrawing();
    woman.hideDrawing();
    stillBoth();
    if (man.runAnim) {
        man.runAnim->setVisible(true);
        man.runAnim->gotoAndPlay(1);
    }
    woman.wake(kWomanImpulse);
    shot.scheduleGameOver(kReportDelay, [this] {
        if (txtL3) txtL3->setVisible(true);
    });
}

void Level3::afterRun() {
    man.runAway();
}

void Level3::afterRun2() {
    woman.runAway();
}

void Level3::bleedAt(const rt::DisplayNode* head) {
    if (!blood) return;
    const rt::Point at = globalToLocal(SniperShot::stagePos(head));
    blood->setPosition(at.x, at.y);
    blood->setVisible(true);
    blood->gotoAndPlay(1);
}

void Level3::gameOverScreen() {
    shot.gameOver([this] {
        if (txtL3) txtL3->setVisible(true);
    });
}

void Level3::levelCompleteScreen() {
    shot.levelComplete(GameEvent::LEVEL_12_PASSED);
}
