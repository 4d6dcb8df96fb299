#pragma once
// The achievement pop-up at the top of the screen: the achievement's picture, title and description,
// faded in, held until 4 s after the first of a run of achievements, then faded out.
#include "services/alphaFader.h"

#include <memory>

class achItem;

namespace rt {
class IntervalTimer;
class TextLabel;
} // namespace rt

class achInfo : public alphaFader {
  public:
    static constexpr double kShowMs = 4000;

    explicit achInfo(const rt::SymbolDef* symbol = nullptr);
    ~achInfo() override;

    void showAch(const achItem& item);
    bool timerRunning() const;

    rt::Clip* achPic = nullptr;
    rt::TextLabel* titleTxt = nullptr;
    rt::TextLabel* descTxt = nullptr;

  private:
    std::unique_ptr<rt::IntervalTimer> timer_;
};
