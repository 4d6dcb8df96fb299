#pragma once
// The cutscene player: one for the whole run, above every screen. It plays a cutscene clip under its
// skip button, marks and counts cutscenes watched to their end, and asks for what follows each one.
#include "screens/Screen.h"

#include <memory>
#include <string>

class IntroScreen : public Screen {
  public:
    explicit IntroScreen(const rt::SymbolDef* symbol = nullptr);

    void showIntro(int value) override;
    // The skip button's action.
    void skip();

    struct Cutscene {
        int value;
        std::string clip;
        int endFrame;
    };
    // The cutscene of a value (0 to 9, 99); null for any other.
    static const Cutscene* cutscene(int value);
    static constexpr int kSkipShownFrame = 96;

    // What the player reads of its view, IntroContainerArt.
    struct View : rt::ChildSet {
        rt::Need<rt::DisplayNode> skipButton{this, "skipButton"};
    };
    View c;
    std::shared_ptr<rt::Clip> introClip;
    int level = -1;
    bool cutscene0Existed = false;

  protected:
    void onAddedToStage() override;

  private:
    void onBuilt() override;
    void onFrame();
    void addFrameScripts(rt::Clip& clip, int value);
    void naturalEnd();
    void endIntro();
};
