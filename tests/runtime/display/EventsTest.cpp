// Event paths, lifetimes of listeners and subscriptions, and the order of a frame.
#include "ArtFixture.h"

using namespace rt;
using namespace rttest;

namespace {

std::shared_ptr<DisplayNode> named(const std::string& n) {
    auto d = std::make_shared<DisplayNode>();
    d->setName(n);
    return d;
}

class Events : public ArtFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it makes the stage. The tree used throughout is
        // stage, a, b, c, each the parent of the next.
        ArtFixture::SetUp();
        a = named("a"), b = named("b"), c = named("c");
        stage->addChild(a);
        a->addChild(b);
        b->addChild(c);
    }
    void hear(DisplayNode& n, const std::string& type = "ping") {
        // The listener holds the node by reference, as the node stores it and would otherwise own
        // itself. Recording both targets shows where the event started and which node is hearing
        // it.
        n.addEventListener(type, [this, &n](TreeEvent& e) {
            trace.push_back(n.name() + " hears " + e.target()->name() + " at " + e.currentTarget()->name());
        });
    }
    std::shared_ptr<DisplayNode> a, b, c;
};

TEST_F(Events, BubblePathIsTakenWhenTheDispatchStarts) {
    hear(*c), hear(*b), hear(*a), hear(*stage);
    auto elsewhere = named("elsewhere");
    stage->addChild(elsewhere);
    hear(*elsewhere);
    // The first listener moves the target under another parent and removes its old parent.
    c->addEventListener(
        "ping",
        [&](TreeEvent&) {
            // Priority 1 puts this listener ahead of the one hear() added earlier, so the tree has
            // changed before anything is recorded.
            elsewhere->addChild(c);
            a->removeChild(b.get());
        },
        {}, 1);
    c->dispatchEvent(TreeEvent("ping"));
    // The path c, b, a, stage is the one at the start of the dispatch. The new parent hears
    // nothing, and b still does although it has been removed.
    EXPECT_EQ(trace, (Trace{"c hears c at c", "b hears c at b", "a hears c at a", "stage hears c at stage"}));
}

TEST_F(Events, NonBubblingEventsAndStopPropagation) {
    hear(*c), hear(*b), hear(*a);
    c->dispatchEvent(TreeEvent("ping", false));
    // The recording listener on b was added earlier and has already run, so b is still in the
    // trace and a is not.
    b->addEventListener("ping", [](TreeEvent& e) { e.stopPropagation(); });
    c->dispatchEvent(TreeEvent("ping"));
    EXPECT_EQ(trace, (Trace{"c hears c at c", "c hears c at c", "b hears c at b"}));
}

