#pragma once
// The information shop's persons panel: frame n shows person n, with the button that opens the page.
#include "runtime/display/Clip.h"

class panelInformation : public rt::Clip {
  public:
    explicit panelInformation(const rt::SymbolDef* symbol = nullptr);
    rt::DisplayNode* persBut1 = nullptr;
};
