/*
 * Declares a rock that the stone1 test in carSubaruImprezaBody passes over.
 */
#pragma once
// A falling rock.
#include "kit/bodies/OutlineBody.h"

class stone2 : public OutlineBody {
  public:
    explicit stone2(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
