// The four hero panels, headless: each member's frame-script table as written for it, played frame by frame
// against the built panel (every frame of the timeline, from both button states), the clicks at its answer
// points, and a walk through the whole talk to its end.
#include "support/GameWorld.h"

#include "kit/panels/HeroSpeechPanel.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// What a frame script does, in the words of the tables.
enum class Op { Stop, ShowAll, Show2, Show1, HideAll, Raise, Jump };
// One action of a frame script. Only Raise and Jump read arg; the other makers leave it empty.
struct Step {
    Op op;
    std::string arg; // the flag raised, or the label jumped to
};
Step stop() {
    return {Op::Stop, ""};
}
Step showAll() {
    return {Op::ShowAll, ""};
}
// Turns button 1 on and leaves buttons 2 and 3 as they were, unlike showAll() and hideAll(), which
// set all three.
Step show1() {
    return {Op::Show1, ""};
}
Step hideAll() {
    return {Op::HideAll, ""};
}
Step raise(std::string flag) {
    return {Op::Raise, std::move(flag)};
}
// A jump that plays on from the label, so it also undoes a stop made earlier in the same script.
Step playFrom(std::string label) {
    return {Op::Jump, std::move(label)};
}
using Table = std::map<int, std::vector<Step>>;

// The tables of the four members.
const Table kBirch = {
    {140, {playFrom("quest2")}},
    {318, {playFrom("quest2")}},
    {449, {stop(), showAll(), raise("INTERROG_STEP_1")}},
    {564, {playFrom("InterrogQuest3")}},
    {708, {playFrom("answer2_end")}},
    {1139, {stop(), hideAll(), raise("INTERROG_STEP_2")}},
    {1189, {stop(), showAll()}},
    {1408, {playFrom("answer3_end")}},
    {1541, {playFrom("answer3_end")}},
    {1809, {stop(), hideAll(), raise("INTERROG_STEP_3")}},
    {1852, {stop(), showAll()}},
    {1953, {playFrom("answer4_end")}},
    {2026, {playFrom("answer4_end")}},
    {2139, {raise("INTERROG_STEP_4")}},
    {2240, {stop(), showAll()}},
    {2360, {playFrom("answer5_end")}},
    {2492, {playFrom("answer5_end")}},
    {2829, {stop()}},
    {2830, {hideAll()}},
    {2917, {stop()}},
    {2976, {stop()}},
};
// Keyed by frame, with the steps of a row run in order. The points at 1604 and 1970 offer button 1
// alone. Frame 2009 raises its flag without stopping, so the clip plays on from there to the next
// stop, 2221.
const Table kSaw = {
    {321, {playFrom("quest2")}},
    {522, {playFrom("quest2")}},
    {593, {stop(), showAll(), raise("INTERROG_STEP_1")}},
    {780, {playFrom("InterrogQuest3")}},
    {922, {playFrom("answer2_end")}},
    {1087, {stop(), hideAll(), raise("INTERROG_STEP_2")}},
    {1261, {stop(), showAll()}},
    {1359, {playFrom("InterrogQuest4")}},
    {1430, {playFrom("InterrogQuest4")}},
    {1519, {stop(), hideAll(), raise("INTERROG_STEP_3")}},
    {1604, {stop(), show1()}},
    {1707, {stop(), hideAll(), raise("INTERROG_STEP_4")}},
    {1970, {stop(), show1()}},
    {2009, {raise("INTERROG_STEP_TRUE")}},
    {2221, {stop()}},
    {2252, {stop()}},
    {2287, {stop()}},
};
// The first stop, 522, raises no flag, and no row raises INTERROG_STEP_3. Frame 1034 stops one
// frame short of the answer point at 1035, so the host has to move the clip on. Frame 1800 does
// not stop: its flag comes up one frame before the point at 1801.
const Table kDrag = {
    {212, {playFrom("quest2")}},
    {451, {playFrom("quest2")}},
    {522, {stop(), showAll()}},
    {739, {playFrom("InterrogQuest3")}},
    {837, {playFrom("answer2_end")}},
    {1034, {stop(), hideAll(), raise("INTERROG_STEP_1")}},
    {1035, {stop(), showAll()}},
    {1129, {playFrom("answer3_end")}},
    {1226, {playFrom("answer3_end")}},
    {1389, {stop(), hideAll(), raise("INTERROG_STEP_2")}},
    {1459, {stop(), showAll()}},
    {1510, {playFrom("answer4_end")}},
    {1566, {playFrom("answer4_end")}},
    {1800, {raise("INTERROG_STEP_4")}},
    {1801, {stop(), show1()}},
    {1862, {playFrom("answer5_end")}},
    {1892, {playFrom("answer5_end")}},
    {2088, {stop()}},
    {2135, {stop()}},
    {2183, {stop()}},
    {2217, {stop()}},
};
// Here waits come in pairs: an INTERROG_STEP stop, then a STOP_STEP stop, as at 848 and 885, both
// with the buttons hidden. The hiding rows 2097 and 2154 each follow a stop, so playback gets to
// them only when something sends the clip past it.
const Table kTruck = {
    {138, {playFrom("answer1_end")}},
    {284, {playFrom("answer1_end")}},
    {848, {stop(), hideAll(), raise("INTERROG_STEP_1")}},
    {885, {stop(), hideAll(), raise("STOP_STEP_1")}},
    {886, {stop(), showAll()}},
    {942, {playFrom("answer2_end")}},
    {996, {playFrom("answer2_end")}},
    {1166, {stop(), showAll()}},
    {1224, {playFrom("answer3_end")}},
    {1273, {playFrom("answer3_end")}},
    {1449, {stop(), hideAll(), raise("INTERROG_STEP_2")}},
    {1504, {stop(), hideAll(), raise("STOP_STEP_2")}},
    {1564, {stop(), show1()}},
    {1668, {stop(), hideAll(), raise("INTERROG_STEP_3")}},
    {1705, {stop(), hideAll(), raise("STOP_STEP_3")}},
    {1781, {raise("INTERROG_STEP_TRUE")}},
    {2096, {stop()}},
    {2097, {hideAll()}},
    {2153, {stop()}},
    {2154, {hideAll()}},
    {2204, {stop()}},
};

