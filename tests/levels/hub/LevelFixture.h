#pragma once
// The hub, the shops and the range on the shared test world, with the short names their tests use.
#include "support/GameWorld.h"

#include "events/GameEvent.h"
#include "game/GameLevel.h"
#include "game/GameLogic.h"
#include "game/GameStores.h"
#include "game/PhysicsGame.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/host/AppHost.h"
#include "services/Cookie.h"
#include "services/ach.h"
#include "services/musicEnv.h"
#include "services/sounds.h"

#include <gtest/gtest.h>

class LevelTest : public ::testing::Test {
  protected:
    GameWorld world;
    rt::Stage* stage = &world.stage();
    rt::DisplayNode* root = &world.root();
    GameLogic* game = &world.game();
    PhysicsGame* host = &world.host();
    std::vector<std::string>& lines = world.journal.lines;
    std::vector<std::string>& warnings = world.journal.warnings;

    // Loads level n as the host does, with this progress and these dossiers.
    template <class T> T* load(int n, int progress = 0, int dossiers = 0) {
        return world.load<T>(n, {.progress = progress, .dossiers = dossiers, .start = true});
    }
    void frames(int n) { world.frames(n); }
    void seconds(double s) { world.seconds(s); }
    void runTo(const rt::Clip* c, int frame, int limit = 5000) { world.runTo(c, frame, limit); }
    void tap(const rt::DisplayNode* node) { world.tap(node); }
    void tapAt(rt::Point p) { world.tapAt(p); }
    void press(rt::Point p) { world.press(p); }
    void moveTo(rt::Point p) { world.move(p); }
    void release(rt::Point p) { world.release(p); }
    static rt::Point centre(const rt::DisplayNode* n) { return GameWorld::centre(n); }
    void shot(const std::string& path) { world.shot(path); }
    std::vector<std::string> take() { return world.journal.take(); }
    // The requests only (every line that is not a sound or a link), taken.
    std::vector<std::string> requests() {
        auto out = world.journal.requests();
        world.journal.lines.clear();
        return out;
    }
    bool has(const std::string& l) const { return world.journal.has(l); }
};

using Lines = std::vector<std::string>;
