/*
 * Keeps the completion animation stopped until playAnim runs it from frame 1, then sends the
 * player on at the first tap of the resume button. That button is a child of the animation clip.
 * The done_ flag makes later taps do nothing, so the requests go out once.
 */
#include "screens/LevelCompleteScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(LevelCompleteScreen, "LevelCompleteScreen");
RT_DECLARE_CHILDREN("LevelCompleteArt", LevelCompleteScreen::View);

LevelCompleteScreen::LevelCompleteScreen(const rt::SymbolDef* symbol)
    : Screen(symbol, "LevelCompleteArt", c) {}

void LevelCompleteScreen::onBuilt() {
    c.mCompleteAnim->stop();
    rt::onClick(*c.resumeButton, rt::Owner(*this), [this] { onResume(); });
}

void LevelCompleteScreen::playAnim() {
    c.mCompleteAnim->gotoAndPlay(1);
}

void LevelCompleteScreen::onResume() {
    if (done_) return;
    done_ = true;
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    ScreenKit::send(*this,
                    GameLogic::inStory() ? GameEvent::START_LEVEL_28 : GameEvent::SHOW_LEVEL_SCREEN_DLC);
    ScreenKit::send(*this, GameEvent::LEVEL_COMPLETE_SCREEN_CLOSE);
}
