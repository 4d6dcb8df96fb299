/*
 * Shows a mission's title while its preload clip plays through beneath it. showTitle picks the
 * card, raises the frame rate if the card asks for it and starts the clip; onFrame turns the
 * clip's position into a frame of the bar and, at the clip's end, calls finish, which starts the
 * music, restores the rate and sends the closing requests. A non-null preload means a load is
 * running.
 */
#include "screens/TitleScreen.h"

#include "events/GameEvent.h"
#include "game/StoryTable.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "screens/ScreenKit.h"

#include <array>

RT_REGISTER_CLASS(TitleScreen, "TitleScreen");
RT_DECLARE_CHILDREN("TitleScreenArt", TitleScreen::View);

TitleScreen::TitleScreen(const rt::SymbolDef* symbol) : Screen(symbol, "TitleScreenArt", c) {}

const TitleCard* TitleScreen::cardValue(int value) {
    const StoryRow* row = StoryTable::card(value);
    return row ? &row->card : nullptr;
}

rt::Frames TitleScreen::titleFrames() {
    rt::Frames out;
    // Rows with a negative card number add no frame; number 0 adds frame 1.
    for (const StoryRow& row : StoryTable::rows())
        if (const int n = StoryTable::cardNumber(row); n >= 0) out.push_back(n + 1);
    return out;
}

void TitleScreen::onAddedToStage() {
    Screen::onAddedToStage();
    if (auto* st = stage()) listenWhileShown(st->enterFrame, [this] { onFrame(); });
}

void TitleScreen::onRemovedFromStage() {
    // Taken away mid-preload: the stage must not stay fast, and nothing of this card may start.
    if (preload) {
        preload->stop();
        removeChild(preload.get());
        preload.reset();
        rt::AppHost::instance().setFrameRate(kNormalRate);
    }
    rt::Clip::onRemovedFromStage();
}

void TitleScreen::onBuilt() {
    c.tText->stop();
    c.loadBar->stop();
}

void TitleScreen::showTitle(int value) {
    const TitleCard* card = cardValue(value);
    if (!card) {
        rt::Log::warn("TitleScreen: no card " + std::to_string(value));
        return;
    }
    build();
    c.tText->gotoAndStop(value + 1);
    c.loadBar->gotoAndStop(1);
    curFrame = 1;
    level = value;
    if (card->fastPreload) rt::AppHost::instance().setFrameRate(kPreloadRate);
    // A card shown over an unfinished one drops the old clip first, so two preloads never run side
    // by side.
    if (preload) removeChild(preload.get());
    preload = rt::ArtLibrary::current().createAs<rt::Clip>(card->preloadClip);
    if (!preload) {
        // Without its clip the card has nothing to wait for.
        rt::Log::warn(std::string("TitleScreen: no preload clip ") + card->preloadClip);
        finish();
        return;
    }
    preload->setName("preload");
    // Index 0 puts the clip beneath the view, so the title and the bar are drawn over it.
    addChildAt(preload, 0);
    preload->gotoAndPlay(1);
}

void TitleScreen::onFrame() {
    if (!visible() || !preload) return;
    const int total = preload->totalFrames();
    const int cur = preload->currentFrame();
    // The division rounds down and the next line lifts 0 to 1, as frames count from 1. In a clip
    // of 240 frames, frame 1 gives 0 and shows 1, frame 120 gives 50 and frame 240 gives 100. A
    // clip without frames fills the bar instead of dividing by zero.
    const int p = total > 0 ? cur * kBarFrames / total : kBarFrames;
    curFrame = p < 1 ? 1 : p;
    c.loadBar->gotoAndStop(curFrame);
    if (cur == total) {
        preload->stop();
        removeChild(preload.get());
        // Cleared before finish, so that if its requests take the card off the stage,
        // onRemovedFromStage finds no load to break off.
        preload.reset();
        finish();
    }
}

void TitleScreen::finish() {
    const TitleCard* card = cardValue(level);
    // music may be empty but not null, since its first character is read; an empty one leaves the
    // current music alone.
    if (card && *card->music) ScreenKit::music(card->music, card->volume);
    rt::AppHost::instance().setFrameRate(kNormalRate);
    ScreenKit::send(*this, GameEvent::TITLE_FINISHED);
    ScreenKit::send(*this, GameEvent::CLOSE_SCREEN);
}
