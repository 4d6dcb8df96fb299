#pragma once
// Vector drawing on a node, recorded as items (one per fill/stroke style run) that the renderer
// rasterises and the hit test reads. Fills use the even-odd rule.
#include "runtime/geom/Geom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

class BitmapData;

struct GradientStop {
    double offset = 0; // 0..1
    Color color;
};

struct FillStyle {
    enum class Kind { None, Solid, Linear, Radial, Bitmap } kind = Kind::None;
    Color color;                     // Solid
    std::vector<GradientStop> stops; // Linear, Radial
    Point from, to;                  // Linear: the gradient line; Radial: centre (from) and focal (to)
    double radius = 0;               // Radial
    std::shared_ptr<BitmapData> bitmap;
    Matrix bitmapMatrix; // bitmap pixels to local space
    bool repeat = false;
    bool smooth = true;
    bool operator==(const FillStyle&) const = default;
};

struct StrokeStyle {
    double width = 0; // 0 with hairline false: no stroke
    Color color;
    bool hairline = false; // one device pixel whatever the scale
    bool roundJoins = true;
    bool active() const { return width > 0 || hairline; }
    bool operator==(const StrokeStyle&) const = default;
};

struct PathSeg {
    enum class Op { Move, Line, Quad, Cubic, Close } op = Op::Move;
    Point p[3]; // Move/Line: p[0]; Quad: control p[0], end p[1]; Cubic: c1 p[0], c2 p[1], end p[2]
};

struct TriangleMesh {
    std::vector<Point> vertices;
    std::vector<int> indices; // three per triangle; empty: vertices taken in threes
    std::vector<Point> uvs;   // 0..1 per vertex, into the fill bitmap
};

struct GraphicsItem {
    FillStyle fill;
    StrokeStyle stroke;
    std::vector<PathSeg> path;
    std::optional<TriangleMesh> mesh; // drawTriangles: filled with `fill` (bitmap or colour)
};

class Graphics {
public:
    void clear();
    void lineStyle(double width, uint32_t rgb = 0, double alpha = 1, bool hairline = false);
    void noLine() { lineStyle(0); }
    void beginFill(uint32_t rgb, double alpha = 1);
    void beginLinearGradient(std::vector<GradientStop> stops, Point from, Point to);
    void beginRadialGradient(std::vector<GradientStop> stops, Point centre, double radius,
                             std::optional<Point> focal = {});
    void beginBitmapFill(std::shared_ptr<BitmapData> bmp, Matrix m = {}, bool repeat = false,
                         bool smooth = true);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y); // quadratic
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void closePath();
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double cx, double cy, double rx, double ry);
    void drawPolygon(const std::vector<Point>& pts); // a closed path
    // Triangles with the current fill (usually a bitmap fill mapped by `uvs`).
    void drawTriangles(std::vector<Point> vertices, std::vector<int> indices = {}, std::vector<Point> uvs = {});

    const std::vector<GraphicsItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // Bumped on every change; renderers re-rasterise when it moves.
    uint64_t version() const { return version_; }

    // Local-space geometry, computed from the items (curves flattened).
    Rect bounds() const;     // fills and strokes
    Rect fillBounds() const; // fills only
    bool hitTest(Point local) const;

    // Curves flattened to polylines, one per subpath: what hit tests and physics read.
    static std::vector<std::vector<Point>> flatten(const std::vector<PathSeg>& path, bool* closed = nullptr);

private:
    GraphicsItem& current();
    void touch() { ++version_; }
    void startItem();

    std::vector<GraphicsItem> items_;
    FillStyle fill_;
    StrokeStyle stroke_;
    bool open_ = false; // items_.back() takes further path commands
    uint64_t version_ = 1;
};

} // namespace rt
