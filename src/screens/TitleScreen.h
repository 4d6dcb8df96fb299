#pragma once
// The mission title card: the title and a loading bar over the mission's preload clip, which runs the
// mission's drawings once at a raised frame rate so they are cached before play.
#include "runtime/core/Signal.h"
#include "screens/Screen.h"

#include <memory>
#include <string>

struct TitleCard;

class TitleScreen : public Screen {
  public:
    explicit TitleScreen(const rt::SymbolDef* symbol = nullptr);

    void showTitle(int value) override;

    // The card of a value from 0 to 25; null outside.
    static const TitleCard* cardValue(int value);

    static constexpr double kPreloadRate = 48;
    static constexpr double kNormalRate = 24;
    static constexpr int kBarFrames = 100; // the load bar, a frame a hundredth of the preload
    // The title's frames: card n shows frame n + 1.
    static rt::Frames titleFrames();

    // What the card reads of its view, TitleScreenArt.
    struct View : rt::ChildSet {
        rt::Need<rt::Clip> tText{this, "tText", titleFrames()};
        rt::Need<rt::Clip> loadBar{this, "loadBar", rt::Frames{kBarFrames}};
    };
    View c;
    std::shared_ptr<rt::Clip> preload;
    int level = -1;
    int curFrame = 1;

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    void onBuilt() override;
    void onFrame();
    void finish();
};
