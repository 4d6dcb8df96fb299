#pragma once
// The chapter dialog over the main menu when a chapter save exists: a new chapter or the saved one.
#include "screens/Screen.h"

class dlcScreen1 : public Screen {
  public:
    static constexpr double kStartDelay = 1.0;

    explicit dlcScreen1(const rt::SymbolDef* symbol = nullptr);

    void onNew();
    void onResume();

    // What the dialog reads of its view, dlcScreen1Art.
    struct View : rt::ChildSet {
        rt::Need<rt::DisplayNode> newButton{this, "newButton"};
        rt::Need<rt::DisplayNode> resumeButton{this, "resumeButton"};
    };
    View c;

  private:
    void onBuilt() override;
    void startAfterFade(const char* request);

    bool pending_ = false;
};
