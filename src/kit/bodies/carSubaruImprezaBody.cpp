#include "kit/bodies/carSubaruImprezaBody.h"

#include "kit/bodies/carSubaruImprezaHost.h"
#include "kit/bodies/stone1.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/core/Log.h"

RT_REGISTER_CLASS(carSubaruImprezaBody, "carSubaruImprezaBody");

const OutlineBody::Outline& carSubaruImprezaBody::declaredOutline() {
    static const Outline outline = {
        {{27.25, -24.65},
         {43.65, -1.65},
         {39.25, 20.15},
         {-0.15, 24.15},
         {-39.55, 20.15},
         {-43.95, -1.65},
         {-27.55, -24.65},
         {-0.15, -26.85}},
    };
    return outline;
}

carSubaruImprezaBody::carSubaruImprezaBody(const rt::SymbolDef* symbol)
    : OutlineBody(symbol, declaredOutline()) {}

void carSubaruImprezaBody::create() {
    STONE_IMP1 = true;
    setReportBeginContact(true);
    setReportEndContact(true);
    OutlineBody::create();
    listenWhileShown(beginContact, [this](const rt::ContactReport& r) { onBegin(r); });
}

void carSubaruImprezaBody::onBegin(const rt::ContactReport& r) {
    if (!STONE_IMP1 || !dynamic_cast<stone1*>(r.otherOwner)) return;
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