// A member's public flags by name, and what each starts at.
template <class P> using Flags = std::vector<std::pair<std::string, bool P::*>>;

// Ties an art symbol to its table and to what the panel must look like before anything is played.
// The table is held by pointer, so it has to outlive the member.
struct Member {
    const char* symbol;
    const Table* table;
    int frames;                       // of its timeline
    std::array<bool, 3> builtButtons; // the buttons shown once it is built
};

// A snapshot used for both sides of the comparison: what the panel shows and what the table
// predicts. Playing starts as true because every prediction begins with a go-to that plays on.
struct State {
    int frame = 0;
    bool playing = true;
    std::array<bool, 3> buttons{};
    std::map<std::string, bool> flags;
    // Compares the flag maps by key as well as by value. A flag that a table raises but the
    // panel's flag list lacks would exist only in the prediction and show up as a mismatch.
    bool operator==(const State&) const = default;
};

// Lets a failure message print both snapshots; only raised flags are named, to keep it short.
std::ostream& operator<<(std::ostream& o, const State& s) {
    o << "frame " << s.frame << (s.playing ? " playing" : " stopped") << " buttons " << s.buttons[0]
      << s.buttons[1] << s.buttons[2] << " raised:";
    for (const auto& [n, v] : s.flags)
        if (v) o << " " << n;
    return o;
}

// What the table says a jump to `frame` leads to, from `s`.
void expectFrame(const Table& t, const rt::Clip& labels, int frame, State& s, int depth = 0) {
    s.frame = frame;
    const auto row = t.find(frame);
    // A frame without a row keeps the playing state, buttons and flags it was entered with. The
    // depth limit ends a table whose jumps form a loop.
    if (row == t.end() || depth > 8) return;
    for (const Step& step : row->second) {
        switch (step.op) {
        case Op::Stop:
            s.playing = false;
            break;
        case Op::ShowAll:
            s.buttons = {true, true, true};
            break;
        case Op::Show2:
            s.buttons[0] = s.buttons[1] = true;
            break;
        case Op::Show1:
            s.buttons[0] = true;
            break;
        case Op::HideAll:
            s.buttons = {false, false, false};
            break;
        case Op::Raise:
            s.flags[step.arg] = true;
            break;
        case Op::Jump:
            // The target's own script runs too, so the result is where the chain of jumps comes to
            // rest. Suppose quest2 stands on 449 in kBirch: entering 140 then gives frame 449,
            // stopped, three buttons shown and INTERROG_STEP_1 raised.
            s.playing = true;
            expectFrame(t, labels, labels.frameOfLabel(step.arg), s, depth + 1);
            break;
        }
    }
}

