#pragma once
// The mission-complete overlay: one way on, to the hub (story) or the chapter map.
#include "screens/Screen.h"

#include <memory>

class LevelCompleteScreen : public Screen {
  public:
    explicit LevelCompleteScreen(const rt::SymbolDef* symbol = nullptr);

    void playAnim() override;
    void onResume();

    std::shared_ptr<rt::Clip> view;
    rt::Clip* mCompleteAnim = nullptr;
    rt::DisplayNode* resumeButton = nullptr;

  protected:
    void onAddedToStage() override;

  private:
    bool built_ = false;
    bool done_ = false;
};
