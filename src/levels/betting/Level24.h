#pragma once
// The dice game: three dice wait in a cup; the throw button opens the cup and they fall onto the table.
// Once one has touched the table and all three sleep, the faces they lie on are added up against the
// opponent's score drawn at set-up: higher wins, lower loses, equal (or a die that does not lie square)
// offers a restart.
#include "levels/betting/CasinoTable.h"
#include "runtime/display/TextLabel.h"
#include "runtime/physics/PhysicsBody.h"

#include <array>

class Level24 : public CasinoTable {
  public:
    // With no judgement this long after the throw (no die reached the table, or one never sleeps), the
    // restart button is offered.
    static constexpr double kThrowTimeout = 12;

    explicit Level24(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> glBody{this, "glBody"};
        rt::Need<rt::PhysicsBody> topGlass{this, "glBody.topGlass"};
        rt::Need<rt::Clip> armCasino{this, "glBody.armCasino"};
        rt::Need<rt::PhysicsBody> dice1{this, "dice1Casino"}, dice2{this, "dice2Casino"},
            dice3{this, "dice3Casino"};
        rt::Need<rt::TextLabel> opponentScore{this, "opponentScore"};
        rt::Need<rt::TextLabel> playerCasinoScore{this, "playerCasinoScore"};
        rt::Need<rt::Clip> shootBut{this, "shootBut"};
        rt::Need<rt::Clip> restBut{this, "restBut"};
        rt::Need<rt::Clip> tutorDiceMC{this, "tutorDiceMC"};
    };
    Children c;

    int opponentScoreVar = 0;
    bool TABLE_DICE = false;
    bool SLEEP_DICE1 = false, SLEEP_DICE2 = false, SLEEP_DICE3 = false;
    bool CHECK_COIN_SIDE = false;
    bool DICE_INCORRECT = false;
    int score1 = 0, score2 = 0, score3 = 0, scoreAll = 0;
    bool SHOT = false;

    // The face a die lies on, 0 when it does not lie square; die 1 has layout A, dice 2 and 3 layout B.
    static int face(int die, double rotation);
    // The opponent's score that r, uniform in [0, 1), draws from the table.
    static int opponentFor(double r);

    void shoot();
    void onFrame();

  private:
    void setUp() override;
    void judgeThrow();
    rt::PhysicsBody& die(int n) const;
};
