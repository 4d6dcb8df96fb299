#pragma once
// What every level class ("Level" + n) offers the level host: the switches the host sets before adding
// it, the set-up and tear-down hooks, and the title wait.
#include "runtime/art/Children.h"
#include "runtime/physics/PhysicsWorld.h"

class PhysicsGame;
struct StoryRow;

class GameLevel : public rt::PhysicsWorld {
  public:
    // `children` is the level's declared set (a member of the subclass), bound by create() once the
    // world is built.
    explicit GameLevel(const rt::SymbolDef* symbol = nullptr, rt::ChildSet* children = nullptr);
    void create() override;

    // Switches: set by the host before the level is added, read in create().
    bool SHOW_TITLE = false;
    bool CAR1_SEL = false, CAR2_SEL = false, CAR3_SEL = false, CAR4_SEL = false;
    bool COIN1_SEL = false, COIN2_SEL = false;
    bool INTRO1_FINISHED = false;
    int _personBuy = 0;
    virtual void checkPerson(int n) { _personBuy = n; }
    // The story progress, the game host's own `_levelPassed` read through the host that built this level;
    // 0 for a level built outside a game.
    int levelPassed() const;

    // A level that waits for its title card starts its action here.
    virtual void startLevel() {}

    // The level host that built this level; still known during the tear-down, null once the host is gone.
    PhysicsGame* host() const;
    // This level's row of the story table, as the host that built it found it; null for a level built
    // outside a host.
    const StoryRow* story() const { return story_; }

    // Set-up (create) runs once when the level is added to the shown tree: a level writes its switches,
    // calls GameLevel::create() to build its world from the placed bodies and bind its declared
    // children, then sets them up.
    // Tear-down (destroy) runs when the host removes it; a level releases what it made itself and
    // calls GameLevel::destroy(), which ends the world after the current step.

  private:
    friend class PhysicsGame;
    rt::Owner host_;
    const StoryRow* story_ = nullptr;
    rt::ChildSet* children_;
};