// Holds one built panel and answers two questions about a frame: enter() sends the real clip there
// and reports what happened, expected() works it out from the table without touching the clip.
template <class P> class Harness {
  public:
    // If the symbol cannot be built, panel stays null and nothing else is set up, so the caller
    // must check it before using the other methods. The member is kept by reference and must
    // outlive the harness.
    Harness(GameWorld& world, const Member& m, Flags<P> flags)
        : world_(world), m_(m), flags_(std::move(flags)) {
        panel = rt::ArtLibrary::current().createAs<P>(m.symbol);
        if (!panel) return;
        world.root().addChild(panel);
        // Remembers the flags as built, since enter() puts them back before each frame.
        for (const auto& [n, f] : flags_)
            initial_[n] = (*panel).*f;
    }

    State observe() const {
        State s;
        s.frame = panel->currentFrame();
        s.playing = panel->isPlaying();
        // Buttons are numbered from 1 on the panel and from 0 in the snapshot.
        for (int k = 1; k <= 3; ++k)
            s.buttons[k - 1] = panel->button(k)->visible();
        for (const auto& [n, f] : flags_)
            s.flags[n] = (*panel).*f;
        return s;
    }

    // From a known state, the timeline sent to `frame` by a go-to that plays on.
    State enter(int frame, bool buttonsShown) {
        // The same panel serves for every frame, and a raised flag stays up; without this reset
        // one frame's flags would be counted against the next.
        for (const auto& [n, f] : flags_)
            (*panel).*f = initial_.at(n);
        panel->stop();
        if (buttonsShown)
            panel->showButtons();
        else
            panel->hideButtons();
        // The snapshot follows with no world frame in between, so the frame's script, and any jump
        // it makes, must take effect within the go-to itself.
        panel->gotoAndPlay(frame);
        return observe();
    }

    State expected(int frame, bool buttonsShown) const {
        State s;
        s.buttons = {buttonsShown, buttonsShown, buttonsShown};
        s.flags = initial_;
        // The panel is passed only to turn label names into frame numbers.
        expectFrame(*m_.table, *panel, frame, s);
        return s;
    }

    const std::map<std::string, bool>& initial() const { return initial_; }
    std::shared_ptr<P> panel;

  private:
    GameWorld& world_;
    const Member& m_;
    Flags<P> flags_;
    std::map<std::string, bool> initial_;
};

// Returns void because the ASSERT macros leave the function by a plain return.
template <class P> void playTableExactly(const Member& m, Flags<P> flags) {
    GameWorld world;
    Harness<P> h(world, m, std::move(flags));
    ASSERT_TRUE(h.panel) << m.symbol;
    ASSERT_EQ(h.panel->totalFrames(), m.frames) << m.symbol;

    // Built: stopped on frame 1, every step flag down and every latch up.
    const State built = h.observe();
    EXPECT_EQ(built.frame, 1);
    EXPECT_FALSE(built.playing);
    EXPECT_EQ(built.buttons, m.builtButtons) << m.symbol;
    // Names containing STAGE are the latches and start true, the INTRO ones included; every other
    // listed flag starts false.
    for (const auto& [n, v] : built.flags)
        EXPECT_EQ(v, n.find("STAGE") != std::string::npos) << m.symbol << " " << n;
    EXPECT_EQ(h.panel->currentFrameLabel(), "quest1");

    // Every frame, scripted or not, does exactly what the table says.
    int mismatches = 0;
    // Both button states are needed: from one alone, a script that leaves the buttons as they are
    // could not be told from one that sets them to that state. The run gives up after about five
    // mismatches, so a shifted timeline does not report thousands of frames.
    for (int f = 1; f <= m.frames && mismatches < 5; ++f)
        for (bool shown : {false, true}) {
            const State got = h.enter(f, shown), want = h.expected(f, shown);
            if (!(got == want)) {
                ++mismatches;
                ADD_FAILURE() << m.symbol << " frame " << f << " from buttons "
                              << (shown ? "shown" : "hidden") << ": got " << got << ", the table says "
                              << want;
            }
        }

    // Every answer point stands on its own label, and the replies of its shown buttons exist.
    for (const auto& [f, steps] : *m.table) {
        // Starting from hidden buttons means that any button shown was put up by the row itself.
        const State at = h.expected(f, false);
        // Keeps the rows that stop on their own frame with a button up. In kBirch, 449 stays; 140
        // is dropped because it jumps away, 1139 because it hides the buttons.
        if (at.playing || at.frame != f || at.buttons == std::array<bool, 3>{}) continue;
        h.enter(f, false);
        const std::string label = h.panel->currentFrameLabel();
        // rfind with position 0 is a test for the prefix.
        ASSERT_EQ(label.rfind("quest", 0), 0u)
            << m.symbol << " answer point " << f << " has no question label";
        for (int k = 1; k <= 3; ++k)
            if (at.buttons[k - 1]) {
                // The text after "quest" is reused in the reply's label: "quest3" with button 2
                // needs "answer3_2". A frame above 0 means that the label exists.
                EXPECT_GT(h.panel->frameOfLabel("answer" + label.substr(5) + "_" + std::to_string(k)), 0)
                    << m.symbol << " " << label << " button " << k;
            }
    }
}

