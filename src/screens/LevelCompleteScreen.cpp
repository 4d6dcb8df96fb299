#include "screens/LevelCompleteScreen.h"

#include "events/GameEvent.h"
#include "game/GameLogic.h"
#include "runtime/art/ClassRegistry.h"
#include "screens/ScreenKit.h"

RT_REGISTER_CLASS(LevelCompleteScreen, "LevelCompleteScreen");
RT_REQUIRE_SYMBOL("LevelCompleteArt");

LevelCompleteScreen::LevelCompleteScreen(const rt::SymbolDef* symbol) : Screen(symbol) {}

void LevelCompleteScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (built_) return;
    built_ = true;
    view = ScreenKit::buildView(*this, "LevelCompleteArt");
    mCompleteAnim = ScreenKit::clip(view.get(), "mCompleteAnim", "LevelCompleteScreen");
    resumeButton = ScreenKit::node(mCompleteAnim, "resumeButton", "LevelCompleteScreen");
    if (mCompleteAnim) mCompleteAnim->stop();
    ScreenKit::onTap(resumeButton, rt::Owner(*this), [this] { onResume(); });
}

void LevelCompleteScreen::playAnim() {
    if (mCompleteAnim) mCompleteAnim->gotoAndPlay(1);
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
