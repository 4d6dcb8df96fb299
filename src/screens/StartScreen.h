#pragma once
// The start menu: new game, continue, credits, the extra chapter and two outside links.
#include "runtime/core/Signal.h"
#include "screens/Screen.h"

class StartScreen : public Screen {
  public:
    explicit StartScreen(const rt::SymbolDef* symbol = nullptr);

    void checkButtons() override;

    static bool hasStorySave();
    // True while a start waits out its fade; the menu takes no second start then.
    bool startPending() const { return pending_; }

    // The buttons' faces: pressed, and continue without a saved story.
    static constexpr int kPressed = 2, kNoSave = 2, kContinuePressed = 3;

    // What the menu reads of its view, StartScreenArt.
    struct View : rt::ChildSet {
        rt::Need<rt::Clip> startButton{this, "startButton", rt::Frames{kPressed}};
        rt::Need<rt::Clip> continueButton{this, "continueButton", rt::Frames{kNoSave, kContinuePressed}};
        rt::Need<rt::DisplayNode> creditsButton{this, "creditsButton"};
        rt::Need<rt::DisplayNode> dlcButton{this, "dlcButton"};
        rt::Need<rt::DisplayNode> faceButton{this, "faceButton"};
        rt::Need<rt::DisplayNode> publisherButton{this, "publisherButton"};
    };
    View c;

    void onStart();
    void onContinue();
    void onCredits();
    void onDLC();

  protected:
    void onAddedToStage() override;

  private:
    void onBuilt() override;
    void onKey(rt::TreeEvent& e);
    // Is the menu the screen the player sees? Something above it in Main covers it otherwise.
    bool uncovered() const;
    void startAfterFade(const char* request);

    bool pending_ = false;
};
