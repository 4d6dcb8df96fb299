#pragma once
// The chapter dialog over the main menu when a chapter save exists: a new chapter or the saved one.
#include "screens/Screen.h"

#include <memory>

class dlcScreen1 : public Screen {
  public:
    static constexpr double kStartDelay = 1.0;

    explicit dlcScreen1(const rt::SymbolDef* symbol = nullptr);

    void clearBlackScreen() override;

    void onNew();
    void onResume();

    std::shared_ptr<rt::Clip> view;
    rt::DisplayNode* newButton = nullptr;
    rt::DisplayNode* resumeButton = nullptr;
    std::shared_ptr<rt::DisplayNode> blackScreen;

  protected:
    void onAddedToStage() override;

  private:
    void startAfterFade(const char* request);

    bool built_ = false;
    bool pending_ = false;
};
