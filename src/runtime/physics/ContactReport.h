#pragma once
// One contact notification as a body or kind hears it, from its own side: "this" fixture is the
// listener's, "other" the one it touched. Valid only while the handler runs (inside the step).
#include "runtime/physics/Vec2.h"

#include <array>
#include <string>

class b2Contact;
class b2Fixture;

namespace rt {

class DisplayNode;
class PhysicsBody;

struct ContactReport {
    enum class Phase { Begin, End, PostSolve };
    Phase phase = Phase::Begin;
    b2Fixture* fixture = nullptr;      // the listener's own fixture
    b2Fixture* otherFixture = nullptr; // the fixture it touched
    // The other fixture's owner: the kind instance, or the body itself for outline bodies and sliced
    // pieces. Game code tells kinds apart with dynamic_cast on it, or with otherIs. Null once that node
    // has left.
    DisplayNode* otherOwner = nullptr;
    PhysicsBody* otherBody = nullptr; // the body node that holds the other fixture
    DisplayNode* owner = nullptr;     // the owner of `fixture`
    b2Contact* contact = nullptr;
    Vec2 normal;                            // from this fixture towards the other, world frame
    int pointCount = 0;                     // 0 to 2
    std::array<Vec2, 2> points{};           // world points in metres
    std::array<double, 2> normalImpulses{}; // post-solve only
    bool touching = false;

    // Whether the other owner was built from the art symbol of that export name: the way to tell
    // catalogue bodies apart, since every outline body of the art is a plain PhysicsBody.
    bool otherIs(const std::string& exportName) const;
};

} // namespace rt
