/*
 * Drives the kit's phone as a player would, by clicks on its keys, and checks its screens, keypad
 * lock and the call it makes to its host. Each test builds a host level from art with makeHost,
 * dials, presses butCall and then steps the world's frames past the points where the phone should
 * change. The timed call waits two more seconds after connecting before it calls the host; the
 * hang-up call reaches the host on connecting and ends a second later.
 */
#include "KitFixture.h"
#include "kit/phone/cellphone.h"
#include "kit/phone/cellphoneHost.h"
#include "runtime/art/ClassRegistry.h"

namespace {
constexpr PhoneConnect kTimedCall{.delay = 2, .step = PhoneConnect::Step::Timed};
constexpr PhoneConnect kHangUpCall{.delay = 2, .step = PhoneConnect::Step::HangUp};

struct PhoneHostLevel : rt::Clip, cellphoneHost {
    // The art builds the host, so the next host's way to connect is set beforehand.
    static inline PhoneConnect next = kTimedCall;
    // The base copies or reads `next` during construction, so a test has to choose the connect
    // mode before the symbol is created; makeHost keeps that order.
    explicit PhoneHostLevel(const rt::SymbolDef* s) : rt::Clip(s), cellphoneHost(next) {
        phoneNumber = "5550123456";
    }
    int calls = 0;
    // Static, so the count can still be read after the host itself is destroyed.
    static inline int allCalls = 0;
    void callPhone() override {
        ++calls;
        ++allCalls;
    }
};
RT_REGISTER_CLASS(PhoneHostLevel, "kitTestPhoneHost");

struct PhoneTest : KitFixture {
    std::shared_ptr<PhoneHostLevel> host;
    cellphone* phone = nullptr;
    void makeHost(PhoneConnect connect) {
        const std::string levelClass = "kitTestPhoneLevel";
        PhoneHostLevel::next = connect;
        addSymbols(
            {{levelClass,
              {{"class", "kitTestPhoneHost"}, {"items", {{{"use", "cellphone"}, {"name", "phoneL"}}}}}}});
        host = show<PhoneHostLevel>(levelClass);
        phone = host->child<cellphone>("phoneL");
        ASSERT_TRUE(phone);
        // This link does not keep the host alive: the gone-level test sees the host expire while
        // the phone is still held.
        phone->levelParent = host;
    }
    void press(const std::string& key) { phone->find(key)->dispatchEvent(rt::TreeEvent(rt::ev::Click)); }
    void dial(const std::string& digits) {
        for (char c : digits)
            press(c == '*' ? "butStar" : c == '#' ? "butSharp" : std::string("but") + c);
    }
    int screen() const { return phone->menu()->currentFrame(); }
    // Rounds to whole frames at 24 a second: 1.9 gives 46 and 0.2 gives 5, so the two together
    // stand at frame 51, just past the two-second mark at 48.
    void seconds(double s) { frames(static_cast<int>(s * 24 + 0.5)); }
};
} // namespace

TEST_F(PhoneTest, RightNumberInTheBikerMissionConnectsAfterTwoSecondsAndCallsAfterFour) {
    makeHost(kTimedCall);
    dial("5550123456");
    EXPECT_EQ(phone->phoneString()->text(), "5550123456");
    EXPECT_EQ(sounds().front(), "dynBut1");
    press("butCall");
    EXPECT_EQ(phone->phoneString()->text(), "");
    EXPECT_EQ(screen(), cellphone::kCalling);
    EXPECT_FALSE(phone->ENTER_DIAL);
    seconds(1.9);
    EXPECT_EQ(screen(), cellphone::kCalling);
    seconds(0.2);
    EXPECT_EQ(screen(), cellphone::kConnected);
    seconds(1.8);
    EXPECT_EQ(host->calls, 0);
    seconds(0.3);
    EXPECT_EQ(host->calls, 1);
    EXPECT_TRUE(phone->CALL_RIGHT);
    EXPECT_EQ(screen(), cellphone::kEnded);
    EXPECT_EQ(phone->timeString()->text(), "00:00");
    seconds(3.1);
    EXPECT_EQ(screen(), cellphone::kReady);
    EXPECT_FALSE(phone->ENTER_DIAL) << "a right call locks the keypad for good";
    world.journal.clear();
    dial("1");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(phone->phoneString()->text(), "");
}

TEST_F(PhoneTest, WrongNumbersRunTheWrongSequenceAndReturnToReady) {
    makeHost(kHangUpCall);
    // Nothing typed, one digit short, one extra at the end and one extra in front: the whole
    // number has to match, not a part of it. One phone serves all four, so each round also relies
    // on the reset before it.
    for (std::string typed : {"", "555012345", "55501234567", "15550123456"}) {
        dial(typed);
        EXPECT_EQ(phone->phoneString()->text(), typed);
        press("butCall");
        EXPECT_EQ(screen(), cellphone::kCalling) << typed;
        world.journal.clear();
        dial("9"); // refused while calling
        EXPECT_TRUE(sounds().empty());
        seconds(3.05);
        EXPECT_EQ(screen(), cellphone::kEnded) << typed;
        seconds(3.05);
        EXPECT_EQ(screen(), cellphone::kReady) << typed;
        EXPECT_TRUE(phone->ENTER_DIAL) << typed;
    }
    EXPECT_EQ(host->calls, 0);
}

TEST_F(PhoneTest, BombCallConnectsOnceAndHangsUpASecondLater) {
    makeHost(kHangUpCall);
    host->phoneNumber = "*123#";
    dial("*123#");
    // Takes off the final #, which is then typed again, so the match also proves that backspace
    // edits the number being dialled.
    press("butBackspace");
    dial("#");
    press("butCall");
    seconds(2.05);
    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(screen(), cellphone::kConnected);
    seconds(1.0);
    EXPECT_EQ(screen(), cellphone::kEnded);
    seconds(3.05);
    EXPECT_EQ(screen(), cellphone::kReady);
    EXPECT_FALSE(phone->ENTER_DIAL);
    EXPECT_EQ(host->calls, 1);
}

TEST_F(PhoneTest, APendingCallNeverReachesAGoneLevel) {
    makeHost(kHangUpCall);
    host->phoneNumber = "1";
    dial("1");
    press("butCall");
    // The phone outlives its level (someone still holds it); the level is gone.
    auto keepPhone = phone->self();
    const int before = PhoneHostLevel::allCalls;
    std::weak_ptr<rt::DisplayNode> watch = host;
    // The phone moves to the stage before the host goes, so it keeps getting frames. Stage and
    // fixture both own the host, and both must let go before it can expire.
    host->removeChild(phone);
    stage->addChild(keepPhone);
    stage->removeChild(host.get());
    host.reset();
    ASSERT_TRUE(watch.expired());
    seconds(5); // the connect step comes due
    EXPECT_EQ(PhoneHostLevel::allCalls, before);
    EXPECT_EQ(phone->menu()->currentFrame(), cellphone::kEnded) << "the phone's own steps still run";
}
