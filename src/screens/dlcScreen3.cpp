#include "screens/dlcScreen3.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(dlcScreen3, "dlcScreen3");

dlcScreen3::dlcScreen3(const rt::SymbolDef* symbol) : Screen(symbol) {}

void dlcScreen3::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "dlcScreen3Art");
    resumeButton = ScreenKit::node(view.get(), "resumeButton", "dlcScreen3");
    ScreenKit::onTap(resumeButton, rt::Owner(*this), [this] { onClose(); });
}

void dlcScreen3::onClose() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_3);
}
