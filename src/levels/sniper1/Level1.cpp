#include "levels/sniper1/Level1.h"

#include "events/GameEvent.h"
#include "kit/aim/aimMCAnim.h"
#include "kit/gore/headFullBodyLev1.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/ach.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level1, "Level1");

namespace {
SniperRow row() {
    SniperRow r;
    r.scope = "aimL1";
    return r;
}
const std::vector<std::string> kPins = {"jMouseFuck",   "jMouseArmB1",  "jMouseArmB2",  "jMouseArmT1",
                                        "jMouseArmT2",  "jMouseFootB1", "jMouseFootB2", "jMouseFootT1",
                                        "jMouseFootT2", "jMouseBodyB",  "jMouseBodyT",  "jMouseHeadL1"};
const std::vector<std::string> kParts = {"armT2",     "armB2",  "armT1",  "armB1", "footB2",
                                         "footT2",    "footB1", "footT1", "bodyB", "bodyT",
                                         "headPart0", "foot1",  "foot2"};
} // namespace

Level1::Level1(const rt::SymbolDef* symbol) : GameLevel(symbol), shot(*this, row()) {}

Level1::~Level1() = default;

void Level1::create() {
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    allowDragging = false;
    GameLevel::create();

    animMan = child<rt::Clip>("animMan");
    if (animMan) {
        mainAnim = animMan->child<rt::Clip>("mainAnim");
        runAnim = animMan->child<rt::Clip>("lev1RunAnimation");
        headArea = animMan->find("headArea");
        siga = animMan->find("siga");
        if (auto* head = animMan->find("headLev0")) head->setVisible(false);
        ragdoll = SniperShot::parts(*animMan, kParts);
    }
    SniperShot::showParts(ragdoll, false);
    if (headArea) headArea->setVisible(false);
    if (runAnim) {
        runAnim->stop();
        runAnim->setVisible(false);
    }
    sigaFall = child<rt::Clip>("sigaFallL1");
    if (sigaFall) sigaFall->stop();
    blood = child<rt::Clip>("bloodL1MC");
    if (blood) {
        blood->stop();
        blood->setVisible(false);
    }
    if (animMan && mainAnim) {
        if (SHOW_TITLE) {
            animMan->stop();
            mainAnim->stop();
        } else {
            animMan->gotoAndPlay(1);
            mainAnim->gotoAndPlay(1);
        }
    }
    shot.setUp([this](rt::Point p) { onShot(p); }, [this] { parseInput(); });
}

void Level1::startLevel() {
    dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    if (animMan) animMan->play();
    if (mainAnim) mainAnim->play();
}

void Level1::onShot(rt::Point impact) {
    if (shot.RUN) return;
    if (SniperShot::hits(headArea, impact))
        handleShootMain();
    else
        afterRun();
}

void Level1::handleShootMain() {
    shot.RUN = true;
    if (animMan && animMan->currentFrame() >= kKillFrom) {
        ach::getAch("lev1");
        afterShoot();
    } else {
        afterRun();
    }
}

void Level1::afterShoot() {
    shot.scheduleComplete(kWinDelay, GameEvent::LEVEL_1_PASSED);
    sounds::PlaySnd("headExplos");
    BOOL_ANIM = true;
    if (mainAnim) mainAnim->setVisible(false);
    if (animMan) animMan->stop();
    dropCigarette();
    if (animMan) {
        if (auto* head = animMan->find("headLev0")) {
            if (auto burst = rt::ArtLibrary::current().createAs<headFullBodyLev1>("headFullBodyLev1")) {
                burst->setPosition(head->x(), head->y());
                animMan->addChild(burst);
                const auto* scope = shot.scope();
                burst->explode(scope ? rt::Point{scope->x(), scope->y()} : rt::Point{});
            }
            head->removeFromParent();
        }
    }
    if (blood) {
        blood->setVisible(true);
        blood->gotoAndPlay(1);
    }
    if (animMan) SniperShot::removeJoints(*animMan, kPins);
    SniperShot::showParts(ragdoll, true);
}

void Level1::afterRun() {
    shot.RUN = true;
    shot.scheduleGameOver(kFailDelay);
    if (mainAnim) {
        mainAnim->setVisible(false);
        mainAnim->stop();
    }
    if (runAnim) {
        runAnim->setVisible(true);
        runAnim->gotoAndPlay(1);
    }
    if (animMan) animMan->stop();
    dropCigarette();
}

void Level1::dropCigarette() {
    if (!siga || !sigaFall) return;
    siga->setVisible(false);
    const rt::Point at = globalToLocal(SniperShot::stagePos(siga));
    sigaFall->setPosition(at.x, at.y);
    sigaFall->gotoAndPlay(1);
}

void Level1::parseInput() {
    if (!mainAnim || !animMan || BOOL_ANIM) return;
    if (mainAnim->currentFrame() == kLoopEnd) {
        mainAnim->gotoAndPlay(kLoopFrom);
        animMan->gotoAndPlay(kLoopFrom);
    }
}

void Level1::gameOverScreen() {
    shot.gameOver();
}

void Level1::levelCompleteScreen() {
    shot.levelComplete(GameEvent::LEVEL_1_PASSED);
}
