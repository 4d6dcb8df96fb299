#pragma once
// One achievement: a single-shot one has cntNeed 0; a counted one is earned when cntCur reaches cntNeed.
#include <string>

class achItem {
  public:
    achItem(std::string id, std::string title, std::string description, int countNeeded = 0)
        : name(std::move(id)), title(std::move(title)), desc(std::move(description)), cntNeed(countNeeded) {}

    std::string name;
    std::string title;
    std::string desc;
    bool active = false;
    int cntNeed = 0;
    int cntCur = 0;
};
