#pragma once
// The chapter dialog for a player who has not rated the game yet: rating opens the chapter.
#include "screens/Screen.h"

#include <memory>

class dlcScreen2 : public Screen {
  public:
    explicit dlcScreen2(const rt::SymbolDef* symbol = nullptr);

    void onRate();
    void onClose();

    std::shared_ptr<rt::Clip> view;
    rt::DisplayNode* resumeButton = nullptr;
    rt::DisplayNode* playAgainButton = nullptr;

  protected:
    void onAddedToStage() override;

  private:
    bool built_ = false;
};
