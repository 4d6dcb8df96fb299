#include "screens/GameOverScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(GameOverScreen, "GameOverScreen");
RT_REQUIRE_SYMBOL("GameOverScreenArt");

GameOverScreen::GameOverScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

void GameOverScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "GameOverScreenArt");
    mFailedAnim = ScreenKit::clip(view.get(), "mFailedAnim", "GameOverScreen");
    playAgainButton = ScreenKit::node(mFailedAnim, "buttons.playAgainButton", "GameOverScreen");
    playAgainNoButton = ScreenKit::node(mFailedAnim, "buttons.playAgainNoButton", "GameOverScreen");
    if (mFailedAnim) {
        mFailedAnim->stop();
        mFailedAnim->setVisible(false);
    }
    ScreenKit::onTap(playAgainButton, rt::Owner(*this), [this] { onRetry(); });
    ScreenKit::onTap(playAgainNoButton, rt::Owner(*this), [this] { onQuit(); });
}

void GameOverScreen::playAnim() {
    if (!mFailedAnim) return;
    mFailedAnim->setVisible(true);
    mFailedAnim->gotoAndPlay(1);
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
    ScreenKit::send(*this,
                    GameLogic::inStory() ? GameEvent::START_LEVEL_28 : GameEvent::SHOW_LEVEL_SCREEN_DLC);
    ScreenKit::send(*this, GameEvent::GAME_OVER_CLOSE);
}
