#pragma once
// Every level class in one table: where it stands in the story or the chapter, what the level host sets
// on it before adding it, its title card, the equipment the mission map asks for and what the home hub
// offers while it is the next mission. Levels, screens and the shell look their numbers up here instead
// of spelling them, so the story's order is this table's alone.
#include <span>
#include <string>

struct TitleCard {
    const char* preloadClip = nullptr; // null: no card
    bool fastPreload = true;           // the stage runs at 48 while the clip plays
    const char* music = "";            // empty: the playing track stays
    double volume = 0;
};

// The lowest scope and damage tier a mission needs fitted; 0 for a mission the map never gates.
struct Gear {
    int scope = 0;
    int damage = 0;
};

// What the home hub and the information shop do while a story mission is the next one: its turn, at the
// story progress one below its position.
struct HubTurn {
    const char* briefing = nullptr; // the label of the hub's briefing talk; null: no briefing
    int dossier = 0;             // its target's dossier, the shop's panel and portrait frame; 0: none needed
    unsigned opens = 0;          // StoryTable::Entry bits: map entries open from this turn to the end
    bool weaponTutorial = false; // the weapon shop teaches first, then the dossier opens the mission
};

struct StoryRow {
    int level = 0;   // the class is "Level" + level
    int story = 0;   // story position 1..20, 0 when not a story mission
    int chapter = 0; // chapter position 1..5, 0 when not a chapter mission
    unsigned switches = 0;
    TitleCard card{};
    Gear gear{};
    HubTurn hub{};
};

class StoryTable {
  public:
    // What the level host sets on a level before adding it, as bits.
    enum Switch : unsigned {
        None = 0,
        TitleWhenStart = 1 << 0,    // SHOW_TITLE true on a fresh start; the title's end starts it
        UpwardGravity = 1 << 1,     // world gravity y -10 on every load
        CarChoice = 1 << 2,         // the first chosen car of the game host
        CoinChoice = 1 << 3,        // the chosen coin side of the game host
        Dossiers = 1 << 4,          // checkPerson with the dossiers taken
        TutorialOnNewGame = 1 << 5, // SHOW_TITLE = story progress is 0, whatever the start
        IntroHandOver = 1 << 6,     // receives the host's INTRO1_FINISHED, which is then cleared
    };
    // The map entries besides the missions and the information shop, which a dossier brings.
    enum Entry : unsigned { WeaponShop = 1 << 0, Casino = 1 << 1, Race = 1 << 2 };

    // The story's missions and the dossiers of their targets. The passed events and the saved progress
    // count to the first; the shop's panel and portrait have a frame for each of the second.
    static constexpr int kStoryLength = 20;
    static constexpr int kDossiers = 14;

    static constexpr int kTrainingLevel = 27;
    static constexpr int kTrainingCard = 20; // the card numbers: story progress, 20 training, 20 + chapter

    // The rows in play: the game's own, unless a test has put a copy in their place.
    static std::span<const StoryRow> rows();
    // Puts a copy in play (a story with a mission moved) until the next call; empty: the game's own.
    // The copy must outlive every level built while it is in play.
    static void use(std::span<const StoryRow> copy);
    // The row of a level number; null for a number without a class.
    static const StoryRow* row(int level);
    static const StoryRow* atStory(int position);
    static const StoryRow* atChapter(int position);

    // "Level" followed by the decimal number.
    static std::string className(int level);
    static unsigned switchesFor(int level);
    // The passed event of a story or chapter mission; null for any other level.
    static const char* passedEvent(const StoryRow& row);
    // The level whose start a title card's end asks for: p is the story progress, or chapter progress + 30.
    static const StoryRow* startedByTitle(int p);
    // The card shown with number `value`, and the number a level's card has (-1 without one).
    static const StoryRow* card(int value);
    static int cardNumber(const StoryRow& row);
};
