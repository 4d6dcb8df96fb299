/*
 * Supplies the head's recipe: strength 15 × 20 / 50 = 6, directed by the first piece, without
 * torque.
 */
#include "kit/gore/headFullBodyLev1.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(headFullBodyLev1, "headFullBodyLev1");

headFullBodyLev1::headFullBodyLev1(const rt::SymbolDef* symbol)
    : BlastRig(
          symbol,
          Recipe{{"headP1Lev1", "headP2Lev1", "headP3Lev1", "headP4Lev1", "headP5Lev1"}, 50, 15, 3, 0, {}}) {}
