#include "screens/achScreen.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextLabel.h"
#include "screens/ScreenKit.h"
#include "services/ach.h"

RT_REGISTER_CLASS(achScreen, "achScreen");

const std::array<std::string, 14>& achScreen::iconIds() {
    static const std::array<std::string, 14> ids = {"lev1",   "killCitiz",  "bankrupt", "drive",   "hunt",
                                                    "sim",    "oneArmBand", "misog",    "testar",  "xgames",
                                                    "cinema", "mistake",    "sniper",   "interrog"};
    return ids;
}

achScreen::achScreen(const rt::SymbolDef* symbol) : Screen(symbol) {
    // Drawn panel with code: its children come from the art and exist already.
    ScreenKit::applyTexts(*this);
    rt::Owner me(*this);
    for (int k = 1; k <= 14; ++k) {
        rt::Clip* icon = ScreenKit::clip(this, "ach" + std::to_string(k), "achScreen");
        icons[static_cast<size_t>(k - 1)] = icon;
        if (icon) icon->stop();
        ScreenKit::onTap(icon, me, [this, k] { showDescription(k); });
    }
    achDescr = ScreenKit::clip(this, "achDescr", "achScreen");
    backButton = ScreenKit::node(this, "backButton", "achScreen");
    ScreenKit::gotoFrame(achDescr, kNoDescription);
    ScreenKit::onTap(backButton, me, [this] { onBack(); });
}

void achScreen::updateButtonActions() {
    ScreenKit::gotoFrame(achDescr, kNoDescription);
    for (size_t i = 0; i < icons.size(); ++i) {
        const auto it = ach::db.find(iconIds()[i]);
        const bool earned = it != ach::db.end() && it->second.active;
        ScreenKit::gotoFrame(icons[i], earned ? 1 : 2);
    }
}

void achScreen::showDescription(int icon) {
    if (icon < 1 || icon > 14) return;
    ScreenKit::gotoFrame(achDescr, icon);
    // The words come from the achievement table, as the pop-up's do, so both say the same.
    const auto it = ach::db.find(iconIds()[static_cast<size_t>(icon - 1)]);
    if (it == ach::db.end() || !achDescr) return;
    if (auto* t = achDescr->child<rt::TextLabel>("titleTxt")) t->setText(it->second.title);
    if (auto* d = achDescr->child<rt::TextLabel>("descTxt")) d->setText(it->second.desc);
}

void achScreen::onBack() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_ACH_SCREEN);
}
