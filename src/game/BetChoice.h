#pragma once
// What a betting select screen offers and hands the shell when a game starts: the bets of its two games,
// each within its range on its steps, and the pick the game that needs one asks for (a car of four for
// the bet race, a coin side of two for the coin game).
#include <cstdint>

struct IntKey;

class BetChoice {
  public:
    enum class Kind { Race, Casino };
    struct Range {
        int64_t min, max, step;
    };
    static constexpr Range kRace{100, 300, 50};
    static constexpr Range kCasino{10, 100, 10};

    // Both bets at the lowest of the range, pick 1.
    explicit BetChoice(Kind kind);
    // Both bets from the last ones "savegame" holds for the kind, pick 1: how a select screen starts.
    static BetChoice fromLastBets(Kind kind);

    Kind kind() const { return kind_; }
    const Range& range() const { return kind_ == Kind::Race ? kRace : kCasino; }
    // The cars or coin sides a pick chooses from.
    int pickCount() const { return kind_ == Kind::Race ? 4 : 2; }

    int64_t betOne; // game 1: the driven race, the coin game
    int64_t betTwo; // game 2: the bet race, the dice game
    int pick = 1;   // the car (1 to 4) or the coin side (1, 2); 0 when none is chosen

    bool picked(int n) const { return pick == n; }
    bool hasPick() const { return pick >= 1 && pick <= pickCount(); }
    // A press of toggle n: it becomes the pick, or, when it was the pick, leaves none.
    void press(int n);

    // The arrows: one step up or down, refused (false) where the bet would leave the range.
    bool raise(int64_t& bet) const;
    bool lower(int64_t& bet) const;
    bool atLowest(int64_t bet) const { return bet == range().min; }
    bool atHighest(int64_t bet) const { return bet == range().max; }

    // Whether money covers a bet; a negative balance covers none.
    static bool affordable(int64_t money, int64_t bet) { return bet <= money; }

    // Writes both bets as the kind's last bets; the caller flushes.
    void storeAsLast() const;
    // A stored last bet as a screen starts from it: absent or not a number gives the lowest; otherwise
    // held within the range and snapped down to its step.
    static int64_t lastBet(const IntKey& key, const Range& range);

  private:
    Kind kind_;
};
