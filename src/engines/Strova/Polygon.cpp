/*
 * Fills a closed shape through its particles and keeps it following them. Entering the stage ties
 * redraw to the frame event; redraw checks the corners first and takes the polygon out when one
 * has no parent. clearGarbage is final, as garbage_ blocks a new subscription.
 */
#include "engines/Strova/Polygon.h"

#include "engines/Strova/Input.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/StrovaWorld.h"
#include "engines/Strova/Util/Util.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

namespace {
constexpr int kCtrl = 17;
}

Polygon::Polygon(std::vector<std::shared_ptr<Particle>> s, uint32_t c, double a)
    : spots(std::move(s)), color(c) {
    setAlpha(a);
}

void Polygon::onAddedToStage() {
    if (garbage_) return;
    if (rt::Stage* s = stage()) frameSub_ = listenWhileShown<>(s->enterFrame, [this] { redraw(); });
}

// Reads spots[0] unchecked, so callers first make sure that there are corners and none is null.
void Polygon::tracePath(uint32_t fill, double fillAlpha) {
    auto& g = graphics();
    g.lineStyle(0, 0x000000, 1, true);
    g.beginFill(fill, fillAlpha);
    g.moveTo(spots[0]->X, spots[0]->Y);
    for (size_t i = 1; i < spots.size(); ++i)
        g.lineTo(spots[i]->X, spots[i]->Y);
    g.lineTo(spots[0]->X, spots[0]->Y);
    g.endFill();
}

void Polygon::redraw() {
    if (spots.size() < 2) return;
    for (const auto& p : spots) {
        if (!p || !p->callBack()) {
            // A corner left the world: so does the polygon. Held, since the world drops its reference.
            auto keep = shared_from_this();
            if (auto w = world_.lock())
                w->removePoly(this);
            else
                clearGarbage();
            // clearGarbage empties spots, so the loop over it must end here.
            return;
        }
    }
    graphics().clear();
    tracePath(color, 1);
}

// Paints over the existing outline without clearing, so the highlight lasts until the next redraw.
void Polygon::drawSel() {
    if (spots.size() < 2) return;
    for (const auto& p : spots)
        if (!p) return;
    tracePath(Input::keyHeld(kCtrl) ? 0xFF0000 : 0xFFFF00, 0.75);
}

void Polygon::clearGarbage() {
    garbage_ = true;
    spots.clear();
    frameSub_.disconnect();
}

// Colour 255 with one corner handled as a and one without a handle gives |n,255,a,undefined.
std::string Polygon::genString() const {
    std::string out = "|n," + std::to_string(color);
    for (const auto& p : spots)
        out += "," + (p && p->_handler ? *p->_handler : std::string("undefined"));
    return out;
}
