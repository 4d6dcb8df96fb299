/*
 * Sends hand-built SDL events through SdlInput into a Stage and checks what the stage's listeners
 * receive. The fixture records touch events in order of arrival, with their id and stage position,
 * and the tests compare that record after sending. Key and focus tests add listeners of their own,
 * and the mapping test calls the coordinate conversion directly. No window is opened: the sizes
 * and the matrix given to setMapping describe one.
 */
#include "runtime/host/SdlInput.h"

#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        stage->pointer().setMode(PointerInput::Mode::TouchPoint);
        for (const char* type : {ev::TouchBegin, ev::TouchMove, ev::TouchEnd}) {
            // The type is captured by value because the loop variable changes. The cast relies on
            // these three event types being dispatched as PointerEvent.
            stage->addEventListener(type, [this, type](TreeEvent& e) {
                auto& p = static_cast<PointerEvent&>(e);
                seen.push_back({type, p.touchPointID(), p.stagePoint()});
            });
        }
        // Window and output are both 960 by 640 and the matrix scales by 2 with no offset, so
        // window pixel (200, 100) is stage point (100, 50).
        input.setMapping(960, 640, 960, 640, {2, 0, 0, 2, 0, 0});
    }

    // Runs a frame after each event, so two events sent this way never fall into the same frame.
    void send(const SDL_Event& e) {
        input.handle(e, *stage);
        stage->runFrame();
    }
    // SDL_Event is a union, so the type decides whether the motion or the button member is filled.
    // SDL marks mouse events it makes out of touches with SDL_TOUCH_MOUSEID in which.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels. In the default mapping
    // (0.25, 0.25) is pixel (240, 160), hence stage point (120, 80).
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    struct Seen {
        std::string type;
        int id;
        Point at;
    };
    std::shared_ptr<Stage> stage;
    SdlInput input;
    std::vector<Seen> seen;
};

} // namespace

TEST_F(SdlInputTest, WindowPixelsMapAsTheRendererDraws) {
    EXPECT_EQ(input.toStage(480, 320), (Point{240, 160}));
    // A wide window shows extra stage at both sides.
    input.setMapping(1200, 640, 1200, 640, {2, 0, 0, 2, 120, 0});
    // The mapping undoes the drawing matrix, offset first and then scale: (0 - 120) / 2 = -60.
    EXPECT_EQ(input.toStage(0, 0), (Point{-60, 0}));
    EXPECT_EQ(input.toStage(600, 640), (Point{240, 320}));
    // High DPI: twice as many output pixels as window units.
    input.setMapping(600, 320, 1200, 640, {2, 0, 0, 2, 120, 0});
    // Window units become output pixels before the matrix is undone: 300 * 2 = 600, then (600 -
    // 120) / 2 = 240.
    EXPECT_EQ(input.toStage(300, 160), (Point{240, 160}));
    // A narrow window is letterboxed.
    input.setMapping(480, 640, 480, 640, {1, 0, 0, 1, 0, 160});
    // The bar above the stage is 160 pixels high, so y is 320 - 160 = 160 at scale 1.
    EXPECT_EQ(input.toStage(240, 320), (Point{240, 160}));
}

TEST_F(SdlInputTest, MouseIsThePrimaryPointAndTouchSynthesisedMouseIsDropped) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEBUTTONUP, 220, 100));
    // Four events go in and two come out. The positions are halved by the scale: 200 becomes 100
    // and 220 becomes 110.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, ev::TouchBegin);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].at, (Point{100, 50}));
    EXPECT_EQ(seen[1].type, ev::TouchEnd);
    EXPECT_EQ(seen[1].at, (Point{110, 50}));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndTheFirstOneIsPrimary) {
    send(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));   // -> 0
    send(finger(SDL_FINGERDOWN, 1002, 0.25f, 0.25f)); // -> 1
    send(finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f));
    send(finger(SDL_FINGERUP, 1001, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f));   // 0 is free again
    send(finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f)); // never went down: ignored
    send(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    send(finger(SDL_FINGERUP, 1003, 0.1f, 0.1f));
    send(finger(SDL_FINGERDOWN, 1004, 0.1f, 0.1f)); // the mouse holds the primary point
    std::vector<std::pair<std::string, int>> got;
    for (auto& s : seen)
        got.push_back({s.type, s.id});
    // Nine events give eight entries, as finger 9999 is ignored. The mouse reports id 0 even while
    // finger 1003 holds it, which makes two begins with 0 in a row. Finger 1004 then gets 2,
    // because the mouse has 0 and finger 1002 was never lifted from 1.
    const std::vector<std::pair<std::string, int>> expected = {
        {ev::TouchBegin, 0}, {ev::TouchBegin, 1}, {ev::TouchMove, 1}, {ev::TouchEnd, 0},
        {ev::TouchBegin, 0}, {ev::TouchBegin, 0}, {ev::TouchEnd, 0},  {ev::TouchBegin, 2},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(seen[1].at, (Point{120, 80}));
}

TEST_F(SdlInputTest, KeysMapToTheGameCodesAndRepeatsAreDropped) {
    // Letters use their upper-case code, so SDLK_a, which is 97 in SDL, becomes 65. Return and
    // keypad Enter share 13, and a key without a game code, such as F5, gives 0.
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17}, {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},  {SDLK_a, 65},
        {SDLK_z, 90},      {SDLK_0, 48},        {SDLK_9, 57},      {SDLK_F5, 0},
    };
    for (auto [sdl, code] : table)
        EXPECT_EQ(SdlInput::gameKeyCode(sdl), code) << sdl;

    std::vector<int> codes;
    stage->addEventListener(ev::KeyDown,
                            [&](TreeEvent& e) { codes.push_back(static_cast<KeyEvent&>(e).keyCode()); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    send(e);
    EXPECT_TRUE(stage->keys().isDown("W"));
    e.key.repeat = 1;
    send(e);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    send(e);
    EXPECT_FALSE(stage->keys().isDown("W"));
    // 87 is the code of upper-case W. One entry means that the repeat was dropped before it
    // reached the listener.
    EXPECT_EQ(codes, std::vector<int>{87});
}

TEST_F(SdlInputTest, WindowFocusActivatesAndDeactivatesTheStage) {
    std::vector<std::string> got;
    for (const char* t : {ev::Activate, ev::Deactivate})
        stage->addEventListener(t, [&got, t](TreeEvent&) { got.push_back(t); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No frame is run here, so the stage has to change state and dispatch the event inside handle
    // itself.
    input.handle(e, *stage);
    EXPECT_FALSE(stage->active());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    input.handle(e, *stage);
    EXPECT_TRUE(stage->active());
    EXPECT_EQ(got, (std::vector<std::string>{ev::Deactivate, ev::Activate}));
}
