#pragma once
// The fourteen dossiers: the progress each is offered at, the mission it opens and the map entries a
// take sets.
#include <string>
#include <vector>

class DossierTable {
  public:
    static constexpr int kCount = 14;

    struct Dossier {
        int number;     // 1 to 14: also the panel's and the portrait's frame
        int progress;   // the one story progress it is offered at
        int mission;    // class number of the mission it opens
        unsigned extra; // further entries: see the bits below
    };
    enum Extra : unsigned { Weapon = 1, Casino = 2, Race = 4 };

    static const std::vector<Dossier>& all();
    // The dossier offered at a progress, or null at a progress with none.
    static const Dossier* atProgress(int progress);
    // Whether dossier n is on offer with d dossiers taken at progress L; taken when d = n instead.
    static bool onOffer(int progress, int taken);
    // The requests a take at this progress sends, in order; none at a progress without a dossier.
    static std::vector<std::string> takeRequests(int progress);
};
