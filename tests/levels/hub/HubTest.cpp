/*
 * Drives the hub through the shared test world: a test loads level 28 at a chosen progress and
 * dossier count, taps nodes or advances frames, then checks visibility, clip frames, music and the
 * journal of requests. The journal is one list that take() and requests() empty, so tests clear it
 * just before the tap they measure. The phone tests follow one chain: wait until the talk stops,
 * open the phone, dial, answer two questions. Money and cookie marks live outside the level and
 * carry over from one load to the next within a test.
 */
#include "LevelFixture.h"

#include "kit/phone/cellphone.h"
#include "levels/hub/Level28.h"
#include "levels/hub/daughterTalking.h"
#include "levels/hub/rateScreen.h"
#include "runtime/display/TextLabel.h"

#include <limits>
#include <tuple>

namespace {
// Every call builds a new Cookie, so the tests rely on a mark put through one object being seen
// through the next.
Cookie marks() {
    return Cookie(Cookie::kCountForAch);
}
} // namespace

class HubTest : public LevelTest {
  protected:
    Level28* hub = nullptr;

    // The flag must be on the host before the load, because the hub takes it over while loading
    // and leaves the host's copy false. It is written on every call, so a later enter() without
    // the argument is an ordinary visit. The hub pointer then means the new level; child pointers
    // kept from the previous one must be fetched again.
    Level28* enter(int progress, int dossiers = 0, bool afterTraining = false) {
        host->INTRO1_FINISHED = afterTraining;
        hub = load<Level28>(28, progress, dossiers);
        return hub;
    }

    // Keys are found by name, so '5' taps the node "but5" and the string may hold only characters
    // that have such a key. The phone must already be open.
    void dial(const std::string& number) {
        for (char c : number)
            tap(hub->c.phoneL1->find(std::string("but") + c));
        tap(hub->c.phoneL1->find("butCall"));
    }

    // From the start of the phone scene to the connected call.
    void callHer() {
        runTo(hub->c.daughterTalkingMC, daughterTalking::kWaitForCall);
        frames(1);
        // A failed ASSERT leaves only this helper. The calling test goes on with the phone
        // unopened, so its later failures follow from this one.
        ASSERT_TRUE(hub->c.phoneBut->visible());
        tap(hub->c.phoneBut);
        runTo(hub->c.cellphoneAnimMC, Level28::kPhoneOpen);
        frames(1);
        ASSERT_TRUE(hub->c.phoneL1->visible());
        // The number is read from the hub, so the helper does not depend on which number the scene
        // uses.
        dial(hub->phoneNumber);
        // The wait covers the time between the call key and the connection; after it the talk has
        // moved on to "quest0".
        seconds(3);
    }

    // The whole call, the first answer taken at both questions.
    void talkToTheEnd() {
        // Needs a hub entered with afterTraining set. It stops on frame kEnd, when the phone is
        // still out, so a caller that wants it gone must let kPutPhoneAwaySeconds pass itself.
        callHer();
        auto* talk = hub->c.daughterTalkingMC.get();
        runTo(talk, daughterTalking::kQuestion1);
        tap(talk->button(1));
        runTo(talk, daughterTalking::kQuestion2);
        tap(talk->button(1));
        runTo(talk, daughterTalking::kEnd);
    }
};

TEST_F(HubTest, SetUpHidesTheHudPlaysMusicAndOpensOnTheFirstView) {
    // Set before the load because the label is filled then: 1234 must read "1234$" without any
    // further step.
    GameLogic::_money = 1234;
    enter(4, 3);
    EXPECT_EQ(requests(), (Lines{"hideHUD"}));
    EXPECT_EQ(musicEnv::curMusName, "map");
    EXPECT_DOUBLE_EQ(musicEnv::vol, 0.6);
    EXPECT_EQ(hub->c.moneyTxt->text(), "1234$");
    EXPECT_TRUE(hub->c.arrowBut1MC->visible());
    EXPECT_TRUE(hub->c.roomBack1MC->visible());
    // The list names its element type because the members have different classes; a plain braced
    // list of mixed types could not be deduced in a range-for.
    const auto& k = hub->c;
    for (rt::DisplayNode* n : std::initializer_list<rt::DisplayNode*>{
             k.skipButton, k.arrowBut2MC, k.arrowBut3MC, k.arrowButAchMC, k.phoneL1, k.daughterTalkingMC,
             k.MenuBut, k.bloodFinH, k.rateParcMC, k.phoneBut})
        EXPECT_FALSE(n->visible()) << n->name();
    EXPECT_FALSE(hub->c.daughterTalkingMC->button(1)->visible());
}

