/*
 * Supplies a recipe of strength 3 × 20 / 50 = 1.2, directed by gutB2.
 */
#include "kit/gore/manAllGuts.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(manAllGuts, "manAllGuts");

manAllGuts::manAllGuts(const rt::SymbolDef* symbol)
    : BlastRig(
          symbol,
          Recipe{{"gutB1", "gutB2", "gutB3", "gutB4", "gutB5", "gutB6"}, 50, 3, 6, 1, {2, 2, 2, 2, 2, 2}}) {}
