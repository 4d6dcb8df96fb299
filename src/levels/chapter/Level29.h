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
        rt::NeedRow<rt::DisplayNode> levels{this, rt::numbered("lev", kFirst, kFirst + kCount - 1)};
    };
    static rt::ChildDecls declaredChildren();

    void create() override;
    // The requests of the button for mission n (30 to 34).
    void press(int n);

  private:
    Children c_;
};
