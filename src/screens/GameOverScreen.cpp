/*
 * Holds the failure animation hidden until playAnim starts it, then turns one tap into requests to
 * the rest of the game. The buttons are children of that animation, so they stay hidden with it.
 * Both handlers share done_, which lets only the first answer through.
 */
#include "screens/GameOverScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/OnClick.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(GameOverScreen, "GameOverScreen");
RT_DECLARE_CHILDREN("GameOverScreenArt", GameOverScreen::View);

GameOverScreen::GameOverScreen(const rt::SymbolDef* symbol) : Screen(symbol, "GameOverScreenArt", c) {}

void GameOverScreen::onBuilt() {
    c.mFailedAnim->stop();
    c.mFailedAnim->setVisible(false);
    rt::onClick(*c.playAgainButton, rt::Owner(*this), [this] { onRetry(); });
    rt::onClick(*c.playAgainNoButton, rt::Owner(*this), [this] { onQuit(); });
}

void GameOverScreen::playAnim() {
    c.mFailedAnim->setVisible(true);
    c.mFailedAnim->gotoAndPlay(1);
}

void GameOverScreen::onRetry() {
    if (done_) return;
    done_ = true;
    ScreenKit::sound("click1");
    ScreenKit::send(*this, GameEvent::RESET_LEVEL);
    ScreenKit::send(*this, GameEvent::GAME_OVER_CLOSE);
}

void GameOverScreen::onQuit() {
    if (done_) return;
    done_ = true;
    ScreenKit::sound("click1");
    ScreenKit::stopMusic();
    // The next place is requested before the overlay asks to be closed, and done_ is already set
    // by then.
    ScreenKit::send(*this,
                    GameLogic::inStory() ? GameEvent::START_LEVEL_28 : GameEvent::SHOW_LEVEL_SCREEN_DLC);
    ScreenKit::send(*this, GameEvent::GAME_OVER_CLOSE);
}
