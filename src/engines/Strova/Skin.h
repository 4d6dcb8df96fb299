#pragma once
// A particle's or link's picture: a node that takes no input and stands in for the drawn default.
#include "runtime/display/DisplayNode.h"
#include "runtime/display/Graphics.h"

#include <memory>

// Puts `skin` in `slot` as a child of `holder` (dropping the old one), or with null removes the skin so the
// holder draws itself again.
inline void replaceSkin(rt::DisplayNode& holder, std::shared_ptr<rt::DisplayNode>& slot,
                        std::shared_ptr<rt::DisplayNode> skin) {
    if (skin) {
        skin->mouseEnabled = false;
        skin->mouseChildren = false;
        if (slot && slot != skin) slot->removeFromParent();
        slot = skin;
        holder.addChild(skin);
        holder.graphics().clear();
    } else if (slot) {
        slot->removeFromParent();
        slot.reset();
    }
}
