#pragma once
// The start menu: new game, continue, credits, the extra chapter and two outside links.
#include "runtime/core/Signal.h"
#include "screens/Screen.h"

#include <memory>

class StartScreen : public Screen {
  public:
    explicit StartScreen(const rt::SymbolDef* symbol = nullptr);

    void clearBlackScreen() override;
    void checkButtons() override;

    static bool hasStorySave();
    // True while a start waits out its fade; the menu takes no second start then.
    bool startPending() const { return pending_; }

    std::shared_ptr<rt::Clip> view;
    rt::Clip* startButton = nullptr;
    rt::Clip* continueButton = nullptr;
    rt::DisplayNode* creditsButton = nullptr;
    rt::DisplayNode* dlcButton = nullptr;
    rt::DisplayNode* faceButton = nullptr;
    rt::DisplayNode* publisherButton = nullptr;
    std::shared_ptr<rt::DisplayNode> blackScreen;

    void onStart();
    void onContinue();
    void onCredits();
    void onDLC();

  protected:
    void onAddedToStage() override;

  private:
    void build();
    void onKey(rt::TreeEvent& e);
    // Is the menu the screen the player sees? Something above it in Main covers it otherwise.
    bool uncovered() const;
    void startAfterFade(const char* request);

    bool built_ = false;
    bool pending_ = false;
};
