#pragma once
// The loaded art catalogue, as the loader builds it from art/*.json (see docs/art-format.md).
// Everything here is immutable after loading and lives as long as the ArtLibrary.
#include "runtime/display/Graphics.h"
#include "runtime/display/TextLabel.h"
#include "runtime/geom/Geom.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct SymbolDef;

// Physical values of a body (a kind instance, a drawn body). Each field is optional so that a placement
// overrides only what it names over its symbol's defaults; unset fields take the engine defaults
// documented in docs/art-format.md.
struct BodyProps {
    std::optional<std::string> type; // "static" | "kinematic" | "dynamic"
    std::optional<double> density, friction, restitution;
    std::optional<bool> sensor;
    std::optional<int> categoryBits, maskBits, groupIndex;
    std::optional<bool> allowSleep, awake, active, fixedRotation, bullet;
    std::optional<double> linearDamping, angularDamping;
    std::optional<bool> reportBeginContact, reportEndContact, reportPostSolve;
    std::optional<bool> draggable; // false forbids the world's pointer drag of this body
    // Fills every unset field of this from `base`.
    void mergeFrom(const BodyProps& base);
};

enum class JointKind { Revolute, Wheel, Weld, Rope, Distance, Prismatic, Mouse };
// The catalogue's name of a kind ("revolute", "prismatic", ...), and the kind a name stands for.
std::string_view jointKindName(JointKind kind);
std::optional<JointKind> jointKindNamed(std::string_view name);

// A joint placed in the art. Bodies are instance names of siblings of the joint node (or dotted paths
// from the joint's parent); an empty name means the world's ground.
struct JointProps {
    std::optional<JointKind> type;
    std::optional<std::string> bodyA, bodyB;
    std::optional<Point> anchorA, anchorB; // parent-space pixels; default: the joint node's position
    std::optional<Point> axis;             // wheel, prismatic (unit vector, default (0, 1) / (1, 0))
    std::optional<bool> enableLimit, enableMotor, collideConnected;
    std::optional<double> lowerAngle, upperAngle;             // degrees (revolute)
    std::optional<double> lowerTranslation, upperTranslation; // pixels along the axis (prismatic)
    std::optional<double> motorSpeed;                         // rad/s (revolute, wheel) or m/s (prismatic)
    std::optional<double> maxMotorTorque, maxMotorForce;
    std::optional<double> length, maxLength; // pixels; default: the anchors' distance
    std::optional<double> frequencyHz, dampingRatio;
    std::optional<double> maxForce; // mouse joints
    void mergeFrom(const JointProps& base);
};

struct TextDef {
    std::string text;
    TextStyle style;
    double width = 100, height = 20;
    int maxChars = 0;
    bool input = false;
};

// One thing a keyframe places: an instance of a symbol, a drawn shape or a text label.
struct PlacementDef {
    enum class Kind { Symbol, Shape, Text } kind = Kind::Symbol;
    int identity = 0;                     // the same instance across the keyframes of one layer
    std::string symbol;                   // Kind::Symbol
    const SymbolDef* symbolDef = nullptr; // resolved at load
    std::string name;                     // instance name ("" for unnamed)
    Transform2D transform;
    double alpha = 1;
    bool visible = true;
    ColorTransform color;
    std::shared_ptr<const Graphics> shape; // Kind::Shape
    std::optional<TextDef> text;           // Kind::Text
    std::optional<BodyProps> body;         // merged over the symbol's own body values
    std::optional<JointProps> joint;       // merged over the symbol's own joint values
    int startFrame = 1;                    // a nested clip starts on this frame
    bool startStopped = false;             // and stays there until code plays it
    std::string maskName;                  // a sibling instance that masks this one
    std::optional<bool> mouseEnabled, mouseChildren;
    nlohmann::json extra; // any further values, for classes that read their own
};

struct KeyframeDef {
    int frame = 1;                   // first frame
    int duration = 1;                // frames it holds
    bool tween = false;              // interpolate transforms towards the next keyframe of the layer
    std::string ease;                // "" linear, "in", "out", "inOut"
    std::vector<PlacementDef> items; // bottom to top
};

struct LayerDef {
    std::string name;
    std::vector<KeyframeDef> keys; // sorted by frame, not overlapping
};

struct SymbolDef {
    std::string name; // export name
    std::string file; // catalogue file it came from, for messages
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<LayerDef> layers;                    // bottom to top
    std::map<int, std::vector<std::string>> actions; // per-frame art actions: "stop", "play"
    std::string className; // bound code class (default: the export name, if registered)
    std::string base;      // runtime role when no class is bound ("Clip", "PhysicsBody", "BoxShape", ...)
    std::optional<BodyProps> body;
    std::optional<JointProps> joint;
    // The collision outline of a drawn body: convex polygons in its own pixels, applied when it is built.
    std::vector<std::vector<Point>> outline;
    // Frames and names that code relies on, checked at load: {"frames": [..], "children": [..], "labels":
    // [..]}
    nlohmann::json requirements; // `requires` is a keyword in C++20
    nlohmann::json extra;
};

} // namespace rt
