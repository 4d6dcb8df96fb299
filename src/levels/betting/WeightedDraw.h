#pragma once
// A draw from a table of weighted values: r, uniform in [0, 1), walks the entries in order, adding each
// entry's share of the total weight, and the first entry whose running share reaches r is drawn. The
// shares are summed in double and a walk that ends below r (rounding) draws the last entry, so a draw
// never comes back empty.
#include <span>

class WeightedDraw {
  public:
    struct Entry {
        int value;
        double weight;
    };

    // The entry r draws; 0 for an empty table.
    static int pick(std::span<const Entry> entries, double r);
};
