/*
 * Builds art symbols in memory and plays them on a real stage. The free functions make placements
 * and keyframes, which a test puts on the layers of a symbol; the fixture then creates clips from
 * that symbol and runs the stage frame by frame. Set-up makes the fixture's library the current
 * one and collects log lines, and tear-down undoes both. A derived fixture with its own SetUp must
 * call this one first, since the stage exists only afterwards.
 */
#pragma once
// Symbols built in code, a stage, and a trace to compare whole.
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rttest {

using Trace = std::vector<std::string>;

inline rt::PlacementDef instance(const std::string& symbol, const std::string& name, int identity,
                                 double x = 0, double y = 0) {
    rt::PlacementDef p;
    p.kind = rt::PlacementDef::Kind::Symbol;
    p.symbol = symbol;
    p.name = name;
    p.identity = identity;
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

inline rt::PlacementDef box(const std::string& name, int identity, double w, double h, double x = 0,
                            double y = 0) {
    rt::PlacementDef p;
    p.kind = rt::PlacementDef::Kind::Shape;
    p.name = name;
    p.identity = identity;
    auto g = std::make_shared<rt::Graphics>();
    g->beginFill(0xFF0000);
    g->drawRect(0, 0, w, h);
    g->endFill();
    p.shape = g;
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

// Frames count from 1 and the duration includes the first one: key(2, 2, ...) covers frames 2 and
// 3.
inline rt::KeyframeDef key(int frame, int duration, std::vector<rt::PlacementDef> items, bool tween = false) {
    rt::KeyframeDef k;
    k.frame = frame;
    k.duration = duration;
    k.tween = tween;
    k.items = std::move(items);
    return k;
}

class ArtFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::ArtLibrary::setCurrent(&lib);
        rt::Log::setSink([this](const std::string& l) { logLines.push_back(l); });
        stage = std::make_shared<rt::Stage>();
    }
    void TearDown() override {
        // The stage goes first, while the log sink and the current library are still in place.
        stage.reset();
        rt::Log::setSink(nullptr);
        rt::ArtLibrary::setCurrent(nullptr);
    }

    // A symbol of `frames` frames; fill its layers, labels and actions through the returned reference.
    rt::SymbolDef& symbol(const std::string& name, int frames) {
        auto d = std::make_unique<rt::SymbolDef>();
        d->name = name;
        d->frames = frames;
        // Taken before the move, which leaves `d` empty; the definition itself stays at the same
        // address.
        auto& ref = *d;
        lib.addSymbol(std::move(d));
        return ref;
    }

    std::shared_ptr<rt::Clip> clip(const std::string& name) { return lib.createAs<rt::Clip>(name); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->runFrame();
    }

    bool logged(const std::string& part) const {
        for (auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    rt::ArtLibrary lib;
    std::shared_ptr<rt::Stage> stage;
    Trace trace;
    std::vector<std::string> logLines;
};

} // namespace rttest
