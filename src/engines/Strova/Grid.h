#pragma once
// The uniform collision grid over a square from (0, 0): objects with collide bits are entered into the
// cells they cover each step, and only objects sharing a cell are paired. Cells outside the grid do not
// exist: nothing is entered there and nothing there collides.
#include "engines/Strova/GridItem.h"

#include <memory>
#include <vector>

namespace rt {
class DisplayNode;
}
class Filter;
class Listener;
class Particle;
class Constraint;
class Ray;

class Grid {
  public:
    Grid();

    int size = 550;
    int subdiv = 10;
    int resolution = 55;
    std::vector<std::vector<std::vector<GridItem>>> grid; // [column][row]
    std::vector<std::vector<GridItem>> colls;
    double tolerance = 1e-8;
    std::shared_ptr<Listener> listener;
    std::shared_ptr<Filter> filter;
    std::shared_ptr<rt::DisplayNode> MCMov;
    bool drawGrid = false;

    void setGrid(int subdivision);
    void resetGrid(int subdivision);
    void addParticle(const std::shared_ptr<Particle>& p);
    void addConstraint(const std::shared_ptr<Constraint>& c);
    void resolveBroadPhase();
    void testRay(Ray& ray);
    void addToCollisionList(const GridItem& o1, const GridItem& o2);
    int isInList(const GridItem& o) const; // the row led by o, or -1
    void resolveCollisions();
    bool ior(double x) const;
    bool ior(const std::vector<double>& xs) const;
    static double toGrid(double gx, double g);
    int partsOnCell(int i, int j) const;
    int consOnCell(int i, int j) const;
    bool cellExists(long i, long j) const { return i >= 0 && j >= 0 && i < subdiv && j < subdiv; }

  private:
    // The grid traversal from a to b (in cell units), clipped to a margin around the grid so that far-away
    // ends cost nothing; visit returns false to stop.
    // visit(long cx, long cy) -> bool.
    template <class Visit>
    void walk(double ax, double ay, double bx, double by, bool isRay, Visit&& visit) const;
    // Tests one cell's objects against the ray; true when the walk should end.
    bool testRayCell(Ray& ray, long cx, long cy);
};
