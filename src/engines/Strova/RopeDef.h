#pragma once
// A rope scene as a level states it: the world's settings, then its particles and links in creation
// order, so that row i is entry i of the world's `parts` and `cons`. Anchors and skins are named by the
// child of the level they are read from. The rows are the level's own constant tables; the def points at
// them.
#include "engines/Strova/Vector2.h"
#include "runtime/geom/Geom.h"

#include <optional>
#include <span>

struct RopeParticle {
    rt::Point point;             // where it is made when it names no child
    const char* child = nullptr; // made at this child's place (its position in its parent) instead
    bool fixed = false;
    bool follows = false; // written to its child's place after every frame's drawing
    double radius = 3;

    // Free, at a point.
    static constexpr RopeParticle loose(double x, double y, double radius = 3) {
        return {.point = {x, y}, .radius = radius};
    }
    // Fixed at a point, where only the level moves it.
    static constexpr RopeParticle held(double x, double y, double radius = 5) {
        return {.point = {x, y}, .fixed = true, .radius = radius};
    }
    // Fixed, following a child.
    static constexpr RopeParticle pinned(const char* child, double radius = 5) {
        return {.child = child, .fixed = true, .follows = true, .radius = radius};
    }
    // Fixed where a child stood when the rope was made.
    static constexpr RopeParticle placed(const char* child, double radius = 5) {
        return {.child = child, .fixed = true, .radius = radius};
    }
};

struct RopeLink {
    int a = 0, b = 0;           // rows of the particles it joins; its length is their distance when made
    const char* skin = nullptr; // the child it shows; without one the link shows nothing
};

struct RopeDef {
    std::optional<rt::Rect> clipBounds; // near limits in x and y, then far limits in width and height
    Vector2 grav{0, 0.1};
    unsigned consIterations = 2;
    unsigned iterations = 2;
    bool stretchSkins = true; // off, a skin keeps its drawn length and only turns with its link
    std::span<const RopeParticle> particles;
    std::span<const RopeLink> links;
};
