// Money reads the same on every screen that shows it: the amount and then "$". The hub and the map write
// the sign into their text; the shops and the select screens write a bare number, which their art sets
// flush against a "$" of its own.
#include "ScreenFixture.h"

#include "levels/hub/Level25.h"
#include "levels/hub/Level26.h"
#include "levels/hub/Level28.h"
#include "runtime/display/TextLabel.h"
#include "screens/BetSelectScreen.h"
#include "screens/LevelScreen.h"

#include <cmath>

namespace {
// What the player reads at a money field: its text, followed by any label that starts where a
// right-aligned field ends, on the same line.
std::string readAt(const rt::TextLabel& field) {
    std::string out = field.text();
    if (field.style().align != rt::TextStyle::Align::Right || !field.parent()) return out;
    const rt::Rect f = field.getBounds(nullptr);
    for (int i = 0; i < field.parent()->numChildren(); ++i) {
        auto* unit = dynamic_cast<rt::TextLabel*>(field.parent()->getChildAt(i));
        if (!unit || unit == &field) continue;
        const rt::Rect u = unit->getBounds(nullptr);
        if (std::abs(u.x - (f.x + f.width)) < 1 && u.y < f.y + f.height && f.y < u.y + u.height)
            out += unit->text();
    }
    return out;
}

class MoneyText : public ScreenTest {
  protected:
    void expectDollars(const rt::TextLabel& field, const std::string& where) {
        const std::string read = readAt(field);
        EXPECT_TRUE(read.size() > 1 && read.back() == '$') << where << " reads \"" << read << "\"";
    }
};
} // namespace

TEST_F(MoneyText, EveryScreenShowsTheAmountFollowedByTheDollarSign) {
    GameLogic::_money = 1270;
    auto* hub = world.load<Level28>(28, {.progress = 6, .dossiers = 5});
    ASSERT_TRUE(hub);
    expectDollars(*hub->c.moneyTxt, "hub");
    auto* info = world.load<Level25>(25, {.progress = 6, .dossiers = 5});
    ASSERT_TRUE(info);
    expectDollars(*info->c.moneyTxt, "information shop");
    auto* weapons = world.load<Level26>(26, {.progress = 6, .dossiers = 5});
    ASSERT_TRUE(weapons);
    frames(1);
    for (const auto& [field, name] : {std::pair{&*weapons->c.moneyTxt, "money"},
                                      {&*weapons->c.horBuy, "scope price"},
                                      {&*weapons->c.damBuy, "ammunition price"},
                                      {&*weapons->c.costTxt, "total"}})
        expectDollars(*field, std::string("weapon shop ") + name);

    auto map = show<LevelScreen>("LevelScreen");
    ASSERT_TRUE(map);
    map->updateMoneyTxt();
    expectDollars(*map->c.moneyTxt, "map");
    for (const char* cls : {"RaceSelectScreen", "CasinoSelectScreen"}) {
        auto s = show<BetSelectScreen>(cls);
        ASSERT_TRUE(s) << cls;
        s->updateMoneyTxt();
        expectDollars(s->moneyVal(), std::string(cls) + " money");
        for (int game : {1, 2})
            expectDollars(s->betText(game), std::string(cls) + " bet " + std::to_string(game));
    }
}
