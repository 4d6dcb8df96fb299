#pragma once
// The two halves of a sawn log, put in its place and turned apart.
#include "runtime/art/Children.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/Vec2.h"
#include "runtime/physics/WorldChild.h"

class brevnoBroken : public rt::WorldChild {
  public:
    static constexpr double kTwist = 7;

    explicit brevnoBroken(const rt::SymbolDef* symbol = nullptr);

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> first{this, "brevnoPart1"};
        rt::Need<rt::PhysicsBody> second{this, "brevnoPart2"};
    };

    rt::PhysicsBody* firstHalf() const { return c_.first; }
    rt::PhysicsBody* secondHalf() const { return c_.second; }

    // Both halves take the log's motion; opposite torques over the next step turn them apart.
    void explode(rt::Vec2 velocity, double spin);

  private:
    Children c_;
};
