#pragma once
// The erase-the-save question before a new game over an existing story save.
#include "screens/Screen.h"

#include <memory>

class NewGameWarningScreen : public Screen {
  public:
    explicit NewGameWarningScreen(const rt::SymbolDef* symbol = nullptr);

    void clearBlackScreen() override;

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
