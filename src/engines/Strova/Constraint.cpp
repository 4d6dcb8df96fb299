/*
 * Holds two particles at a natural length by moving them directly, weighted by inverse mass. The
 * link owns its ends through shared pointers while the particles list it by raw pointer, so the
 * constructor and detach() must keep those lists in step. resolve() leaves the relative error in
 * diff, and rupture() judges that stored value, so it needs a resolve() before it to see the
 * current strain.
 */
#include "engines/Strova/Constraint.h"

#include "engines/Strova/Particle.h"
#include "engines/Strova/Skin.h"
#include "engines/Strova/StrovaWorld.h"
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

Constraint::Constraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b, double d)
    : p1(std::move(a)), p2(std::move(b)) {
    if (p1 && p2) {
        dis = d == -1 ? std::hypot(p1->X - p2->X, p1->Y - p2->Y) : d;
        p1->constraints.push_back(this);
        p2->constraints.push_back(this);
    } else {
        // With one end missing the other is dropped too, so a new link has both ends or neither.
        p1.reset();
        p2.reset();
        dis = d == -1 ? 0 : d;
    }
}

Constraint::~Constraint() {
    detach();
}

void Constraint::detach() {
    // Run from the destructor as well, since a raw pointer left in a list would dangle. Calling it
    // twice is harmless because the ends are cleared.
    for (auto* p : {p1.get(), p2.get()})
        if (p) std::erase(p->constraints, this);
    p1.reset();
    p2.reset();
}

bool Constraint::live() const {
    return p1 && p2 && p1->inWorld() && p2->inWorld();
}

void Constraint::resolve() {
    if (!live()) return; // a link to a removed particle pulls at nothing
    bool hold1 = p1->fixed || p1->drag;
    bool hold2 = p2->fixed || p2->drag;
    if (hold1 && hold2) return;
    double vx = p1->X - p2->X, vy = p1->Y - p2->Y;
    double len = std::sqrt(vx * vx + vy * vy);
    // Coinciding ends give no direction to correct along.
    if (!(len > 0) || !std::isfinite(len)) return;
    double im1 = p1->iMass(), im2 = p2->iMass();
    double imSum = im1 + im2;
    if (!(imSum > 0)) return;
    // With dis 10, length 12, equal masses and stiff 1, diff is -1/6 and each end moves 1 inward.
    // Since stiff is applied here and again below, 0.5 gives a quarter of the correction.
    diff = (dis - len) / len;
    double dx = vx * diff * stiff, dy = vy * diff * stiff;
    double w = 1 / imSum;
    if (!hold1) {
        p1->X += dx * im1 * w * stiff;
        p1->Y += dy * im1 * w * stiff;
    }
    if (!hold2) {
        p2->X -= dx * im2 * w * stiff;
        p2->Y -= dy * im2 * w * stiff;
    }
}

void Constraint::rupture() {
    // With dis 10 and a rupturePoint of 0.5, the link breaks when longer than 20 or shorter than
    // about 6.67. The default of infinity keeps it whole.
    if (std::abs(diff) <= rupturePoint) return;
    if (auto w = world()) w->removeConstraint(this);
}

void Constraint::draw() {
    if (!sprite || !p1 || !p2) return;
    setPosition(0, 0);
    graphics().clear();
    sprite->setPosition(p1->X, p1->Y);
    // The turn is undone first so that the width is set on an unrotated sprite.
    sprite->setRotation(0);
    if (useWidthMode) sprite->setWidth(getLen());
    sprite->setRotation(rt::radToDeg(std::atan2(p2->Y - p1->Y, p2->X - p1->X)));
}

void Constraint::setSprite(std::shared_ptr<rt::DisplayNode> s, bool /*useCacheMode*/, bool widthMode) {
    replaceSkin(*this, sprite, std::move(s));
    useWidthMode = widthMode;
    draw();
}

// Shifts positions by f at once, whatever the length of the direction given. On a free link of
// length 10, f 2 applied 3 from p1 moves p1 by 1.4 and p2 by 0.6.
void Constraint::applyForceAt(double px, double py, double dix, double diy, double f) {
    if (f == 0 || !p1 || !p2 || (p1->fixed && p2->fixed)) return;
    double len = getLen();
    double nlen = std::hypot(dix, diy);
    if (!(len > 0) || !(nlen > 0) || !std::isfinite(len) || !std::isfinite(nlen)) return;
    double ux = (p1->X - p2->X) / len, uy = (p1->Y - p2->Y) / len;
    double t = std::clamp(ux * (p1->X - px) + uy * (p1->Y - py), 0.0, len);
    double q = t / len;
    double nx = dix / nlen, ny = diy / nlen;
    double s1 = p2->fixed ? 1 : 1 - q;
    double s2 = p1->fixed ? 1 : q;
    if (!p1->fixed) {
        p1->X += nx * f * s1;
        p1->Y += ny * f * s1;
    }
    if (!p2->fixed) {
        p2->X += nx * f * s2;
        p2->Y += ny * f * s2;
    }
}

Vector2 Constraint::getNormal() const {
    if (!p1 || !p2) return {};
    return Vector2(p1->X - p2->X, p1->Y - p2->Y).normalize().perpendicular();
}

double Constraint::getLen() const {
    return p1 && p2 ? std::hypot(p1->X - p2->X, p1->Y - p2->Y) : 0;
}

double Constraint::getDir() const {
    // Points from p2 to p1, opposite to the angle draw() uses.
    return p1 && p2 ? std::atan2(p1->Y - p2->Y, p1->X - p2->X) : 0;
}
