#pragma once
// The dossiers of the story's targets, read from the story table: a mission whose row names a dossier
// is offered by the hub only once that dossier is taken, and the information shop holds it at the
// mission's turn.
#include <optional>
#include <string>
#include <vector>

class DossierTable {
  public:
    struct Dossier {
        int number;   // the dossiers taken once this one is: 1 for the first on the road
        int frame;    // the panel's and the portrait's frame: whose dossier it is
        int progress; // the one story progress it is offered at
        int mission;  // class number of the mission it opens
    };

    // The dossier offered at a progress; none at a progress without one.
    static std::optional<Dossier> atProgress(int progress);
    // Whether the dossier of this progress is on offer with d dossiers taken; taken when d is its number.
    static bool onOffer(int progress, int taken);
    // The requests a take at this progress sends, in order; none at a progress without a dossier.
    static std::vector<std::string> takeRequests(int progress);
};
