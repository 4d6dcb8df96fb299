#pragma once
// A clip drawn as a view symbol of its own. The view is built once, as the child "view", when the clip
// first reaches the stage or an operation needs it first; `children` (a member of the subclass, declared
// for the view symbol with RT_DECLARE_CHILDREN) is bound on it before onBuilt() runs. A clip made without
// a view symbol builds nothing.
#include "runtime/art/Children.h"
#include "runtime/display/Clip.h"

#include <memory>

namespace rt {

class ViewClip : public Clip {
  public:
    explicit ViewClip(const SymbolDef* symbol = nullptr) : Clip(symbol) {}
    ViewClip(const SymbolDef* symbol, const char* viewArt, ChildSet& children);

    std::shared_ptr<Clip> view;

  protected:
    void onAddedToStage() override;
    void build();
    // The view is made and not yet added nor bound.
    virtual void onViewMade(Clip& /*view*/) {}
    virtual void onBuilt() {}

  private:
    const char* viewArt_ = nullptr;
    ChildSet* children_ = nullptr;
    bool built_ = false;
};

} // namespace rt
