// The six missions as the story reaches them: the hub's map offers each at its progress (with the
// dossier it needs, taken in the information shop), the title card's end starts it, and its win records
// its story position.
#include "Sniper2Fixture.h"

#include "game/PhysicsGame.h"
#include "game/StoryTable.h"
#include "levels/hub/DossierTable.h"
#include "levels/hub/HubRoutes.h"
#include "levels/sniper2/Level11.h"
#include "levels/sniper2/Level12.h"
#include "levels/sniper2/Level13.h"
#include "levels/sniper2/Level15.h"
#include "levels/sniper2/Level19.h"
#include "levels/sniper2/Level20.h"
#include "runtime/art/ArtLibrary.h"
#include "services/musicEnv.h"

#include <algorithm>
#include <functional>

namespace {
struct Road {
    int level, story;
    bool titled;
    // Whether the level's action has begun, a few seconds after its start.
    std::function<bool(GameLevel&)> started;
};
} // namespace

TEST_F(Sniper2Test, EachMissionIsOfferedAtItsProgressAndStartsWhenItsTitleEnds) {
    const Road roads[] = {
        {13, 6, true, [](GameLevel& l) { return dynamic_cast<Level13&>(l).parts().talk->isPlaying(); }},
        {15, 8, true,
         [](GameLevel& l) { return dynamic_cast<Level15&>(l).parts().walk->currentFrame() > 1; }},
        {12, 13, false,
         [](GameLevel& l) { return dynamic_cast<Level12&>(l).biker(0).mainAnim->isPlaying(); }},
        {11, 15, true, [](GameLevel& l) { return dynamic_cast<Level11&>(l).MOTO1_START; }},
        {20, 16, false, [](GameLevel& l) { return l.find("switchBut") != nullptr; }},
        {19, 20, true, [](GameLevel& l) { return dynamic_cast<Level19&>(l).parts().bird->isPlaying(); }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.level);
        const int progress = r.story - 1;
        const StoryRow* row = StoryTable::atStory(r.story);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->level, r.level);
        EXPECT_EQ(StoryTable::cardNumber(*row), progress);
        if (*row->card.music) {
            EXPECT_TRUE(GameWorld::art().music(musicEnv::exportName(row->card.music))) << row->card.music;
        }
        // The map offers it with the dossiers of the story so far.
        const auto dossier = DossierTable::atProgress(progress);
        const int dossiers = dossier ? dossier->number : 0;
        if (dossier) {
            EXPECT_EQ(dossier->mission, r.level);
            EXPECT_TRUE(DossierTable::onOffer(progress, dossiers - 1)) << "the shop has his dossier first";
        }
        const auto requests = HubRoutes::mapRequests(progress, dossiers, true);
        const char* entry = GameEvent::of(GameEvent::Family::ShowLevel, r.level);
        EXPECT_NE(std::find(requests.begin(), requests.end(), entry), requests.end());
        // Started from the map, with its title card.
        GameLevel* l = world.loadLevel(r.level, {.progress = progress, .dossiers = dossiers, .start = true});
        ASSERT_TRUE(l);
        seconds(4);
        if (r.titled) {
            EXPECT_FALSE(r.started(*l)) << "it waits behind its card";
            world.host().titleFinished(progress);
            seconds(4);
        }
        EXPECT_TRUE(r.started(*l));
        EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
    }
}
