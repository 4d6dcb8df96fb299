#pragma once
// The achievement panel: the fourteen story achievements as icons, earned or not, and the title and
// description of the icon last tapped, taken from the achievement table.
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

    std::array<rt::Clip*, 14> icons{};
    rt::Clip* achDescr = nullptr;
    rt::DisplayNode* backButton = nullptr;
};
