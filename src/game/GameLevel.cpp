/*
 * Builds a level on top of the physics world and finds its host by a cast that may give null, in
 * which case the story progress reads as 0.
 */
#include "game/GameLevel.h"

#include "game/PhysicsGame.h"

GameLevel::GameLevel(const rt::SymbolDef* symbol, rt::ChildSet* children)
    : rt::PhysicsWorld(symbol), children_(children) {}

void GameLevel::create() {
    rt::PhysicsWorld::create();
    if (children_) children_->bind(*this, symbolName());
}

int GameLevel::levelPassed() const {
    const PhysicsGame* h = host();
    return h ? h->levelPassed() : 0;
}

PhysicsGame* GameLevel::host() const {
    return dynamic_cast<PhysicsGame*>(host_.get());
}
