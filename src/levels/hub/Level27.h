#pragma once
// The training range: three pyramids to shoot through the scope. A new game plays it as the tutorial
// (aim, bullet drop, wind, one pyramid at a time) and then hands over to the hub; the weapon shop's Test
// opens it as the free range with a random wind and distance and the fitted scope.
#include "kit/aim/aimInfoAnimMC.h"
#include "kit/aim/aimMCAnim.h"
#include "levels/hub/tutTalking.h"
#include "levels/mission/SniperMission.h"
#include "runtime/display/TextLabel.h"
#include "runtime/geom/Geom.h"

#include <array>
#include <memory>

class Level27 : public SniperMission {
  public:
    static constexpr double kPyramid1Distance = 100;
    static constexpr double kWideShift = 44;
    static constexpr double kHitDelay = 1, kEndDelay = 3, kFadeDelay = 1.5, kHideDelay = 1;

    explicit Level27(const rt::SymbolDef* symbol = nullptr);
    ~Level27() override;
    static rt::ChildDecls declaredChildren();

    double windOff = 50;
    double windScale = 1.5;
    double distanceOff = 1500;
    double distanceScale = 0.03;
    bool TRIANG_ACTIVE1 = true, TRIANG_ACTIVE2 = false, TRIANG_ACTIVE3 = false;
    bool AIM1 = false, AIM2 = false, AIM3 = false;
    bool ON_AIM = false, SHOW_AIM_INFO = false, HIDE_AIM_INFO = true;
    bool IPHONE5_MODE = false;
    rt::Rect boundArea{0, 0, 480, 320};

    // Pyramid n (1 to 3) while it stands, and its hit area.
    rt::Clip* pyramid(int n) const;
    rt::DisplayNode* pyramidArea(int n) const;
    bool isActive(int n) const;

    bool onImpact(rt::Point) override;
    void destroyPyramid(int n);
    void endTutorial();
    void finishTutorial();
    void onSkip();
    void onFrame() override;
    void hideSpeech();
    // "+50", "0", "-12".
    static std::string windText(double wind);

    struct Children : rt::ChildSet {
        rt::Need<aimMCAnim> aimL27{this, "aimL27"};
        rt::Need<aimInfoAnimMC> aimInfoAnimL27{this, "aimInfoAnimL27"};
        rt::Need<rt::DisplayNode> killBut{this, "killBut"};
        rt::Need<rt::DisplayNode> reloadBut{this, "reloadBut"};
        rt::Need<rt::Clip> ammIc{this, "ammIc"};
        rt::Need<rt::DisplayNode> arrowButForReloadMC{this, "arrowButForReloadMC"};
        rt::Need<rt::DisplayNode> skipButton{this, "skipButton"};
        rt::Need<rt::TextLabel> windTxt{this, "windTxt"};
        rt::Need<rt::DisplayNode> windIc{this, "windIc"};
        rt::Need<rt::Clip> sparkSimMC{this, "sparkSimMC"};
        rt::Need<tutTalking> tutTalkingMC{this, "tutTalkingMC"};
        rt::Need<rt::Clip> pyramid1{this, "triangSimBody1"}, pyramid2{this, "triangSimBody2"},
            pyramid3{this, "triangSimBody3"};
        // Read only while their pyramid stands.
        rt::NeedRow<rt::DisplayNode> pyramidAreas{
            this,
            {"triangSimBody1.triangSimArea", "triangSimBody2.triangSimArea", "triangSimBody3.triangSimArea"}};
    };
    Children c;

  private:
    void beforeWorld() override;
    SniperRow shotRow() const override;
    void setUp() override;
    bool& active(int n);
    void play(int talk); // the instructor's talk n (1 to 5)
    void setPanelContent(double distance);
    void showWind();
    void watch(int n, bool& mark, bool mirror, double distance);

    std::array<std::weak_ptr<rt::DisplayNode>, 3> pyramids_{};
    bool finished_ = false;
};
