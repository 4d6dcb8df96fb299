// What the mission bases do for every level of their kind: contact rules, pressure stages of an
// interrogation, a betting game's one result.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "levels/mission/BettingGame.h"
#include "levels/mission/Interrogation.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/physics/PhysicsBody.h"

#include <gtest/gtest.h>

namespace {

// A box dropped on a floor: it strikes, bounces and strikes again.
struct DropMission : Mission {
    static inline const MissionDef kDef{.hud = HudRequest::Never};
    DropMission() : Mission(nullptr, kDef) {}
    std::shared_ptr<rt::PhysicsBody> box = std::make_shared<rt::PhysicsBody>();
    std::shared_ptr<rt::PhysicsBody> floor = std::make_shared<rt::PhysicsBody>();
    std::vector<bool> reactedInStep;
    int contacts = 0;

    void beforeWorld() override {
        // With y pointing down, the floor's top edge lies at 195 and the box's lower edge at 155,
        // so the box has 40 to fall before its first contact.
        floor->setOutline({{{-100, -5}, {100, -5}, {100, 5}, {-100, 5}}});
        floor->setPosition(200, 200);
        box->setOutline({{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}});
        box->setPosition(200, 150);
        addChild(floor);
        addChild(box);
    }
    void setUp() override {
        floor->setType("static");
        // This listener counts every contact that begins and serves as the yardstick: the rule
        // below may react to only the first of them.
        listenWhileShown(box->beginContact, [this](const rt::ContactReport&) { ++contacts; });
        onContacts({{*box, Touch::kind<rt::PhysicsBody>(), [this] {
                         // The reaction notes whether the physics world is in the middle of a
                         // step, which the test reads afterwards.
                         reactedInStep.push_back(locked());
                         box->applyLinearImpulseAtCenter({0, -0.3}); // a change a step could not take
                     }}});
    }
};

// Two boxes landing on one floor in the same step: the first one's reaction removes the second box.
struct TwoDropMission : Mission {
    static inline const MissionDef kDef{.hud = HudRequest::Never};
    TwoDropMission() : Mission(nullptr, kDef) {}
    std::shared_ptr<rt::PhysicsBody> a = std::make_shared<rt::PhysicsBody>();
    std::shared_ptr<rt::PhysicsBody> b = std::make_shared<rt::PhysicsBody>();
    std::shared_ptr<rt::PhysicsBody> floor = std::make_shared<rt::PhysicsBody>();
    int reactedA = 0, reactedB = 0;

    void beforeWorld() override {
        floor->setOutline({{{-100, -5}, {100, -5}, {100, 5}, {-100, 5}}});
        floor->setPosition(200, 200);
        for (auto* box : {a.get(), b.get()})
            box->setOutline({{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}});
        // Both boxes start at the same height and have the same shape, so they land in the same
        // step. They are 40 apart and 10 wide, so they touch the floor but not each other.
        a->setPosition(180, 150);
        b->setPosition(220, 150);
        addChild(floor);
        addChild(a);
        addChild(b);
    }
    void setUp() override {
        floor->setType("static");
        // Both contacts are gathered in one step before either reaction runs. The rule for the
        // first box then takes away the second, whose own reaction is already due.
        onContacts({{*a, Touch::kind<rt::PhysicsBody>(),
                     [this] {
                         ++reactedA;
                         // The box has to leave its parent before the pointer is reset, since the
                         // call goes through that pointer. After both, the level and the display
                         // tree no longer own it.
                         b->removeFromParent();
                         b.reset(); // nothing holds it now
                     }},
                    {*b, Touch::kind<rt::PhysicsBody>(), [this] { ++reactedB; }}});
    }
};

using P = HeroSpeechPanel;
// A talk without frame scripts: the test raises its flags as a talk's table would.
const HeroTalk kTalk{.kind = "TalkPanel", .openingButtons = 0};

struct TalkMission : Interrogation {
    // The first stage plays on from its label, while the second, marked true, goes to its point
    // and stays there. The told flag is separate from both.
    static inline const InterrogationDef kDef{
        .mission = {.hud = HudRequest::Never},
        .panel = "talk",
        .stages = {{&P::INTERROG_STEP_1, &P::INTERROG_STAGE_1, "lead1"},
                   {&P::INTERROG_STEP_2, &P::INTERROG_STAGE_2, "point2", true}},
        .told = &P::INTERROG_STEP_TRUE};
    TalkMission() : Interrogation(nullptr, kDef) {}
    bool pressure = false;
    std::vector<size_t> passed;
    // The stage number is ignored, so one switch holds the pressure for both stages and the test
    // decides when it starts.
    bool pressureHeld(size_t) const override { return pressure; }
    void onStagePassed(size_t i) override { passed.push_back(i); }
};

} // namespace

