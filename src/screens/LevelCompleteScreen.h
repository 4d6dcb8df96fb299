#pragma once
// The mission-complete overlay: one way on, to the hub (story) or the chapter map.
#include "screens/Screen.h"

class LevelCompleteScreen : public Screen {
  public:
    explicit LevelCompleteScreen(const rt::SymbolDef* symbol = nullptr);

    void playAnim() override;
    void onResume();

    // What the overlay reads of its view, LevelCompleteArt.
    struct View : rt::ChildSet {
        rt::Need<rt::Clip> mCompleteAnim{this, "mCompleteAnim"};
        rt::Need<rt::DisplayNode> resumeButton{this, "mCompleteAnim.resumeButton"};
    };
    View c;

  private:
    void onBuilt() override;

    bool done_ = false;
};
