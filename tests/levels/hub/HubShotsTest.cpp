// Pictures of the hub, the shops and the range at several story points, for looking at them by hand:
// run with --gtest_also_run_disabled_tests --gtest_filter='*Shots*'; they land in the working folder.
#include "LevelFixture.h"

#include "kit/aim/aimMCAnim.h"
#include "levels/hub/Level25.h"
#include "levels/hub/Level26.h"
#include "levels/hub/Level27.h"
#include "levels/hub/Level28.h"
#include "levels/hub/daughterTalking.h"
#include "levels/hub/pagePaper.h"
#include "levels/hub/panelInformation.h"
#include "levels/mission/SniperShot.h"

// Adds nothing to LevelTest; the separate name is what the *Shots* filter picks out.
class ShotsTest : public LevelTest {};

// Makes no checks of its own. The DISABLED_ prefix keeps it out of normal runs. The steps share
// one host, game and store, so their order matters: a value set for one picture stays in force for
// the later ones.
TEST_F(ShotsTest, DISABLED_HubShopsAndRange) {
    host->INTRO1_FINISHED = true;
    auto* hub = load<Level28>(28, 0, 0);
    frames(100);
    shot("hub-phone-scene.png");
    runTo(hub->c.daughterTalkingMC, daughterTalking::kWaitForCall);
    frames(1);
    tap(hub->c.phoneBut);
    frames(30);
    shot("hub-phone-open.png");
    hub->callPhone();
    runTo(hub->c.daughterTalkingMC, daughterTalking::kQuestion1);
    shot("hub-question.png");
    for (int p : {6, 12, 20}) {
        hub = load<Level28>(28, p, 5);
        frames(2);
        // rateScreenMC can be null, so its picture is taken only when it exists, while
        // onRateLater() is called on each pass either way.
        if (hub->rateScreenMC) shot("hub-rate-" + std::to_string(p) + ".png");
        hub->onRateLater();
        tap(hub->c.arrowBut1MC);
        frames(30);
        shot("hub-second-" + std::to_string(p) + ".png");
    }
    load<Level25>(25, 4, 2);
    frames(2);
    shot("info-offer.png");
    load<Level25>(25, 4, 3);
    frames(30);
    shot("info-taken.png");
    GameStores::put(Keys::weapon("_scope3Buy"), true);
    host->resetToDefaults();
    auto* weap = load<Level26>(26, 5);
    frames(2);
    shot("weapon-fitted.png");
    weap->openDrawer(Level26::Damage);
    seconds(1);
    shot("weapon-drawer.png");
    weap->onHome();
    load<Level26>(26, 3);
    frames(2);
    shot("weapon-tutorial.png");

    game->_levelPassed = 0;
    auto* range = load<Level27>(27, 0);
    frames(30);
    shot("range-tutorial.png");
    game->_levelPassed = 5;
    range = load<Level27>(27, 5);
    // The crosshair over pyramid 2 opens its panel.
    const rt::Rect b = range->pyramidArea(2)->getBounds(nullptr);
    // The scope is moved by the gap between the aim point and the middle of the pyramid's bounds.
    // With the middle at (300, 200) and the aim at (250, 180) it shifts by (50, 20), which keeps
    // the scope's own offset from its aim point.
    const rt::Point a = range->shot().aimPoint();
    range->c.aimL27->setPosition(range->c.aimL27->x() + b.x + b.width / 2 - a.x,
                                 range->c.aimL27->y() + b.y + b.height / 2 - a.y);
    frames(120);
    shot("range-free.png");
}
