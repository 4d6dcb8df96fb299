/*
 * Turns each contact callback into up to two reports, one for each fixture's side, and passes
 * destroyed joints and fixtures on to the world. The contact callbacks differ in the phase number
 * they give route(), which selects both the flag that wants() tests and the signal that signalOf()
 * returns. Handlers run synchronously inside the engine's callback, so route() holds the nodes and
 * stops exceptions itself.
 */
#include "runtime/physics/WorldListener.h"

#include "runtime/core/Log.h"
#include "runtime/physics/ContactReport.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <exception>
#include <string>

namespace rt {

namespace {
bool wants(const PhysicsBody* n, int phase) {
    if (!n) return false;
    switch (phase) {
    case 0:
        return n->reportsBeginContact();
    case 1:
        return n->reportsEndContact();
    default:
        return n->reportsPostSolve();
    }
}
// Must agree with wants() on the numbering: both take anything but 0 and 1 as post-solve, so a new
// phase needs a case in each.
Signal<const ContactReport&>& signalOf(PhysicsBody& n, int phase) {
    return phase == 0 ? n.beginContact : phase == 1 ? n.endContact : n.postSolve;
}
} // namespace

void WorldListener::BeginContact(b2Contact* c) {
    route(c, 0, nullptr);
}
void WorldListener::EndContact(b2Contact* c) {
    route(c, 1, nullptr);
}
void WorldListener::PostSolve(b2Contact* c, const b2ContactImpulse* impulse) {
    route(c, 2, impulse);
}

void WorldListener::route(b2Contact* c, int phase, const b2ContactImpulse* impulse) {
    b2Fixture* fx[2] = {c->GetFixtureA(), c->GetFixtureB()};
    for (int side = 0; side < 2; ++side) {
        // Read afresh for each side: a handler of the first side may have removed either node.
        PhysicsBody* owner = PhysicsWorld::ownerOf(fx[side]);
        PhysicsBody* body = PhysicsWorld::bodyOf(fx[side]);
        const bool ownerHears = wants(owner, phase);
        // A body also hears what its owner asked for, even with its own flag off. When both are
        // the same node, only the owner's emit runs, so it is not told twice.
        const bool bodyHears = body && body != owner && (ownerHears || wants(body, phase));
        if (!ownerHears && !bodyHears) continue;

        ContactReport r;
        r.phase = static_cast<ContactReport::Phase>(phase);
        r.contact = c;
        r.fixture = fx[side];
        r.otherFixture = fx[1 - side];
        r.owner = owner;
        r.otherOwner = PhysicsWorld::ownerOf(fx[1 - side]);
        r.otherBody = PhysicsWorld::bodyOf(fx[1 - side]);
        r.touching = c->IsTouching();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const int n = c->GetManifold()->pointCount;
        r.pointCount = n;
        // For a contact with points the engine's normal runs from A to B; flipped on side 1, it
        // runs from r.fixture to r.otherFixture, so (0, 1) becomes (0, -1).
        const double flip = side == 0 ? 1 : -1;
        r.normal = Vec2(wm.normal) * flip;
        for (int i = 0; i < n && i < 2; ++i) {
            r.points[i] = Vec2(wm.points[i]);
            if (impulse) r.normalImpulses[i] = impulse->normalImpulses[i];
        }
        // Everything the report names stays alive until the handlers return.
        auto keepOwner = owner ? owner->keepAlive() : nullptr;
        auto keepBody = body ? body->keepAlive() : nullptr;
        auto keepOther = r.otherOwner ? r.otherOwner->keepAlive() : nullptr;
        auto keepOtherBody = r.otherBody ? r.otherBody->keepAlive() : nullptr;
        // A throw must not unwind through the engine's step, which would stay locked.
        try {
            // A throw here also skips the body's emit for this side; the loop still goes on to the
            // other side.
            if (ownerHears) signalOf(*owner, phase).emit(r);
            if (bodyHears) signalOf(*body, phase).emit(r);
        } catch (const std::exception& e) {
            Log::warn(std::string("physics: contact handler failed: ") + e.what());
        } catch (...) {
            Log::warn("physics: contact handler failed");
        }
    }
}

void WorldListener::SayGoodbye(b2Joint* joint) {
    world_.jointGoodbye(joint);
}
void WorldListener::SayGoodbye(b2Fixture* fixture) {
    world_.fixtureGoodbye(fixture);
}

} // namespace rt
