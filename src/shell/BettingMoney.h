#pragma once
// The money of the betting games: the bets copied when a game starts, the settlement of each result and
// the bank's credit when the money runs out. Sums are taken in 64 bits, so no bet or balance wraps, and
// what is stored is held within the 32-bit range.
#include <cstdint>
#include <string>

struct IntKey;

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
    static void checkRaceBet(Main& m);
    static void checkRace(Main& m);
    static void checkCasinoBet(Main& m);
    static void checkCasino(Main& m);
    static void settle(Main& m, Game game, bool won);

    // A last bet from "savegame" as a select screen starts from it: absent or not a number gives the
    // fallback; otherwise held within min..max and snapped down to the step.
    static uint32_t lastBet(const IntKey& key, uint32_t min, uint32_t max, uint32_t step, uint32_t fallback);
    // Whether a game with this bet may start: in 64 bits, so a negative balance never passes.
    static bool canBet(int64_t money, uint32_t bet) { return static_cast<int64_t>(bet) <= money; }
    static void storeMoney(int32_t money);
};
