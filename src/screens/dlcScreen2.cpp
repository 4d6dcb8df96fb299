/*
 * Asks for a rating before the chapter opens. onRate sets a mark, opens the link and closes the
 * dialog, but starts no chapter: StartScreen::onDLC reads the mark at the next press.
 */
#include "screens/dlcScreen2.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "screens/ScreenKit.h"
#include "services/Marks.h"

RT_REGISTER_CLASS(dlcScreen2, "dlcScreen2");
RT_DECLARE_CHILDREN("dlcScreen2Art", dlcScreen2::View);

dlcScreen2::dlcScreen2(const rt::SymbolDef* symbol) : Screen(symbol, "dlcScreen2Art", c) {}

void dlcScreen2::onBuilt() {
    rt::onClick(*c.resumeButton, rt::Owner(*this), [this] { onRate(); });
    rt::onClick(*c.playAgainButton, rt::Owner(*this), [this] { onClose(); });
}

void dlcScreen2::onRate() {
    ScreenKit::sound("click2");
    // Marked before the browser is asked: the chapter opens on the next press whatever the browser did.
    Marks::set(Marks::rateAppDLC);
    ScreenKit::openLink("rateAppUrl");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}

// No mark is set here, so while rateAppYes is unset too, the next press in the menu brings this
// dialog back.
void dlcScreen2::onClose() {
    ScreenKit::sound("click2");
    ScreenKit::send(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}
