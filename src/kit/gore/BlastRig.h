#pragma once
// A drawn assembly of loose pieces that a level creates where a body part bursts and explodes at once.
#include "kit/gore/RadialBlast.h"
#include "runtime/physics/WorldChild.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class PhysicsBody;
}

class BlastRig : public rt::WorldChild {
  public:
    struct Recipe {
        std::vector<std::string> pieces; // instance names, in order
        double radius = 50;
        double force = 1;
        int pushed = 0;                    // the first n pieces are pushed
        int reference = 0;                 // the piece whose centre gives the shared direction
        std::vector<double> torqueFactors; // empty: no torque
    };

    BlastRig(const rt::SymbolDef* symbol, Recipe recipe);

    void create() override;
    // One push from `locP` (world pixels). Needs the pieces' bodies: call it once the rig has been added
    // outside a physics step, or from a reaction deferred until after the step.
    void explode(rt::Point locP);

    // Piece i (0-based), or null when missing or gone.
    rt::PhysicsBody* piece(int i) const;
    const Recipe& recipe() const { return recipe_; }

  private:
    void fetchPieces();
    Recipe recipe_;
    std::vector<std::weak_ptr<rt::DisplayNode>> pieces_;
};
