#include "screens/dlcScreen1.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/tween/Tweener.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(dlcScreen1, "dlcScreen1");

namespace {
constexpr const char* kName = "dlcScreen1";
} // namespace

dlcScreen1::dlcScreen1(const rt::SymbolDef* symbol) : Screen(symbol) {}

void dlcScreen1::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "dlcScreen1Art");
    newButton = ScreenKit::node(view.get(), "newButton", kName);
    resumeButton = ScreenKit::node(view.get(), "resumeButton", kName);
    ScreenKit::onTap(newButton, rt::Owner(*this), [this] { onNew(); });
    ScreenKit::onTap(resumeButton, rt::Owner(*this), [this] { onResume(); });
}

void dlcScreen1::clearBlackScreen() {
    ScreenKit::removeBlackFade(*this, blackScreen);
}

// Only the first press counts: the dialog closes itself last, when the fade is over.
void dlcScreen1::startAfterFade(const char* request) {
    if (pending_) return;
    pending_ = true;
    ScreenKit::sound("click2");
    ScreenKit::stopMusic();
    blackScreen = ScreenKit::addBlackFade(*this);
    rt::Tweener::delayedCall(rt::Owner(*this), kStartDelay, [this, request] {
        ScreenKit::send(*this, request);
        ScreenKit::send(*this, GameEvent::HIDE_START_SCREEN);
        ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_1);
    });
}

void dlcScreen1::onNew() {
    startAfterFade(GameEvent::START_GAME_DLC);
}

void dlcScreen1::onResume() {
    startAfterFade(GameEvent::CONTINUE_GAME_DLC);
}
