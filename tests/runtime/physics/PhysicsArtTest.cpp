/*
 * Loads a small level from JSON, shows it and checks the bodies and the joint that were built,
 * then runs it until the cart reaches the floor. Sizes in the document are pixels while the engine
 * works in metres, at 30 pixels to a metre.
 */
#include "PhysicsScene.h"

#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

#include <box2d/box2d.h>

using namespace physics_test;

// A level read from the catalogue format: kinds by their role, placed values, a hinge by body names.
TEST(PhysicsArt, LevelFromACatalogueDocumentBuildsItsBodiesAndJoints) {
    Scene s;
    // One 30 by 20 crate serves twice: stretched 20 times in x as the static floor, and turned by
    // 90 degrees as the moving cart.
    s.lib.loadJson(nlohmann::json::parse(R"({
        "symbols": {
            "crate": {"base": "BoxShape", "items": [{"shape": [{"rect": [-15, -10, 30, 20]}], "fill": "#886644"}]},
            "wheel": {"base": "CircleShape", "items": [{"shape": [{"circle": [0, 0, 8]}], "fill": "#222222"}]},
            "hinge": {"base": "PhysicsJoint"},
            "ArtLevel": {"base": "PhysicsWorld", "items": [
                {"use": "crate", "name": "floor", "x": 240, "y": 300, "scaleX": 20, "body": {"type": "static"}},
                {"use": "crate", "name": "cart", "x": 200, "y": 100, "rotation": 90,
                 "body": {"density": 2, "friction": 0.5, "reportBeginContact": true}},
                {"use": "wheel", "name": "w", "x": 200, "y": 100},
                {"use": "hinge", "name": "axle", "x": 200, "y": 100,
                 "joint": {"type": "revolute", "bodyA": "cart", "bodyB": "w"}}
            ]}
        }
    })"),
                   "physics.json");
    s.lib.validate();
    auto level = s.show("ArtLevel");
    ASSERT_TRUE(level);
    auto* cart = level->child<rt::PhysicsBody>("cart");
    auto* floor = level->child<rt::PhysicsBody>("floor");
    ASSERT_TRUE(cart && cart->hasBody() && floor && floor->hasBody());
    EXPECT_EQ(floor->bodyType(), "static");
    EXPECT_TRUE(cart->reportsBeginContact());
    EXPECT_FLOAT_EQ(cart->fixtures().at(0)->GetDensity(), 2);
    // Mass is density times area in metres: 2 * 1 * 0.667 = 1.333. The rotation does not affect
    // it.
    EXPECT_NEAR(cart->mass(), 2 * (30 / 30.0) * (20 / 30.0), 1e-4);
    // The width is 30 * 20 = 600 pixels, and the tolerance leaves room for the thin skin Box2D
    // puts around polygons.
    EXPECT_NEAR(floor->bounds().width * 30, 600, 1);
    auto* axle = level->child<rt::PhysicsJoint>("axle");
    ASSERT_TRUE(axle && axle->hasJoint());
    EXPECT_EQ(axle->bodyA(), cart);
    int contacts = 0;
    cart->beginContact.connect(rt::Owner(*level), [&](const rt::ContactReport& r) {
        // The wheel is placed right on the cart, so only contacts with the floor are counted.
        if (r.otherOwner == floor) ++contacts;
    });
    // The turned cart reaches down to 100 + 15 = 115 and the floor's top is at 290, so it has 175
    // pixels to fall.
    s.frames(40);
    EXPECT_GE(contacts, 1);
}
