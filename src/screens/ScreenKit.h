#pragma once
// What every front-end screen does the same way: build its view from the art, wire its buttons, send
// its requests, and lay the black fade over itself when an action starts something.
#include "events/GameEvent.h"
#include "runtime/display/Clip.h"

#include <functional>
#include <memory>
#include <string>

class ScreenKit {
  public:
    // The view from the art, added as the screen's child; null (logged) when the art lacks it.
    static std::shared_ptr<rt::Clip> buildView(rt::DisplayNode& screen, const std::string& artName);
    // Shared symbols carry their wording in the placement: "label", "title" or "text" there fills the text
    // child of that name (StdButton, StdPanel, StdText).
    static void applyTexts(rt::DisplayNode& root);
    // A child of the view by name, logged when the art lacks it.
    static rt::Clip* clip(const rt::DisplayNode* view, const std::string& path, const char* screen);
    static rt::DisplayNode* node(const rt::DisplayNode* view, const std::string& path, const char* screen);
    // One touch target with the hand cursor; its listener lives as long as `owner`.
    static void onTap(rt::DisplayNode* button, rt::Owner owner, std::function<void()> fn);
    // A bubbling request dispatched on the sender.
    static void send(rt::DisplayNode& sender, const std::string& type);
    // Member n of a request family; logged and not sent when the family has no such member.
    static void send(rt::DisplayNode& sender, GameEvent::Family family, int n);
    static void gotoFrame(rt::Clip* c, int frame);
    // A warning strip at `frame` slides down to `shownY`, stays 3 s and slides back up to `hiddenY`; a new
    // warning takes over a strip that is still moving.
    static void slideWarning(rt::Clip& strip, int frame, double shownY, double hiddenY);
    static int frameOf(const rt::Clip* c) { return c ? c->currentFrame() : 0; }
    // The fade clip as the top child of `screen`; it covers the screen's controls from then on.
    static std::shared_ptr<rt::DisplayNode> addBlackFade(rt::DisplayNode& screen);
    static void removeBlackFade(rt::DisplayNode& screen, std::shared_ptr<rt::DisplayNode>& fade);
    // A link from the catalogue's settings, opened in the browser.
    static void openLink(const std::string& settingKey);
    static void music(const std::string& track, double volume);
    static void stopMusic();
    static void sound(const std::string& id);
};
