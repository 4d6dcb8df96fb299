#include "game/GameLevel.h"

#include "game/PhysicsGame.h"

GameLevel::GameLevel(const rt::SymbolDef* symbol) : rt::PhysicsWorld(symbol) {}

PhysicsGame* GameLevel::host() const {
    return dynamic_cast<PhysicsGame*>(host_.get());
}
