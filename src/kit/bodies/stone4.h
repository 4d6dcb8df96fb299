/*
 * Declares a rock whose outline is one list shared by its instances.
 */
#pragma once
// A falling rock.
#include "kit/bodies/OutlineBody.h"

class stone4 : public OutlineBody {
  public:
    explicit stone4(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