// The frame counts equal the last row of each table, which is a stop, so a clip played to its very
// end halts there.
const Member kBirchPanel{"heroSpeechPanel", &kBirch, 2976, {true, true, true}};
const Member kSawPanel{"heroSpeechPanelLev10", &kSaw, 2287, {true, true, true}};
// The only one of the four built with its third button hidden.
const Member kDragPanel{"heroSpeechPanelLev18", &kDrag, 2217, {true, true, false}};
const Member kTruckPanel{"heroSpeechPanelLev7", &kTruck, 2204, {true, true, true}};

// The list decides what is compared: it must name each flag that the panel's table raises, and a
// flag left out goes unchecked. All four lists point into the same class, but each holds just its
// own panel's flags.
Flags<HeroSpeechPanel> birchFlags() {
    using P = HeroSpeechPanel;
    return {{"INTERROG_STEP_1", &P::INTERROG_STEP_1},   {"INTERROG_STEP_2", &P::INTERROG_STEP_2},
            {"INTERROG_STEP_3", &P::INTERROG_STEP_3},   {"INTERROG_STEP_4", &P::INTERROG_STEP_4},
            {"INTERROG_STAGE_1", &P::INTERROG_STAGE_1}, {"INTERROG_STAGE_2", &P::INTERROG_STAGE_2}};
}
Flags<HeroSpeechPanel> sawFlags() {
    using P = HeroSpeechPanel;
    return {{"INTERROG_STEP_1", &P::INTERROG_STEP_1},       {"INTERROG_STEP_2", &P::INTERROG_STEP_2},
            {"INTERROG_STEP_3", &P::INTERROG_STEP_3},       {"INTERROG_STEP_4", &P::INTERROG_STEP_4},
            {"INTERROG_STEP_TRUE", &P::INTERROG_STEP_TRUE}, {"INTERROG_STAGE_1", &P::INTERROG_STAGE_1},
            {"INTERROG_STAGE_2", &P::INTERROG_STAGE_2},     {"INTERROG_STAGE_3", &P::INTERROG_STAGE_3}};
}
// INTERROG_STEP_3 is absent because kDrag never raises it.
Flags<HeroSpeechPanel> dragFlags() {
    using P = HeroSpeechPanel;
    return {{"INTERROG_STEP_1", &P::INTERROG_STEP_1},
            {"INTERROG_STEP_2", &P::INTERROG_STEP_2},
            {"INTERROG_STEP_4", &P::INTERROG_STEP_4},
            {"INTERROG_STAGE_1", &P::INTERROG_STAGE_1},
            {"INTERROG_STAGE_2", &P::INTERROG_STAGE_2}};
}
Flags<HeroSpeechPanel> truckFlags() {
    using P = HeroSpeechPanel;
    return {{"INTERROG_STEP_1", &P::INTERROG_STEP_1},
            {"INTERROG_STEP_2", &P::INTERROG_STEP_2},
            {"INTERROG_STEP_3", &P::INTERROG_STEP_3},
            {"STOP_STEP_1", &P::STOP_STEP_1},
            {"STOP_STEP_2", &P::STOP_STEP_2},
            {"STOP_STEP_3", &P::STOP_STEP_3},
            {"INTERROG_STEP_TRUE", &P::INTERROG_STEP_TRUE},
            {"INTERROG_STAGE_1", &P::INTERROG_STAGE_1},
            {"INTERROG_STAGE_2", &P::INTERROG_STAGE_2},
            {"INTERROG_STAGE_3", &P::INTERROG_STAGE_3},
            {"INTERROG_STAGE_1_INTRO", &P::INTERROG_STAGE_1_INTRO},
            {"INTERROG_STAGE_2_INTRO", &P::INTERROG_STAGE_2_INTRO},
            {"INTERROG_STAGE_3_INTRO", &P::INTERROG_STAGE_3_INTRO}};
}

