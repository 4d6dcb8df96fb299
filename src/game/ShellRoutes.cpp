/*
 * Installs five groups of event routes on one Main object, in a fixed order that starts with
 * saving.
 */
#include "game/ShellRoutes.h"

#include "game/BettingMoney.h"
#include "game/CutsceneRoutes.h"
#include "game/FreeCash.h"
#include "game/MapRoutes.h"
#include "game/SaveRoutes.h"

void ShellRoutes::install(Main& m) {
    SaveRoutes::install(m);
    CutsceneRoutes::install(m);
    MapRoutes::install(m);
    BettingMoney::install(m);
    FreeCash::install(m);
}
