#pragma once
// The dossier page: the portrait once taken, a placeholder before, and the buy button.
#include "runtime/display/Clip.h"

class persPhoto_1002;
namespace rt {
class TextLabel;
}

class pagePaper : public rt::Clip {
  public:
    explicit pagePaper(const rt::SymbolDef* symbol = nullptr);
    persPhoto_1002* portrait = nullptr;
    rt::DisplayNode* portraitNon = nullptr;
    rt::DisplayNode* buyButton = nullptr;
    rt::TextLabel* buyButtonTxt = nullptr;
};
