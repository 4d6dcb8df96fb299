/*
 * Turns story progress into what the hub plays and opens, by lookups that keep no state of their
 * own. Most of them read the row of the next mission, at progress + 1. mapRequests joins that row,
 * the dossier count and openEntries into an ordered list of event types, which starts by hiding
 * the levels and ends by showing the map screen.
 */
#include "levels/hub/HubRoutes.h"

#include "events/GameEvent.h"
#include "game/StoryTable.h"
#include "levels/hub/DossierTable.h"

namespace {
std::string showLevel(int n) {
    const char* type = GameEvent::of(GameEvent::Family::ShowLevel, n);
    return type ? type : "";
}
} // namespace

std::string HubRoutes::briefingLabel(int progress) {
    // The finished story takes its talk from the constant, before a row is looked up.
    if (progress == StoryTable::kStoryLength) return kClosingTalk;
    const StoryRow* next = StoryTable::atStory(progress + 1);
    return next && next->hub.briefing ? next->hub.briefing : "";
}

std::vector<std::string> HubRoutes::briefingLabels() {
    std::vector<std::string> out;
    for (int progress = 0; progress <= StoryTable::kStoryLength; ++progress)
        if (std::string label = briefingLabel(progress); !label.empty()) out.push_back(label);
    return out;
}

bool HubRoutes::ratePromptDue(int progress) {
    return progress == 7 || progress == 12 || progress == 19;
}

std::vector<std::string> HubRoutes::openEntries(int progress) {
    // The flags add up over rows 1 to progress + 1, so an entry named by row 3 opens at progress 2
    // and stays open.
    unsigned open = 0;
    for (int k = 1; k <= progress + 1; ++k)
        if (const StoryRow* r = StoryTable::atStory(k)) open |= r->hub.opens;
    std::vector<std::string> out;
    if (open & StoryTable::WeaponShop) out.push_back(showLevel(26));
    if (open & StoryTable::Casino) out.push_back(GameEvent::SHOW_LEVEL_CASINO);
    if (open & StoryTable::Race) out.push_back(GameEvent::SHOW_LEVEL_RACE);
    return out;
}

std::vector<std::string> HubRoutes::mapRequests(int progress, int dossiers, bool scopeTwoOwned) {
    std::vector<std::string> out{GameEvent::HIDE_ALL_LEVELS};
    const StoryRow* next = StoryTable::atStory(progress + 1);
    const auto dossier = DossierTable::atProgress(progress);
    if (next && next->hub.weaponTutorial) {
        // The weapon shop first; scope two, then the dossier, move the offer on.
        out.push_back(showLevel(26));
        // For dossier number 2: two taken offers the mission, one taken with scope two owned
        // offers the information shop, and one without it leaves the weapon shop alone.
        if (dossier && dossiers == dossier->number) {
            out.insert(out.end(), {GameEvent::HIDE_ALL_LEVELS, showLevel(25), showLevel(next->level)});
        } else if (dossier && dossiers == dossier->number - 1 && scopeTwoOwned) {
            out.insert(out.end(), {GameEvent::HIDE_ALL_LEVELS, showLevel(25)});
        }
    } else if (next) {
        if (dossier) out.push_back(showLevel(25));
        const auto open = openEntries(progress);
        out.insert(out.end(), open.begin(), open.end());
        if (!dossier || dossiers == dossier->number) out.push_back(showLevel(next->level));
    }
    out.push_back(GameEvent::SHOW_LEVEL_SCREEN);
    return out;
}