TEST(MissionKinds, AContactRuleReactsOnceAfterTheStep) {
    GameWorld world;
    auto level = std::make_shared<DropMission>();
    world.root().addChild(level);
    world.seconds(3);
    // Without a second contact a rule that fires every time would also react once, and the next
    // check would prove nothing.
    ASSERT_GE(level->contacts, 2) << "the box is to strike the floor again after its push";
    ASSERT_EQ(level->reactedInStep.size(), 1u) << "the rule fires once";
    EXPECT_FALSE(level->reactedInStep[0]) << "the reaction waits for the step to end";
}

TEST(MissionKinds, AReactionForAPartThatLeftInTheSameStepDoesNotRun) {
    GameWorld world;
    auto level = std::make_shared<TwoDropMission>();
    // A weak pointer watches the box without keeping it alive. It is taken before the level runs,
    // because the reaction empties the level's own pointer.
    std::weak_ptr<rt::PhysicsBody> b = level->b;
    world.root().addChild(level);
    world.seconds(3);
    EXPECT_EQ(level->reactedA, 1);
    // The box did land, so a count of zero means that its waiting reaction was dropped and not run
    // on a body that no longer exists.
    EXPECT_EQ(level->reactedB, 0) << "its box was gone by the time the step had ended";
    EXPECT_TRUE(b.expired());
}

TEST(MissionKinds, AnInterrogationMovesTheTalkOnOncePerStageAndOnlyUnderPressure) {
    // The library is declared before the world that is given its address, so it is destroyed after
    // it.
    rt::ArtLibrary art;
    art.loadJson(nlohmann::json::parse(R"({"symbols": {"TalkPanel": {
        "frames": 20, "labels": {"lead1": 5, "point2": 12},
        "items": [{"shape": [{"rect": [0, 0, 2, 2]}], "fill": "#000000", "name": "speech1"},
                  {"shape": [{"rect": [0, 0, 2, 2]}], "fill": "#000000", "name": "speech2"},
                  {"shape": [{"rect": [0, 0, 2, 2]}], "fill": "#000000", "name": "speech3"}]}}})"));
    // The class has to be registered before the symbol is created, or the panel would not come out
    // as a HeroSpeechPanel bound to this talk.
    rt::ClassRegistry::instance().add(
        "TalkPanel", [](const rt::SymbolDef* s) { return std::make_shared<HeroSpeechPanel>(s, kTalk); });
    GameWorld world({.art = &art});
    auto level = std::make_shared<TalkMission>();
    auto panel = art.createAs<HeroSpeechPanel>("TalkPanel");
    // The name has to equal the panel name in the definition, which is how the level finds its
    // talk.
    panel->setName("talk");
    // Stopping the panel by hand makes its later playing a sure sign that the stage has moved it
    // on.
    panel->stop();
    level->addChild(panel);
    world.root().addChild(level);

    world.frames(2);
    EXPECT_TRUE(level->passed.empty()) << "the talk does not wait yet";
    panel->INTERROG_STEP_1 = true;
    world.frames(2);
    EXPECT_TRUE(level->passed.empty()) << "waiting, but no pressure";
    level->pressure = true;
    world.frames(1);
    EXPECT_EQ(level->passed, (std::vector<size_t>{0}));
    EXPECT_FALSE(panel->INTERROG_STAGE_1);
    EXPECT_TRUE(panel->isPlaying());
    // Pressure and the first step's flag both stay up during these frames, so only the record of a
    // passed stage keeps it from passing again.
    world.frames(3);
    EXPECT_EQ(level->passed.size(), 1u) << "stage 1 passes once";

    panel->INTERROG_STEP_2 = true;
    // The pressure was never let go, so the second stage passes on the first frame after its step
    // is raised.
    world.frames(1);
    EXPECT_EQ(level->passed, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(panel->currentFrame(), 12);
    EXPECT_FALSE(panel->isPlaying()) << "an answer point waits for a button";
    // Passing every stage is not the same as having told: the answer depends on the panel's own
    // flag alone.
    EXPECT_FALSE(level->told());
    panel->INTERROG_STEP_TRUE = true;
    EXPECT_TRUE(level->told());
    // The registry is shared by the whole test program, so the entry is taken out again before
    // other tests look up the same name.
    rt::ClassRegistry::instance().remove("TalkPanel");
}

TEST(MissionKinds, ABettingGameSettlesOnce) {
    GameWorld world;
    static const BettingDef kDef{.winEvent = GameEvent::SHOW_CASINO_SCREEN_WIN,
                                 .loseEvent = GameEvent::SHOW_CASINO_SCREEN_LOSE};
    auto game = std::make_shared<BettingGame>(nullptr, kDef);
    world.root().addChild(game);
    // The first call decides and returns true. The second asks for the opposite result, is refused
    // with false, and leaves no win event among the requests.
    EXPECT_TRUE(game->settle(false));
    EXPECT_FALSE(game->settle(true));
    // The HUD goes as the game is set up: its restart would take a lost bet back.
    EXPECT_EQ(world.journal.requests(),
              (std::vector<std::string>{GameEvent::HIDE_HUD, GameEvent::SHOW_CASINO_SCREEN_LOSE}));
}
