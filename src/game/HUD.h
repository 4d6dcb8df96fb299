#pragma once
// The in-mission overlay: a pause button that folds out a list of three actions (restart the mission,
// leave for the hub or the chapter map, leave for the start menu). Folding the list pauses nothing.
#include "runtime/art/ViewClip.h"

class HUD : public rt::ViewClip {
  public:
    explicit HUD(const rt::SymbolDef* symbol = nullptr);

    // What the HUD reads of its art, HUDArt.
    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> pauseButtonListMC{this, "pauseButtonListMC"};
        rt::Need<rt::DisplayNode> pauseButton{this, "pauseButtonListMC.pauseButton"};
        rt::Need<rt::DisplayNode> resetButton{this, "pauseButtonListMC.resetButton"};
        rt::Need<rt::DisplayNode> mainMenuButton{this, "pauseButtonListMC.mainMenuButton"}; // the hub action
        rt::Need<rt::DisplayNode> levelButton{this, "pauseButtonListMC.levelButton"}; // the start-menu action
    };
    Children c;

    void onPauseToggleClick();
    void onResetClick();
    void onLevelClick();
    void onMenuClick();

  protected:
    void onBuilt() override;

  private:
    void send(const char* type);
    void playList();
};
