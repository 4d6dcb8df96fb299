/*
 * Holds the level rows as compile-time data and finds them by class number, story position,
 * chapter position or card number. Row lookups go through one span, inPlay, which views the
 * built-in rows until use() swaps in others, so a swap changes later lookups. The built-in
 * numbering is checked while compiling, and the preload clips are registered as required during
 * static initialisation. Returned row pointers lead into the rows in play and last only as long as
 * that storage.
 */
#include "game/StoryTable.h"

#include "events/GameEvent.h"
#include "runtime/art/ClassRegistry.h"

#include <algorithm>
#include <array>

namespace {
using S = StoryTable;

// Rows without this bit are refused by startedByTitle, so the end of their card does not start
// them through the level host.
constexpr unsigned kTitled = S::TitleWhenStart;

// Cards built here have fastPreload true; the training row spells its card out because it needs
// false.
constexpr TitleCard card(const char* clip, const char* music = "", double volume = 0.7) {
    return {clip, true, music, volume};
}

// By class number. Story positions follow the map: mission 1 is Level1, mission 2 Level2, 3 Level6 ...
constexpr std::array kRows = {
    StoryRow{.level = 1,
             .story = 1,
             .switches = kTitled,
             .card = card("cacheContainer2MC", "level1"),
             .hub = {.briefing = "level1"}},
    StoryRow{.level = 2,
             .story = 2,
             .switches = kTitled,
             .card = card("cacheContainer3MC", "level2"),
             .hub = {.briefing = "level2"}},
    StoryRow{.level = 3,
             .story = 12,
             .switches = kTitled,
             .card = card("cacheContainer13MC", "level12"),
             .gear = {1, 1},
             .hub = {.dossier = 8}},
    StoryRow{.level = 4,
             .story = 5,
             .switches = kTitled,
             .card = card("cacheContainer6MC", "level5"),
             .hub = {.dossier = 3}},
    StoryRow{.level = 5,
             .story = 9,
             .switches = kTitled,
             .card = card("cacheContainer10MC", "level9"),
             .gear = {1, 1},
             .hub = {.dossier = 6}},
    StoryRow{.level = 6,
             .story = 3,
             .card = card("cacheContainer4MC", "level3"),
             .hub = {.briefing = "level3", .dossier = 1}},
    StoryRow{.level = 7, .story = 14, .card = card("cacheContainer15MC", "level14"), .hub = {.dossier = 10}},
    StoryRow{.level = 8,
             .story = 19,
             .card = card("cacheContainer20MC", "level19", 1),
             .hub = {.briefing = "level19"}},
    StoryRow{.level = 9,
             .story = 7,
             .card = card("cacheContainer8MC", "level7"),
             .hub = {.briefing = "level6", .dossier = 5, .opens = S::Casino}},
    StoryRow{.level = 10, .story = 18, .card = card("cacheContainer19MC", "level18"), .hub = {.dossier = 13}},
    StoryRow{.level = 11,
             .story = 15,
             .switches = kTitled,
             .card = card("cacheContainer16MC", "level15"),
             .gear = {1, 3},
             .hub = {.briefing = "level15"}},
    StoryRow{.level = 12,
             .story = 13,
             .card = card("cacheContainer14MC", "level13"),
             .gear = {1, 1},
             .hub = {.briefing = "level7", .dossier = 9, .opens = S::Race}},
    StoryRow{.level = 13,
             .story = 6,
             .switches = kTitled | S::UpwardGravity,
             .card = card("cacheContainer7MC"),
             .hub = {.dossier = 4}},
    StoryRow{.level = 14,
             .story = 17,
             .switches = kTitled,
             .card = card("cacheContainer18MC", "level17"),
             .gear = {1, 4},
             .hub = {.dossier = 12}},
    StoryRow{.level = 15,
             .story = 8,
             .switches = kTitled,
             .card = card("cacheContainer9MC", "level3"),
             .gear = {3, 1},
             .hub = {.opens = S::WeaponShop}},
    StoryRow{.level = 16,
             .story = 11,
             .card = card("cacheContainer12MC", "level11"),
             .gear = {1, 2},
             .hub = {.briefing = "level11"}},
    StoryRow{.level = 17,
             .story = 4,
             .switches = kTitled,
             .card = card("cacheContainer5MC", "level4"),
             .hub = {.dossier = 2, .weaponTutorial = true}},
    StoryRow{.level = 18, .story = 10, .card = card("cacheContainer11MC"), .hub = {.dossier = 7}},
    StoryRow{.level = 19,
             .story = 20,
             .switches = kTitled,
             .card = card("cacheContainer21MC", "level20"),
             .gear = {1, 1},
             .hub = {.dossier = 14}},
    StoryRow{.level = 20,
             .story = 16,
             .card = card("cacheContainer17MC", "level16", 0.5),
             .gear = {1, 1},
             .hub = {.dossier = 11}},
    StoryRow{.level = 21, .switches = S::CarChoice},
    StoryRow{.level = 22},
    StoryRow{.level = 23, .switches = S::CoinChoice},
    StoryRow{.level = 24},
    StoryRow{.level = 25, .switches = S::Dossiers},
    StoryRow{.level = 26},
    StoryRow{.level = 27,
             .switches = S::TutorialOnNewGame,
             .card = {"cacheContainer1MC", false, "training", 0.5}},
    StoryRow{.level = 28, .switches = S::Dossiers | S::IntroHandOver},
    StoryRow{.level = 29},
    StoryRow{.level = 30, .chapter = 1, .card = card("cacheContainer11MC", "level4")},
    StoryRow{.level = 31, .chapter = 2, .card = card("cacheContainer11MC", "level17")},
    StoryRow{.level = 32, .chapter = 3, .card = card("cacheContainer11MC", "level7")},
    StoryRow{.level = 33, .chapter = 4, .switches = kTitled, .card = card("cacheContainer11MC", "level34")},
    StoryRow{.level = 34, .chapter = 5, .switches = kTitled, .card = card("cacheContainer11MC", "level19")},
};

// Each story position and each dossier once; the weapon shop's tutorial hands over to a dossier.
constexpr bool wellFormed() {
    int tutorials = 0;
    // Counting the matches catches gaps and duplicates alike: two rows at position 5 give 2, no
    // row gives 0, and both fail.
    for (int k = 1; k <= S::kStoryLength; ++k) {
        int held = 0;
        for (const StoryRow& r : kRows)
            held += r.story == k;
        if (held != 1) return false;
    }
    // Only story rows count, so a dossier moved to a chapter row is treated as missing.
    for (int d = 1; d <= S::kDossiers; ++d) {
        int held = 0;
        for (const StoryRow& r : kRows)
            held += r.hub.dossier == d && r.story != 0;
        if (held != 1) return false;
    }
    for (const StoryRow& r : kRows) {
        // The position loop stops at kStoryLength, so a row at position 21 would pass it unseen
        // and has to be refused here.
        if (r.story > S::kStoryLength || (r.hub.weaponTutorial && !r.hub.dossier)) return false;
        tutorials += r.hub.weaponTutorial;
    }
    return tutorials <= 1;
}
// This covers kRows alone; rows handed to use() are not checked.
static_assert(wellFormed(), "the story table holds each position, each dossier and the tutorial once");

// Constant initialisation makes the span valid before any dynamic initialiser runs, so static
// objects elsewhere can look rows up in whatever order they are built.
constinit std::span<const StoryRow> inPlay = kRows;

// Every title card's preload clip is checked with the catalogue at start-up.
const bool kCardsRequired = [] {
    // Goes through kRows, not inPlay, and skips rows without a clip: levels 21 to 26, 28 and 29.
    for (const StoryRow& r : kRows)
        if (r.card.preloadClip) rt::ClassRegistry::instance().requireSymbol(r.card.preloadClip);
    // The value itself carries nothing; initialising the constant is what makes the loop run.
    return true;
}();

// Searches in table order and returns the first match, so if a swapped-in table repeats a number,
// the earlier row wins.
template <class Pred> const StoryRow* findRow(Pred pred) {
    const auto it = std::find_if(inPlay.begin(), inPlay.end(), pred);
    return it == inPlay.end() ? nullptr : &*it;
}
} // namespace