// Plays a talk as a player and its host would: button 1 at every answer point, the lead-in of each wait
// as its flag comes up. True when it reached `end` stopped.
template <class P> struct Wait {
    // The flag that must be up before the host moves the clip to the label.
    bool P::*flag;
    const char* label;
    bool stopThere = false; // the host goes to an answer point rather than playing a lead-in
};
// The waits are taken strictly in order, each once. Flags stay up after use, so the index, not the
// flag, keeps a lead-in from being played twice. The frame limit ends a talk that never stops.
template <class P> bool walk(GameWorld& world, P& panel, int end, const std::vector<Wait<P>>& waits) {
    size_t next = 0;
    for (int i = 0; i < 6000; ++i) {
        if (!panel.isPlaying()) {
            // Tested before anything else: the end is a stop too, and without this it would be
            // taken for a stuck wait.
            if (panel.currentFrame() == end) return true;
            // A visible button 1 marks an answer point, even if a flag came up on the same frame;
            // the built panel begins at one.
            if (panel.button(1)->visible()) {
                panel.answer(1);
            } else if (next < waits.size() && panel.*waits[next].flag) {
                const Wait<P>& w = waits[next++];
                if (w.stopThere)
                    panel.gotoAndStop(w.label);
                else
                    panel.gotoAndPlay(w.label);
            } else {
                return false; // stuck: a wait nobody answers
            }
        }
        world.frames(1);
    }
    return false;
}

} // namespace

TEST(HeroPanels, BirchTableIsPlayedExactly) {
    playTableExactly(kBirchPanel, birchFlags());
}
TEST(HeroPanels, SawTableIsPlayedExactly) {
    playTableExactly(kSawPanel, sawFlags());
}
TEST(HeroPanels, RopeDragTableIsPlayedExactly) {
    playTableExactly(kDragPanel, dragFlags());
}
TEST(HeroPanels, TruckTableIsPlayedExactly) {
    playTableExactly(kTruckPanel, truckFlags());
}

// Each panel is removed before the next is added, so the world advances one talk at a time.
TEST(HeroPanels, EachTalkCanBeWalkedToItsEnd) {
    GameWorld world;
    auto& art = rt::ArtLibrary::current();
    {
        using P = HeroSpeechPanel;
        auto p = art.createAs<P>("heroSpeechPanel");
        world.root().addChild(p);
        // INTERROG_STEP_1 needs no wait: frame 449 raises it and shows the buttons too, so the
        // walk simply answers there.
        EXPECT_TRUE(walk<P>(world, *p, talk::birch::kEnd,
                            {{&P::INTERROG_STEP_2, "quest3_Intro"}, {&P::INTERROG_STEP_3, "quest4_Intro"}}));
        EXPECT_TRUE(p->INTERROG_STEP_4);
        p->removeFromParent();
    }
    {
        using P = HeroSpeechPanel;
        auto p = art.createAs<P>("heroSpeechPanelLev10");
        world.root().addChild(p);
        // This panel is built with three buttons up; the talk is opened with two instead. Hiding
        // first matters, as the third would otherwise stay.
        p->hideButtons();
        p->show2Buttons();
        EXPECT_TRUE(walk<P>(world, *p, talk::saw::kEnd,
                            {{&P::INTERROG_STEP_2, "quest3_Intro"},
                             {&P::INTERROG_STEP_3, "quest4_Intro"},
                             {&P::INTERROG_STEP_4, "quest5_Intro"}}));
        EXPECT_TRUE(p->INTERROG_STEP_TRUE);
        p->removeFromParent();
    }
    {
        using P = HeroSpeechPanel;
        auto p = art.createAs<P>("heroSpeechPanelLev18");
        world.root().addChild(p);
        // After the first wait the clip is put straight on the answer point. Its script runs on
        // that go-to and shows the buttons, so the next pass can click.
        EXPECT_TRUE(walk<P>(world, *p, talk::drag::kEnd,
                            {{&P::INTERROG_STEP_1, "quest3", true}, {&P::INTERROG_STEP_2, "quest4_Intro"}}));
        EXPECT_TRUE(p->INTERROG_STEP_4);
        p->removeFromParent();
    }
    {
        using P = HeroSpeechPanel;
        auto p = art.createAs<P>("heroSpeechPanelLev7");
        world.root().addChild(p);
        // Six waits for three steps: after each INTERROG_STEP a lead-in plays up to the matching
        // STOP_STEP, and only the next go-to brings the following question.
        EXPECT_TRUE(walk<P>(world, *p, talk::truck::kEnd,
                            {{&P::INTERROG_STEP_1, "quest2_intro"},
                             {&P::STOP_STEP_1, "quest2", true},
                             {&P::INTERROG_STEP_2, "quest4Intro"},
                             {&P::STOP_STEP_2, "quest4Intro2"},
                             {&P::INTERROG_STEP_3, "quest5Intro"},
                             {&P::STOP_STEP_3, "quest5Intro2"}}));
        EXPECT_TRUE(p->INTERROG_STEP_TRUE);
    }
}

