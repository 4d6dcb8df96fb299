#pragma once
// The chapter's missions as a level of five buttons, each starting its mission at once. No request
// loads it: the chapter map is the way in.
#include "game/GameLevel.h"
#include "runtime/art/Children.h"

class Level29 : public GameLevel {
  public:
    static constexpr int kFirst = 30, kCount = 5;

    explicit Level29(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::DisplayNode> lev30{this, "lev30"};
        rt::Need<rt::DisplayNode> lev31{this, "lev31"};
        rt::Need<rt::DisplayNode> lev32{this, "lev32"};
        rt::Need<rt::DisplayNode> lev33{this, "lev33"};
        rt::Need<rt::DisplayNode> lev34{this, "lev34"};
    };
    static rt::ChildDecls declaredChildren();

    void create() override;
    // The requests of the button for mission n (30 to 34).
    void press(int n);

  private:
    Children c_;
};
