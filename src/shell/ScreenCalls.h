#pragma once
// The set-up operations that Main calls on the front-end screens it owns, by operation name.
#include <string>

namespace rt {
class DisplayNode;
}

class ScreenCalls {
  public:
    // Runs `op` on the screen when it is one of ours and has that operation; false otherwise.
    static bool call(rt::DisplayNode& screen, const std::string& op, int arg);
};
