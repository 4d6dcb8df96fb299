#include "kit/aim/aimInfoMC.h"

#include "runtime/art/ClassRegistry.h"

#include <cmath>
#include <cstdio>

RT_REGISTER_CLASS(aimInfoMC, "aimInfoMC");

aimInfoMC::aimInfoMC(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c.bind(*this, symbolName());
    for (rt::TextLabel* t : {c.distanceTxt.get(), c.durabilityTxt.get()}) {
        t->setText("");
        t->maxChars = kInputLimit;
    }
}

std::string aimInfoMC::distanceText(double distance) {
    // Converting a non-finite or out-of-range double to an integer is undefined; the text is formed from
    // the truncated double itself.
    if (!std::isfinite(distance)) return "0";
    const double whole = std::trunc(distance);
    if (whole == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

void aimInfoMC::dataEdit(double distance, double durability) {
    c.distanceTxt->setText(distanceText(distance));
    c.durabilityTxt->setText(rt::TextLabel::formatNumber(durability));
}
