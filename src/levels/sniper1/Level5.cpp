#include "levels/sniper1/Level5.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tweener.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level5, "Level5");

namespace {
SniperRow row() {
    SniperRow r;
    r.scope = "aimL5";
    r.panel = "aimInfoAnimL5";
    r.equippedScope = true;
    r.windOff = 10;
    r.windScale = 1.5;
    r.distanceOff = 50;
    r.distanceScale = 0.03;
    r.durability = 0.4;
    r.hideDelay = 1;
    r.updateOnStep = true;
    return r;
}
const std::vector<std::string> kParts = {"armT1",  "armT2", "armB1", "armB2", "footT1", "footT2", "footB1",
                                         "footB2", "foot1", "foot2", "bodyT", "bodyB",  "head"};
const std::vector<std::string> kPins = {"jMouseHead",   "jMouseBodyB", "jMouseArmT1",
                                        "jMouseArmT2",  "jMouseArmB1", "jMouseFootT1",
                                        "jMouseFootT2", "jMouseFoot1", "jMouseFoot2"};
} // namespace

Level5::Level5(const rt::SymbolDef* symbol) : GameLevel(symbol), shot(*this, row()) {
    shot.endDragOnReport = false;
}

Level5::~Level5() = default;

void Level5::create() {
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    GameLevel::create();

    blood = child<rt::Clip>("bloodL5MC");
    if (blood) {
        blood->stop();
        blood->setVisible(false);
    }
    man1 = SniperShot::Figure::find(*this, "animMan1", kParts, "head", "");
    man2 = SniperShot::Figure::find(*this, "animMan2", kParts, "head", "");
    if (man1.headArea) man1.headArea->setVisible(false);
    SniperShot::showParts(man1.parts, false);
    SniperShot::sleepParts(man2.parts);
    man1.stop();
    if (man1.clip) man1.clip->addFrameScript(kJumpEndFrame, [this] { jumpEnd(); });

    shot.setWatches(
        {{[this] { return static_cast<rt::DisplayNode*>(man2.head); }, false, [this] { return !KILL_2; }}});
    shot.setUp([this](rt::Point p) { onShot(p); });
    if (!SHOW_TITLE) rt::Tweener::delayedCall(rt::Owner(*this), kJumpDelay, [this] { manJump(); });
}

void Level5::startLevel() {
    dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    rt::Tweener::delayedCall(rt::Owner(*this), kJumpDelay, [this] { manJump(); });
}

void Level5::manJump() {
    man1.play();
}

void Level5::jumpEnd() {
    rt::Tweener::delayedCall(rt::Owner(*this), kFailDelay, [this] { gameOverScreen(); });
}

void Level5::onShot(rt::Point impact) {
    // No latch here: the handlers hold their own.
    if (man1.hit(impact)) {
        rt::Tweener::delayedCall(rt::Owner(*this), kKillDelay, [this] { handleShootMain(); });
    } else if (SniperShot::hits(man2.head, impact)) {
        KILL_2 = true;
        rt::Tweener::delayedCall(rt::Owner(*this), kKillDelay, [this] { handleShootMain2(); });
    }
}

void Level5::handleShootMain() {
    if (shot.RUN) return;
    shot.countSniper("lev5");
    shot.RUN = true;
    rt::Tweener::delayedCall(rt::Owner(*this), kWinDelay, [this] { levelCompleteScreen(); });
    sounds::PlaySnd("headExplos");
    bleedAt(man1.head);
    man1.hideDrawing();
    if (man1.clip) {
        man1.clip->stop();
        SniperShot::removeJoints(*man1.clip, kPins);
    }
    SniperShot::showParts(man1.parts, true);
    SniperShot::headImpulse(man1.head, kHeadImpulse);
}

void Level5::handleShootMain2() {
    if (RUN2) return;
    ach::incAchCnt("killCitiz");
    RUN2 = true;
    rt::Tweener::delayedCall(rt::Owner(*this), kFailDelay, [this] { gameOverScreen(); });
    sounds::PlaySnd("headExplos");
    bleedAt(man2.head);
    man2.hideDrawing();
    if (man2.clip) man2.clip->stop();
    man2.wake(kHeadImpulse);
}

void Level5::bleedAt(const rt::DisplayNode* head) {
    if (!blood) return;
    const rt::Point at = globalToLocal(SniperShot::stagePos(head));
    blood->setPosition(at.x, at.y);
    blood->setVisible(true);
    blood->gotoAndPlay(1);
}

void Level5::gameOverScreen() {
    if (KILL_3) return;
    KILL_3 = true;
    shot.gameOver();
}

void Level5::levelCompleteScreen() {
    if (KILL_2) return;
    shot.levelComplete(GameEvent::LEVEL_9_PASSED);
}
