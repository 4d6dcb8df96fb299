#pragma once
// The once-only marks the game keeps in its Cookie stores, each named once: the story's in "countForAch",
// the chapter's in "countForDLC". A mark is set with the value 1 and never cleared; the stored key is the
// mark's name as it stands, so saved marks keep loading.
#include <string>

struct MarkKey {
    const char* store; // Cookie::kCountForAch or Cookie::kCountForDLC
    std::string name;
};

namespace Marks {
// The daughter's first call has been heard: the hub offers to skip it from then on.
extern const MarkKey cutsceneDaughter;
// The rate prompt: answered no, answered yes (and paid), and the gift parcel for the yes opened.
extern const MarkKey rateAppNo, rateAppYes, parcelRateApp;
// The chapter's rate dialog has sent the player to the store page.
extern const MarkKey rateAppDLC;
// The coin and dice games' hints have been shown.
extern const MarkKey tutorCoin, tutorDice;
// Cutscene n has been seen to its end (the opening, 0, once started): 0 to 6 in the story's store, 7 to
// 9 in the chapter's.
MarkKey cutscene(int n);
// Mission class n has counted for the achievement "sniper".
MarkKey sniperCount(int levelClass);

bool isSet(const MarkKey& mark);
// Writes the mark and flushes its store, also when it is set already.
void set(const MarkKey& mark);
} // namespace Marks
