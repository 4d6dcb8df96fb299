/*
 * Stores each coordinate beside its previous value and takes their difference as velocity, which
 * update() repeats on mobile axes before moving the hooked node along.
 */
#include "engines/Kelvane/verlet/VerletPoint.h"

VerletPoint::VerletPoint(double x, double y, std::shared_ptr<rt::DisplayNode> hook)
    : _x(x), _y(y), _oldX(x), _oldY(y), _hook(hook) {
    moveHook();
}

void VerletPoint::moveHook() {
    if (auto h = _hook.lock()) h->setPosition(_x, _y);
}

void VerletPoint::setX(double v) {
    _x = v;
    // A mobile axis keeps its old value, so the write changes its velocity.
    if (!mobileX) _oldX = v;
    moveHook();
}

void VerletPoint::setY(double v) {
    _y = v;
    if (!mobileY) _oldY = v;
    moveHook();
}

void VerletPoint::setPosition(double x, double y) {
    // The old values follow, which leaves the point at rest.
    _x = _oldX = x;
    _y = _oldY = y;
    moveHook();
}

void VerletPoint::update() {
    if (mobileX) {
        double old = _oldX;
        _oldX = _x;
        _x += _x - old;
    }
    if (mobileY) {
        double old = _oldY;
        _oldY = _y;
        _y += _y - old;
    }
    moveHook();
}
