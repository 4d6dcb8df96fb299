/*
 * Supplies a recipe of strength 2 × 20 / 50 = 0.8, directed by gutB2, with uneven torques.
 */
#include "kit/gore/manAllGuts2.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(manAllGuts2, "manAllGuts2");

manAllGuts2::manAllGuts2(const rt::SymbolDef* symbol)
    : BlastRig(
          symbol,
          Recipe{
              {"gutB1", "gutB2", "gutB3", "gutB4", "gutB5", "gutB6"}, 50, 2, 6, 1, {7, 1000, 2, 2, 2, 2}}) {}
