#pragma once
// A point mass of the rope world. Positions are in the world node's space; the velocity is implicit
// (current minus previous position).
#include "engines/Strova/Vector2.h"
#include "runtime/display/DisplayNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Constraint;
class StrovaWorld;

class Particle : public rt::DisplayNode {
  public:
    Particle(double x, double y);
    ~Particle() override;

    double X, Y;
    double oldx, oldy;
    double rad = 10;
    double mass = 30;
    bool fixed = false;
    bool drag = false;
    int index = 0;
    double xfric = 0.9999, yfric = 0.9999;
    int collide = 0;
    // The attached links, in creation order. A link takes itself out when it is removed or destroyed, so
    // every entry is a live link with both ends set; the link owns its ends, so entries never dangle.
    std::vector<Constraint*> constraints;
    std::shared_ptr<rt::DisplayNode> sprite;
    double vx = 0, vy = 0; // grab offset of a pointer drag
    int lastIndex = 0;
    // Scene-string handle, read by the polygon record writer.
    std::optional<std::string> _handler;

    // The world that holds the particle; null once it was removed or the world is gone.
    std::shared_ptr<StrovaWorld> world() const { return world_.lock(); }
    bool inWorld() const { return !world_.expired(); }
    void setWorld(const std::shared_ptr<StrovaWorld>& w) { world_ = w; }

    void step();
    void draw();
    void setSprite(std::shared_ptr<rt::DisplayNode> s, bool useCacheMode = true);
    virtual void init() {}
    // Drops the pointer subscriptions and the world.
    void cleanGarbage();
    void click(const rt::PointerEvent& e);
    void up();

    // 1 / mass; 0 for a mass that is not positive and finite, so such a particle is never pushed.
    double iMass() const;
    Vector2 velocity() const { return {X - oldx, Y - oldy}; }
    double direction() const; // degrees
    void slowDown(double fx = 0.5, double fy = 0.5);
    void accelerate(double ax, double ay);
    void applyForceAt(double px, double py, double f);
    // The particle at the other end of entry lastIndex of constraints, or null.
    std::shared_ptr<Particle> nextConnected() const;
    static double toGrid(double v, double g);
    Vector2 getVec() const { return {X, Y}; }
    bool callBack() const { return parent() != nullptr; }

  private:
    // Where the pointer is in the world's space.
    rt::Point pointerInWorld(rt::Point stagePoint) const;

    std::weak_ptr<StrovaWorld> world_;
    rt::Connection pressSub_, releaseSub_;
};
