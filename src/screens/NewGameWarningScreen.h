#pragma once
// The erase-the-save question before a new game over an existing story save.
#include "runtime/display/Clip.h"

#include <memory>

class NewGameWarningScreen : public rt::Clip {
  public:
    explicit NewGameWarningScreen(const rt::SymbolDef* symbol = nullptr);

    void clearBlackScreen();

    std::shared_ptr<rt::Clip> view;
    rt::DisplayNode* resumeButton = nullptr;
    rt::DisplayNode* playAgainButton = nullptr;
    std::shared_ptr<rt::DisplayNode> blackScreen;

    void onYes();
    void onNo();

  protected:
    void onAddedToStage() override;

  private:
    bool built_ = false;
    bool pending_ = false;
};
