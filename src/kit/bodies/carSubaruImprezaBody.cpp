/*
 * Listens for contacts once created and passes the first stone1 hit to the level through
 * carSubaruImprezaHost.
 */
#include "kit/bodies/carSubaruImprezaBody.h"

#include "kit/bodies/carSubaruImprezaHost.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"

RT_REGISTER_CLASS(carSubaruImprezaBody, "carSubaruImprezaBody");

carSubaruImprezaBody::carSubaruImprezaBody(const rt::SymbolDef* symbol) : rt::PhysicsBody(symbol) {}

void carSubaruImprezaBody::create() {
    // Arms the hook again each time the body is created.
    STONE_IMP1 = true;
    setReportBeginContact(true);
    setReportEndContact(true);
    rt::PhysicsBody::create();
    listenWhileShown(beginContact, [this](const rt::ContactReport& r) { onBegin(r); });
}

void carSubaruImprezaBody::onBegin(const rt::ContactReport& r) {
    if (!STONE_IMP1 || !r.otherIs("stone1")) return;
    // Cleared before the level is looked up, so a hit that finds no level still uses up the one
    // chance and the warning is logged once.
    STONE_IMP1 = false;
    auto lp = levelParent.lock();
    auto* host = dynamic_cast<carSubaruImprezaHost*>(lp.get());
    if (!host) {
        rt::Log::warn("carSubaruImprezaBody: no level to wreck the car");
        return;
    }
    host->destroyCar();
    host->visibleCar();
}
