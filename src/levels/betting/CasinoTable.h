#pragma once
// What the two casino table games share: the hint shown on the first game on the device, the restart
// button that replaces the level with a fresh one, and the judged result reported 2 s later. Once a
// result is drawn the restart button goes and stays gone, so a lost toss cannot be taken back.
#include "levels/mission/BettingGame.h"
#include "services/Marks.h"

class CasinoTable : public BettingGame {
  public:
    static constexpr double kResultDelay = 2;
    static constexpr double kHintDelay = 2.5, kHintFade = 1;

    using BettingGame::BettingGame;

    // Whether the throw or toss has been judged (with a result or not).
    bool judged() const { return judged_; }

  protected:
    // The first game on the device shows the hint and fades it after a while; later ones hide it. The
    // mark is written every time.
    void showHintOnce(rt::DisplayNode& hint, const MarkKey& mark);
    // The restart button, hidden until a play does not count.
    void setUpRestart(rt::DisplayNode& button);
    void offerRestart();
    // Marks the play judged; false when it already was.
    bool judge();
    // The result of a counted play: the restart button goes, the result follows after the delay.
    void resultLater(bool won);
    // Whether the restart button may still be offered.
    bool restartAllowed() const { return !resulted_; }

  private:
    rt::DisplayNode* restart_ = nullptr;
    bool judged_ = false;
    bool resulted_ = false;
};
