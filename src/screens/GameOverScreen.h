#pragma once
// The mission-failed overlay: retry the mission, or go back to the hub (story) or the chapter map.
#include "screens/Screen.h"

class GameOverScreen : public Screen {
  public:
    explicit GameOverScreen(const rt::SymbolDef* symbol = nullptr);

    void playAnim() override;
    void onRetry();
    void onQuit();

    // What the overlay reads of its view, GameOverScreenArt.
    struct View : rt::ChildSet {
        rt::Need<rt::Clip> mFailedAnim{this, "mFailedAnim"};
        rt::Need<rt::DisplayNode> playAgainButton{this, "mFailedAnim.buttons.playAgainButton"};
        rt::Need<rt::DisplayNode> playAgainNoButton{this, "mFailedAnim.buttons.playAgainNoButton"};
    };
    View c;

  private:
    void onBuilt() override;

    bool done_ = false;
};