TEST_F(HubTest, CutscenesAndTheStoryEndByProgress) {
    // Progress 12 is the plain case without a cutscene. The row for 20 has to stay last, because
    // the checks after the loop go on with the hub it leaves behind.
    const std::vector<std::pair<int, Lines>> rows = {
        {12, {"hideHUD"}},
        {13, {"hideHUD", "showIntro4"}},
        {16, {"hideHUD", "showIntro5"}},
        {20, {"hideHUD", "showIntro6"}},
    };
    for (const auto& [p, expected] : rows) {
        // A second visit asks again: the shell plays each cutscene once.
        for (int visit = 0; visit < 2; ++visit) {
            enter(p, 10);
            EXPECT_EQ(requests(), expected) << p;
        }
        EXPECT_EQ(hub->c.MenuBut->visible(), p == 20);
        EXPECT_EQ(hub->c.bloodFinH->visible(), p == 20);
        EXPECT_EQ(musicEnv::curMusName, p == 20 ? "final" : "map");
    }
    // This is still the second visit at progress 20, so the arrow turns to the second view of the
    // finished story.
    tap(hub->c.arrowBut1MC);
    EXPECT_FALSE(hub->c.arrowBut2MC->visible()) << "no map at the end of the story";
    EXPECT_EQ(hub->c.bloodFinH->currentFrame(), 2);
    // At progress 6 the label is "level6", but the finished story at 20 plays "level21", one past
    // the progress.
    EXPECT_EQ(hub->c.heroTaskTalkingMC->currentLabel(), "level21");
    take();
    tap(hub->c.MenuBut);
    EXPECT_EQ(take(), (Lines{"sound click2", "showStartScreen"}));
    EXPECT_EQ(musicEnv::curMusName, "level20");
    EXPECT_DOUBLE_EQ(musicEnv::vol, 0.7);
}

TEST_F(HubTest, ArrowsSwitchViewsAndReplayTheBriefing) {
    enter(6, 5);
    tap(hub->c.arrowBut1MC);
    EXPECT_FALSE(hub->c.roomBack1MC->visible());
    EXPECT_TRUE(hub->c.arrowBut2MC->visible());
    EXPECT_TRUE(hub->c.arrowBut3MC->visible());
    EXPECT_TRUE(hub->c.arrowButAchMC->visible());
    EXPECT_TRUE(hub->c.heroTaskTalkingMC->visible());
    EXPECT_EQ(hub->c.heroTaskTalkingMC->currentLabel(), "level6");
    // Enough frames for the briefing to run out; a clip that looped would still be playing here.
    frames(80);
    EXPECT_FALSE(hub->c.heroTaskTalkingMC->isPlaying()) << "a briefing stops at its end";
    tap(hub->c.arrowBut3MC);
    EXPECT_TRUE(hub->c.roomBack1MC->visible());
    EXPECT_FALSE(hub->c.heroTaskTalkingMC->visible());
    EXPECT_FALSE(hub->c.arrowBut2MC->visible());
    tap(hub->c.arrowBut1MC);
    // The click replays the label; the frame it ran in moved the talk on by one.
    EXPECT_EQ(hub->c.heroTaskTalkingMC->currentFrame(), hub->c.heroTaskTalkingMC->frameOfLabel("level6") + 1);
    take();
    tap(hub->c.arrowButAchMC);
    EXPECT_EQ(take(), (Lines{"sound click2", "showAchScreen"}));

    // A new visit in the same test shows that the briefing depends on progress, as the arrow is
    // the same and only the 6 became a 7.
    enter(7, 5);
    tap(hub->c.arrowBut1MC);
    EXPECT_FALSE(hub->c.heroTaskTalkingMC->visible()) << "no briefing at progress 7";
}

