#pragma once
// The achievement panel: the fourteen story achievements as icons, earned or not, and the title and
// description of the icon last tapped, taken from the achievement table.
#include "runtime/art/Children.h"
#include "screens/Screen.h"

#include <array>
#include <string>

class achScreen : public Screen {
  public:
    explicit achScreen(const rt::SymbolDef* symbol = nullptr);

    void updateButtonActions() override;
    void showDescription(int icon);
    void onBack();

    // The achievement id behind each icon, ach1 first.
    static const std::array<std::string, 14>& iconIds();
    static constexpr int kNoDescription = 15;
    static constexpr int kNotEarned = 2; // an icon's face

    // The panel is drawn with its code: these come from its own symbol.
    struct Children : rt::ChildSet {
        rt::NeedRow<rt::Clip> icons{this, rt::numbered("ach", 1, 14), rt::Frames{kNotEarned}};
        // Frame n describes icon n.
        rt::Need<rt::Clip> achDescr{this, "achDescr", rt::Frames{kNoDescription}};
        rt::Need<rt::DisplayNode> backButton{this, "backButton"};
    };
    // With the texts of the description frames, which each frame places anew.
    static rt::ChildDecls declaredChildren();
    Children c;
};
