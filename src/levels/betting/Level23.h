#pragma once
// The coin game: the player drags a finger to flick a coin onto the table. The face is drawn at set-up
// (the side bet on comes up three times in four); the physics only decides whether the toss counts:
// struck, on the table, asleep and lying flat.
#include "levels/betting/CasinoTable.h"
#include "runtime/physics/PhysicsBody.h"

class Level23 : public CasinoTable {
  public:
    static constexpr int kFaces = 2; // the coin's two faces, a frame each, on the coin and its icon

    explicit Level23(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> coinCasino{this, "coinCasino"};
        rt::Need<rt::Clip> coinSide1MC{this, "coinCasino.coinSide1MC", rt::Frames{kFaces}};
        rt::Need<rt::Clip> coinSide2MC{this, "coinCasino.coinSide2MC", rt::Frames{kFaces}};
        rt::Need<rt::PhysicsBody> fingerCasino{this, "fingerCasino"};
        rt::Need<rt::PhysicsBody> tableCasino{this, "tableCasino"};
        rt::Need<rt::Clip> coinCasIconMC{this, "coinCasIconMC", rt::Frames{kFaces}};
        rt::Need<rt::Clip> restBut{this, "restBut"};
        rt::Need<rt::Clip> tutorCoinMC{this, "tutorCoinMC"};
    };
    Children c;

    int opponentScoreVar = 0; // the face drawn: frame opponentScoreVar + 1 of the face clips
    bool WIN = false, LOSE = false;
    bool FINGER_COIN = false, TABLE_COIN = false, SLEEP_COIN = false, CHECK_COIN_SIDE = false;

    // The side bet on: 2 when the host chose side 2, else 1.
    int betSide() const { return COIN2_SEL && !COIN1_SEL ? 2 : 1; }
    // The face frame index (0 or 1) that r, uniform in [0, 1), draws for a bet on `side`.
    static int drawFace(int side, double r);
    void onFrame();

  private:
    void setUp() override;
    void judgeToss();
};
