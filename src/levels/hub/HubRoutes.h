#pragma once
// What the home hub offers by story progress: the briefing it plays and the map entries it opens.
#include <string>
#include <vector>

class HubRoutes {
  public:
    static constexpr int kFinalProgress = 20;

    // The briefing clip's label for a progress, or "" when there is no briefing then.
    static std::string briefingLabel(int progress);

    // Every request the missions arrow sends, in order: HIDE_ALL_LEVELS, the entries of the progress row
    // (a mission that needs a dossier only with exactly that many dossiers taken), SHOW_LEVEL_SCREEN.
    // At progress 3 the branches run as sent, so a second HIDE_ALL_LEVELS may reset the first offer.
    static std::vector<std::string> mapRequests(int progress, int dossiers, bool scopeTwoOwned);

    // Whether the rate prompt is due at this progress.
    static bool ratePromptDue(int progress);
};
