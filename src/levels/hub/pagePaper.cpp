/*
 * Starts the dossier page with its portrait on frame 1 and out of sight.
 */
#include "levels/hub/pagePaper.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(pagePaper, "pagePaper");

pagePaper::pagePaper(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    c.bind(*this, "pagePaper");
    c.portrait->gotoAndStop(1);
    c.portrait->setVisible(false);
}
