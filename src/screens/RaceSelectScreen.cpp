/*
 * Sets up the shared betting screen for the race and adds no behaviour of its own. The names of
 * the art's children and the request lists are plain data, which the constructor hands to
 * BetSelectScreen.
 */
#include "screens/RaceSelectScreen.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(RaceSelectScreen, "RaceSelectScreen");

namespace {
using G = GameEvent;
const BetSelectScreen::Names kNames{.art = "RaceSelectScreenArt",
                                    .panel = "raceScr",
                                    .select = "raceSelect",
                                    .toggle = "car",
                                    .toggles = 4,
                                    .pickGame = 2};
// kNames has to stand above this, as objects in one file are initialised in order. startTwo
// differs from startOne by CHECK_RACE_BET ahead of CHECK_RACE and by level 21 instead of 22.
const BetSelectScreen::Def kRace{
    .kind = BetChoice::Kind::Race,
    .names = kNames,
    .centreX = 109,
    .leftX = -320,
    .rightX = 530,
    .startOne = {G::HIDE_START_SCREEN, G::CHECK_RACE, G::START_LEVEL_22, G::SHOW_RACE_HUD,
                 G::CLOSE_RACE_SCREEN},
    .startTwo = {G::HIDE_START_SCREEN, G::CHECK_RACE_BET, G::CHECK_RACE, G::START_LEVEL_21, G::SHOW_RACE_HUD,
                 G::CLOSE_RACE_SCREEN},
    .backFirst = {G::HIDE_RACE_HUD},
    .back = {G::SHOW_LEVEL_SCREEN, G::CLOSE_RACE_SCREEN},
    .creditWhenBroke = false,
    .belowLowestWarning = 4,
};
} // namespace

RT_DECLARE_CHILDREN("RaceSelectScreenArt", RaceSelectScreen::ArtParts);

RaceSelectScreen::ArtParts::ArtParts() : BetSelectScreen::Parts(kNames) {}

// parts_ is a member and so is built after the base: the base constructor may keep a reference to
// it but must not read it yet.
RaceSelectScreen::RaceSelectScreen(const rt::SymbolDef* symbol) : BetSelectScreen(symbol, kRace, parts_) {}
