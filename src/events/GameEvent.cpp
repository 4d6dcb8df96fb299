#include "events/GameEvent.h"

#include <algorithm>

const std::vector<GameEvent::Name>& GameEvent::vocabulary() {
    static const std::vector<Name> all = {
#define X(name, value) {#name, value},
#include "events/GameEventNames.inc"
#undef X
    };
    return all;
}

bool GameEvent::isKnown(std::string_view type) {
    const auto& all = vocabulary();
    return std::any_of(all.begin(), all.end(), [&](const Name& n) { return n.value == type; });
}
