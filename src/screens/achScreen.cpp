/*
 * Shows the story achievements and explains the one tapped. An icon's number ties the parts
 * together: icon k is entry k - 1 of iconIds and frame k of achDescr, and the id leads on to the
 * achievement table. updateButtonActions refreshes the earned faces and closes the description,
 * while showDescription answers a tap.
 */
#include "screens/achScreen.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "runtime/display/TextLabel.h"
#include "screens/ScreenKit.h"
#include "services/ach.h"

RT_REGISTER_CLASS(achScreen, "achScreen");

namespace {
constexpr const char* kTitle = "titleTxt";
constexpr const char* kDesc = "descTxt";
} // namespace

// The order must match the icons in the art. Icon 12, for instance, reads index 11, "mistake", the
// achievement StartScreen::onDLC asks for.
const std::array<std::string, 14>& achScreen::iconIds() {
    static const std::array<std::string, 14> ids = {"lev1",   "killCitiz",  "bankrupt", "drive",   "hunt",
                                                    "sim",    "oneArmBand", "misog",    "testar",  "xgames",
                                                    "cinema", "mistake",    "sniper",   "interrog"};
    return ids;
}

rt::ChildDecls achScreen::declaredChildren() {
    rt::ChildDecls out = Children().decls();
    for (const char* t : {kTitle, kDesc})
        out.push_back({std::string("achDescr.") + t, rt::ChildKind::Text});
    return out;
}

achScreen::achScreen(const rt::SymbolDef* symbol) : Screen(symbol) {
    // This screen has no separate view symbol, so it fills the texts and binds the children
    // itself, in the same order as screens with a view do.
    ScreenKit::applyTexts(*this);
    c.bind(*this, "achScreen");
    rt::Owner me(*this);
    for (int k = 1; k <= 14; ++k) {
        rt::Clip& icon = *c.icons[static_cast<size_t>(k - 1)];
        icon.stop();
        rt::onClick(icon, me, [this, k] { showDescription(k); });
    }
    // Frame 15 lies just past the fourteen descriptions, so no icon's number can reach it.
    c.achDescr->gotoAndStop(kNoDescription);
    rt::onClick(*c.backButton, me, [this] { onBack(); });
}

void achScreen::updateButtonActions() {
    c.achDescr->gotoAndStop(kNoDescription);
    for (size_t i = 0; i < c.icons.size(); ++i) {
        // find adds nothing to the table for an unknown id; such an icon simply shows as not
        // earned.
        const auto it = ach::db.find(iconIds()[i]);
        const bool earned = it != ach::db.end() && it->second.active;
        c.icons[i]->gotoAndStop(earned ? 1 : kNotEarned);
    }
}

void achScreen::showDescription(int icon) {
    if (icon < 1 || icon > 14) return;
    c.achDescr->gotoAndStop(icon);
    // The words come from the achievement table, as the pop-up's do, so both say the same.
    const auto it = ach::db.find(iconIds()[static_cast<size_t>(icon - 1)]);
    if (it == ach::db.end()) return;
    // The labels are looked up after the jump and not kept, because each description frame places
    // its own.
    rt::requireChild<rt::TextLabel>(*c.achDescr, kTitle).setText(it->second.title);
    rt::requireChild<rt::TextLabel>(*c.achDescr, kDesc).setText(it->second.desc);
}

void achScreen::onBack() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_ACH_SCREEN);
}
