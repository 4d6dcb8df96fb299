#pragma once
// The mission-failed overlay: retry the mission, or go back to the hub (story) or the chapter map.
#include "screens/Screen.h"

#include <memory>

class GameOverScreen : public Screen {
  public:
    explicit GameOverScreen(const rt::SymbolDef* symbol = nullptr);

    void playAnim() override;
    void onRetry();
    void onQuit();

    std::shared_ptr<rt::Clip> view;
    rt::Clip* mFailedAnim = nullptr;
    rt::DisplayNode* playAgainButton = nullptr;
    rt::DisplayNode* playAgainNoButton = nullptr;

  protected:
    void onAddedToStage() override;

  private:
    bool built_ = false;
    bool done_ = false;
};
