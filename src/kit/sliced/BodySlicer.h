#pragma once
// Cuts one drawn body in two along a line through a shot's impact point: the body leaves its world and
// up to two textured pieces carry on its motion, each joint that held it becoming a weld on a piece.
// Runs outside the physics step.
#include "kit/sliced/SlicedBodyShape.h"
#include "runtime/geom/Geom.h"
#include "runtime/physics/Vec2.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class PhysicsBody;
class PhysicsWorld;
} // namespace rt

class BodySlicer {
  public:
    // The class of the pieces a cut makes.
    struct PieceKind {
        std::function<std::shared_ptr<SlicedBodyShape>(const SlicedBodyShape::Vertices&, double x, double y,
                                                       double rot, double vx, double vy, double angV,
                                                       double textureX, double textureY, double textureRot)>
            make;
        std::function<bool(const rt::PhysicsBody&)> is;
    };
    template <class T> static PieceKind kind() {
        return {[](const SlicedBodyShape::Vertices& v, double x, double y, double rot, double vx, double vy,
                   double angV, double tx, double ty, double tr) -> std::shared_ptr<SlicedBodyShape> {
                    return std::make_shared<T>(v, x, y, rot, vx, vy, angV, tx, ty, tr);
                },
                [](const rt::PhysicsBody& b) { return dynamic_cast<const T*>(&b) != nullptr; }};
    }

    static constexpr double kMinArea = 0.05; // m², the smallest piece made
    static constexpr double kHalfLine = 200; // px each side of the impact

    struct Result {
        bool cut = false; // the body was replaced
        std::vector<rt::PhysicsBody*> pieces;
    };

    explicit BodySlicer(rt::PhysicsWorld& world) : world_(world) {}

    // `lo`, `hi`: the cut angle's range in turns. A line that does not cross the body completely leaves
    // it whole.
    Result sliceBody(rt::PhysicsBody& body, rt::Point impact, double lo, double hi, const PieceKind& kind);
    // The same with the cut angle given (radians, clockwise on screen from the x axis).
    Result sliceAt(rt::PhysicsBody& body, rt::Point impact, double angle, const PieceKind& kind);

    static double getArea(const std::vector<rt::Vec2>& v, size_t count);
    static rt::Vec2 findCentroid(const std::vector<rt::Vec2>& v, size_t count);
    // The two vertex lists of a convex polygon cut from entry `e` to exit `x`.
    static void splitPolygon(const std::vector<rt::Vec2>& polygon, rt::Vec2 e, rt::Vec2 x,
                             std::vector<rt::Vec2>& piece1, std::vector<rt::Vec2>& piece2);

  private:
    std::shared_ptr<SlicedBodyShape> createSlice(const std::vector<rt::Vec2>& vertices, rt::PhysicsBody& cut,
                                                 const PieceKind& kind);
    void split(rt::PhysicsBody& body, rt::Vec2 entry, rt::Vec2 exit, const std::vector<rt::Vec2>& polygon,
               const PieceKind& kind, Result& result);

    rt::PhysicsWorld& world_;
    std::vector<rt::PhysicsBody*> explodingBodies_;
};
