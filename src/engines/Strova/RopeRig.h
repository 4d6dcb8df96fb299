#pragma once
// The children a rope's rows name, declared in the level's own set (so the art is held to every anchor
// and skin at start-up), and the rope made on them. A level holds one among its Children:
//
//     struct Children : rt::ChildSet {
//         Children() : rope(this, kRope) {}
//         RopeRig rope;
//     };
#include "engines/Strova/RopeDef.h"
#include "runtime/art/Children.h"

#include <memory>
#include <vector>

class StrovaWorld;

class RopeRig {
  public:
    RopeRig(rt::ChildSet* set, RopeDef def);

    // Clears `world` when there is one and puts a new one in its place: the def's settings, inserted into
    // `parent` one below `below` (at the bottom when `below` is its first child or none of them), then the
    // particles and links in row order, each link with its skin. Clearing drops the skins a rope wears, so
    // a rope made again wears none.
    void build(std::shared_ptr<StrovaWorld>& world, rt::DisplayNode& parent, const rt::DisplayNode* below);
    // A frame of the rope: Step, Draw, then the following particles written to their children's places,
    // so the rope shows its anchors one frame behind.
    void frame(StrovaWorld& world) const;
    // The skin of link row `link`.
    rt::DisplayNode& skin(size_t link) const;

  private:
    RopeDef def_;
    rt::NeedRow<rt::DisplayNode> places_; // the children the particle rows name, in row order
    rt::NeedRow<rt::DisplayNode> skins_;  // the link rows' skins, in row order
    std::vector<int> placeOf_, skinOf_;   // by row: the entry in places_ or skins_, -1 for none
    bool dressed_ = false;
};