// The coming() flag is true for nodes the next turn will show and false once that view is on. It
// follows the view and not each node's own state: the parcel is in the list although no rating was
// given here.
TEST_F(HubTest, WhatTheTurnToTheSecondViewShowsIsMadeReadyWhileTheFirstShows) {
    enter(6, 5);
    const auto& k = hub->c;
    const std::vector<rt::DisplayNode*> second = {k.heroTaskTalkingMC, k.arrowBut2MC, k.arrowBut3MC,
                                                  k.arrowButAchMC, k.rateParcMC};
    // Reads the nodes anew on each call and keeps their order, so a mismatch shows by its position
    // which node is out of step.
    auto coming = [&] {
        std::vector<bool> out;
        for (auto* n : second)
            out.push_back(n->coming());
        return out;
    };
    EXPECT_EQ(coming(), std::vector<bool>(second.size(), true));
    tap(k.arrowBut1MC);
    EXPECT_EQ(coming(), std::vector<bool>(second.size(), false)) << "shown: drawn as any art";
    // The preparation goes one way: the first room is hidden now, yet it is not marked as coming.
    EXPECT_FALSE(k.roomBack1MC->coming());
    tap(k.arrowBut3MC);
    EXPECT_EQ(coming(), std::vector<bool>(second.size(), true));
}

TEST_F(HubTest, MissionsArrowSendsTheOfferOfProgressThree) {
    // Progress 3 carries dossier 2, and with one dossier taken it is on offer, which is why the
    // shop, level 25, appears among the requests.
    enter(3, 1);
    host->SCOPE_TWO = true;
    tap(hub->c.arrowBut1MC);
    take();
    tap(hub->c.arrowBut2MC);
    // The whole sequence is compared in order. The map screen is asked for last, after the map has
    // been told which levels to show.
    EXPECT_EQ(requests(),
              (Lines{"hideAllLevels", "showLevel26", "hideAllLevels", "showLevel25", "showLevelScreen"}));
}

TEST_F(HubTest, PhoneSceneRunsTheDialogueToItsEnd) {
    enter(0, 0, true);
    EXPECT_FALSE(host->INTRO1_FINISHED) << "the host hands the scene over once";
    EXPECT_FALSE(hub->INTRO1_FINISHED);
    auto* talk = hub->c.daughterTalkingMC.get();
    EXPECT_TRUE(talk->visible());
    EXPECT_FALSE(hub->c.arrowBut1MC->visible());
    EXPECT_FALSE(hub->c.skipButton->visible()) << "a first-time player cannot skip";

    // Stops one frame short of the waiting point, to prove that the button is tied to that frame
    // and not to the start of the scene.
    runTo(talk, daughterTalking::kWaitForCall - 1);
    EXPECT_FALSE(hub->c.phoneBut->visible()) << "no phone button before the talk waits for the call";
    callHer();
    // The connected call is what restarts the stopped talk, from the label "quest0".
    EXPECT_EQ(talk->currentLabel(), "quest0");
    EXPECT_TRUE(talk->isPlaying());

    runTo(talk, daughterTalking::kQuestion1);
    EXPECT_TRUE(talk->button(1)->visible());
    EXPECT_TRUE(talk->button(2)->visible());
    EXPECT_FALSE(talk->button(3)->visible());
    // Takes the second answer, since talkToTheEnd() takes the first; between them both branches of
    // question 1 are played.
    tap(talk->button(2));
    EXPECT_FALSE(talk->button(1)->visible());
    // Not an exact frame: the talk plays on during the tap, so it may already stand past the
    // label.
    EXPECT_GE(talk->currentFrame(), talk->frameOfLabel("answer1_2"));

    runTo(talk, daughterTalking::kQuestion2);
    EXPECT_TRUE(talk->button(1)->visible());
    EXPECT_FALSE(talk->button(2)->visible());
    tap(talk->button(1));
    // The mark is still absent after the last answer. Only reaching kEnd writes it, so a talk left
    // halfway does not count as heard.
    EXPECT_FALSE(marks().isKeyExist("cutsceneDaughter"));
    runTo(talk, daughterTalking::kEnd);
    EXPECT_FALSE(talk->isPlaying());
    EXPECT_TRUE(hub->c.arrowBut1MC->visible());
    EXPECT_TRUE(talk->INTERROG_STEP_2);
    EXPECT_TRUE(marks().isKeyExist("cutsceneDaughter"));
    // The phone shows "call ended", then slides away by itself (see PhoneGoesAwayWhenTheTalkEnds).
    EXPECT_EQ(hub->c.phoneL1->menu()->currentFrame(), cellphone::kEnded);
    // The extra 0.1 s puts the check just past the delay instead of on its edge.
    seconds(Level28::kPutPhoneAwaySeconds + 0.1);
    EXPECT_FALSE(hub->c.phoneBut->visible());
    EXPECT_FALSE(hub->c.phoneL1->visible());
    runTo(hub->c.cellphoneAnimMC, Level28::kPhoneClosed);
    // Further frames after the slide has closed show that nothing starts the phone or the talk a
    // second time.
    frames(30);
    EXPECT_EQ(hub->c.cellphoneAnimMC->currentFrame(), Level28::kPhoneClosed);
    EXPECT_FALSE(talk->isPlaying()) << "the talk ends once";
}

