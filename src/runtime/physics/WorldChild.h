#pragma once
// A rig: no body of its own; holds bodies and joints in its own coordinates, so that the rig's
// position, rotation and scale apply to all of them when they are built. Its set-up runs after the
// level's (placed rigs) or during the add (rigs added at run time), once its bodies and joints exist.
#include "runtime/display/Clip.h"

namespace rt {

class PhysicsWorld;

class WorldChild : public Clip {
  public:
    explicit WorldChild(const SymbolDef* symbol = nullptr);
    ~WorldChild() override;

    virtual void create() {}
    virtual void destroy() {}

    PhysicsWorld* world() const;
    bool isSetUp() const { return setUp_; }

  protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

  private:
    friend class PhysicsWorld;
    bool setUp_ = false;
};

} // namespace rt
