/*
 * Draws a value in two passes, one for the total weight and one that adds up shares until they
 * reach r.
 */
#include "levels/betting/WeightedDraw.h"

int WeightedDraw::pick(std::span<const Entry> entries, double r) {
    if (entries.empty()) return 0;
    double total = 0;
    for (const Entry& e : entries)
        total += e.weight;
    double share = 0;
    for (const Entry& e : entries) {
        share += e.weight / total;
        // Weights 1 and 3 give running shares 0.25 and 1, so r = 0.25 still draws the first entry.
        if (share >= r) return e.value;
    }
    return entries.back().value;
}