std::span<const StoryRow> StoryTable::rows() {
    return inPlay;
}

// Only the view is stored, not the rows. An empty span brings back kRows, so there are rows to
// search even after a reset.
void StoryTable::use(std::span<const StoryRow> copy) {
    inPlay = copy.empty() ? std::span<const StoryRow>(kRows) : copy;
}

const StoryRow* StoryTable::row(int level) {
    return findRow([level](const StoryRow& r) { return r.level == level; });
}

const StoryRow* StoryTable::atStory(int position) {
    // Zero marks a row outside the story, so without this guard position 0 would find level 21,
    // the first such row. The -1 that cardNumber gives for no card arrives here as 0 through
    // card() and yields null.
    if (position < 1) return nullptr;
    return findRow([position](const StoryRow& r) { return r.story == position; });
}

const StoryRow* StoryTable::atChapter(int position) {
    // Without the guard, position 0 would match level 1, the first row that has no chapter.
    if (position < 1) return nullptr;
    return findRow([position](const StoryRow& r) { return r.chapter == position; });
}

// The number is not checked against the rows: 99 gives "Level99", and it is left to the level
// maker whether such a class exists.
std::string StoryTable::className(int level) {
    return "Level" + std::to_string(level);
}

unsigned StoryTable::switchesFor(int level) {
    const StoryRow* r = row(level);
    return r ? r->switches : None;
}

// The story position is tested first, so a row that had both positions would report the story
// event.
const char* StoryTable::passedEvent(const StoryRow& r) {
    if (r.story) return GameEvent::of(GameEvent::Family::LevelPassed, r.story);
    if (r.chapter) return GameEvent::of(GameEvent::Family::LevelPassedDLC, r.chapter);
    return nullptr;
}

const StoryRow* StoryTable::startedByTitle(int p) {
    // Progress counts the missions passed, so the one to start is a step further: p 3 gives
    // position 4, which is level 17. From 30 on the chapters count from zero: p 33 gives chapter
    // 4, level 33.
    const StoryRow* r = p >= 30 ? atChapter(p - 29) : atStory(p + 1);
    // A row that does not wait for its title gives null: p 2 finds level 6 at position 3, which
    // lacks the switch.
    return r && (r->switches & TitleWhenStart) ? r : nullptr;
}

const StoryRow* StoryTable::card(int value) {
    // Training takes the number after the last story card, 19, so it is tested before the
    // arithmetic; atStory(21) would find no built-in row. Otherwise 15 gives position 16 and 22
    // gives chapter 2. The chapter offset differs from startedByTitle, where chapter 2 is 31.
    if (value == kTrainingCard) return row(kTrainingLevel);
    return value > kTrainingCard ? atChapter(value - kTrainingCard) : atStory(value + 1);
}

// The inverse of card() for the built-in rows: position 16 gives 15 and chapter 3 gives 23. The
// clip decides whether there is a card, so a row without one gives -1 whatever its position.
int StoryTable::cardNumber(const StoryRow& r) {
    if (!r.card.preloadClip) return -1;
    if (r.level == kTrainingLevel) return kTrainingCard;
    return r.story ? r.story - 1 : kTrainingCard + r.chapter;
}
