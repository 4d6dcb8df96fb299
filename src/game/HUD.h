#pragma once
// The in-mission overlay: a pause button that folds out a list of three actions (restart the mission,
// leave for the hub or the chapter map, leave for the start menu). Folding the list pauses nothing.
#include "runtime/display/Clip.h"

#include <memory>

class HUD : public rt::Clip {
  public:
    explicit HUD(const rt::SymbolDef* symbol = nullptr);

    std::shared_ptr<rt::DisplayNode> art; // HUDArt
    rt::Clip* pauseButtonListMC = nullptr;
    rt::DisplayNode* pauseButton = nullptr;
    rt::DisplayNode* resetButton = nullptr;
    rt::DisplayNode* mainMenuButton = nullptr; // carries the hub action
    rt::DisplayNode* levelButton = nullptr;    // carries the start-menu action

    void onPauseToggleClick();
    void onResetClick();
    void onLevelClick();
    void onMenuClick();

  protected:
    void onAddedToStage() override;

  private:
    void build();
    void send(const char* type);
    void playList();

    bool built_ = false;
};
