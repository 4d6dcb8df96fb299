/*
 * Moves a point by Verlet integration: its velocity is the gap between oldx, oldy and X, Y, so
 * shifting one pair without the other changes the speed. step advances the point or follows the
 * pointer, and draw copies the result to the display node. A press starts a drag in click, and up
 * ends it.
 */
#include "engines/Strova/Particle.h"

#include "engines/Strova/Constraint.h"
#include "engines/Strova/Input.h"
#include "engines/Strova/Skin.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace {
constexpr int kShift = 16;
}

Particle::Particle(double x, double y) : X(x), Y(y), oldx(x), oldy(y) {
    cacheAsBitmap = true;
    // Presses on the skin count as presses on the particle.
    mouseChildren = false;
    pressSub_ = addEventListener(
        rt::ev::MouseDown,
        [this](rt::TreeEvent& e) {
            if (auto p = dynamic_cast<rt::PointerEvent*>(&e)) click(*p);
        },
        *this);
}

Particle::~Particle() = default;

double Particle::iMass() const {
    return mass > 0 && std::isfinite(mass) ? 1 / mass : 0;
}

double Particle::direction() const {
    return rt::radToDeg(std::atan2(Y - oldy, X - oldx));
}

rt::Point Particle::pointerInWorld(rt::Point stagePoint) const {
    auto w = world();
    return w ? w->globalToLocal(stagePoint) : stagePoint;
}

void Particle::step() {
    if (drag) {
        rt::Stage* s = stage() ? stage() : rt::Stage::current();
        // Keeping the previous spot during a drag lets the particle fly on with the pointer's last
        // movement once released.
        oldx = X;
        oldy = Y;
        if (!s) return;
        rt::Point at = pointerInWorld(s->pointer().position());
        X = at.x + vx;
        Y = at.y + vy;
        if (Input::keyHeld(kShift)) {
            X = toGrid(X, 10);
            Y = toGrid(Y, 10);
        }
        return;
    }
    // Tested after drag, so a fixed particle can still be dragged.
    if (fixed) return;
    // With X = 12, oldx = 10 and xfric = 0.5 the new X is 13, leaving a velocity of 1.
    double nx = X + (X - oldx) * xfric;
    double ny = Y + (Y - oldy) * yfric;
    oldx = X;
    oldy = Y;
    X = nx;
    Y = ny;
}

void Particle::draw() {
    setPosition(X, Y);
}

void Particle::setSprite(std::shared_ptr<rt::DisplayNode> s, bool useCacheMode) {
    replaceSkin(*this, sprite, std::move(s));
    cacheAsBitmap = useCacheMode;
    draw();
}

void Particle::cleanGarbage() {
    pressSub_.disconnect();
    releaseSub_.disconnect();
    world_.reset();
}

void Particle::click(const rt::PointerEvent& e) {
    auto w = world();
    if (!w || !w->interactible) return;
    if (Input::keyHeld(kShift)) {
        fixed = !fixed;
        return;
    }
    drag = true;
    rt::Point at = pointerInWorld(e.stagePoint());
    // Without this offset the particle's centre would jump to the pointer in the next step.
    vx = X - at.x;
    vy = Y - at.y;
    releaseSub_.disconnect();
    // Heard on the stage, since the pointer may have left the particle when the button is let go.
    if (rt::Stage* s = stage())
        releaseSub_ = s->addEventListener(
            rt::ev::MouseUp, [this](rt::TreeEvent&) { up(); }, *this);
}

void Particle::up() {
    drag = false;
    releaseSub_.disconnect();
}

// X and Y stay; only the old position moves. A velocity of 8 with fx = 0.5 becomes 4, and a factor
// of 0 stops the particle.
void Particle::slowDown(double fx, double fy) {
    Vector2 v = velocity();
    oldx = X - v.x * fx;
    oldy = Y - v.y * fy;
}

// Raising the old position lowers the velocity: ax = 2 takes 2 from it.
void Particle::accelerate(double ax, double ay) {
    oldx += ax;
    oldy += ay;
}

// Moves the particle f units straight away from the point, or towards it for a negative f. oldx
// and oldy stay, so the shift also adds to the velocity.
void Particle::applyForceAt(double px, double py, double f) {
    if (fixed) return;
    double dx = X - px, dy = Y - py;
    double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0) || !std::isfinite(len)) return; // no direction to push in
    X += dx / len * f;
    Y += dy / len * f;
}

std::shared_ptr<Particle> Particle::nextConnected() const {
    if (lastIndex < 0 || lastIndex >= static_cast<int>(constraints.size())) return nullptr;
    const Constraint* c = constraints[static_cast<size_t>(lastIndex)];
    return c->p1.get() == this ? c->p2 : c->p1;
}

double Particle::toGrid(double v, double g) {
    if (g == 0 || !std::isfinite(v / g)) return v;
    return std::trunc(v / g) * g;
}
