/*
 * Builds symbol definitions in code, puts them into a library and runs them on a stage, so that
 * physics tests need no art files. The free functions make placements that can be nested, such as
 * a placed box wrapped with body properties; Scene turns lists of them into symbols, shows one as
 * a level and advances it frame by frame. Constructing a Scene sets the process-wide current
 * library and log sink, and its destructor resets both, so only one Scene may be alive at a time.
 */
#pragma once
// Small scenes for the physics tests: symbols built in code and put into a library of their own.
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

inline rt::PlacementDef shapeRect(double w, double h) {
    rt::PlacementDef p;
    p.kind = rt::PlacementDef::Kind::Shape;
    auto g = std::make_shared<rt::Graphics>();
    g->beginFill(0x336699);
    // Centred on the origin, so a placement's x and y give the middle of the box: 20 by 20 spans
    // -10 to 10.
    g->drawRect(-w / 2, -h / 2, w, h);
    g->endFill();
    p.shape = g;
    return p;
}

inline rt::PlacementDef shapeCircle(double r) {
    rt::PlacementDef p;
    p.kind = rt::PlacementDef::Kind::Shape;
    auto g = std::make_shared<rt::Graphics>();
    g->beginFill(0x993333);
    g->drawCircle(0, 0, r);
    g->endFill();
    p.shape = g;
    return p;
}

inline rt::PlacementDef place(const std::string& symbol, const std::string& name, double x, double y,
                              double rotation = 0, double scale = 1) {
    rt::PlacementDef p;
    p.symbol = symbol;
    p.name = name;
    p.transform = {x, y, rotation, scale, scale};
    return p;
}

inline rt::PlacementDef withBody(rt::PlacementDef p, rt::BodyProps b) {
    p.body = std::move(b);
    return p;
}

inline rt::BodyProps staticBody() {
    rt::BodyProps b;
    b.type = "static";
    return b;
}

// The bodies are given by instance name and looked up later, so they can stand in the same list as
// the joint.
inline rt::PlacementDef joint(const std::string& name, rt::JointKind type, const std::string& a,
                              const std::string& b, double x, double y) {
    rt::PlacementDef p = place("Joint", name, x, y);
    rt::JointProps j;
    j.type = type;
    j.bodyA = a;
    j.bodyB = b;
    p.joint = j;
    return p;
}

// A library with the basic roles and kinds; each test adds its own symbols.
struct Scene {
    // Declared before the stage and so destroyed after it: the nodes go before the definitions
    // they were made from.
    rt::ArtLibrary lib;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::vector<std::string> warnings;

    Scene() {
        // Runs for every Scene, so registering again in the same process has to be harmless.
        rt::PhysicsWorld::registerRoles();
        rt::ArtLibrary::setCurrent(&lib);
        rt::Log::setSink([this](const std::string& l) {
            // Lines without the word physics are dropped, so that other messages can't upset the
            // tests' warning counts.
            if (l.find("physics") != std::string::npos) warnings.push_back(l);
        });
        kind("box20", "BoxShape", {shapeRect(20, 20)});
        kind("box100x10", "BoxShape", {shapeRect(100, 10)});
        kind("ground", "BoxShape", {shapeRect(2000, 20)});
        kind("ball10", "CircleShape", {shapeCircle(10)});
        kind("Joint", "PhysicsJoint", {});
    }
    ~Scene() {
        // The stage is emptied while the library and the sink are still set. The sink holds this
        // and has to be dropped before warnings is destroyed.
        stage->removeChildren();
        rt::Log::setSink(nullptr);
        rt::ArtLibrary::setCurrent(nullptr);
    }

    rt::SymbolDef& symbol(const std::string& name, const std::string& base,
                          std::vector<rt::PlacementDef> items, int frames = 1) {
        auto s = std::make_unique<rt::SymbolDef>();
        s->name = name;
        s->base = base;
        s->frames = frames;
        rt::LayerDef layer;
        rt::KeyframeDef key;
        key.frame = 1;
        key.duration = frames;
        for (size_t i = 0; i < items.size(); ++i)
            items[i].identity = static_cast<int>(i + 1);
        key.items = std::move(items);
        layer.keys.push_back(std::move(key));
        s->layers.push_back(std::move(layer));
        // Taken before the move, after which s is empty.
        rt::SymbolDef& ref = *s;
        lib.addSymbol(std::move(s));
        resolve();
        return ref;
    }
    rt::SymbolDef& kind(const std::string& name, const std::string& base,
                        std::vector<rt::PlacementDef> items) {
        return symbol(name, base, std::move(items));
    }
    // Symbol references in placements, as the loader resolves them.
    void resolve() {
        // Walks the whole library on each call, so symbols put in by a direct addSymbol get their
        // pointers too. Shape placements carry their own drawing and are skipped.
        for (const auto& n : lib.symbolNames()) {
            auto* s = const_cast<rt::SymbolDef*>(lib.symbol(n));
            for (auto& l : s->layers)
                for (auto& k : l.keys)
                    for (auto& p : k.items)
                        if (p.kind == rt::PlacementDef::Kind::Symbol) p.symbolDef = lib.symbol(p.symbol);
        }
    }

    // Adding the level to the stage is what builds its world, so placed bodies exist on return. If
    // creation fails, the test is marked as failed but goes on, and null is returned.
    template <class T = rt::PhysicsWorld> std::shared_ptr<T> show(const std::string& name) {
        auto w = lib.createAs<T>(name);
        EXPECT_TRUE(w) << name;
        if (w) stage->addChild(w);
        return w;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->runFrame();
    }
};

} // namespace physics_test
