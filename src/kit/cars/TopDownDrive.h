#pragma once
// The driving model of a car seen from above in a world without gravity. Once a frame it turns five
// inputs (left, right, gas, brake, handbrake) into a heading that it sets on the car's body and an impulse
// along that heading. Every car that drives this way is one set of constants; the model keeps the rest.
//
// The steering angle lives in the rotation of the car's two front-wheel sprites, which always turn alike.
#include "runtime/physics/Vec2.h"

#include <memory>

namespace rt {
class DisplayNode;
class PhysicsBody;
} // namespace rt

// The constants one car drives by.
struct TopDownConstants {
    double speedStep = 0;            // throttle step per frame
    double speedLimit = 0;           // the throttle adds only below it; reversing stops at -half of it
    double rotStep = 1.5;            // steering step, degrees per frame
    double rotLimit = 22;            // steering lock, degrees either side
    double ZanosModifer = 1;         // factor on the drift blend in the impulse blend
    double modiferRot = 1;           // turn multiplier of the very first frame
    double baseModiferRot = 1;       // what the turn multiplier returns to at the end of every frame
    double handbrakeSpeedFactor = 1; // factor on the speed in every frame the handbrake is held
    double handbrakeZanos = 0.6;     // drift blend the handbrake sets, for good
    double Zanos = 0.6;              // drift blend at the start
};

class TopDownDrive {
  public:
    // The same for every car.
    static constexpr double kSteerReturn = 0.7;
    static constexpr double kCoast = 0.95;
    static constexpr double kBrakeFactor = 1.5; // braking step, in throttle steps
    static constexpr double kBrakeTurn = 1.8;
    static constexpr double kHandbrakeTurn = 20;
    static constexpr double kTurnDivisor = 3.5;

    struct Inputs {
        bool left = false, right = false, gas = false, brake = false, handbrake = false;
    };
    enum class Steer { Left, Right, Centre };
    enum class Pedal { Gas, Brake, Coast };
    // What one frame did with the steering and the pedals, for the pictures of the buttons.
    struct Frame {
        Steer steer;
        Pedal pedal;
    };

    // The body the model turns and pushes: metres, radians, kilogram metres per second.
    class Body {
      public:
        virtual ~Body() = default;
        virtual rt::Vec2 position() const = 0;
        virtual double angle() const = 0;
        virtual void setTransform(rt::Vec2 position, double angle) = 0;
        virtual void applyImpulseAtCenter(rt::Vec2 impulse) = 0;
    };
    // A physics body as the model's body; nothing happens once the body is gone.
    class OnPhysicsBody : public Body {
      public:
        explicit OnPhysicsBody(rt::PhysicsBody& body);
        rt::Vec2 position() const override;
        double angle() const override;
        void setTransform(rt::Vec2 position, double angle) override;
        void applyImpulseAtCenter(rt::Vec2 impulse) override;

      private:
        rt::PhysicsBody* body() const;
        std::weak_ptr<rt::DisplayNode> body_;
    };

    explicit TopDownDrive(const TopDownConstants& constants);

    // The front-wheel sprites; the steering angle starts at the right one's rotation.
    void setWheels(rt::DisplayNode* left, rt::DisplayNode* right);
    // Degrees, negative to the left.
    double steeringAngle() const;

    // What a frame with these inputs does with the steering and the pedals, without doing it.
    static Steer steerOf(bool left, bool right);
    static Pedal pedalOf(bool gas, bool brake, bool handbrake);

    // One whole frame, in the model's order.
    Frame step(const Inputs& in, Body& body);
    // The parts of a frame, for a car that does its own work between them.
    Steer steer(bool left, bool right);                   // 1
    Pedal throttle(bool gas, bool brake, bool handbrake); // 2
    void handbrake(bool held);                            // 3
    void turnAndPush(Body& body);                         // 4 to 7

    const TopDownConstants& constants() const { return k_; }

    // The model's state, as the hosts read it.
    double speed = 0;
    bool UP_CONTROL = false;
    double OptAngle = 0; // the heading held, radians; 0 along +x
    rt::Vec2 OptPos;     // the body's position in metres, read after the heading is set
    double Rotation = 0; // this frame's turn, degrees
    double oldRotation = 0;
    double Xspeed = 0, Yspeed = 0; // this frame's impulse
    double oldXspeed = 0, oldYspeed = 0;
    double Zanos;      // weight of this frame's turn and impulse against last frame's
    double modiferRot; // turn multiplier of the current frame

  private:
    void setSteeringAngle(double degrees);

    TopDownConstants k_;
    std::weak_ptr<rt::DisplayNode> left_, right_;
    double angle_ = 0; // used while no sprite holds the angle
};
