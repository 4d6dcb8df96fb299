#pragma once
// What the home hub offers by story progress: the briefing it plays and the map entries it opens, as the
// story table's row of the next mission gives them.
#include <string>
#include <vector>

class HubRoutes {
  public:
    // The talk the briefing clip plays once the story is over.
    static constexpr const char* kClosingTalk = "level21";

    // The briefing clip's label for a progress, or "" when there is no briefing then.
    static std::string briefingLabel(int progress);
    // Every label briefingLabel gives, which the briefing clip must hold.
    static std::vector<std::string> briefingLabels();

    // Every request the missions arrow sends, in order: HIDE_ALL_LEVELS, the entries of the progress (a
    // mission that needs a dossier only with exactly the dossiers of the road so far taken),
    // SHOW_LEVEL_SCREEN. At the weapon shop's tutorial the branches run as sent, so a second
    // HIDE_ALL_LEVELS may reset the first offer.
    static std::vector<std::string> mapRequests(int progress, int dossiers, bool scopeTwoOwned);

    // The entries besides missions and the information shop that are open at this progress: each opens
    // at the turn of the mission whose row names it and stays open.
    static std::vector<std::string> openEntries(int progress);

    // Whether the rate prompt is due at this progress.
    static bool ratePromptDue(int progress);
};
