// The crane's joysticks as the crane mission places them: one finger each, the dead zone, the spring back.
#include "support/MissionTest.h"

#include "levels/accidents/Level8.h"
#include "levels/accidents/craneJoystickKnob.h"

#include <gtest/gtest.h>

namespace {

struct CraneJoystick : MissionTest<Level8, 8> {
    craneJoystick* hor = nullptr;
    craneJoystickVer* ver = nullptr;

    void SetUp() override {
        loadAs({.progress = 18});
        hor = l->named().joyHor.get();
        ver = l->named().joyVer.get();
        world.frames(1);
    }
    rt::Point home(const craneJoystick& j) const { return j.localToGlobal({0, 0}); }
    // The knob put at an offset from home as if dragged there, and the frame update run.
    void knobAt(craneJoystick& j, double along) {
        if (&j == hor)
            j.knob()->setX(along);
        else
            j.knob()->setY(along);
        world.frames(1);
    }
};

} // namespace

TEST_F(CraneJoystick, TwentyPixelsEitherWayIsTheDeadZone) {
    struct Case {
        double offset;
        bool plus, minus;
    };
    for (const Case k : {Case{0, false, false}, Case{20, false, false}, Case{-20, false, false},
                         Case{21, true, false}, Case{-21, false, true}}) {
        knobAt(*hor, k.offset);
        EXPECT_EQ(l->BOOL_BUTT_LEFT, k.plus) << "pushed right raises LEFT, at " << k.offset;
        EXPECT_EQ(l->BOOL_BUTT_RIGHT, k.minus) << k.offset;
        knobAt(*ver, k.offset);
        EXPECT_EQ(l->BOOL_BUTT_DOWN, k.plus) << k.offset;
        EXPECT_EQ(l->BOOL_BUTT_UP, k.minus) << k.offset;
    }
    knobAt(*hor, 30);
    knobAt(*hor, -30); // a flick across in one frame
    EXPECT_FALSE(l->BOOL_BUTT_LEFT);
    EXPECT_TRUE(l->BOOL_BUTT_RIGHT);
}

TEST_F(CraneJoystick, TheFlagsAreRewrittenEveryFrame) {
    knobAt(*hor, 0);
    l->BOOL_BUTT_LEFT = l->BOOL_BUTT_UP = true;
    world.frames(1);
    EXPECT_FALSE(l->BOOL_BUTT_LEFT || l->BOOL_BUTT_UP);
}

TEST_F(CraneJoystick, EachKnobFollowsItsOwnFingerOnItsOwnAxis) {
    const rt::Point h = home(*hor), v = home(*ver);
    const double halfWidth = hor->getBounds(hor).width / 2; // the range, as the touch begins
    world.press(h, 0); // the platform's first finger may well be number 0
    world.press(v, 4);
    ASSERT_EQ(hor->trackedTouch(), 0);
    ASSERT_EQ(ver->trackedTouch(), 4);
    world.move({h.x + 30, h.y + 25}, 0);
    world.move({v.x - 10, v.y - 35}, 4);
    EXPECT_NEAR(hor->knob()->x(), 30, 1e-6);
    EXPECT_EQ(hor->knob()->y(), 0) << "the horizontal knob keeps to its axis";
    EXPECT_EQ(ver->knob()->x(), 0);
    EXPECT_NEAR(ver->knob()->y(), -35, 1e-6);
    EXPECT_TRUE(l->BOOL_BUTT_LEFT && l->BOOL_BUTT_UP);
    world.move({h.x + 500, h.y}, 0);
    EXPECT_NEAR(hor->knob()->x(), halfWidth, 1e-6) << "held inside the well";
    world.release({h.x + 500, h.y}, 0);
    world.release({v.x - 10, v.y - 35}, 4);
}

TEST_F(CraneJoystick, ASecondFingerOnTheSameKnobIsIgnoredUntilTheFirstLifts) {
    const rt::Point h = home(*hor);
    world.press(h, 1);
    world.press(h, 2);
    EXPECT_EQ(hor->trackedTouch(), 1);
    world.move({h.x + 40, h.y}, 1);
    world.move({h.x - 40, h.y}, 2);
    EXPECT_NEAR(hor->knob()->x(), 40, 1e-6) << "it follows the first finger";
    world.release({h.x + 40, h.y}, 1);
    EXPECT_FALSE(hor->trackedTouch());
    world.seconds(0.6);
    // The second finger, still down, slides onto the knob and takes it.
    world.move({h.x + 2, h.y}, 2);
    EXPECT_EQ(hor->trackedTouch(), 2);
    world.move({h.x - 30, h.y}, 2);
    EXPECT_LT(hor->knob()->x(), -20);
    EXPECT_TRUE(l->BOOL_BUTT_RIGHT);
}

TEST_F(CraneJoystick, ALiftAnywhereSendsTheKnobHomeAndTheDirectionLastsUntilTheDeadZone) {
    const rt::Point h = home(*hor);
    world.press(h, 1);
    world.move({h.x + 50, h.y}, 1);
    // Lifted far from the knob: the release is taken from the whole stage.
    world.release({h.x + 300, h.y - 200}, 1);
    EXPECT_FALSE(hor->trackedTouch());
    EXPECT_GT(hor->offset(), 20);
    EXPECT_TRUE(l->BOOL_BUTT_LEFT) << "still requested while the returning knob is outside the dead zone";
    bool cleared = false;
    for (int i = 0; i < 12 && !cleared; ++i) {
        world.frames(1);
        cleared = !l->BOOL_BUTT_LEFT;
        if (cleared) {
            EXPECT_LE(hor->offset(), 20);
        }
    }
    EXPECT_TRUE(cleared);
    world.seconds(0.5);
    EXPECT_NEAR(hor->offset(), 0, 1e-6) << "home after 0.5 s";
    // A new touch during a return takes the knob from where it is.
    world.press(h, 1);
    world.move({h.x + 50, h.y}, 1);
    world.release({h.x + 50, h.y}, 1);
    world.frames(3);
    const double x = hor->knob()->x();
    world.press({h.x + x, h.y}, 3);
    EXPECT_EQ(hor->trackedTouch(), 3);
    world.frames(3);
    EXPECT_NEAR(hor->knob()->x(), x, 1e-6) << "the return stopped where it was";
}
