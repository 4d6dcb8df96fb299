#pragma once
// The rope-drag car: a car seen from above with a bound man towed behind it on a rope. It drives by the
// top-down model from the keys or its host's buttons, reports every knock of the man against an obstacle
// as damage and asks the host to break the rope when the man is more than 250 px from the car.
#include "kit/cars/EngineSound.h"
#include "kit/cars/TopDownDrive.h"
#include "runtime/art/Children.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/WorldChild.h"

class carPlayerTopDoprosHost;

class carPlayerTopDopros : public rt::WorldChild {
  public:
    static const TopDownConstants kConstants;
    static constexpr double kRopeBreakDistance = 250; // px
    static constexpr double kDamagePerImpulse = 2;
    static constexpr double kHitSound = 0.4; // the least damage a knock is heard at

    explicit carPlayerTopDopros(const rt::SymbolDef* symbol = nullptr);
    ~carPlayerTopDopros() override;

    struct Children : rt::ChildSet {
        rt::Need<rt::PhysicsBody> carBody{this, "carBody"};
        rt::Need<rt::DisplayNode> left{this, "left"};
        rt::Need<rt::DisplayNode> right{this, "right"};
        rt::Need<rt::PhysicsBody> armMan{this, "armMan"};
        rt::Need<rt::PhysicsBody> bodyMan{this, "bodyMan"};
        rt::Need<rt::PhysicsBody> footBMan{this, "footBMan"};
        rt::Need<rt::PhysicsBody> footTMan{this, "footTMan"};
        rt::Need<rt::PhysicsJoint> jArmRope{this, "jArmRope"};
        rt::Need<rt::PhysicsJoint> jArmRopeOnCar{this, "jArmRopeOnCar"};
        rt::Need<rt::PhysicsJoint> jBodyBot{this, "jBodyBot"};
        rt::Need<rt::PhysicsJoint> jBodyTop{this, "jBodyTop"};
        rt::Need<rt::PhysicsJoint> jFootT{this, "jFootT"};
    };

    void create() override;
    void destroy() override;

    // One frame, in the car's order (the frame handler).
    void parseInput();
    void checkRopeLength();
    void handlePostContact(const rt::ContactReport& report);

    TopDownDrive drive{kConstants};
    rt::PhysicsBody* bodyC() const;
    rt::PhysicsBody* armTopMan() const;
    rt::PhysicsJoint* jointArmRope() const;
    rt::PhysicsJoint* jointArmRopeOnCar() const;
    const EngineSound& engine() const { return engine_; }

  private:
    carPlayerTopDoprosHost* host() const;

    Children c_;
    EngineSound engine_;
    bool bound_ = false;
};
