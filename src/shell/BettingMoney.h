#pragma once
// The money of the betting games: the bets copied when a game starts, the settlement of each result and
// the bank's credit when the money runs out. Sums are taken in 64 bits, so no bet or balance wraps, and
// what is stored is held within the 32-bit range.
#include <cstdint>

class Main;

class BettingMoney {
  public:
    static constexpr int kLossCredit = 100;
    static constexpr int kCasinoCredit = 30;
    static constexpr double kCreditSeconds = 3;

    enum class Game { DriveRace, BetRace, Coin, Dice };

    static void install(Main& m);

    static void showRaceScreen(Main& m);
    static void showCasinoScreen(Main& m);
    // The bank's credit of the casino, given when the player has no money at all.
    static void casinoCredit(Main& m);
    static void checkRaceBet(Main& m);
    static void checkRace(Main& m);
    static void checkCasinoBet(Main& m);
    static void checkCasino(Main& m);
    static void settle(Main& m, Game game, bool won);

    static void storeMoney(int32_t money);
};
