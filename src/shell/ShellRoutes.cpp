/*
 * Runs the install of each route group on the same Main, saves first and free cash last.
 */
#include "shell/ShellRoutes.h"

#include "shell/BettingMoney.h"
#include "shell/CutsceneRoutes.h"
#include "shell/FreeCash.h"
#include "shell/MapRoutes.h"
#include "shell/SaveRoutes.h"

void ShellRoutes::install(Main& m) {
    SaveRoutes::install(m);
    CutsceneRoutes::install(m);
    MapRoutes::install(m);
    BettingMoney::install(m);
    FreeCash::install(m);
}
