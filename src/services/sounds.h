#pragma once
// The game's short sound effects by id, fire and forget. Looping sounds (engines, the saw, ropes) are not
// played here: their rigs keep channels of their own on rt::AudioOut.
#include <array>
#include <string>
#include <string_view>

namespace rt {
class DisplayNode;
}

class sounds {
  public:
    static constexpr size_t kCount = 52;
    // In the order init creates them.
    static const std::array<std::string_view, kCount>& ids();
    // The art library's sound for an id; empty for an unknown id.
    static std::string exportName(std::string_view id);

    static inline double vol = 0.9;
    static inline bool sndEnable = true;
    static inline double cenX = 0;
    static inline double cenY = 0;
    static inline double stageReach = 0;

    // Fills the registry and sets the stage centre; called once at start-up with the stage size.
    static void init(double stageWidth, double stageHeight);
    static bool isInit();
    // One playback from the start, overlapping any earlier one. With a source node the volume falls off
    // with its distance from the stage centre (out to distanceFactor × the stage reach) and the pan
    // follows it; without one every effect plays centred at `vol`. Unknown ids are logged once.
    static void PlaySnd(const std::string& id, double distanceFactor = 1,
                        const rt::DisplayNode* source = nullptr);

    // Tests: forget the registry.
    static void reset();
};