// The open phone covered arrow 1 at the end of the talk; the talk box and the note stayed over the
// work room.
TEST_F(HubTest, PhoneGoesAwayWhenTheTalkEndsAndTheSceneStaysInTheFirstView) {
    enter(0, 0, true);
    auto* talk = hub->c.daughterTalkingMC.get();
    talkToTheEnd();
    // PHONE stays true through the delay after the talk, which is the state the next wait has to
    // end.
    EXPECT_TRUE(hub->PHONE) << "the end of the call is shown first";
    EXPECT_TRUE(hub->c.phoneBut->visible());
    seconds(Level28::kPutPhoneAwaySeconds + 0.1);
    EXPECT_FALSE(hub->PHONE);
    EXPECT_FALSE(hub->c.phoneBut->visible());
    runTo(hub->c.cellphoneAnimMC, Level28::kPhoneClosed);
    EXPECT_TRUE(hub->c.arrowBut1MC->visible());

    tap(hub->c.arrowBut1MC);
    EXPECT_FALSE(talk->visible()) << "the finished talk is not drawn over the work room";
    EXPECT_FALSE(hub->c.papPhoneNumbMCAnim->visible()) << "nor the note by the phone";
    tap(hub->c.arrowBut3MC);
    EXPECT_TRUE(hub->c.papPhoneNumbMCAnim->visible()) << "the note is back on the table";
    EXPECT_FALSE(talk->visible());
}

TEST_F(HubTest, ArrowOneWithThePhoneStillOpenPutsItAway) {
    enter(0, 0, true);
    talkToTheEnd();
    // The test means something only inside the delay after the talk; once that has run out the
    // phone would be away without the arrow.
    ASSERT_TRUE(hub->PHONE);
    hub->onArrow1(); // the arrow's handler: the open phone lies over the arrow itself
    EXPECT_FALSE(hub->PHONE);
    EXPECT_FALSE(hub->c.phoneBut->visible());
}

TEST_F(HubTest, TheFirstAnswerBranchJoinsTheSecondQuestion) {
    enter(0, 0, true);
    auto* talk = hub->c.daughterTalkingMC.get();
    callHer();
    runTo(talk, daughterTalking::kQuestion1);
    tap(talk->button(1));
    EXPECT_EQ(talk->currentLabel(), "answer1_1");
    // The branch gets 600 frames instead of the default 5000, so a branch that failed to join
    // question 2 is caught early, by the frame check below.
    runTo(talk, daughterTalking::kQuestion2, 600);
    EXPECT_EQ(talk->currentFrame(), daughterTalking::kQuestion2);
    EXPECT_FALSE(talk->isPlaying());
}

TEST_F(HubTest, PhoneButtonIgnoresPressesWhileTheSlideMoves) {
    enter(0, 0, true);
    runTo(hub->c.daughterTalkingMC, daughterTalking::kWaitForCall);
    frames(1);
    tap(hub->c.phoneBut);
    // PHONE flips at the tap, not when the slide ends, so the flag alone does not tell whether the
    // phone is fully open.
    EXPECT_TRUE(hub->PHONE);
    // Drops what the opening tap wrote, so that the press in mid-slide must add nothing at all,
    // not even a sound.
    take();
    frames(5);
    tap(hub->c.phoneBut); // mid-slide
    EXPECT_TRUE(hub->PHONE);
    EXPECT_EQ(take(), Lines{});
    runTo(hub->c.cellphoneAnimMC, Level28::kPhoneOpen);
    frames(1);
    EXPECT_EQ(hub->c.phoneBut->currentFrame(), 2) << "the button shows its close look on the open phone";
    tap(hub->c.phoneBut);
    EXPECT_FALSE(hub->PHONE);
    EXPECT_EQ(take(), Lines{"sound phoneClick"});
    // The talk is not over, so the button stays for the next try.
    runTo(hub->c.cellphoneAnimMC, Level28::kPhoneClosed);
    frames(1);
    EXPECT_TRUE(hub->c.phoneBut->visible());
    EXPECT_EQ(hub->c.phoneBut->currentFrame(), 1);
}

