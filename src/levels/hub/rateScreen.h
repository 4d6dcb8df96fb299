#pragma once
// The rate prompt: three answers, whose clicks the hub handles itself.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class rateScreen : public rt::Clip {
  public:
    explicit rateScreen(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::DisplayNode> laterButtonRate{this, "laterRateB"};
        rt::Need<rt::DisplayNode> noButtonRate{this, "noRateB"};
        rt::Need<rt::DisplayNode> yesButtonRate{this, "yesRateB"};
    };
    Children c;
};