// answer() looks for a question on the current frame; where there is none it must hide the buttons
// but leave the frame and the playing state alone. None of the three frames has a row in kTruck,
// so no script changes the buttons first. Frame 2160 also lies past the hiding row at 2154, which
// the go-to skips.
TEST(HeroPanels, AClickOffAQuestionOnlyHidesTheButtons) {
    GameWorld world;
    auto p = rt::ArtLibrary::current().createAs<HeroSpeechPanel>("heroSpeechPanelLev7");
    world.root().addChild(p);
    struct Case {
        int frame;
        bool playing;
    };
    // A reply still playing with the buttons shown; a closing comment that does not hide them itself.
    for (const Case c : {Case{60, true}, Case{2160, true}, Case{1300, false}}) {
        if (c.playing)
            p->gotoAndPlay(c.frame);
        else
            p->gotoAndStop(c.frame);
        p->showButtons();
        p->answer(2);
        EXPECT_EQ(p->currentFrame(), c.frame);
        EXPECT_EQ(p->isPlaying(), c.playing);
        for (int k = 1; k <= 3; ++k)
            EXPECT_FALSE(p->button(k)->visible()) << c.frame;
    }
}

TEST(HeroPanels, AHostsGoToAnAnswerPointShowsItsButtonsAndAClickPlaysTheReply) {
    GameWorld world;
    auto p = rt::ArtLibrary::current().createAs<HeroSpeechPanel>("heroSpeechPanelLev18");
    world.root().addChild(p);
    p->hideButtons();
    p->gotoAndStop("quest3");
    EXPECT_EQ(p->currentFrame(), talk::drag::kQuestion3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(p->button(k)->visible()) << k;
    // The clip stands on "quest3", so button 3 leads to "answer3_3", and the reply plays although
    // the clip had been stopped.
    p->answer(3);
    EXPECT_EQ(p->currentFrameLabel(), "answer3_3");
    EXPECT_TRUE(p->isPlaying());
    // The one-button answer point: only button 1 comes up.
    p->gotoAndStop("quest5");
    // The Show1 step does not hide the other buttons, so this also relies on the click above
    // having hidden all three.
    EXPECT_TRUE(p->button(1)->visible());
    EXPECT_FALSE(p->button(2)->visible() || p->button(3)->visible());
}

TEST(HeroPanels, AFailureCommentAfterTheWinFlagLeavesItRaised) {
    GameWorld world;
    auto p = rt::ArtLibrary::current().createAs<HeroSpeechPanel>("heroSpeechPanelLev10");
    world.root().addChild(p);
    // Starts one frame early so that the flag is raised by normal playback across kTold, not by a
    // direct go-to.
    p->gotoAndPlay(talk::saw::kTold - 1);
    world.frames(2);
    ASSERT_TRUE(p->INTERROG_STEP_TRUE);
    p->gotoAndPlay("comment_fail_dead");
    // More than enough: the stop before 2287 in kSaw is at 2252, so a comment that ends on 2287
    // starts after it and has at most 34 frames left to play.
    world.frames(80);
    EXPECT_TRUE(p->INTERROG_STEP_TRUE);
    EXPECT_EQ(p->currentFrame(), 2287);
    EXPECT_FALSE(p->isPlaying());
}
