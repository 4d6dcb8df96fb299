#pragma once
// The training range: three pyramids to shoot through the scope. A new game plays it as the tutorial
// (aim, bullet drop, wind, one pyramid at a time) and then hands over to the hub; the weapon shop's Test
// opens it as the free range with a random wind and distance and the fitted scope.
#include "game/GameLevel.h"
#include "runtime/geom/Geom.h"

#include <array>
#include <memory>

class SniperShot;
class aimMCAnim;
class aimInfoAnimMC;
class tutTalking;
namespace rt {
class TextLabel;
}

class Level27 : public GameLevel {
  public:
    static constexpr double kPyramid1Distance = 100;
    static constexpr double kWideShift = 44;
    static constexpr double kHitDelay = 1, kEndDelay = 3, kFadeDelay = 1.5, kHideDelay = 1;

    explicit Level27(const rt::SymbolDef* symbol = nullptr);
    ~Level27() override;

    double windOff = 50;
    double windScale = 1.5;
    double distanceOff = 1500;
    double distanceScale = 0.03;
    bool TRIANG_ACTIVE1 = true, TRIANG_ACTIVE2 = false, TRIANG_ACTIVE3 = false;
    bool AIM1 = false, AIM2 = false, AIM3 = false;
    bool ON_AIM = false, SHOW_AIM_INFO = false, HIDE_AIM_INFO = true;
    bool IPHONE5_MODE = false;
    rt::Rect boundArea{0, 0, 480, 320};

    void create() override;
    void destroy() override;

    // Pyramid n (1 to 3) while it stands, and its hit area.
    rt::Clip* pyramid(int n) const;
    rt::DisplayNode* pyramidArea(int n) const;
    bool isActive(int n) const;

    void onShot();
    void destroyPyramid(int n);
    void endTutorial();
    void finishTutorial();
    void onSkip();
    void parseInput();
    void hideSpeech();
    // "+50", "0", "-12".
    static std::string windText(double wind);

    SniperShot* shot() const { return shot_.get(); }
    aimMCAnim* aimL27 = nullptr;
    aimInfoAnimMC* aimInfoAnimL27 = nullptr;
    rt::DisplayNode* killBut = nullptr;
    rt::DisplayNode* reloadBut = nullptr;
    rt::Clip* ammIc = nullptr;
    rt::DisplayNode* arrowButForReloadMC = nullptr;
    rt::DisplayNode* skipButton = nullptr;
    rt::TextLabel* windTxt = nullptr;
    rt::DisplayNode* windIc = nullptr;
    rt::Clip* sparkSimMC = nullptr;
    tutTalking* tutTalkingMC = nullptr;

  private:
    bool& active(int n);
    void play(const char* talk);
    void setPanelContent(double distance);
    void showWind();
    void watch(int n, bool& mark, bool mirror, double distance);

    std::unique_ptr<SniperShot> shot_;
    std::array<std::weak_ptr<rt::DisplayNode>, 3> pyramids_{};
    bool finished_ = false;
};
