/*
 * Works out dossier facts from the story table on demand; onOffer and takeRequests both build on
 * the lookup in atProgress.
 */
#include "levels/hub/DossierTable.h"

#include "events/GameEvent.h"
#include "game/StoryTable.h"
#include "levels/hub/HubRoutes.h"

std::optional<DossierTable::Dossier> DossierTable::atProgress(int progress) {
    const StoryRow* next = StoryTable::atStory(progress + 1);
    if (!next || !next->hub.dossier) return std::nullopt;
    // The number counts the rows with a dossier up to and including this one: with dossiers on
    // rows 2 and 5, progress 4 gives number 2.
    int number = 0;
    for (int k = 1; k <= next->story; ++k)
        if (const StoryRow* r = StoryTable::atStory(k); r && r->hub.dossier) ++number;
    return Dossier{number, next->hub.dossier, progress, next->level};
}

bool DossierTable::onOffer(int progress, int taken) {
    const auto d = atProgress(progress);
    // Only the count just below the number matches, so a dossier already taken is off offer.
    return d && taken == d->number - 1;
}

std::vector<std::string> DossierTable::takeRequests(int progress) {
    const auto d = atProgress(progress);
    if (!d) return {};
    const char* mission = GameEvent::of(GameEvent::Family::ShowLevel, d->mission);
    std::vector<std::string> out{GameEvent::HIDE_ALL_LEVELS, mission ? mission : "",
                                 GameEvent::SHOW_LEVEL_25};
    const auto open = HubRoutes::openEntries(progress);
    out.insert(out.end(), open.begin(), open.end());
    return out;
}
