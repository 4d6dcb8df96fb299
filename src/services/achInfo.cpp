#include "services/achInfo.h"

#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/tween/IntervalTimer.h"
#include "services/achItem.h"

RT_REGISTER_CLASS(achInfo, "achInfo");

achInfo::achInfo(const rt::SymbolDef* symbol)
    : alphaFader(symbol), timer_(std::make_unique<rt::IntervalTimer>(kShowMs, 1, rt::Owner(*this))) {
    c.bind(*this, symbolName());
    timer_->tick.connect(rt::Owner(*this), [this] { startFadeOut(); });
    setVisible(false);
    // Any achievement may show it: its backdrop and picture are made ready while it is hidden.
    setComing(true);
}

achInfo::~achInfo() = default;

bool achInfo::timerRunning() const {
    return timer_->running();
}

void achInfo::showAch(const achItem& item) {
    if (c.achPic->frameOfLabel(item.name) > 0)
        c.achPic->gotoAndStop(item.name);
    else
        rt::Log::warnOnce("achInfo.pic." + item.name, "achInfo: no picture for '" + item.name + "'");
    c.titleTxt->setText(item.title);
    c.descTxt->setText(item.desc);
    // A run of achievements shares one wait: the pop-up leaves 4 s after the first.
    if (!timer_->running()) timer_->start();
    startFadeIn();
}
