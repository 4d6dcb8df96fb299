#pragma once
// The dossier page: the portrait once taken, a placeholder before, and the buy button.
#include "levels/hub/persPhoto_1002.h"
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextLabel.h"

class pagePaper : public rt::Clip {
  public:
    explicit pagePaper(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<persPhoto_1002> portrait{this, "portrClip"};
        rt::Need<rt::DisplayNode> portraitNon{this, "portrNonClip"};
        rt::Need<rt::DisplayNode> buyButton{this, "buyButton"};
        rt::Need<rt::TextLabel> buyButtonTxt{this, "buyButtonTxt"};
    };
    Children c;
};
