#pragma once
// A distance link between two particles of the rope world, shown through an optional skin.
#include "engines/Strova/Vector2.h"
#include "runtime/display/DisplayNode.h"

#include <limits>
#include <memory>

class Particle;
class StrovaWorld;

class Constraint : public rt::DisplayNode {
  public:
    // Enters itself in both particles' lists; a natural length of -1 takes the current distance.
    Constraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b, double dis = -1);
    ~Constraint() override;

    std::shared_ptr<Particle> p1, p2;
    double dis = 0;
    double stiff = 1;
    double diff = 0;
    double rupturePoint = std::numeric_limits<double>::infinity();
    int collide = 0;
    int index = 0;
    std::shared_ptr<rt::DisplayNode> sprite;
    bool useWidthMode = true;

    std::shared_ptr<StrovaWorld> world() const { return world_.lock(); }
    void setWorld(const std::shared_ptr<StrovaWorld>& w) { world_ = w; }
    // Both ends set and still in a world: only such a link moves anything.
    bool live() const;

    void resolve();
    void rupture();
    void draw();
    void setSprite(std::shared_ptr<rt::DisplayNode> s, bool useCacheMode = true, bool widthMode = true);
    void applyForceAt(double px, double py, double dix, double diy, double f);
    Vector2 getNormal() const;
    double getLen() const;
    double getDir() const; // radians
    // Takes the link out of its particles' lists and clears its ends.
    void detach();

  private:
    std::weak_ptr<StrovaWorld> world_;
};
