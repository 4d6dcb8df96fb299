#include "levels/sniper1/Level2.h"

#include "events/GameEvent.h"
#include "kit/sliced/TreeSlicedBodyShape.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "services/sounds.h"

RT_REGISTER_CLASS(Level2, "Level2");

namespace {
SniperRow row() {
    SniperRow r;
    r.scope = "aimL2";
    return r;
}
const std::vector<std::string> kParts = {"armT1",  "armT2", "armB1", "armB2", "footT1", "footT2",  "footB1",
                                         "footB2", "foot1", "foot2", "bodyT", "bodyB",  "headLev2"};

// The branch's outline in its own pixels: the bough of its picture, one convex polygon to cut.
const std::vector<rt::Point> kBranchOutline = {{-120, -6}, {120, -3}, {120, 3}, {-120, 7}};

bool fromPiece(const rt::ContactReport& c) {
    return dynamic_cast<const TreeSlicedBodyShape*>(c.otherOwner) ||
           dynamic_cast<const TreeSlicedBodyShape*>(c.otherBody);
}
} // namespace

Level2::Level2(const rt::SymbolDef* symbol) : GameLevel(symbol), shot(*this, row()), slicer_(*this) {}

Level2::~Level2() = default;

void Level2::create() {
    if (auto* st = stage()) st->pointer().setMode(rt::PointerInput::Mode::TouchPoint);
    allowDragging = false;
    treeBranch_ = child<rt::PhysicsBody>("treeBranch");
    if (treeBranch_) treeBranch_->setOutline({kBranchOutline});
    GameLevel::create();

    branchWhole_ = treeBranch_ != nullptr;
    treeBranchImg = treeBranch_ ? treeBranch_->find("treeBranchImg") : nullptr;
    txtL2 = find("txtL2");
    if (txtL2) txtL2->setVisible(false);
    deathAnim = child<rt::Clip>("deathAnimMC");
    branchParticle = child<rt::Clip>("branchParticle");
    blood = child<rt::Clip>("bloodL2MC");
    for (auto* c : {deathAnim, branchParticle, blood}) {
        if (!c) continue;
        c->stop();
        c->setVisible(false);
    }
    man = SniperShot::Figure::find(*this, "animMan", kParts, "headLev2", "");
    if (man.headArea) man.headArea->setVisible(false);
    holeH = man.head ? man.head->find("holeH") : nullptr;
    if (holeH) holeH->setVisible(false);
    // Hidden but in the world, resting until something strikes them: the pieces hit this body.
    SniperShot::showParts(man.parts, false);
    for (auto* p : man.parts)
        p->setAwake(false);

    auto listen = [this](const std::string& name, void (Level2::*fn)(const rt::ContactReport&)) {
        auto* b = man.clip ? man.clip->child<rt::PhysicsBody>(name) : nullptr;
        if (!b) return;
        b->setReportBeginContact(true);
        listenWhileShown(b->beginContact, [this, fn](const rt::ContactReport& c) { (this->*fn)(c); });
    };
    listen("headLev2", &Level2::handleContactHead);
    listen("armT1", &Level2::handleContactArmT1);
    listen("armB1", &Level2::handleContactArmB1);

    if (SHOW_TITLE) man.stop();
    shot.setUp([this](rt::Point p) { onShot(p); }, [this] { parseInput(); });
}

void Level2::startLevel() {
    dispatchEvent(GameEvent(GameEvent::SHOW_HUD));
    man.play();
}

void Level2::onShot(rt::Point impact) {
    // The cut decides nothing, so it runs whatever the outcome.
    if (branchWhole_ && treeBranch_ && SniperShot::hits(treeBranchImg, impact) &&
        treeBranch_->hitTestPoint(impact.x, impact.y, true)) {
        sounds::PlaySnd("branch");
        if (branchParticle) {
            const rt::Point at = globalToLocal({impact.x, impact.y - 10});
            branchParticle->setPosition(at.x, at.y);
            branchParticle->setVisible(true);
            branchParticle->gotoAndPlay(1);
        }
        const auto r = slicer_.sliceBody(*treeBranch_, globalToLocal(impact), kCutFrom, kCutTo,
                                         BodySlicer::kind<TreeSlicedBodyShape>());
        if (r.cut) {
            treeBranch_ = nullptr;
            treeBranchImg = nullptr;
            branchWhole_ = false;
        }
        return;
    }
    if (shot.RUN) return;
    if (man.hit(impact))
        afterShoot(true);
    else
        afterRun();
}

void Level2::handleContactHead(const rt::ContactReport& c) {
    if (!fromPiece(c) || CONTACT_ARM || CONTACT_HEAD) return;
    runAfterStep([this] {
        CONTACT_HEAD = true;
        if (!shot.RUN) afterShoot(false);
    });
}

void Level2::handleContactArmT1(const rt::ContactReport& c) {
    if (fromPiece(c)) armTouched(CONTACT_ARM_T1, CONTACT_ARM_B1);
}

void Level2::handleContactArmB1(const rt::ContactReport& c) {
    if (fromPiece(c)) armTouched(CONTACT_ARM_B1, CONTACT_ARM_T1);
}

void Level2::armTouched(bool& mine, bool& other) {
    CONTACT_ARM = true;
    mine = true;
    if (other) return;
    runAfterStep([this, &other] {
        other = true;
        if (!shot.RUN) afterRun();
    });
}

void Level2::afterShoot(bool SHOOT) {
    sounds::PlaySnd("headExplos");
    shot.RUN = true;
    if (SHOOT) {
        if (holeH) holeH->setVisible(true);
        shot.scheduleGameOver(kReportDelay, [this] {
            if (txtL2) txtL2->setVisible(true);
        });
    } else {
        shot.scheduleComplete(kReportDelay, GameEvent::LEVEL_2_PASSED);
    }
    if (deathAnim) {
        deathAnim->setVisible(true);
        deathAnim->gotoAndPlay(1);
    }
    man.hideDrawing();
    SniperShot::wakeParts(man.parts);
    if (SHOOT) SniperShot::headImpulse(man.head, kHeadImpulse);
    if (blood) {
        blood->setVisible(true);
        blood->gotoAndPlay(1);
    }
}

void Level2::afterRun() {
    shot.RUN = true;
    shot.scheduleGameOver(kReportDelay, [this] {
        if (txtL2) txtL2->setVisible(true);
    });
    if (man.mainAnim) man.mainAnim->gotoAndPlay(kFleeFrom);
}

void Level2::parseInput() {
    if (shot.RUN || !man.mainAnim) return;
    if (man.mainAnim->currentFrame() == kIdleEnd) man.mainAnim->gotoAndPlay(kIdleFrom);
}

void Level2::gameOverScreen() {
    shot.gameOver([this] {
        if (txtL2) txtL2->setVisible(true);
    });
}

void Level2::levelCompleteScreen() {
    shot.levelComplete(GameEvent::LEVEL_2_PASSED);
}
