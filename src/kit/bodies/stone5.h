/*
 * Declares a rock whose outline can be read without an instance.
 */
#pragma once
// A falling rock.
#include "kit/bodies/OutlineBody.h"

class stone5 : public OutlineBody {
  public:
    explicit stone5(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
