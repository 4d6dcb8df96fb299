/*
 * Tells the player that the chapter is locked; its one button plays a click and requests the
 * closing. StartScreen::onDLC asks for it while "mistake" is not earned.
 */
#include "screens/dlcScreen3.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(dlcScreen3, "dlcScreen3");
RT_DECLARE_CHILDREN("dlcScreen3Art", dlcScreen3::View);

dlcScreen3::dlcScreen3(const rt::SymbolDef* symbol) : Screen(symbol, "dlcScreen3Art", c) {}

void dlcScreen3::onBuilt() {
    rt::onClick(*c.resumeButton, rt::Owner(*this), [this] { onClose(); });
}

void dlcScreen3::onClose() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_3);
}
