/*
 * Places nodes by depth inside a parent and lays pictures along the line between two points,
 * keeping no state of its own.
 */
#include "kit/rigs/SceneOrder.h"

#include <algorithm>
#include <cmath>

void SceneOrder::insertBelow(rt::DisplayNode& parent, const std::shared_ptr<rt::DisplayNode>& node,
                             const rt::DisplayNode* ref, int places) {
    if (!node) return;
    const int at = parent.getChildIndex(ref);
    // With ref at index 4 and places 1 the node goes in at 3, which moves the old child 3 and ref
    // up by one.
    const int index = at < 0 ? 0 : std::clamp(at - places, 0, parent.numChildren());
    parent.addChildAt(node, index);
}

void SceneOrder::pointAt(rt::DisplayNode& picture, rt::Point from, rt::Point to) {
    picture.setPosition(from.x, from.y);
    picture.setRotation(rt::radToDeg(std::atan2(to.y - from.y, to.x - from.x)));
}

void SceneOrder::stretch(rt::DisplayNode& picture, rt::Point from, rt::Point to) {
    picture.setPosition(from.x, from.y);
    // The width is set unrotated so that it runs along the line: (0,0) to (3,4) gives width 5,
    // then about 53 degrees.
    picture.setRotation(0);
    picture.setWidth(std::hypot(to.x - from.x, to.y - from.y));
    picture.setRotation(rt::radToDeg(std::atan2(to.y - from.y, to.x - from.x)));
}
