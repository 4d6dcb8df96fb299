#include "levels/hub/Scope.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(Scope, "Scope");

Scope::Scope(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    // The whole picture is one handle.
    mouseChildren = false;
    buttonMode = true;
}
