#pragma once
// The chapter dialog while the story is not finished: the chapter is still locked.
#include "screens/Screen.h"

#include <memory>

class dlcScreen3 : public Screen {
  public:
    explicit dlcScreen3(const rt::SymbolDef* symbol = nullptr);

    void onClose();

    std::shared_ptr<rt::Clip> view;
    rt::DisplayNode* resumeButton = nullptr;

  protected:
    void onAddedToStage() override;

  private:
    bool built_ = false;
};
