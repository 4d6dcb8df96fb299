/*
 * Builds a complete piece in its constructor: pose and starting motion first, then the picture,
 * then a filled outline that masks it, and last the same outline as the collision shape. Bad
 * numbers are replaced or dropped with a warning, so construction goes on.
 */
#include "kit/sliced/SlicedBodyShape.h"

#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/Graphics.h"

#include <cmath>

namespace {
double finiteOr0(double v, const char* what) {
    if (std::isfinite(v)) return v;
    rt::Log::warn(std::string("SlicedBodyShape: non-finite ") + what + " taken as 0");
    return 0;
}
} // namespace

SlicedBodyShape::SlicedBodyShape(const std::string& textureSymbol, const Vertices& vertices, double x,
                                 double y, double rot, double vx, double vy, double angV, double textureX,
                                 double textureY, double textureRot)
    : rt::PhysicsBody(nullptr) {
    setPosition(finiteOr0(x, "x"), finiteOr0(y, "y"));
    setRotation(finiteOr0(rot, "rotation"));
    setInitialVelocity({finiteOr0(vx, "vx"), finiteOr0(vy, "vy")}, finiteOr0(angV, "angular velocity"));

    texture = rt::ArtLibrary::current().create(textureSymbol);
    // An empty node stands in for missing art, so the placement and mask calls below and a later
    // cut have a texture to work with.
    if (!texture) texture = std::make_shared<rt::DisplayNode>();
    texture->setPosition(finiteOr0(textureX, "texture x"), finiteOr0(textureY, "texture y"));
    texture->setRotation(finiteOr0(textureRot, "texture rotation"));
    addChild(texture);

    std::vector<rt::Point> poly;
    bool finite = true;
    for (const auto& [vx_, vy_] : vertices) {
        finite = finite && std::isfinite(vx_) && std::isfinite(vy_);
        poly.push_back({vx_, vy_});
    }
    // One bad coordinate drops the whole outline, as leaving out a single vertex would change the
    // shape. The mask then stays empty and no collision outline is set.
    if (!finite) {
        rt::Log::warn("SlicedBodyShape: non-finite outline dropped");
        poly.clear();
    }
    outlineShape = std::make_shared<rt::DisplayNode>();
    if (poly.size() >= 3) {
        auto& g = outlineShape->graphics();
        g.beginFill(0xffffff);
        g.moveTo(poly[0].x, poly[0].y);
        for (const auto& p : poly)
            g.lineTo(p.x, p.y);
        g.endFill();
    }
    addChild(outlineShape);
    texture->setMask(outlineShape);

    if (poly.size() >= 3) setOutline({poly});
}