TEST_F(HubTest, SkipWithThePhoneOpeningClosesItWithoutMarkingTheTalkHeard) {
    // The mark of an earlier hearing is what makes the skip button appear. It has to be there
    // before the hub loads.
    marks().put("cutsceneDaughter", 1);
    enter(0, 0, true);
    EXPECT_TRUE(hub->c.skipButton->visible());
    runTo(hub->c.daughterTalkingMC, daughterTalking::kWaitForCall);
    frames(1);
    tap(hub->c.phoneBut);
    // Three frames leave the phone partly open, the state in which a normal press on its button
    // would be ignored.
    frames(3);
    take();
    tap(hub->c.skipButton);
    EXPECT_EQ(take(), Lines{"sound click2"}) << "the phone closes with no sound";
    EXPECT_TRUE(hub->SKIP_DAUGHTER);
    EXPECT_FALSE(hub->PHONE);
    EXPECT_FALSE(hub->c.daughterTalkingMC->visible());
    EXPECT_FALSE(hub->c.daughterTalkingMC->isPlaying());
    EXPECT_FALSE(hub->c.phoneBut->visible());
    EXPECT_TRUE(hub->c.arrowBut1MC->visible());
    // The clip has jumped to its closing part instead of finishing the opening first.
    EXPECT_GE(hub->c.cellphoneAnimMC->currentFrame(), Level28::kPhoneCloseStart);
    // Long enough for a delayed step of the abandoned scene to show itself by bringing the phone
    // button back.
    frames(400);
    EXPECT_FALSE(hub->c.phoneBut->visible());
    // Skipping a talk heard before leaves the old mark as it was, and writes no new one.
    Cookie fresh("countForAch");
    EXPECT_EQ(fresh.get("cutsceneDaughter"), 1);
}

TEST_F(HubTest, WrongNumberKeepsTheTalkWaiting) {
    enter(0, 0, true);
    runTo(hub->c.daughterTalkingMC, daughterTalking::kWaitForCall);
    frames(1);
    tap(hub->c.phoneBut);
    runTo(hub->c.cellphoneAnimMC, Level28::kPhoneOpen);
    frames(1);
    dial("5550000000");
    // Longer than the 3 seconds a good call needs, so the refusal has played out and the phone is
    // ready for input again.
    seconds(7);
    EXPECT_EQ(hub->c.daughterTalkingMC->currentFrame(), daughterTalking::kWaitForCall);
    EXPECT_TRUE(hub->c.phoneL1->ENTER_DIAL) << "the phone takes a new number";
}

TEST_F(HubTest, NoPhoneSceneOnAnOrdinaryVisit) {
    // The default afterTraining = false makes this an ordinary visit even at progress 0; the 400
    // frames would expose a scene that started late.
    enter(0);
    frames(400);
    EXPECT_FALSE(hub->c.daughterTalkingMC->visible());
    EXPECT_FALSE(hub->c.phoneBut->visible());
    EXPECT_TRUE(hub->c.arrowBut1MC->visible());
}

// ---- the rate prompt and the parcel ----

TEST_F(HubTest, RatePromptIsOfferedAtItsProgressUntilAnswered) {
    struct Case {
        int progress;
        const char* mark;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{7, nullptr, true},
                                           {12, nullptr, true},
                                           {19, nullptr, true},
                                           {8, nullptr, false},
                                           {11, nullptr, false},
                                           {7, "rateAppNo", false},
                                           {12, "rateAppYes", false}}) {
        // Marks outlive the hub, so without this the answer of one row would decide the rows after
        // it.
        marks().remove("rateAppNo");
        marks().remove("rateAppYes");
        if (c.mark) marks().put(c.mark, 1);
        enter(c.progress, 5);
        // The prompt exists as an object only while it is offered, so a null pointer is the test
        // for "not asked". Either answer, yes or no, stops it.
        EXPECT_EQ(hub->rateScreenMC != nullptr, c.offered) << c.progress << " " << (c.mark ? c.mark : "");
    }
}

