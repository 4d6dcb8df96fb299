/*
 * Turns a click on one of five mission buttons into four events, sent in a fixed order: title
 * screen shown, start screen hidden, mission started, level screen closed.
 */
#include "levels/chapter/Level29.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"

RT_REGISTER_CLASS(Level29, "Level29");

Level29::Level29(const rt::SymbolDef* symbol) : GameLevel(symbol) {}

rt::ChildDecls Level29::declaredChildren() {
    return Children().decls();
}

void Level29::create() {
    GameLevel::create();
    c_.bind(*this, symbolName());
    for (int i = 0; i < kCount; ++i)
        rt::onClick(*c_.levels[static_cast<size_t>(i)], rt::Owner(*this),
                    [this, n = kFirst + i] { press(n); });
}

void Level29::press(int n) {
    const char* start = GameEvent::of(GameEvent::Family::StartLevel, n);
    // Tested before the first event goes out, so a number outside 30 to 34, or one without a start
    // event, leaves the screens as they are.
    if (n < kFirst || n >= kFirst + kCount || !start) return;
    dispatchEvent(GameEvent(GameEvent::SHOW_TITLE_SCREEN));
    dispatchEvent(GameEvent(GameEvent::HIDE_START_SCREEN));
    dispatchEvent(GameEvent(start));
    dispatchEvent(GameEvent(GameEvent::CLOSE_LEVEL_SCREEN));
}
