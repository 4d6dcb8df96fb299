/*
 * Declares a rock that adds only its outline to OutlineBody.
 */
#pragma once
// A falling rock.
#include "kit/bodies/OutlineBody.h"

class stone3 : public OutlineBody {
  public:
    explicit stone3(const rt::SymbolDef* symbol = nullptr);
    static const Outline& declaredOutline();
};
