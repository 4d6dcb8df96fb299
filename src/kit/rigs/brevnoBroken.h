#pragma once
// The two halves of a sawn log, put in its place and turned apart.
#include "runtime/physics/Vec2.h"
#include "runtime/physics/WorldChild.h"

#include <memory>

namespace rt {
class PhysicsBody;
}

class brevnoBroken : public rt::WorldChild {
  public:
    static constexpr double kTwist = 7;

    explicit brevnoBroken(const rt::SymbolDef* symbol = nullptr);
    void create() override;

    rt::PhysicsBody* firstHalf() const;
    rt::PhysicsBody* secondHalf() const;

    // Both halves take the log's motion; opposite torques over the next step turn them apart.
    void explode(rt::Vec2 velocity, double spin);

  private:
    void fetch();
    std::weak_ptr<rt::DisplayNode> first_, second_;
};
