#include "screens/dlcScreen2.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"
#include "services/Cookie.h"

RT_REGISTER_CLASS(dlcScreen2, "dlcScreen2");

namespace {
constexpr const char* kName = "dlcScreen2";
} // namespace

dlcScreen2::dlcScreen2(const rt::SymbolDef* symbol) : Screen(symbol) {}

void dlcScreen2::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "dlcScreen2Art");
    resumeButton = ScreenKit::node(view.get(), "resumeButton", kName);
    playAgainButton = ScreenKit::node(view.get(), "playAgainButton", kName);
    ScreenKit::onTap(resumeButton, rt::Owner(*this), [this] { onRate(); });
    ScreenKit::onTap(playAgainButton, rt::Owner(*this), [this] { onClose(); });
}

void dlcScreen2::onRate() {
    ScreenKit::sound("click2");
    // Marked before the browser is asked: the chapter opens on the next press whatever the browser did.
    Cookie(Cookie::kCountForDLC).put("rateAppDLC", 1);
    ScreenKit::openLink("rateAppUrl");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}

void dlcScreen2::onClose() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}
