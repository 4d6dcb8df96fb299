#pragma once
// Pictures that follow physics, and the depth a new piece of the scene is put at.
#include "runtime/display/DisplayNode.h"

#include <memory>

class SceneOrder {
  public:
    // Inserts `node` into `parent` at the index of `ref` minus `places`, held inside the child range: a
    // reference at the bottom (or not a child at all) puts the node at the bottom.
    static void insertBelow(rt::DisplayNode& parent, const std::shared_ptr<rt::DisplayNode>& node,
                            const rt::DisplayNode* ref, int places = 1);

    // Puts `picture` at `from` and turns it toward `to` (degrees, the two-argument arc tangent).
    static void pointAt(rt::DisplayNode& picture, rt::Point from, rt::Point to);
    // The same, first stretched so that its width is the distance.
    static void stretch(rt::DisplayNode& picture, rt::Point from, rt::Point to);
    // A node's position in its parent.
    static rt::Point at(const rt::DisplayNode& n) { return {n.x(), n.y()}; }
};
