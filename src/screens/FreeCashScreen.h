#pragma once
// The free-cash panel over the map: two social links that pay once each, and a rewarded video.
#include "game/GameStores.h"
#include "screens/Screen.h"

class FreeCashScreen : public Screen {
  public:
    explicit FreeCashScreen(const rt::SymbolDef* symbol = nullptr);

    void updateButtons() override;
    void updateWatchAdButton() override;

    void onFace();
    void onTwit();
    void onWatch();
    void onClose();

    static constexpr int kSocialBonus = 50;
    static constexpr int kUsed = 2; // a button's face once its bonus is taken or nothing is on offer

    // What the panel reads of its view, FreeCashScreenArt.
    struct View : rt::ChildSet {
        rt::Need<rt::Clip> faceBut{this, "faceBut", rt::Frames{kUsed}};
        rt::Need<rt::Clip> twitBut{this, "twitBut", rt::Frames{kUsed}};
        rt::Need<rt::Clip> adsBut{this, "adsBut", rt::Frames{kUsed}};
        rt::Need<rt::DisplayNode> closeButton{this, "closeButton"};
    };
    View c;

  private:
    void onBuilt() override;
    void socialLink(rt::Clip& button, const BoolKey& key, bool& flag, const char* linkSetting);

    bool closed_ = false;
};
