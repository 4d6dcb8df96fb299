/*
 * Supplies the casino's names, positions and request lists as data, while the base class handles
 * the presses and checks. The same kNames builds the child paths and sits in the Def.
 */
#include "screens/CasinoSelectScreen.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(CasinoSelectScreen, "CasinoSelectScreen");

namespace {
using G = GameEvent;
// With pickGame 1 the toggles resolve to "casinoScr2.coin1Bet" and "casinoScr2.coin2Bet".
const BetSelectScreen::Names kNames{.art = "CasinoSelectScreenArt",
                                    .panel = "casinoScr",
                                    .select = "casinoSelect",
                                    .toggle = "coin",
                                    .toggles = 2,
                                    .pickGame = 1};
// The close request stays last in each list, after the requests that still need the screen.
const BetSelectScreen::Def kCasino{
    .kind = BetChoice::Kind::Casino,
    .names = kNames,
    .centreX = 98,
    .leftX = -360,
    .rightX = 540,
    .startOne = {G::HIDE_START_SCREEN, G::CHECK_CASINO_BET, G::CHECK_CASINO, G::START_LEVEL_23,
                 G::CLOSE_CASINO_SCREEN},
    .startTwo = {G::HIDE_START_SCREEN, G::CHECK_CASINO, G::START_LEVEL_24, G::CLOSE_CASINO_SCREEN},
    .backFirst = {},
    .back = {G::SHOW_LEVEL_SCREEN, G::CLOSE_CASINO_SCREEN},
    .creditWhenBroke = true,
    .belowLowestWarning = 3,
};
} // namespace

RT_DECLARE_CHILDREN("CasinoSelectScreenArt", CasinoSelectScreen::ArtParts);

CasinoSelectScreen::ArtParts::ArtParts() : BetSelectScreen::Parts(kNames) {}

// The base is constructed before parts_, so its constructors may bind this reference but not read
// children through it.
CasinoSelectScreen::CasinoSelectScreen(const rt::SymbolDef* symbol)
    : BetSelectScreen(symbol, kCasino, parts_) {}