TEST_F(Events, NodeRemovedAndDroppedInItsOwnDispatchStaysAliveUntilItReturns) {
    std::weak_ptr<DisplayNode> weak = c;
    DisplayNode* raw = c.get();
    c->addEventListener("close", [&](TreeEvent&) {
        // With the parent's reference and then the fixture's gone, the running dispatch is what
        // keeps the node alive for the second listener and for b.
        b->removeChild(raw);
        c.reset(); // the last owner lets go
    });
    c->addEventListener("close", [&](TreeEvent& e) {
        trace.push_back(std::string("second listener, alive ") + (weak.expired() ? "no" : "yes") +
                        ", target " + e.target()->name());
    });
    b->addEventListener("close", [&](TreeEvent& e) { trace.push_back("b hears " + e.target()->name()); });
    // The call goes through the bare pointer because `c` is emptied while it runs; `raw` is
    // invalid once it returns.
    raw->dispatchEvent(TreeEvent("close"));
    EXPECT_EQ(trace, (Trace{"second listener, alive yes, target c", "b hears c"}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(Events, DetachedNodeReachesOnlyItsDetachedAncestors) {
    hear(*c), hear(*b), hear(*a), hear(*stage);
    // Only the link between a and the stage is cut, so the path from c now ends at a.
    auto held = stage->removeChild(a.get());
    c->dispatchEvent(TreeEvent("ping"));
    EXPECT_EQ(trace, (Trace{"c hears c at c", "b hears c at b", "a hears c at a"}));
}

TEST_F(Events, OwnerScopedListenersNeverRunAfterTheOwnerDies) {
    auto owner = named("screen");
    // The owner ties a listener or a connection to a node's lifetime, so dropping the node is
    // enough and nothing has to be removed by hand.
    stage->addEventListener(
        "ping", [&](TreeEvent&) { trace.push_back("owned by screen"); }, Owner(owner));
    stage->enterFrame.connect(Owner(owner), [&] { trace.push_back("frame for screen"); });
    stage->dispatchEvent(TreeEvent("ping"));
    frames(1);
    owner.reset();
    stage->dispatchEvent(TreeEvent("ping"));
    frames(1);
    EXPECT_EQ(trace, (Trace{"owned by screen", "frame for screen"}));
    // A listener whose owner has died no longer counts as present, even before anyone removes it.
    EXPECT_FALSE(stage->hasEventListener("ping"));
}

TEST_F(Events, ListenersAddedDuringADispatchWaitForTheNextOne) {
    c->addEventListener("ping", [&](TreeEvent&) {
        trace.push_back("first");
        // The running dispatch does not see this addition, so "added" is missing from the trace.
        c->addEventListener("ping", [&](TreeEvent&) { trace.push_back("added"); });
    });
    c->dispatchEvent(TreeEvent("ping"));
    trace.push_back("--");
    // Clears both the first listener and the one it added, so the second dispatch records nothing.
    c->removeEventListeners("ping");
    c->dispatchEvent(TreeEvent("ping"));
    EXPECT_EQ(trace, (Trace{"first", "--"}));
}

TEST_F(Events, ListenWhileShownEndsWhenTheNodeLeavesTheStage) {
    hear(*c);
    // The connection lasts until the node leaves the stage. It is separate from the node's own
    // listeners, which is why "ping" is still heard after the removal.
    c->listenWhileShown(stage->enterFrame, [&] { trace.push_back("tick"); });
    frames(2);
    auto keep = b->removeChild(c.get());
    frames(2);
    c->dispatchEvent(TreeEvent("ping")); // its own listeners stay
    EXPECT_EQ(trace, (Trace{"tick", "tick", "c hears c at c"}));
}

TEST_F(Events, StageNotificationsRunParentFirstAndOnlyOnConnectionChanges) {
    auto tree = named("tree");
    auto leaf = named("leaf");
    tree->addChild(leaf);
    for (DisplayNode* n : {tree.get(), leaf.get()}) { // a node's own listener must not own the node
        n->addEventListener(ev::AddedToStage, [&, n](TreeEvent& e) {
            // Each node gets the notification as its own target, not as an event passed on from
            // the root of the added tree.
            trace.push_back("added " + n->name() + (e.target() == n ? "" : " (not target!)"));
        });
        n->addEventListener(ev::RemovedFromStage,
                            [&, n](TreeEvent&) { trace.push_back("removed " + n->name()); });
    }
    stage->addChild(tree);
    a->addChild(tree); // moving within the stage: no notification
    stage->addChild(tree);
    EXPECT_TRUE(leaf->onStage());
    tree->removeFromParent();
    EXPECT_FALSE(leaf->onStage());
    // Three placements and one removal give one pair of each kind, because the two moves in
    // between never take the nodes off the stage.
    EXPECT_EQ(trace, (Trace{"added tree", "added leaf", "removed tree", "removed leaf"}));
}

TEST_F(Events, FrameRunsInputClipsPhysicsHandlersByPriorityThenClock) {
    symbol("anim", 2);
    auto clipNode = clip("anim");
    clipNode->addFrameScript(2, [&] { trace.push_back("script"); });
    stage->addChild(clipNode);
    stage->addEventListener(ev::KeyDown, [&](TreeEvent&) { trace.push_back("key"); });
    stage->physicsPhase.connect({}, [&] { trace.push_back("physics"); });
    stage->enterFrame.connect({}, [&] { trace.push_back("handler 0"); });
    // Higher priorities run first, and equal ones in the order they were connected: 10, 5, then
    // the two with 0.
    stage->enterFrame.connect(
        {}, [&] { trace.push_back("handler 10"); }, 10);
    stage->enterFrame.connect({}, [&] { trace.push_back("handler 0 second"); });
    stage->enterFrame.connect(
        {}, [&] { trace.push_back("handler 5"); }, 5);
    // The clock passes seconds; at 24 frames per second the first frame gives 1/24, so multiplying
    // by 24 prints 1.
    stage->clockPhase.connect({},
                              [&](double t) { trace.push_back("clock " + TextLabel::formatNumber(t * 24)); });
    // The key waits in a queue and is delivered at the start of the next frame, before clips
    // advance.
    stage->queueKey(true, 13, "");
    frames(1);
    EXPECT_EQ(trace, (Trace{"key", "script", "physics", "handler 10", "handler 5", "handler 0",
                            "handler 0 second", "clock 1"}));
    EXPECT_EQ(stage->frameCount(), 1u);
    stage->setFrameRate(48);
    stage->setFrameRate(0); // ignored
    frames(2);
    // Time adds up frame by frame at the rate then in force, so changing the rate does not rescale
    // what has passed: one frame at 24 and two at 48.
    EXPECT_DOUBLE_EQ(stage->time(), 1.0 / 24 + 2.0 / 48);
}

TEST_F(Events, ClipsMadeDuringTheClipPhaseWaitForTheNextFrame) {
    symbol("spawner", 2);
    symbol("spawned", 3);
    auto s = clip("spawner");
    std::shared_ptr<Clip> made;
    s->addFrameScript(2, [&] {
        made = clip("spawned");
        made->addFrameScript(2, [&] { trace.push_back("spawned 2"); });
        // The new clip joins the tree while clips are advancing, but is left out of that round, so
        // it is still on frame 1 afterwards. The next frame takes it to 2, while the spawner wraps
        // to 1 and makes no second one.
        stage->addChild(made);
    });
    stage->addChild(s);
    frames(1);
    EXPECT_EQ(made->currentFrame(), 1);
    frames(1);
    EXPECT_EQ(trace, (Trace{"spawned 2"}));
}

TEST_F(Events, KeysAreHeldAndPressedThisFrame) {
    stage->addEventListener(ev::KeyDown, [&](TreeEvent& e) {
        // The cast is unchecked and relies on key events being dispatched as KeyEvent.
        auto& k = static_cast<KeyEvent&>(e);
        trace.push_back("down " + std::to_string(k.keyCode()) + " " + k.keyName());
    });
    // The press gives only a code and the release below only a name; both lead to the same key, W.
    stage->queueKey(true, 87, "");
    frames(1);
    EXPECT_TRUE(stage->keys().isDown("W"));
    EXPECT_TRUE(stage->keys().pressedThisFrame("W"));
    frames(1);
    EXPECT_TRUE(stage->keys().isDown("W"));
    // A press counts as new only in the frame that delivers it, while the key stays down until its
    // release.
    EXPECT_FALSE(stage->keys().pressedThisFrame("W"));
    stage->queueKey(false, 0, "W");
    frames(1);
    EXPECT_FALSE(stage->keys().isDown("W"));
    EXPECT_EQ(trace, (Trace{"down 87 W"}));
    EXPECT_EQ(KeyInput::codeOfName("LEFT"), 37);
    EXPECT_EQ(KeyInput::nameOfCode(32), " ");
}

TEST_F(Events, ActivationIsDispatchedOnTheStageAtOnce) {
    hear(*stage, ev::Deactivate);
    hear(*stage, ev::Activate);
    stage->setActive(false);
    // Repeating the current state dispatches nothing, so three calls give two entries. No frame is
    // run, which shows that the events do not wait in a queue.
    stage->setActive(false);
    stage->setActive(true);
    EXPECT_EQ(trace, (Trace{"stage hears stage at stage", "stage hears stage at stage"}));
}

} // namespace
