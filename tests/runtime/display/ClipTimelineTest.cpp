// Timeline rules, each checked by the whole trace of frames and scripts it produces.
#include "ArtFixture.h"

#include "runtime/art/ClassRegistry.h"

using namespace rt;
using namespace rttest;

namespace {

class ClipTimeline : public ArtFixture {
  protected:
    // Every frame of `c` records "<tag><frame>" when entered.
    void recordFrames(Clip& c, const std::string& tag) {
        // The script holds the clip by reference, so it does not keep its own clip alive. It reads
        // the frame when it runs, which shows where the clip really is rather than where the
        // script was registered.
        for (int f = 1; f <= c.totalFrames(); ++f)
            c.addFrameScript(f, [this, &c, tag] { trace.push_back(tag + std::to_string(c.currentFrame())); });
    }
};

TEST_F(ClipTimeline, PlaysOneFramePerFrameWrapsAndStops) {
    symbol("anim", 3);
    auto c = clip("anim");
    recordFrames(*c, "f");
    stage->addChild(c);
    // A new clip already stands on frame 1, so the first stage frame enters frame 2. Four frames
    // give 2, 3, 1, 2, and f1 appears only through the wrap.
    frames(4);
    c->stop();
    frames(2);
    EXPECT_EQ(trace, (Trace{"f2", "f3", "f1", "f2"}));
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_FALSE(c->isPlaying());
    c->play();
    frames(1);
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(ClipTimeline, ArtStopActionHoldsTheLastFrame) {
    // The action belongs to the art and the recording script to code; both take effect on frame 3,
    // so f3 is recorded once and the remaining three stage frames add nothing.
    symbol("once", 3).actions[3] = {"stop"};
    auto c = clip("once");
    recordFrames(*c, "f");
    stage->addChild(c);
    frames(5);
    EXPECT_EQ(trace, (Trace{"f2", "f3"}));
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(ClipTimeline, JumpsRunTheTargetScriptPlayingOrStoppedAndOnTheCurrentFrame) {
    symbol("panel", 5).labels = {{"open", 4}};
    auto c = clip("panel");
    recordFrames(*c, "f");
    stage->addChild(c);
    // A jump runs the target's script during the call, without waiting for a stage frame. The
    // trace therefore alternates: f3 from this jump and f4 from the frame after it, then f2 from
    // the stop and nothing from the next frame.
    c->gotoAndPlay(3); // playing: runs f3, then plays on
    frames(1);
    c->gotoAndStop(2); // stopped
    frames(1);
    c->gotoAndStop(2); // the current frame again
    c->gotoAndPlay("open");
    frames(1);
    EXPECT_EQ(trace, (Trace{"f3", "f4", "f2", "f2", "f4", "f5"}));
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(ClipTimeline, JumpInsideAFrameScriptTakesEffectAtOnce) {
    symbol("scope", 6);
    auto c = clip("scope");
    recordFrames(*c, "f");
    // This replaces the script recordFrames put on frame 2, which is why no plain "f2" is in the
    // trace.
    c->addFrameScript(2, [&] {
        trace.push_back("f2 begins");
        // The script of frame 5 runs nested inside this call, so "f5" lands between the two lines
        // of the outer script.
        c->gotoAndStop(5);
        trace.push_back("f2 ends on " + std::to_string(c->currentFrame()));
    });
    stage->addChild(c);
    frames(3);
    EXPECT_EQ(trace, (Trace{"f2 begins", "f5", "f2 ends on 5"}));
    EXPECT_EQ(c->currentFrame(), 5);
}

TEST_F(ClipTimeline, EndlessJumpsInScriptsAreCutOffAndLogged) {
    symbol("loop", 2);
    auto c = clip("loop");
    int runs = 0;
    c->addFrameScript(1, [&] {
        ++runs;
        // Each run enters its own frame again before returning, so the calls nest. The clip gives
        // up after 32 runs and logs it, where the stack would otherwise overflow.
        c->gotoAndPlay(1);
    });
    c->gotoAndPlay(1);
    EXPECT_EQ(runs, 32);
    EXPECT_TRUE(logged("too deep"));
}

TEST_F(ClipTimeline, OneFrameClipRunsItsScriptOnce) {
    struct Once : Clip {
        explicit Once(const SymbolDef* s, int* runs) : Clip(s) {
            addFrameScript(1, [runs] { ++*runs; });
        }
    };
    // Static because the factory captures nothing and stays in the registry after this test has
    // returned.
    static int runs = 0;
    ClassRegistry::instance().add("oneFrameTest",
                                  [](const SymbolDef* s) { return std::make_shared<Once>(s, &runs); });
    symbol("oneFrameTest", 1);
    auto c = lib.create("oneFrameTest");
    stage->addChild(c);
    frames(5);
    // With a single frame there is no other frame to come back from, so playing on does not enter
    // frame 1 again.
    EXPECT_EQ(runs, 1);
}

TEST_F(ClipTimeline, NestedClipsAdvanceIndependently) {
    symbol("inner", 3);
    auto& outer = symbol("outer", 4);
    outer.actions[1] = {"stop"};
    outer.layers.push_back({"l", {key(1, 4, {instance("inner", "mainAnim", 1)})}});
    auto c = clip("outer");
    // The children of frame 1 exist as soon as the clip is created, before it is on a stage.
    auto inner = c->child<Clip>("mainAnim");
    ASSERT_TRUE(inner);
    recordFrames(*c, "outer");
    recordFrames(*inner, "inner");
    stage->addChild(c);
    frames(3);
    // The outer clip stops on frame 1 by its art action, yet the stage still advances the inner
    // one: 2, 3 and back to 1.
    EXPECT_EQ(trace, (Trace{"inner2", "inner3", "inner1"}));
    EXPECT_EQ(c->currentFrame(), 1);

    // And the reverse: the parent plays while its child is stopped. Parent first in display order.
    trace.clear();
    inner->stop();
    c->play();
    frames(1);
    inner->play();
    frames(1);
    // In the first frame the outer clip moves from 1 to 2 alone. In the second both move, and
    // "outer3" before "inner2" shows the parent's script running first.
    EXPECT_EQ(trace, (Trace{"outer2", "outer3", "inner2"}));
}

TEST_F(ClipTimeline, ClipsPlacedStoppedOrOnALaterFrameStartThere) {
    symbol("inner", 5);
    auto p1 = instance("inner", "stopped", 1);
    p1.startStopped = true;
    auto p2 = instance("inner", "later", 2);
    p2.startFrame = 4;
    symbol("host", 1).layers.push_back({"l", {key(1, 1, {p1, p2})}});
    auto c = clip("host");
    stage->addChild(c);
    frames(1);
    EXPECT_EQ(c->child<Clip>("stopped")->currentFrame(), 1);
    // The clip starts on frame 4 and plays, so one stage frame takes it to 5, while the stopped
    // one stays on 1.
    EXPECT_EQ(c->child<Clip>("later")->currentFrame(), 5);
}

TEST_F(ClipTimeline, ClipRemovingItselfInItsScriptStaysAliveUntilTheScriptReturns) {
    symbol("credit", 3);
    auto c = clip("credit");
    std::weak_ptr<Clip> weak = c;
    // The raw pointer is copied now because `c` is reset before the script runs. A shared pointer
    // stored here would make the clip own itself and keep it from ever being freed.
    c->addFrameScript(2, [&, raw = c.get()] {
        raw->removeFromParent();
        trace.push_back("removed, parent " + std::string(raw->parent() ? "set" : "null"));
        raw->stop(); // touches the clip after its last owner let go
        trace.push_back("still on frame " + std::to_string(raw->currentFrame()));
    });
    stage->addChild(c);
    // From here the stage holds the last lasting reference, so the removal inside the script lets
    // go of it.
    c.reset();
    frames(2);
    EXPECT_EQ(trace, (Trace{"removed, parent null", "still on frame 2"}));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stage->numChildren(), 0);

    // The same when a jump from outside, which holds no reference, enters that frame.
    auto again = clip("credit");
    again->addFrameScript(3, [raw = again.get(), this] {
        raw->removeFromParent();
        trace.push_back("frame " + std::to_string(raw->currentFrame()) + " after removal");
    });
    stage->addChild(again);
    Clip* raw = again.get();
    weak = again;
    again.reset();
    // The call itself keeps the clip alive until it returns; after that `raw` dangles and must not
    // be used.
    raw->gotoAndStop(3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(trace.back(), "frame 3 after removal");
}

TEST_F(ClipTimeline, TimelineChildKeepsIdentityAndLetsCodeOverrideProperties) {
    auto& s = symbol("figure", 4);
    // All three placements have identity 1, so the keyframes move one node instead of building
    // three.
    auto ball1 = box("ball", 1, 10, 10, 0, 5);
    auto ball2 = box("ball", 1, 10, 10, 10, 7);
    auto ball3 = box("ball", 1, 10, 10, 20, 9);
    s.layers.push_back({"body", {key(1, 1, {ball1}), key(2, 1, {ball2}), key(3, 2, {ball3})}});
    auto c = clip("figure");
    stage->addChild(c);
    DisplayNode* ball = c->find("ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->x(), 0);
    frames(1);
    EXPECT_EQ(c->find("ball"), ball);
    EXPECT_EQ(ball->x(), 10);
    EXPECT_EQ(ball->y(), 7);
    // Setting y in code takes that property away from the timeline, while x still follows it: the
    // third keyframe gives x 20, but its y of 9 does not replace 50.
    ball->setY(50);
    frames(1);
    EXPECT_EQ(c->find("ball"), ball);
    EXPECT_EQ(ball->x(), 20);
    EXPECT_EQ(ball->y(), 50);
}

TEST_F(ClipTimeline, TweenedKeyframesInterpolateAndTurnTheShortWay) {
    auto& s = symbol("swing", 5);
    auto from = box("arm", 1, 10, 10, 0, 0);
    from.transform.rotation = 170;
    from.alpha = 0;
    auto to = box("arm", 1, 10, 10, 40, 0);
    to.transform.rotation = -170;
    to.alpha = 1;
    // The tween runs over 4 frames towards the key on frame 5. Frame 3 is halfway, so x is 20,
    // alpha 0.5 and rotation 180. Rotation goes 20 degrees through 180 and not 340 back, so frame
    // 4 is at 170 + 15 = 185, which reads as -175.
    s.layers.push_back({"l", {key(1, 4, {from}, true), key(5, 1, {to})}});
    auto c = clip("swing");
    stage->addChild(c);
    frames(2);
    auto arm = c->find("arm");
    EXPECT_DOUBLE_EQ(arm->x(), 20);
    EXPECT_DOUBLE_EQ(arm->rotation(), 180);
    EXPECT_DOUBLE_EQ(arm->alpha(), 0.5);
    frames(1);
    EXPECT_DOUBLE_EQ(arm->rotation(), -175);
}

TEST_F(ClipTimeline, ChildrenLeaveWhenTheirPlacementEndsAndCodeChildrenStayOnTop) {
    auto& s = symbol("scene", 3);
    // Earlier layers lie further back, so "late" comes below "door" although both appear on frame
    // 2.
    s.layers.push_back({"back", {key(2, 2, {box("late", 1, 5, 5)})}});
    s.layers.push_back({"front", {key(1, 1, {box("flash", 1, 5, 5)}), key(2, 2, {box("door", 2, 5, 5)})}});
    auto c = clip("scene");
    auto mine = std::make_shared<DisplayNode>();
    mine->setName("mine");
    c->addChild(mine);
    stage->addChild(c);
    auto names = [&] {
        std::string out;
        for (auto& ch : c->children())
            out += ch->name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "flash mine ");
    frames(1);
    EXPECT_EQ(names(), "late door mine ");
    frames(2); // wraps to frame 1
    // The wrap ends the placements of "late" and "door" and builds "flash" again, still below the
    // node added by code.
    EXPECT_EQ(names(), "flash mine ");
}

TEST_F(ClipTimeline, ReparentedTimelineChildIsLeftAlone) {
    auto& s = symbol("level", 2);
    s.layers.push_back({"l", {key(1, 2, {box("hudSprite", 1, 5, 5, 3, 3)})}});
    auto c = clip("level");
    stage->addChild(c);
    // The stage needs an owning pointer, and find() returns a bare one.
    auto hud = c->find("hudSprite")->self();
    stage->addChild(hud);
    // The keyframe covers both frames of the clip, so even the wrap to frame 1 does not begin a
    // new placement.
    frames(2);
    EXPECT_EQ(hud->parent(), stage.get());
    EXPECT_EQ(c->find("hudSprite"), nullptr); // not rebuilt while its placement lasts
}

TEST_F(ClipTimeline, CurrentFrameLabelOnlyOnItsFrameCurrentLabelCarriesOn) {
    symbol("man", 5).labels = {{"intro", 1}, {"loop", 3}};
    auto c = clip("man");
    struct Row {
        int frame;
        std::string frameLabel, label;
    };
    // The current label is the last one at or before the frame, so frame 5 still gives "loop", set
    // on frame 3. The frame label is empty unless a label starts on that very frame.
    for (auto r :
         {Row{1, "intro", "intro"}, Row{2, "", "intro"}, Row{3, "loop", "loop"}, Row{5, "", "loop"}}) {
        c->gotoAndStop(r.frame);
        EXPECT_EQ(c->currentFrameLabel(), r.frameLabel) << r.frame;
        EXPECT_EQ(c->currentLabel(), r.label) << r.frame;
    }
    // An unknown label leaves the clip where it is and is logged. Frame 9 of 5 likewise leaves it
    // where it is.
    c->gotoAndStop("nowhere");
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(logged("no label 'nowhere'"));
    c->gotoAndStop(9);
    EXPECT_EQ(c->currentFrame(), 5);
}

// ---- instantiation ------------------------------------------------------------------------------

struct achScreenTest : Clip {
    // The base constructor places the children of frame 1, so they can already be looked up in the
    // body of a derived constructor.
    explicit achScreenTest(const SymbolDef* s) : Clip(s) {
        // The art's children exist before the class's own set-up.
        seenInConstructor = find("achPic") != nullptr;
        addFrameScript(1, [this] { ++frame1Runs; });
    }
    bool seenInConstructor = false;
    int frame1Runs = 0;
};
RT_REGISTER_CLASS(achScreenTest, "achScreenTest");

struct Level7Test : Clip {
    using Clip::Clip;
};
RT_REGISTER_CLASS(Level7Test, "Level7Test");

TEST_F(ClipTimeline, ArtLibraryBuildsBoundClassesRolesAndReportsUnknownNames) {
    auto& s = symbol("achScreenTest", 2);
    s.layers.push_back({"l", {key(1, 2, {box("achPic", 1, 4, 4)})}});
    auto a = lib.createAs<achScreenTest>("achScreenTest");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->seenInConstructor);
    // The script was added in the constructor and has run before the clip is returned, with no
    // stage involved.
    EXPECT_EQ(a->frame1Runs, 1);
    EXPECT_EQ(a->symbolName(), "achScreenTest");

    // A class without art gets an empty one-frame timeline.
    auto level = lib.createAs<Level7Test>("Level" + std::to_string(7) + "Test");
    // No symbol of this name was added to the library; the registered class alone is enough.
    ASSERT_TRUE(level);
    EXPECT_EQ(level->totalFrames(), 1);

    // A symbol bound to a class by className, and one playing a runtime role.
    symbol("skin", 1).className = "achScreenTest";
    // The symbol's own name is not registered; className leads to the class.
    EXPECT_TRUE(lib.createAs<achScreenTest>("skin"));
    symbol("plain", 3).base = "Clip";
    auto plain = lib.createAs<Clip>("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->totalFrames(), 3);

    EXPECT_EQ(lib.create("Level99"), nullptr);
    EXPECT_TRUE(logged("no symbol or class named 'Level99'"));
}

TEST_F(ClipTimeline, PlacementsGiveNamesFlagsTextAndMasks) {
    auto& s = symbol("card", 1);
    PlacementDef text;
    text.kind = PlacementDef::Kind::Text;
    text.name = "label";
    text.identity = 1;
    text.text = TextDef{"Hello", {}, 80, 20, 10, true};
    auto piece = box("piece", 2, 50, 50);
    // The mask is a sibling that comes later in the same keyframe, so the name can be resolved
    // only after that sibling is built.
    piece.maskName = "outline";
    piece.mouseEnabled = false;
    s.layers.push_back({"l", {key(1, 1, {text, piece, box("outline", 3, 10, 10)})}});
    auto c = clip("card");
    auto label = c->child<TextLabel>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->maxChars, 10);
    auto p = c->find("piece");
    EXPECT_FALSE(p->mouseEnabled);
    EXPECT_EQ(p->mask(), c->find("outline"));
    EXPECT_EQ(p->placement()->name, "piece");
}

} // namespace

TEST_F(ClipTimeline, ArtAboutToBePlacedIsBuiltAheadAndIsTheVeryChildPlaced) {
    // A cutscene: black, then a scene from frame 20; a child with a class of its own from frame 30.
    symbol("scenery", 1).layers.push_back({"l", {key(1, 1, {box("sky", 1, 4, 4)})}});
    symbol("achScreenTest", 1);
    auto& cut = symbol("cut", 40);
    cut.layers.push_back(
        {"scene", {key(1, 19, {box("black", 1, 4, 4)}), key(20, 21, {instance("scenery", "next", 2)})}});
    cut.layers.push_back({"code", {key(30, 11, {instance("achScreenTest", "coded", 3)})}});
    auto c = clip("cut");
    stage->addChild(c);
    frames(1); // frame 2: frame 20 is within reach
    ASSERT_EQ(c->ahead().size(), 1u);
    EXPECT_EQ(c->ahead()[0].frame, 20);
    // Only the address is kept, to check later that the same object is placed and not a second
    // one.
    const rt::DisplayNode* built = c->ahead()[0].node.get();
    EXPECT_EQ(built->name(), "next");
    EXPECT_FALSE(built->parent()) << "outside the tree until its frame";
    frames(17); // frame 19
    EXPECT_FALSE(c->getChildByName("next"));
    frames(1);
    EXPECT_EQ(c->getChildByName("next"), built);
    // On frame 20 the coded child is 10 frames away, nearer than the 18 at which "next" was
    // already built. Its absence therefore comes from its bound class, not from the distance.
    for (const auto& a : c->ahead())
        EXPECT_NE(a.node->name(), "coded") << "what binds code is built only when placed";
    frames(10); // frame 30
    EXPECT_TRUE(c->child<achScreenTest>("coded"));
}
