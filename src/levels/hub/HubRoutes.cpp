#include "levels/hub/HubRoutes.h"

#include "events/GameEvent.h"

#include <array>

namespace {
enum Entry : unsigned { Info = 1, Weapon = 2, Casino = 4, Race = 8 };

struct Row {
    unsigned entries;
    int mission;      // class number of the mission offered, 0 for none
    int needDossiers; // the mission is offered only with exactly this many dossiers; -1: always
};

// Progress 3 is the weapon shop's tutorial and has its own branches.
constexpr std::array<Row, 20> kRows{{
    {0, 1, -1},
    {0, 2, -1},
    {Info, 6, 1},
    {0, 0, -1},
    {Info, 4, 3},
    {Info, 13, 4},
    {Info | Casino, 9, 5},
    {Weapon | Casino, 15, -1},
    {Info | Weapon | Casino, 5, 6},
    {Info | Weapon | Casino, 18, 7},
    {Weapon | Casino, 16, -1},
    {Info | Weapon | Casino, 3, 8},
    {Info | Weapon | Casino | Race, 12, 9},
    {Info | Weapon | Casino | Race, 7, 10},
    {Weapon | Casino | Race, 11, -1},
    {Info | Weapon | Casino | Race, 20, 11},
    {Info | Weapon | Casino | Race, 14, 12},
    {Info | Weapon | Casino | Race, 10, 13},
    {Weapon | Casino | Race, 8, -1},
    {Info | Weapon | Casino | Race, 19, 14},
}};

std::string showLevel(int n) {
    const char* type = GameEvent::of(GameEvent::Family::ShowLevel, n);
    return type ? type : "";
}
} // namespace

std::string HubRoutes::briefingLabel(int progress) {
    switch (progress) {
    case 0:
        return "level1";
    case 1:
        return "level2";
    case 2:
        return "level3";
    case 6:
        return "level6";
    case 10:
        return "level11";
    case 12:
        return "level7";
    case 14:
        return "level15";
    case 18:
        return "level19";
    case 20:
        return "level21";
    default:
        return "";
    }
}

bool HubRoutes::ratePromptDue(int progress) {
    return progress == 7 || progress == 12 || progress == 19;
}

std::vector<std::string> HubRoutes::mapRequests(int progress, int dossiers, bool scopeTwoOwned) {
    std::vector<std::string> out{GameEvent::HIDE_ALL_LEVELS};
    if (progress == 3) {
        out.push_back(showLevel(26));
        if (dossiers == 2) {
            out.insert(out.end(), {GameEvent::HIDE_ALL_LEVELS, showLevel(25), showLevel(17)});
        } else if (dossiers == 1 && scopeTwoOwned) {
            out.insert(out.end(), {GameEvent::HIDE_ALL_LEVELS, showLevel(25)});
        }
    } else if (progress >= 0 && progress < static_cast<int>(kRows.size())) {
        const Row& r = kRows[static_cast<size_t>(progress)];
        if (r.entries & Info) out.push_back(showLevel(25));
        if (r.entries & Weapon) out.push_back(showLevel(26));
        if (r.entries & Casino) out.push_back(GameEvent::SHOW_LEVEL_CASINO);
        if (r.entries & Race) out.push_back(GameEvent::SHOW_LEVEL_RACE);
        if (r.mission != 0 && (r.needDossiers < 0 || r.needDossiers == dossiers))
            out.push_back(showLevel(r.mission));
    }
    out.push_back(GameEvent::SHOW_LEVEL_SCREEN);
    return out;
}
