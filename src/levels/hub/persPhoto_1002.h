#pragma once
// The dossier portraits: frame n is person n's portrait with that person's description clip, which
// stands still until the shop starts it.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

class persPhoto_1002 : public rt::Clip {
  public:
    explicit persPhoto_1002(const rt::SymbolDef* symbol = nullptr);
    // Every person's description clip, which only that person's frame places.
    static rt::ChildDecls declaredChildren();
    // The description clip of the frame shown.
    rt::Clip& description() const;
    // Goes to person n's portrait and plays the description from its beginning.
    void showPerson(int n);
};
