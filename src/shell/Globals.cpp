/*
 * Puts the game's shared static state back between games in one process, by calling each owner's
 * own reset or assigning the starting value directly.
 */
#include "shell/Globals.h"

#include "engines/Strova/Configuration.h"
#include "engines/Strova/Input.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "game/Utilities.h"
#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"
#include "shell/FreeCash.h"
#include "shell/Main.h"
#include "shell/ShellServices.h"

void Globals::reset() {
    GameLogic::resetStatics();
    Utilities::reset();
    sounds::reset();
    musicEnv::reset();
    ach::reset();
    Configuration::PartPart = true;
    Input::reset();
    // With the functions emptied, FreeCash reports no video ready until a service is attached
    // again.
    FreeCash::ads() = {};
    Main::resetMakers();
    PhysicsGame::resetLevelMaker();
    StoryTable::use({});
    ShellServices::deviceMetrics() = {};
    // Comes after the game's own resets, with the local stores forgotten next.
    GameStores::resetAll();
    rt::LocalStore::forgetAll();
    rt::Log::resetOnce();
}
