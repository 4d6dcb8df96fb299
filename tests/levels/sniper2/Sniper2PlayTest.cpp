// Each mission of the second group won once by the built game from the command line: a play script
// aligns the scope by node paths (and works the phones and the rotary dial by hand), the log and the
// saved progress show the win. Every other outcome and window is tested in process.
#include "support/MissionPlay.h"

#include <cmath>
#include <sstream>

using namespace hosttest;

namespace {

// A script of absolute frames, with the phones' keys.
class Play {
  public:
    Play& at(int frame, const std::string& command) {
        text_ << hosttest::at(frame, command);
        return *this;
    }
    // Drags the scope until its crosshair lies on the node, the bullet's wind and drop allowed for.
    Play& aim(int frame, int level, const std::string& node, const std::string& offset = "") {
        text_ << hosttest::aim(frame, level, node, offset);
        return *this;
    }
    // Taps a number on the keypad phone, a key every 3 frames from `frame`, then its call key; gives the
    // frame of the call.
    int dial(int frame, const std::string& number) {
        for (char d : number) {
            at(frame, std::string("tap @but") + d);
            frame += 3;
        }
        at(frame, "tap @butCall");
        return frame;
    }
    std::string text() const { return text_.str(); }

  private:
    std::ostringstream text_;
};

std::string point(double x, double y) {
    std::ostringstream s;
    s.precision(6);
    s << x << " " << y;
    return s.str();
}

} // namespace

TEST(Sniper2Play, Mission6TheManWithTheCaseInTheMirror) {
    // In the mirror the bullet lands 15 px above the crosshair.
    Play s;
    s.aim(20, 13, "animMan2/headArea", "0 15").at(40, "tap @killBut").at(40 + 90, "quit");
    const MissionRun o = playMission(13, s.text());
    EXPECT_TRUE(o.won(6)) << o.log;
}

TEST(Sniper2Play, Mission8TheWalkerOnceHeStands) {
    // He stops 2 s + 85 frames in; the bullet lands 45 px right of and 30 px below the crosshair.
    Play s;
    s.aim(150, 15, "animManL15/headArea", "-45 -30").at(175, "tap @killBut").at(175 + 110, "quit");
    const MissionRun o = playMission(15, s.text());
    EXPECT_TRUE(o.has("sound headExplos")) << o.log;
    EXPECT_TRUE(o.won(8)) << o.log;
}

TEST(Sniper2Play, Mission13BikerTwoAnswersThePhone) {
    Play s;
    s.at(10, "tap @phoneBut");
    s.at(s.dial(45, "5550174823") + 5, "tap @phoneBut");
    // The bullet lands 39 px left of and 3 px below the crosshair.
    s.aim(230, 12, "animMan2/headArea", "39 -3").at(245, "tap @killBut").at(245 + 150, "quit");
    const MissionRun o = playMission(12, s.text());
    EXPECT_TRUE(o.has("sound motoLeaves")) << o.log;
    EXPECT_TRUE(o.won(13)) << o.log;
}

TEST(Sniper2Play, Mission15TheSecondRiderInTheSlowStretch) {
    Play s;
    s.aim(70, 11, "headArea2Lev11", "0 -15").at(80, "tap @killBut").at(80 + 150, "quit");
    const MissionRun o = playMission(11, s.text());
    EXPECT_TRUE(o.has("ach earned xgames")) << o.log;
    EXPECT_TRUE(o.won(15)) << o.log;
}

TEST(Sniper2Play, Mission16TheRotaryDialAndTheWalkBehindTheWindow) {
    Play s;
    s.at(5, "tap @switchBut").at(10, "drag 406 22 150 22 12"); // the light, then the curtain's right peg
    s.at(30, "tap @phoneBut2");
    s.dial(62, "5550139276");
    s.at(200, "tap @phoneBut2").at(400, "tap @phoneBut");
    // The dial as the home phone rests in view: centre, the holes' radius, the stop at 15 degrees.
    const double cx = 160, cy = 150 + 14 * 0.85, r = 42 * 0.85;
    auto around = [&](double deg) {
        return point(cx + r * std::cos(deg * M_PI / 180), cy - r * std::sin(deg * M_PI / 180));
    };
    int f = 430;
    for (char d : std::string("5550139276")) {
        const int k = d == '0' ? 10 : d - '0';
        const double from = 55 + 30 * (k - 1);
        s.at(f++, "press " + around(from));
        for (int i = 1; i <= 10; ++i)
            s.at(f++, "move " + around(from + (15 - from) * i / 10));
        f += 3;
        s.at(f, "release " + around(15));
        f += 28; // the dial runs back for a second
    }
    s.at(f, "tap @gameSprite/homephoneAnimMC/homephoneMC/butCall").at(f + 5, "tap @phoneBut");
    const int rifle = f + 10, walk = rifle + 6 * 24;
    s.at(rifle, "tap @aimBut");
    // On the phone behind his window; the bullet lands (73.5, 18.36) px off the crosshair.
    s.aim(walk + 80, 20, "animMan1MC/mainAnim/headArea", "-73.5 -18.36");
    s.at(walk + 95, "tap @killBut").at(walk + 190, "quit");
    const MissionRun o = playMission(20, s.text());
    EXPECT_TRUE(o.has("sound phoneDialRealese")) << o.log;
    EXPECT_TRUE(o.has("sound shootWindow")) << o.log;
    EXPECT_TRUE(o.won(16)) << o.log;
}

TEST(Sniper2Play, Mission20TheRiderAtTheCorner) {
    // He rides in 11 s after the start and stops at the corner on his frame 111; shot there within 3 s.
    Play s;
    s.aim(382, 19, "animMan/mainAnim/headArea", "0 -15").at(395, "tap @killBut").at(395 + 130, "quit");
    const MissionRun o = playMission(19, s.text());
    EXPECT_TRUE(o.has("ach earned mistake")) << o.log;
    EXPECT_TRUE(o.won(20)) << o.log;
}
