/*
 * Adds to SniperMission what is special to this mission. setUp() hides the drawn head and holds
 * the falling cigarette clip still. However the figure's part ends, by onKill() or onFlee(),
 * dropCigarette() swaps the held cigarette for the falling one; a kill also replaces the drawn
 * head with a bursting one.
 */
#include "levels/sniper1/Level1.h"

#include "kit/aim/aimMCAnim.h"
#include "kit/gore/headFullBodyLev1.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "services/ach.h"

RT_REGISTER_CLASS(Level1, "Level1");
RT_REQUIRE_SYMBOL("headFullBodyLev1");

namespace {
const SniperMissionDef kMission1 = {
    .mission = {.dragBodies = false},
    .shot = {.scope = "aimL1"},
    .figures = {{
        .ragdoll = RagdollForm::Pinned,
        .head = "headPart0",
        .pins = {"jMouseFuck", "jMouseArmB1", "jMouseArmB2", "jMouseArmT1", "jMouseArmT2", "jMouseFootB1",
                 "jMouseFootB2", "jMouseFootT1", "jMouseFootT2", "jMouseBodyB", "jMouseBodyT",
                 "jMouseHeadL1"},
        .runAnim = "lev1RunAnimation",
        .killFrom = Level1::kKillFrom,
        .loopFrom = Level1::kLoopFrom,
        .loopTo = Level1::kLoopEnd,
    }},
    .winDelay = Level1::kWinDelay,
    .failDelay = Level1::kFailDelay,
    .blood = "bloodL1MC",
};
} // namespace

Level1::Level1(const rt::SymbolDef* symbol) : SniperMission(symbol, kMission1, &c_) {}

rt::ChildDecls Level1::declaredChildren() {
    return declare(kMission1, Children());
}

void Level1::setUp() {
    c_.drawnHead->setVisible(false);
    c_.cigaretteFall->stop();
}

void Level1::onKill(Figure& f, Cause) {
    ach::getAch("lev1");
    dropCigarette();
    // The drawn head bursts into its gore rig where it stood.
    rt::DisplayNode* head = c_.drawnHead.get();
    if (auto burst = rt::ArtLibrary::current().createAs<headFullBodyLev1>("headFullBodyLev1")) {
        // The position is copied unconverted, so the burst lands on the head only while f.clip
        // shares the head's coordinate space.
        burst->setPosition(head->x(), head->y());
        f.clip->addChild(burst);
        const auto* scope = shot().scope();
        burst->explode(scope ? rt::Point{scope->x(), scope->y()} : rt::Point{});
    }
    // The head goes last, once its position has been read, and it goes even when no burst was
    // created.
    head->removeFromParent();
}

void Level1::onFlee(Figure&) {
    dropCigarette();
}

void Level1::dropCigarette() {
    rt::DisplayNode* siga = c_.cigarette.get();
    siga->setVisible(false);
    // The held cigarette sits inside animMan and the falling clip on the level, so the point
    // passes through stage space.
    const rt::Point at = globalToLocal(stagePos(siga));
    c_.cigaretteFall->setPosition(at.x, at.y);
    c_.cigaretteFall->gotoAndPlay(1);
}
