/*
 * Holds each portrait still together with its description clip, until showPerson() plays that
 * description.
 */
#include "levels/hub/persPhoto_1002.h"

#include "game/StoryTable.h"
#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(persPhoto_1002, "persPhoto_1002");

namespace {
constexpr const char* kDescription = "persDescr";
} // namespace

rt::ChildDecls persPhoto_1002::declaredChildren() {
    rt::ChildDecls out = {{.frames = {StoryTable::kDossiers}}};
    for (const auto& path : rt::numbered(kDescription, 1, StoryTable::kDossiers))
        out.push_back({path});
    return out;
}

persPhoto_1002::persPhoto_1002(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    for (int n = 1; n <= StoryTable::kDossiers; ++n)
        addFrameScript(n, [this] {
            stop();
            description().stop();
        });
}

rt::Clip& persPhoto_1002::description() const {
    // The name follows the current frame: on frame 3 it is persDescr3.
    return rt::requireChild<rt::Clip>(*this, kDescription + std::to_string(currentFrame()));
}

void persPhoto_1002::showPerson(int n) {
    gotoAndStop(n);
    // This comes after the jump, because description() looks up the clip of the frame reached.
    description().gotoAndPlay(1);
}
