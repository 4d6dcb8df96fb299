#pragma once
// The rope world: particles joined by links, kept inside a clipping rectangle, stepped once per frame by
// its owner and shown through the nodes it holds.
#include "engines/Strova/Grid.h"
#include "engines/Strova/Vector2.h"
#include "runtime/display/DisplayNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Particle;
class Constraint;
class Polygon;
class Ray;

class StrovaWorld : public rt::DisplayNode {
  public:
    StrovaWorld();
    ~StrovaWorld() override;

    std::vector<std::shared_ptr<Particle>> parts;
    std::vector<std::shared_ptr<Constraint>> cons;
    std::vector<std::shared_ptr<Polygon>> polys;
    std::vector<std::shared_ptr<Ray>> rays;
    Vector2 grav{0, 0.1};
    // x and y are the left and top limits; width and height are the right and bottom limits (coordinates,
    // not extents).
    std::optional<rt::Rect> clipBounds;
    unsigned consIterations = 2;
    unsigned iterations = 2;
    Grid grid;
    int globalIndex = 0;
    bool interactible = true;
    double defPartSize = 10;
    rt::Point offset;
    bool active = true;

    std::shared_ptr<Particle> addParticle(double x, double y, bool fixed = false, double rad = -1,
                                          double mass = 30);
    std::shared_ptr<Constraint> addConstraint(const std::shared_ptr<Particle>& p1,
                                              const std::shared_ptr<Particle>& p2, double dis = -1,
                                              bool coll = false);
    bool removeParticle(const std::shared_ptr<Particle>& p);
    bool removeParticle(Particle* p);
    bool removeConstraint(const std::shared_ptr<Constraint>& c);
    bool removeConstraint(Constraint* c);
    void clearEverything();
    void togglePause();
    void togglePause(bool value) { active = value; }
    void setOffset(double x = 0, double y = 0) { offset = {x, y}; }
    void clipParticle(Particle& p) const;
    void Step();
    void Draw();

    std::shared_ptr<Ray> addRay(double sx, double sy, double dir, double range);
    void removeRay(const std::shared_ptr<Ray>& r);
    std::shared_ptr<Ray> testRay(double sx, double sy, double ex, double ey);

    std::shared_ptr<Polygon> addPoly(std::vector<std::shared_ptr<Particle>> spots, uint32_t col = 0,
                                     double alpha = 1);
    void removePoly(const std::shared_ptr<Polygon>& poly);
    void removePoly(Polygon* poly);
    // Replaces the content with a scene string. False, with the world left as it was, when the text is
    // damaged beyond reading (bad compression codes, characters above 255).
    bool loadFromCode(const std::u16string& text);
    bool loadFromCode(const std::string& text);
    static std::string trim(const std::string& text);

  private:
    std::shared_ptr<StrovaWorld> selfWorld();
    void makeGridLayer(bool atBottom);
    void loadRecords(const std::string& plain);
};
