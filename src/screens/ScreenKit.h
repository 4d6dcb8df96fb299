#pragma once
// What every front-end screen does the same way: fill the wording of shared symbols, send its requests,
// slide its warnings, open links and play its music and sounds.
#include "events/GameEvent.h"
#include "runtime/display/Clip.h"

#include <functional>
#include <memory>
#include <string>

class ScreenKit {
  public:
    // Shared symbols carry their wording in the placement: "label", "title" or "text" there fills the text
    // child of that name (StdButton, StdPanel, StdText).
    static void applyTexts(rt::DisplayNode& root);
    // A bubbling request dispatched on the sender.
    static void send(rt::DisplayNode& sender, const std::string& type);
    // Member n of a request family; logged and not sent when the family has no such member.
    static void send(rt::DisplayNode& sender, GameEvent::Family family, int n);
    // A warning strip at `frame` slides down to `shownY`, stays 3 s and slides back up to `hiddenY`; a new
    // warning takes over a strip that is still moving.
    static void slideWarning(rt::Clip& strip, int frame, double shownY, double hiddenY);
    // A link from the catalogue's settings, opened in the browser.
    static void openLink(const std::string& settingKey);
    static void music(const std::string& track, double volume);
    static void stopMusic();
    static void sound(const std::string& id);
};
