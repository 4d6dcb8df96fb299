#pragma once
// The information shop's persons panel: frame n shows person n, with the button that opens the page.
#include "game/StoryTable.h"
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class panelInformation : public rt::Clip {
  public:
    explicit panelInformation(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Timeline self{this, rt::Frames{StoryTable::kDossiers}};
        rt::Need<rt::DisplayNode> persBut1{this, "persBut1MC"};
    };
    Children c;
};
