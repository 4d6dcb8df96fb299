#include "levels/hub/DossierTable.h"

#include "events/GameEvent.h"

const std::vector<DossierTable::Dossier>& DossierTable::all() {
    static const std::vector<Dossier> table = {
        {1, 2, 6, 0},
        {2, 3, 17, 0},
        {3, 4, 4, 0},
        {4, 5, 13, 0},
        {5, 6, 9, Casino},
        {6, 8, 5, Weapon | Casino},
        {7, 9, 18, Weapon | Casino},
        {8, 11, 3, Weapon | Casino},
        {9, 12, 12, Weapon | Casino | Race},
        {10, 13, 7, Weapon | Casino | Race},
        {11, 15, 20, Weapon | Casino | Race},
        {12, 16, 14, Weapon | Casino | Race},
        {13, 17, 10, Weapon | Casino | Race},
        {14, 19, 19, Weapon | Casino | Race},
    };
    return table;
}

const DossierTable::Dossier* DossierTable::atProgress(int progress) {
    for (const auto& d : all())
        if (d.progress == progress) return &d;
    return nullptr;
}

bool DossierTable::onOffer(int progress, int taken) {
    const Dossier* d = atProgress(progress);
    return d && taken == d->number - 1;
}

std::vector<std::string> DossierTable::takeRequests(int progress) {
    const Dossier* d = atProgress(progress);
    if (!d) return {};
    const char* mission = GameEvent::of(GameEvent::Family::ShowLevel, d->mission);
    std::vector<std::string> out{GameEvent::HIDE_ALL_LEVELS, mission ? mission : "",
                                 GameEvent::SHOW_LEVEL_25};
    if (d->extra & Weapon) out.push_back(GameEvent::SHOW_LEVEL_26);
    if (d->extra & Casino) out.push_back(GameEvent::SHOW_LEVEL_CASINO);
    if (d->extra & Race) out.push_back(GameEvent::SHOW_LEVEL_RACE);
    return out;
}