TEST_F(HubTest, RateLaterAsksAgainAndNoNeverAgain) {
    enter(7, 5);
    ASSERT_TRUE(hub->rateScreenMC);
    tap(hub->rateScreenMC->c.laterButtonRate);
    EXPECT_FALSE(hub->rateScreenMC);
    EXPECT_FALSE(marks().isKeyExist("rateAppNo"));
    enter(7, 5);
    ASSERT_TRUE(hub->rateScreenMC);
    tap(hub->rateScreenMC->c.noButtonRate);
    EXPECT_TRUE(marks().isKeyExist("rateAppNo"));
    // Asks at another progress that normally offers the prompt, to show that a No at 7 also holds
    // at 12.
    enter(12, 9);
    EXPECT_FALSE(hub->rateScreenMC);
}

TEST_F(HubTest, RateYesPaysOnceThroughTheParcel) {
    GameLogic::_money = 500;
    enter(12, 9);
    take();
    tap(hub->rateScreenMC->c.yesButtonRate);
    EXPECT_EQ(take(), (Lines{"sound click2", "url https://example.org/marksman-game/rate"}));
    // The reward is 200: 500 becomes 700 at the tap, in memory and in the save, while the label
    // keeps the old sum until the parcel is opened.
    EXPECT_EQ(GameLogic::_money, 700);
    EXPECT_EQ(GameStores::get(Keys::money), 700);
    EXPECT_EQ(hub->c.moneyTxt->text(), "500$") << "the text waits for the parcel";
    EXPECT_FALSE(hub->rateScreenMC);

    tap(hub->c.arrowBut1MC);
    ASSERT_TRUE(hub->c.rateParcMC->visible());
    // Leaving and coming back before the parcel is opened must not use it up.
    tap(hub->c.arrowBut3MC);
    EXPECT_FALSE(hub->c.rateParcMC->visible());
    tap(hub->c.arrowBut1MC);
    take();
    tap(hub->c.rateParcMC);
    EXPECT_EQ(take(), Lines{}) << "the parcel opens silently";
    EXPECT_EQ(hub->c.moneyTxt->text(), "700$");
    EXPECT_TRUE(marks().isKeyExist("parcelRateApp"));
    // Counted after the tap, when the gift is already a child, so one child fewer later means that
    // the gift removed itself.
    const int before = hub->numChildren();
    frames(90);
    EXPECT_EQ(hub->numChildren(), before - 1) << "the gift takes itself away";

    // A new game keeps the marks: no prompt, no parcel, no second payment.
    GameLogic::resetStatics();
    // Without marks, progress 19 offers the prompt, so its absence here is due to the kept marks
    // and not to the progress.
    enter(19, 14);
    EXPECT_FALSE(hub->rateScreenMC);
    tap(hub->c.arrowBut1MC);
    EXPECT_FALSE(hub->c.rateParcMC->visible());
}

// Money is held to 32 bits; its top shows whole wherever the hub and the shops show the money.
TEST_F(HubTest, TheMostMoneyThereIsShowsWholeInTheHubAndTheShops) {
    // 2147483647 has ten digits, as long as a money label can get without a sign.
    GameLogic::_money = std::numeric_limits<int32_t>::max();
    // The hub adds a "$" and the shops do not, and level 26 calls its label "money" instead of
    // "moneyTxt".
    for (const auto& [level, label, shown] :
         {std::tuple{28, "moneyTxt", "2147483647$"}, std::tuple{25, "moneyTxt", "2147483647"},
          std::tuple{26, "money", "2147483647"}}) {
        auto* l = load<GameLevel>(level, 12, 9);
        ASSERT_TRUE(l) << level;
        frames(1);
        // The cast gives null both when no such child is found and when it is not a text, so the
        // ASSERT below covers both.
        auto* text = dynamic_cast<rt::TextLabel*>(l->find(label));
        ASSERT_TRUE(text) << level;
        EXPECT_EQ(text->text(), shown) << level;
        // The text can be complete and still be drawn wider than its box, so the drawn width is
        // measured as well.
        EXPECT_LE(GameWorld::drawnWidth(*text), text->boxWidth()) << level;
    }
}
