#pragma once
// The rate prompt: three answers, whose clicks the hub handles itself.
#include "runtime/display/Clip.h"

class rateScreen : public rt::Clip {
  public:
    explicit rateScreen(const rt::SymbolDef* symbol = nullptr);

    rt::DisplayNode* laterButtonRate = nullptr;
    rt::DisplayNode* noButtonRate = nullptr;
    rt::DisplayNode* yesButtonRate = nullptr;
};
