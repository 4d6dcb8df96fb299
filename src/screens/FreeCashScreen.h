#pragma once
// The free-cash panel over the map: two social links that pay once each, and a rewarded video.
#include "game/GameStores.h"
#include "screens/Screen.h"

#include <memory>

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

    std::shared_ptr<rt::Clip> view;
    rt::Clip* faceBut = nullptr;
    rt::Clip* twitBut = nullptr;
    rt::Clip* adsBut = nullptr;
    rt::DisplayNode* closeButton = nullptr;

  protected:
    void onAddedToStage() override;

  private:
    void socialLink(rt::Clip* button, const BoolKey& key, bool& flag, const char* linkSetting);

    bool built_ = false;
    bool closed_ = false;
};
