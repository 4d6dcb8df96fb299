/*
 * Turns a mark into a store name and a key, then reads or writes it through a Cookie made for that
 * one call; handles on one name share a store, so a mark set here is seen by the next check.
 */
#include "services/Marks.h"

#include "services/Cookie.h"

namespace Marks {
const MarkKey cutsceneDaughter{Cookie::kCountForAch, "cutsceneDaughter"};
const MarkKey rateAppNo{Cookie::kCountForAch, "rateAppNo"};
const MarkKey rateAppYes{Cookie::kCountForAch, "rateAppYes"};
const MarkKey parcelRateApp{Cookie::kCountForAch, "parcelRateApp"};
const MarkKey rateAppDLC{Cookie::kCountForDLC, "rateAppDLC"};
const MarkKey tutorCoin{Cookie::kCountForAch, "tutorCoin"};
const MarkKey tutorDice{Cookie::kCountForAch, "tutorDice"};

MarkKey cutscene(int n) {
    // cutscene(8) gives "cutscene8" in "countForDLC"; a number outside 7 to 9, negatives included,
    // goes to "countForAch".
    const bool chapter = n >= 7 && n <= 9;
    return {chapter ? Cookie::kCountForDLC : Cookie::kCountForAch, "cutscene" + std::to_string(n)};
}

MarkKey sniperCount(int levelClass) {
    return {Cookie::kCountForAch, "lev" + std::to_string(levelClass)};
}

bool isSet(const MarkKey& mark) {
    return Cookie(mark.store).isKeyExist(mark.name);
}

void set(const MarkKey& mark) {
    Cookie(mark.store).put(mark.name, 1);
}
} // namespace Marks
