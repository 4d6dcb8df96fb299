#include "screens/TitleScreen.h"

#include "events/GameEvent.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "screens/ScreenKit.h"

#include <array>

RT_REGISTER_CLASS(TitleScreen, "TitleScreen");

namespace {
const std::array<TitleScreen::CardValue, 26>& cards() {
    static const std::array<TitleScreen::CardValue, 26> table = {{
        {"cacheContainer2MC", true, "level1", 0.7},    {"cacheContainer3MC", true, "level2", 0.7},
        {"cacheContainer4MC", true, "level3", 0.7},    {"cacheContainer5MC", true, "level4", 0.7},
        {"cacheContainer6MC", true, "level5", 0.7},    {"cacheContainer7MC", true, "", 0},
        {"cacheContainer8MC", true, "level7", 0.7},    {"cacheContainer9MC", true, "level3", 0.7},
        {"cacheContainer10MC", true, "level9", 0.7},   {"cacheContainer11MC", true, "", 0},
        {"cacheContainer12MC", true, "level11", 0.7},  {"cacheContainer13MC", true, "level12", 0.7},
        {"cacheContainer14MC", true, "level13", 0.7},  {"cacheContainer15MC", true, "level14", 0.7},
        {"cacheContainer16MC", true, "level15", 0.7},  {"cacheContainer17MC", true, "level16", 0.5},
        {"cacheContainer18MC", true, "level17", 0.7},  {"cacheContainer19MC", true, "level18", 0.7},
        {"cacheContainer20MC", true, "level19", 1},    {"cacheContainer21MC", true, "level20", 0.7},
        {"cacheContainer1MC", false, "training", 0.5}, {"cacheContainer11MC", true, "level4", 0.7},
        {"cacheContainer11MC", true, "level17", 0.7},  {"cacheContainer11MC", true, "level7", 0.7},
        {"cacheContainer11MC", true, "level34", 0.7},  {"cacheContainer11MC", true, "level19", 0.7},
    }};
    return table;
}
} // namespace

TitleScreen::TitleScreen(const rt::SymbolDef* symbol) : rt::Clip(symbol) {}

const TitleScreen::CardValue* TitleScreen::cardValue(int value) {
    if (value < 0 || value >= static_cast<int>(cards().size())) return nullptr;
    return &cards()[static_cast<size_t>(value)];
}

void TitleScreen::onAddedToStage() {
    rt::Clip::onAddedToStage();
    if (!built_) build();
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

void TitleScreen::build() {
    built_ = true;
    view = ScreenKit::buildView(*this, "TitleScreenArt");
    tText = ScreenKit::clip(view.get(), "tText", "TitleScreen");
    loadBar = ScreenKit::clip(view.get(), "loadBar", "TitleScreen");
    if (tText) tText->stop();
    if (loadBar) loadBar->stop();
}

void TitleScreen::showTitle(int value) {
    const CardValue* card = cardValue(value);
    if (!card) {
        rt::Log::warn("TitleScreen: no card " + std::to_string(value));
        return;
    }
    if (!built_) build();
    ScreenKit::gotoFrame(tText, value + 1);
    ScreenKit::gotoFrame(loadBar, 1);
    curFrame = 1;
    level = value;
    if (card->fastPreload) rt::AppHost::instance().setFrameRate(kPreloadRate);
    if (preload) removeChild(preload.get());
    preload = rt::ArtLibrary::current().createAs<rt::Clip>(card->preloadClip);
    if (!preload) {
        // Without its clip the card has nothing to wait for.
        rt::Log::warn("TitleScreen: no preload clip " + card->preloadClip);
        finish();
        return;
    }
    preload->setName("preload");
    addChildAt(preload, 0);
    preload->gotoAndPlay(1);
}

void TitleScreen::onFrame() {
    if (!visible() || !preload) return;
    const int total = preload->totalFrames();
    const int cur = preload->currentFrame();
    const int p = total > 0 ? cur * 100 / total : 100;
    curFrame = p < 1 ? 1 : p;
    ScreenKit::gotoFrame(loadBar, curFrame);
    if (cur == total) {
        preload->stop();
        removeChild(preload.get());
        preload.reset();
        finish();
    }
}

void TitleScreen::finish() {
    const CardValue* card = cardValue(level);
    if (card && !card->music.empty()) ScreenKit::music(card->music, card->volume);
    rt::AppHost::instance().setFrameRate(kNormalRate);
    ScreenKit::send(*this, GameEvent::TITLE_FINISHED);
    ScreenKit::send(*this, GameEvent::CLOSE_SCREEN);
}
