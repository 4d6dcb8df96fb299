#pragma once
// The achievement pop-up at the top of the screen: the achievement's picture, title and description,
// faded in, held until 4 s after the first of a run of achievements, then faded out.
#include "runtime/art/Children.h"
#include "runtime/display/TextLabel.h"
#include "services/alphaFader.h"

#include <memory>

class achItem;

namespace rt {
class IntervalTimer;
} // namespace rt

class achInfo : public alphaFader {
  public:
    static constexpr double kShowMs = 4000;

    explicit achInfo(const rt::SymbolDef* symbol = nullptr);
    ~achInfo() override;

    void showAch(const achItem& item);
    bool timerRunning() const;

    struct Children : rt::ChildSet {
        rt::Need<rt::Clip> achPic{this, "achObj.achPic"}; // one frame per achievement, labelled with its id
        rt::Need<rt::TextLabel> titleTxt{this, "achObj.titleTxt"};
        rt::Need<rt::TextLabel> descTxt{this, "achObj.descTxt"};
    };
    Children c;

  private:
    std::unique_ptr<rt::IntervalTimer> timer_;
};
